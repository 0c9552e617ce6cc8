// The message row, the keyboard wait with the running clock, delays and the beep.
#pragma once
#include "screen/keys.h"

enum MessageMode { Notice = 0, Question = 1, Status = 2 };
// What showMessage gives for a Question: n (or Enter), y, or Esc, which answers with its
// key's character.
constexpr int answerNo = 0, answerYes = 1, answerEsc = keyEsc & 0xFF;

extern bool clockRunning;
// The command line has no screen and never waits for a key: while it runs, the text of
// a notice or a question goes to the caller's KeptNotice, and a question is answered n.
struct KeptNotice {
    char text[48];
};
// Where the notices go from now on (nullptr: the screen again); returns where they went.
KeptNotice* keepNoticesIn(KeptNotice* kept);
// Where the notices go while there is no screen (set by keepNoticesIn only).
extern KeptNotice* keptNotice;
// True while the notices go to a KeptNotice: nothing is drawn. Inline: the pass asks it for
// every line.
inline bool screenless() {
    return keptNotice != nullptr;
}

int showMessage(const char* text, MessageMode mode);
KeyCode waitKey();
void delayUnits(long count);
// Waits up to count delay units; true when a key ended the wait. The key is not read.
bool delayUnitsOrKey(long count);
void beep();
void resetMessagesState();
