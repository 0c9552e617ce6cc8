// One pass over the active project's log: scope, line loop, selection, replacement.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/dos_files.h"

// Which lines a pass works on, the values of searchState: the entries of pickedDateText
// (no search), the lines that hold findText, or every line.
enum SearchState : int16_t { SearchNone = 0, SearchText = 1, SearchAll = 2 };
extern int16_t searchState;
extern char findText[17];
extern int16_t matchFound;
extern int16_t entryHandled;
// Counts and sums never wrap: the entries of a period in 32 bits, its running total
// (hours x 100 + fraction) in 64.
extern int32_t dayCount;
extern int64_t periodTotal;
extern int32_t periodFraction;
// 1 while the line handed over is an entry (split and in normal form), else 0.
extern int16_t lineIsEntry;
// The command line's passes: the line handed over as it was read, before its normal form
// (logLineSize bytes).
extern char lineAsRead[];
// The number of the line handed over, 1 for the log's first line.
extern int32_t passLineNumber;
// The number of the line handed over in the log as a text editor counts it: the pieces of
// a line too long for the buffer share the number of their line.
int32_t logLineNumber();
// True while the line handed over is a rate or tax line that the pass took: a setting,
// never a line not counted.
bool lineIsRateLine();

int runLogPass(const char* code);
// The steps of a pass for a caller that sets the scope itself (the command line):
// beginPass, lockLogDirectory, then rewriteLog or readLog, and dosUnlock.
void beginPass();
// The lock's handle, or -1 with the notice shown (in use, or no such PATH); another
// zorbel's lock is waited for up to waitMilliseconds.
int lockLogDirectory(long waitMilliseconds = 0);
// The pass over the log in currentMode: every line handed over, the log replaced.
int rewriteLog(const char* code);
// The work file, written by the caller, in the log's place as a pass puts it (the backup
// BACKUP asks for first, a change undo can take back); 0, or -1 with the notice shown and
// the work file removed when the backup could not be made.
int replaceLogByWorkFile(const char* code);
// The same line loop without a work file, the log left as it is; 1 when there is none,
// -1 (with the notice shown) when it holds a NUL or text after a Ctrl-Z.
int readLog();
// -1 with the notice shown when the log holds a NUL or text after a Ctrl-Z, else 0.
int refuseLosingLog();
int writeNewLog(DosFile* log);
void resetLogPassState();

// The selection rule: whether the mode's handler sees the line of the given length,
// whose lineMatches result is matches.
bool lineSelected(const char* line, size_t length, bool matches);
// Writes the line and one line end to the work file.
void writeLogLine(DosFile* work, const char* line);
// The last notice that the pass showed (emptied when a pass begins).
extern char passNotice[41];
void showPassNotice(const char* text);
