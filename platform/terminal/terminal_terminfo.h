// What terminfo says about the terminal in use: cursor addressing and cursor styles.
#pragma once
#include <cstdint>

// Why the terminal named by TERM cannot show the screen, or nullptr when it can. Asked
// before curses starts, so that a refused terminal gets nothing written to it.
const char* terminalRefusal();
// A terminfo string capability of the terminal in use, nullptr when it has none.
const char* terminfoString(const char* capability);
// A cursor starting in the top scan lines fills the cell: the overwrite cursor.
bool cursorShapeIsBlock(uint16_t shape);
// The DECSCUSR style (terminfo Ss) of a steady block or a steady underline.
int cursorStyleNumber(bool block);
// Sends the style through the terminal's Ss string.
void sendCursorStyle(const char* setCursorStyle, int style);
// Gives the terminal its own cursor style back (Se, or the default style through Ss).
void restoreCursorStyle(const char* setCursorStyle);
