// The message row, the keyboard wait with the running clock, delays and the beep.
#pragma once
#include "screen/keys.h"

enum MessageMode { Notice = 0, Question = 1, Status = 2 };
// What showMessage gives for a Question: n (or Enter), y, or Esc, which answers with its
// key's character.
constexpr int answerNo = 0, answerYes = 1, answerEsc = keyEsc & 0xFF;

extern bool clockRunning;
// Set by the command line, which has no screen and never waits for a key: a message
// is only kept in screenlessNotice, and a question is answered n.
extern bool screenless;
extern char screenlessNotice[48];

int showMessage(const char* text, MessageMode mode);
KeyCode waitKey();
void delayUnits(long count);
// Waits up to count delay units; true when a key ended the wait. The key is not read.
bool delayUnitsOrKey(long count);
void beep();
void resetMessagesState();
