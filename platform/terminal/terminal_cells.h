// How one grid cell is shown on the terminal: glyph and curses attributes.
#pragma once
#include <cstdint>

#include "platform/video.h"

struct TerminalCapabilities {
    bool utf8 = true;
    int colors = 0;  // 0: none (reverse video for highlight), 8 (bold for bright) or 16
};

// Sets up the colour pairs the cells need; returns the capabilities actually usable.
TerminalCapabilities setUpTerminalColours(bool utf8);
// Draws the cell at the curses position (row, column).
void drawTerminalCell(int row, int column, VideoCell cell, const TerminalCapabilities& terminal);
// The nearest ASCII of a code page 437 byte, for terminals without UTF-8 or line drawing.
char asciiFallback(uint8_t character);
