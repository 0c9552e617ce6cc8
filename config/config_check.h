// Configuration lines the reader does not take as written: an unknown key, a value that is
// not read whole, a ninth PROJECT, a rate whose cents are written with one or three digits.
#pragma once
#include <cstddef>

// What the lines read so far decide about the next: the number of PROJECT lines, and the
// code of the last one kept.
struct SettingLinesSeen {
    int projects;
    char lastProject[8];
};

// Writes why the line is not read as written into text; false when it is (or when it is
// no setting at all: a blank line, or one that begins with no letter). Only in a log
// (inLog) a line of another kind than a rate or tax line is no setting of its own.
bool settingLineProblem(const char* line, bool inLog, SettingLinesSeen& seen, char* text,
                        size_t size);
