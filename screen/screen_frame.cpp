// The logical screen on the physical one: origin, frame and shadow, text with emphasis, boxes.
// A text row r and column c stand on platform row originRow + r + 3, column originColumn + c - 1
// (platform rows and columns count from 0; the origin counts physical cells from 1).
#include "screen/screen_frame.h"

#include <algorithm>
#include <new>
#include <vector>

#include "config/settings.h"
#include "platform/video.h"
#include "screen/wipes.h"

int originColumn = 1;
int originRow = 0;

namespace {

struct StartState {
    bool opened = false;
    bool copyTaken = false;
    int width = 0;
    int height = 0;
    int cursorRow = 0;
    int cursorColumn = 0;
    uint16_t cursorShape = cursorShapeHidden;
    std::vector<VideoCell> cells;
};

StartState startState;

int platformRow(int row) {
    return originRow + row + 3;
}
int platformColumn(int column) {
    return originColumn + column - 1;
}

void saveWholeScreen() {
    startState.copyTaken = false;
    try {
        startState.cells.assign(static_cast<size_t>(startState.width) * startState.height,
                                VideoCell{' ', 7});
    } catch (const std::bad_alloc&) {
        return;  // no copy: the program runs on and restores nothing at exit
    }
    videoReadCells(0, 0, startState.height, startState.width, startState.cells.data());
    startState.copyTaken = true;
}

void restoreWholeScreen() {
    // A resized terminal gets back the part of the copy that still fits.
    int rows = std::min(startState.height, videoHeight());
    int columns = std::min(startState.width, videoWidth());
    for (int row = 0; row < rows; ++row)
        videoWriteCells(row, 0, 1, columns,
                        &startState.cells[static_cast<size_t>(row) * startState.width]);
    startState.cells.clear();
    startState.cells.shrink_to_fit();
    startState.copyTaken = false;
}

// Shadow cells are counted from 1 like the origin; those off the screen are skipped.
void shadeCell(int physicalRow, int physicalColumn) {
    int row = physicalRow - 1;
    int column = physicalColumn - 1;
    if (row < 0 || column < 0 || row >= videoHeight() || column >= videoWidth()) return;
    videoPutAttribute(row, column, static_cast<uint8_t>(settings.shadow));
}

void drawFrameAndShadow() {
    drawBox(-1, 16, -1, 40, "");
    for (int row = originRow + 1; row <= originRow + 17; ++row) {
        shadeCell(row, originColumn + 41);
        shadeCell(row, originColumn + 42);
    }
    for (int column = originColumn + 1; column <= originColumn + 42; ++column)
        shadeCell(originRow + 18, column);
}

void centreOrigin(int width, int height) {
    originColumn = std::max(1, (width - 40) / 2 + 1);
    originRow = std::max(0, (height - 16) / 2);
}

// Frame and shadow where there is room, and the area the host keeps in view.
void surroundLogicalScreen() {
    bool framed = originColumn > 1 && originRow > 0;
    if (framed) drawFrameAndShadow();
    // A centred screen stays centred when the terminal is resized; with CENTER off the
    // host keeps the physical screen at its top left, as the user asked.
    if (!settings.center) return;
    int border = framed ? 1 : 0;
    videoSetFocus(platformRow(-3) - border, platformColumn(0) - border, 16 + 2 * border,
                  40 + 2 * border);
}

// After a resize the screen looks as a fresh start at the new size would: the logical
// screen moved to its new place, the frame and shadow drawn anew where they have room.
void layOutAfterResize(int width, int height) {
    VideoRect logical{platformRow(-3), platformColumn(0), 16, 40};
    if (settings.center) centreOrigin(width, height);
    videoResize(width, height, logical, platformRow(-3), platformColumn(0));
    int cursorRow, cursorColumn;
    videoGetCursor(&cursorRow, &cursorColumn);
    uint8_t attribute = videoAttribute();
    surroundLogicalScreen();
    videoSetCursor(cursorRow, cursorColumn);
    videoSetAttribute(attribute);
}

}  // namespace

// A screen without colours shows no more than plain, reverse and blinking text: there the
// emphases take those forms, whatever NORMAL and HILITE hold, so that they stay apart.
uint8_t emphasisAttribute(int emphasis) {
    bool monochrome = videoModeByte() == 7;
    if (emphasis == 0) return monochrome ? 0x07 : static_cast<uint8_t>(settings.normal);
    uint8_t hilite = monochrome ? 0x70 : static_cast<uint8_t>(settings.hilite);
    return emphasis == 1 ? hilite : static_cast<uint8_t>(hilite | 0x80);
}

void openScreen() {
    startState.cursorShape = readCursorShape();
    setCursorShape(cursorShapeHidden);
    startState.width = videoWidth();
    startState.height = videoHeight();
    videoGetCursor(&startState.cursorRow, &startState.cursorColumn);
    if (settings.center) centreOrigin(startState.width, startState.height);
    saveWholeScreen();
    startState.opened = true;
    surroundLogicalScreen();
    videoSetResizeHandler(layOutAfterResize);
}

void closeScreen() {
    if (!startState.opened) return;
    videoSetResizeHandler(nullptr);
    if (startState.copyTaken) restoreWholeScreen();
    setCursorShape(startState.cursorShape);
    videoSetCursor(startState.cursorRow, startState.cursorColumn);
    startState.opened = false;
    videoFlush(true);
}

// Cut at the physical screen's edges so that nothing wraps or scrolls.
int putText(int row, int column, const char* text, int length, int emphasis) {
    int physicalRow = platformRow(row);
    int physicalColumn = platformColumn(column);
    if (length <= 0 || physicalRow < 0 || physicalRow >= videoHeight()) return 0;
    int skipped = std::max(0, -physicalColumn);
    int count = std::min(length, videoWidth() - physicalColumn) - skipped;
    if (count <= 0) return 0;
    videoSetCursor(physicalRow, physicalColumn + skipped);
    videoSetAttribute(emphasisAttribute(emphasis));
    for (int i = 0; i < count; ++i)
        videoPutChar(static_cast<uint8_t>(text[skipped + i]));
    return count;
}

void placeCursor(int row, int column) {
    videoSetCursor(platformRow(row), platformColumn(column));
    videoSetAttribute(emphasisAttribute(0));
}

int blankRow(int row, int emphasis) {
    for (int column = 0; column < 40; column += 4)
        putText(row, column, "    ", 4, emphasis);
    return 0;
}

void blankScreen() {
    for (int row = -3; row <= 12; ++row)
        blankRow(row, 0);
}

int drawBox(int top, int bottom, int left, int right, const char* title) {
    const char topLeft = '\xDA', horizontal = '\xC4', vertical = '\xB3';
    const char bottomRight = '\xD9', topRight = '\xBF', bottomLeft = '\xC0';
    int topRow = top - 3;
    int bottomRow = bottom - 3;
    putText(topRow, left, &topLeft, 1, 0);
    for (int column = left + 1; column < right; ++column) {
        putText(topRow, column, &horizontal, 1, 0);
        putText(bottomRow, column, &horizontal, 1, 0);
    }
    for (int row = topRow + 1; row < bottomRow; ++row) {
        putText(row, left, &vertical, 1, 0);
        putText(row, right, &vertical, 1, 0);
    }
    putText(bottomRow, right, &bottomRight, 1, 0);
    putText(topRow, right, &topRight, 1, 0);
    putText(bottomRow, left, &bottomLeft, 1, 0);
    int titleLength = 0;
    while (title[titleLength] != '\0')
        ++titleLength;
    putText(topRow, left + 2, title, titleLength, 1);
    return 0;
}

uint16_t readCursorShape() {
    return videoCursorShape();
}

void setCursorShape(uint16_t shape) {
    videoSetCursorShape(shape);
}

void resetScreenFrameState() {
    originColumn = 1;
    originRow = 0;
    startState = StartState{};
    videoSetResizeHandler(nullptr);
    resetSpinner();
}
