// The cell grid behind video.h, as the backends see it.
// Rows and columns count from 0 at the top left; cells are stored row by row.
#pragma once
#include <vector>

#include "platform/video.h"

struct VideoGrid {
    int width = 40;
    int height = 16;
    std::vector<VideoCell> cells;
    // Rows written since the backend last cleared the flags.
    std::vector<bool> rowChanged;
    bool anyChange = true;
    int cursorRow = 0, cursorColumn = 0;
    uint16_t cursorShape = cursorShapeUnderline;
    uint8_t attribute = 7;
    int windowTop = 0, windowLeft = 0, windowBottom = 15, windowRight = 39;
    VideoRect focus{0, 0, 16, 40};
    bool focusSet = false;  // without a focus the grid stays at the terminal's top left
    // Bumped on every cursor move or shape change, so a backend knows to place it again.
    unsigned cursorGeneration = 0;
};

VideoGrid& videoGrid();
// A fresh screen of the given size: blanks in attribute 7, cursor at the top left.
void videoResetGrid(int width, int height);
void videoMarkAllChanged();
// The terminal now has this size: the resize handler, if any, lays the screen out for it.
void videoTerminalResized(int width, int height);
