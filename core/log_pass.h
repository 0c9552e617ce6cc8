// One pass over the active project's log: scope, line loop, selection, replacement.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/dos_files.h"
#include "timelog/log_line.h"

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
// The number of the line handed over, 1 for the log's first line.
extern int32_t passLineNumber;
// The number of the line handed over in the log as a text editor counts it: the pieces of
// a line too long for the buffer share the number of their line.
int32_t logLineNumber();
// True while the line handed over is a rate or tax line that the pass took: a setting,
// never a line not counted.
bool lineIsRateLine();

// What a pass hands to a caller that takes the selected lines itself.
struct PassLine {
    char* line;    // in normal form when it is an entry, without its line end
    char* asRead;  // the same line as the log holds it, before its normal form (a copy)
    EntryFields& fields;
    bool isEntry;
    bool matches;
    bool isRateLine;    // a rate or tax line that the pass took: a setting, never uncounted
    int32_t number;     // the line's number (1 for the first) in the pass
    int32_t logNumber;  // the same as a text editor counts it (logLineNumber)
};

// The figures of a billing period that a Total pass closes.
struct PassPeriod {
    int32_t hours;
    int32_t remainder;
    const char* name;
    int32_t wage;
    int32_t wageCents;
    int16_t vat;
    int16_t vatTenths;
};

// A caller of the pass without the screen (the command line): what to do with each
// selected line, at the end of the lines, and with a closed period instead of the bill
// summary. Each function may be empty; context is the caller's own state, handed back.
// With no takeLine the mode's handler takes the lines. A caller without a screen refuses
// a pass whose backup could not be made rather than showing the notice and going on.
struct PassClient {
    void* context;
    void (*takeLine)(void* context, const PassLine& line, DosFile* work);
    void (*endOfLines)(void* context, DosFile* work);
    void (*closePeriod)(void* context, const PassPeriod& period);
};

int runLogPass(const char* code);
// The steps of a pass for a caller that sets the scope itself (the command line):
// beginPass, lockLogDirectory, then rewriteLog or readLog, and dosUnlock.
void beginPass();
// The lock's handle, or -1 with the notice shown (in use, or no such PATH); another
// zorbel's lock is waited for up to waitMilliseconds.
int lockLogDirectory(long waitMilliseconds = 0);
// The pass over the log in currentMode: every line handed over, the log replaced.
int rewriteLog(const char* code, const PassClient& client);
// The work file, written by the caller, in the log's place as a pass puts it (the backup
// BACKUP asks for first, a change undo can take back); 0, or -1 with the notice shown and
// the work file removed when the backup could not be made.
int replaceLogByWorkFile(const char* code);
// The same line loop without a work file, the log left as it is; 1 when there is none,
// -1 (with the notice shown) when it holds a NUL or text after a Ctrl-Z.
int readLog(const PassClient& client);
// The caller of the pass that runs (nullptr: the screen's own pass).
const PassClient* activePassClient();
// The pass's own reads and rewrites (the billed periods, their marks): no caller's client
// sees their lines, whoever runs them.
int readLogAlone();
int rewriteLogAlone(const char* code);
// -1 with the notice shown when the log holds a NUL or text after a Ctrl-Z, else 0.
int refuseLosingLog();
int writeNewLog(DosFile* log);
void resetLogPassState();

// The selection rule: whether the mode's handler sees the line of the given length,
// whose lineMatches result is matches.
bool lineSelected(const char* line, size_t length, bool matches);
// Writes the line and one line end to the work file.
void writeLogLine(DosFile* work, const char* line);
// Writes the entry line of the fields under date, and one line end; the description is the
// fields' own unless another is given (a line's whole one, longer than the fields keep).
void writeEntryLine(DosFile* work, const char* date, const EntryFields& fields,
                    const char* description = nullptr);
// The last notice that the pass showed (emptied when a pass begins).
extern char passNotice[41];
// Whether the last pass put its new log in the old one's place (false for a log left as it
// was, unchanged or because it could not be replaced: its new content then saved aside).
extern bool logReplaced;
void showPassNotice(const char* text);
