// Emulated PC text screen: a grid of cells (code page 437 byte, PC attribute byte).
// Rows and columns count from 0 at the top left of the physical screen.
#pragma once
#include <cstdint>

struct VideoCell {
    uint8_t character;
    uint8_t attribute;
};

struct VideoRect {
    int row, column, height, width;
};

// Cursor shapes as the BIOS keeps them: start scan line high, end scan line low.
constexpr uint16_t cursorShapeHidden = 0x2000;
constexpr uint16_t cursorShapeUnderline = 0x0607;
constexpr uint16_t cursorShapeBlock = 0x0007;

int videoWidth();
int videoHeight();
// 7 for a monochrome screen (a terminal without colours), 3 otherwise.
uint8_t videoModeByte();

void videoReadCells(int row, int column, int height, int width, VideoCell* cells);
void videoWriteCells(int row, int column, int height, int width, const VideoCell* cells);
VideoCell videoCellAt(int row, int column);

void videoSetCursor(int row, int column);
void videoGetCursor(int* row, int* column);
uint16_t videoCursorShape();
void videoSetCursorShape(uint16_t shape);

// Attribute used by videoPutChar, videoClearToLineEnd and videoInsertLine.
void videoSetAttribute(uint8_t attribute);
uint8_t videoAttribute();
// Writes at the cursor and moves it right, wrapping within the output window;
// the bottom right cell is written without scrolling.
void videoPutChar(uint8_t character);
// videoSetCursor, videoSetAttribute and videoPutChar of one character in one call;
// nothing at all when the cell is off the grid.
void videoPutCharAt(int row, int column, uint8_t character, uint8_t attribute);
// Writes one cell's attribute and leaves its character.
void videoPutAttribute(int row, int column, uint8_t attribute);

// Output window, inclusive bounds; videoResetWindow makes it the whole screen.
void videoSetWindow(int top, int left, int bottom, int right);
void videoResetWindow();
void videoClearToLineEnd();
// Inserts a blank line at the cursor's line within the window; the window's
// last line is lost.
void videoInsertLine();

// The rectangle that must stay visible when the terminal is resized
// (the logical screen with its frame).
void videoSetFocus(int row, int column, int height, int width);

// Called when the terminal has taken a new size of at least 40x16 (a smaller one shows a
// notice and keeps the grid as it is), to lay the screen out anew with videoResize.
// Without a handler (nullptr) the grid keeps its size and the focus stays in view.
void videoSetResizeHandler(void (*layOut)(int width, int height));
// A blank screen of the new size holding only the cells of the kept rectangle, moved to
// (row, column); the cursor, the output window and the focus move with them.
void videoResize(int width, int height, VideoRect kept, int row, int column);

// Sends changes to the terminal; rate limited unless urgent (before a key wait).
void videoFlush(bool urgent = false);
