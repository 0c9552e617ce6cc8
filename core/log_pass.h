// One pass over the active project's log: scope, line loop, selection, replacement.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/dos_files.h"

extern int16_t searchState;
extern char findText[17];
extern int16_t matchFound;
extern int16_t entryHandled;
extern int16_t dayCount;
extern int32_t periodTotal;
extern int32_t periodFraction;

constexpr int fileNameSize = 160;
extern char logFileName[fileNameSize];
extern char workFileName[fileNameSize];
extern char reportFileName[fileNameSize];
extern char billFileName[fileNameSize];
extern char configWorkFileName[fileNameSize];

int runLogPass(const char* code);
const char* dataPath(const char* name);
void buildFileNames();
int chooseScope();
int writeNewLog(DosFile* log);
void resetLogPassState();

// Set by buildFileNames when a name of the active project would not fit fileNameSize.
extern int16_t fileNamesRefused;
// "%s.%s" of dataPath(stem) and extension into name; -1 (name empty) when it would not fit.
int composeFileName(char* name, const char* stem, const char* extension);
// The selection rule: whether the mode's handler sees the line of the given length,
// whose lineMatches result is matches.
bool lineSelected(const char* line, size_t length, bool matches);
// Writes the line and one line end to the work file.
void writeLogLine(DosFile* work, const char* line);
// The last notice that the pass showed (emptied when a pass begins).
extern char passNotice[41];
void showPassNotice(const char* text);
