// import: the periods of a Timewarrior export, Watson's frames or a timeclock file added to
// the logs, each entry where add would put it, none twice.
#pragma once
#include "platform/dos_files.h"
#include "timelog/log_line.h"

// The import's handler of the pass: the first read (work nullptr) learns the log, the
// rewrite writes every line and the new entries in their places.
void importLine(char* line, EntryFields& fields, DosFile* work);
void importEnd(DosFile* work);
int runImport();
