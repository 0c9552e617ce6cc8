// The message row, the keyboard wait with the running clock, delays and the beep.
#include "screen/messages.h"

#include <cstring>

#include "calendar/date_picker.h"
#include "config/settings.h"
#include "platform/host_clock.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "screen/main_screen.h"
#include "screen/screen_frame.h"
#include "screen/wipes.h"
#include "support/format_text.h"

bool clockRunning = false;
bool screenless = false;
char screenlessNotice[48] = "";

namespace {

// The clock wakes a few times a second to show every change of the second.
constexpr int clockPollMilliseconds = 200;

void discardWaitingKeys() {
    while (keyWaiting())
        readKey();
}

int answerOfQuestion() {
    for (;;) {
        int character = waitKey() & 0xFF;
        if (character >= 'A' && character <= 'Z') character += 'a' - 'A';
        character &= 0x7F;
        if (character == 'y') return answerYes;
        if (character == answerEsc) return answerEsc;
        if (character == 'n' || character == (keyEnter & 0xFF)) return answerNo;
    }
}

void restoreTitleBar() {
    blankRow(12, 1);
    drawTitleBar(activeSlot().owner);
}

// Redraws the calendar area when midnight has passed; the menu rows stay.
void updateClock() {
    drawClock();
    if (dateChanged()) {
        scrollClear(0, 0, 12, 40, 12);
        drawMainScreen();
    }
}

}  // namespace

int showMessage(const char* text, MessageMode mode) {
    if (screenless) {
        // A question is answered n; its text is kept like a notice's, for the command to name.
        if (mode != Status) formatText(screenlessNotice, "%s", text);
        return 0;
    }
    // Keys typed before a notice or a question cannot end or answer it unseen. A status line
    // waits for nothing: the keys stay for the menu under it (a key that cut a wipe short).
    if (mode != Status) discardWaitingKeys();
    blankRow(12, 1);
    int length = static_cast<int>(strnlen(text, 40));
    putText(12, (40 - length) / 2, text, length, 1);
    int answer = 0;
    if (mode == Notice) {
        videoFlush(true);
        hostDelayUnitsOrKey(3000);  // the key that ends it stays for the next waitKey
    } else if (mode == Question) {
        answer = answerOfQuestion();
    }
    if (mode == Notice || mode == Question) restoreTitleBar();
    return answer;
}

KeyCode waitKey() {
    if (clockRunning) {
        while (!keyWaiting()) {
            updateClock();
            videoFlush(true);
            if (keyWaitFor(clockPollMilliseconds)) break;
        }
    }
    videoFlush(true);
    return readKey();
}

void delayUnits(long count) {
    hostDelayUnits(count);
}

bool delayUnitsOrKey(long count) {
    return hostDelayUnitsOrKey(count);
}

// The terminal bell has its own length: no pause after it.
void beep() {
    hostBeep();
}

void resetMessagesState() {
    clockRunning = false;
    screenless = false;
    screenlessNotice[0] = '\0';
}
