// Test helpers of the screen and calendar tests: a clean program on a scripted screen, cells by
// text row.
#pragma once
#include <string>

#include "calendar/date_picker.h"
#include "calendar/month.h"
#include "config/settings.h"
#include "platform/scripted.h"
#include "platform/video.h"
#include "screen/menu_bar.h"
#include "screen/messages.h"
#include "screen/screen_frame.h"
#include "tests/support/test_support.h"

// The scripted host at width x height with the whole program (screen, calendar and settings
// too) as at start, in the colours the screen tests expect.
inline void freshScreen(int width = 40, int height = 16) {
    freshProgram(width, height);
    settings.normal = 7;
    settings.hilite = 0x70;
    settings.shadow = 8;
    settings.center = 1;
}

// The cell at a text row and column of the logical screen.
inline VideoCell logicalCell(int row, int column) {
    return videoCellAt(originRow + row + 3, originColumn + column - 1);
}

inline int attributeAt(int row, int column) {
    return logicalCell(row, column).attribute;
}

// Columns first .. first + count - 1 of a text row, as text.
inline std::string rowPart(int row, int first, int count) {
    std::string text;
    for (int column = first; column < first + count; ++column)
        text += static_cast<char>(logicalCell(row, column).character);
    return text;
}

inline std::string repeated(const char* piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// The rows of a box from column 0 to column right as scriptScreenText shows them (UTF-8).
inline std::string boxTop(int right, const std::string& title) {
    return "┌─" + title + repeated("─", right - 2 - static_cast<int>(title.size())) + "┐";
}
inline std::string boxBottom(int right) {
    return "└" + repeated("─", right - 1) + "┘";
}

// One text row of the logical screen as UTF-8 text, without the line end.
inline std::string shownRow(int row) {
    std::string text = textRow(row);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}
