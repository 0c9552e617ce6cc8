// One pass over the active project's log: scope, line loop, selection, replacement.
#pragma once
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
