// Teletype console on the text screen: "\n" moves down without returning, "\r" returns,
// the screen scrolls up at the bottom. Positions are column, row from 0 at the top left.
#include "platform/console.h"

#include <algorithm>
#include <vector>

#include "platform/host_clock.h"
#include "platform/keyboard.h"
#include "platform/video.h"

namespace {

constexpr uint8_t consoleAttribute = 7;
int pendingScanCode = -1;

void scrollUp() {
    int width = videoWidth();
    int height = videoHeight();
    std::vector<VideoCell> cells(static_cast<size_t>(width) * (height - 1));
    videoReadCells(1, 0, height - 1, width, cells.data());
    videoWriteCells(0, 0, height - 1, width, cells.data());
    std::vector<VideoCell> blank(width, VideoCell{' ', consoleAttribute});
    videoWriteCells(height - 1, 0, 1, width, blank.data());
}

void lineFeed(int* row) {
    if (*row + 1 < videoHeight()) {
        ++*row;
    } else {
        scrollUp();
    }
}

void putVisible(int* row, int* column, uint8_t character) {
    if (*column >= videoWidth()) {
        *column = 0;
        lineFeed(row);
    }
    VideoCell cell{character, consoleAttribute};
    videoWriteCells(*row, *column, 1, 1, &cell);
    ++*column;
}

void putConsoleChar(int* row, int* column, uint8_t character) {
    switch (character) {
        case '\n':
            lineFeed(row);
            break;
        case '\r':
            *column = 0;
            break;
        case '\b':
            *column = std::max(*column - 1, 0);
            break;
        case '\a':
            hostBeep();
            break;
        case '\t':
            do
                putVisible(row, column, ' ');
            while (*column % 8 != 0 && *column < videoWidth());
            break;
        default:
            putVisible(row, column, character);
    }
}

}  // namespace

void consoleClear() {
    std::vector<VideoCell> blank(static_cast<size_t>(videoWidth()) * videoHeight(),
                                 VideoCell{' ', consoleAttribute});
    videoWriteCells(0, 0, videoHeight(), videoWidth(), blank.data());
    videoSetCursor(0, 0);
    videoFlush(false);
}

void consolePrint(const char* text) {
    int row, column;
    videoGetCursor(&row, &column);
    row = std::clamp(row, 0, videoHeight() - 1);
    column = std::clamp(column, 0, videoWidth());
    for (const char* c = text; c && *c; ++c)
        putConsoleChar(&row, &column, static_cast<uint8_t>(*c));
    // A line filled to the edge keeps the cursor past it until the next character wraps.
    videoSetCursor(row, column);
    videoFlush(false);
}

void consoleGetCursor(int* column, int* row) {
    int r, c;
    videoGetCursor(&r, &c);
    *column = std::clamp(c, 0, videoWidth() - 1);
    *row = std::clamp(r, 0, videoHeight() - 1);
}

void consoleSetCursor(int column, int row) {
    videoSetCursor(std::clamp(row, 0, videoHeight() - 1), std::clamp(column, 0, videoWidth() - 1));
}

int consoleGetch() {
    if (pendingScanCode >= 0) {
        int scanCode = pendingScanCode;
        pendingScanCode = -1;
        return scanCode;
    }
    uint16_t key = readKey();
    int character = key & 0xFF;
    if (character == 0 || character == 0xE0) {
        pendingScanCode = key >> 8;
        return 0;
    }
    return character;
}

void consoleSolidCursor() {
    videoSetCursorShape(cursorShapeBlock);
}
void consoleNormalCursor() {
    videoSetCursorShape(cursorShapeUnderline);
}

void consoleReset() {
    pendingScanCode = -1;
}
