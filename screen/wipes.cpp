// Scrolling clears, the two wipe effects and the activity spinner.
#include "config/settings.h"
#include "platform/video.h"
#include "screen/messages.h"
#include "screen/screen_frame.h"

namespace {

const char spinnerFaces[4] = {'|', '/', '-', '\\'};
int spinnerIndex = 0;
// The host shows the spinner a few times a second at most: a flush for every line of
// a pass would cost more than the line itself.
constexpr unsigned linesPerFlush = 64;
unsigned stepsSinceFlush = 0;

}  // namespace

void scrollClear(int top, int left, int depth, int width, int steps) {
    int firstRow = originRow + top + 3;
    int firstColumn = originColumn + left - 1;
    videoSetWindow(firstRow, firstColumn, firstRow + depth, firstColumn + width - 1);
    videoSetAttribute(static_cast<uint8_t>(settings.normal));
    videoSetCursor(firstRow, firstColumn);
    videoClearToLineEnd();
    for (int step = 0; step < steps; ++step) {
        videoSetCursor(firstRow, firstColumn);
        videoInsertLine();
        delayUnits(50);
    }
    videoResetWindow();
}

int wipeAfterPass() {
    for (int cycle = 0; cycle < 12; ++cycle) {
        delayUnits(75);
        scrollClear(1, 21, 8, 19, 1);
        scrollClear(9, 0, 3, 40, 1);
    }
    return 0;
}

void wipeWorkArea() {
    for (int cycle = 0; cycle < 12; ++cycle) {
        delayUnits(75);
        scrollClear(0, 0, 12, 40, 1);
    }
}

// Every step turns the face on the grid, as putText(-3, 39, face, 1, 0) would draw it.
void spinStep() {
    if (screenless) return;
    spinnerIndex = spinnerIndex >= 3 ? 0 : spinnerIndex + 1;
    videoPutCharAt(originRow, originColumn + 38, static_cast<uint8_t>(spinnerFaces[spinnerIndex]),
                   static_cast<uint8_t>(settings.normal));
    // The host sends the face and ends the program here, between lines, when the
    // terminal has gone away.
    if (++stepsSinceFlush < linesPerFlush) return;
    stepsSinceFlush = 0;
    videoFlush();
}

void resetSpinner() {
    spinnerIndex = 0;
    stepsSinceFlush = 0;
}
