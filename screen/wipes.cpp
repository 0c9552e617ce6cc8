// Scrolling clears, the two wipe effects and the activity spinner. A key ends an animation at
// once: it jumps to its last picture and the key acts on what comes after it.
#include "screen/wipes.h"

#include "config/settings.h"
#include "platform/video.h"
#include "screen/messages.h"
#include "screen/screen_frame.h"

namespace {

const char spinnerFaces[4] = {'|', '/', '-', '\\'};
int spinnerIndex = 0;
// The host shows the spinner a few times a second at most: a flush for every line of
// a pass would cost more than the line itself. One step more than a whole turn of the four
// faces, so that every flush shows the face after the one shown before.
constexpr unsigned linesPerFlush = 65;
unsigned stepsSinceFlush = 0;

// Set once a key has come during the animation that runs now: its remaining steps follow
// without pauses, and the key is left for what is shown next.
bool keyCameDuringAnimation = false;

void animationPause(long units) {
    if (!keyCameDuringAnimation) keyCameDuringAnimation = delayUnitsOrKey(units);
}

void clearByScrolling(int top, int left, int depth, int width, int steps) {
    int firstRow = originRow + top + 3;
    int firstColumn = originColumn + left - 1;
    videoSetWindow(firstRow, firstColumn, firstRow + depth, firstColumn + width - 1);
    videoSetAttribute(emphasisAttribute(0));
    videoSetCursor(firstRow, firstColumn);
    videoClearToLineEnd();
    for (int step = 0; step < steps; ++step) {
        // A resize during the pause moves the area (and the window with it).
        videoSetCursor(originRow + top + 3, originColumn + left - 1);
        videoInsertLine();
        animationPause(50);
    }
    videoResetWindow();
}

}  // namespace

void scrollClear(int top, int left, int depth, int width, int steps) {
    keyCameDuringAnimation = false;
    clearByScrolling(top, left, depth, width, steps);
}

int wipeAfterPass() {
    keyCameDuringAnimation = false;
    for (int cycle = 0; cycle < 12; ++cycle) {
        animationPause(75);
        clearByScrolling(1, 21, 8, 19, 1);
        clearByScrolling(9, 0, 3, 40, 1);
    }
    return 0;
}

void wipeWorkArea() {
    keyCameDuringAnimation = false;
    for (int cycle = 0; cycle < 12; ++cycle) {
        animationPause(75);
        clearByScrolling(0, 0, 12, 40, 1);
    }
}

// Every step turns the face; the face is put on the grid, as putText(-3, 39, face, 1, 0)
// would draw it, only when the host sends the screen: what a line costs stays its own.
void spinStep() {
    if (screenless()) return;
    spinnerIndex = spinnerIndex >= 3 ? 0 : spinnerIndex + 1;
    if (++stepsSinceFlush < linesPerFlush) return;
    stepsSinceFlush = 0;
    videoPutCharAt(originRow, originColumn + 38, static_cast<uint8_t>(spinnerFaces[spinnerIndex]),
                   emphasisAttribute(0));
    // The host sends the face and ends the program here, between lines, when the
    // terminal has gone away.
    videoFlush();
}

void resetSpinner() {
    spinnerIndex = 0;
    keyCameDuringAnimation = false;
    stepsSinceFlush = 0;
}
