// The file names of the active project, composed from its PATH and code.
#pragma once

constexpr int fileNameSize = 160;
extern char logFileName[fileNameSize];
extern char workFileName[fileNameSize];
extern char reportFileName[fileNameSize];
extern char billFileName[fileNameSize];
extern char configWorkFileName[fileNameSize];

const char* dataPath(const char* name);
// Every file name of the active project; 0, or -1 when one would not fit fileNameSize
// (that name is then empty) or the code holds a path separator.
int buildFileNames();
// "%s.%s" of dataPath(stem) and extension into name; -1 (name empty) when it would not fit.
int composeFileName(char* name, const char* stem, const char* extension);
// Empties every file name (tests).
void resetFileNamesState();
