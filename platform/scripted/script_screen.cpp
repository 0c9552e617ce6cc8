// The screen read back for tests: characters as UTF-8, attributes as hex.
#include <cstdio>
#include <string>

#include "platform/core/cp437.h"
#include "platform/scripted.h"
#include "platform/video.h"

std::string scriptScreenText(int row, int column, int height, int width) {
    std::string text;
    for (int r = row; r < row + height; ++r) {
        for (int c = column; c < column + width; ++c)
            appendUtf8(text, cp437ToUnicode(videoCellAt(r, c).character));
        text += '\n';
    }
    return text;
}

std::string scriptScreenText() {
    return scriptScreenText(0, 0, videoHeight(), videoWidth());
}

std::string scriptScreenAttributes(int row, int column, int height, int width) {
    std::string text;
    char hex[4];
    for (int r = row; r < row + height; ++r) {
        for (int c = column; c < column + width; ++c) {
            std::snprintf(hex, sizeof hex, "%02X", videoCellAt(r, c).attribute);
            if (c > column) text += ' ';
            text += hex;
        }
        text += '\n';
    }
    return text;
}

std::string scriptRow(int row) {
    std::string text = scriptScreenText(row, 0, 1, videoWidth());
    text.pop_back();
    return text;
}
