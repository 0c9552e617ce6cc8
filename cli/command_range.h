// The days a command covers: the current week, the current month or --from DATE --to DATE.
#pragma once
#include <cstdint>

#include "core/log_pass.h"
#include "timelog/log_line.h"

struct DayRange {
    long firstDay, lastDay;  // day numbers of the calendar, both days included
};

// True when one of --week, --month, --from or --to is given.
bool dayRangeGiven();
// The range the options name, the current week when none does; exitUsage with the error
// written when they name none.
int readDayRange(DayRange& range);
// True when the date of the entry just split (lineDate) is a day of the range.
bool entryInRange(const DayRange& range);

// What log and export list: the entries of a range, those a find text finds, or all.
struct EntryScope {
    bool byFind, wholeLog;
    DayRange range;
    char find[17];
};

// The scope the words (FIND) and options name; with neither, the whole log when
// wholeByDefault, else the current week. exitUsage with the error written.
int readEntryScope(EntryScope& scope, bool wholeByDefault);
// The pass's find text and search state set for the scope (after beginPass).
void setPassScope(const EntryScope& scope);
// True when the entry just split is one the scope lists; matches as the pass says.
bool entryInScope(const EntryScope& scope, bool matches);
// A line the pass hands over that may not be counted: counted for the warning of lines
// not counted when it belongs to the scope (a line of the range by its date's shape, a
// day its month has not standing for the month's last day).
void countUncountedInScope(const EntryScope& scope, const char* line, const EntryFields& fields,
                           bool matches);
// The entry the pass hands over, when total counts it on a date the calendar has not: no
// range holds it, nor does a form of export without a place for such a date
// (leftOutAnyway). Counted for the warning of lines not counted when the scope holds it
// as it holds those (by its find, or by its date's shape).
void countLeftOutDateInScope(const EntryScope& scope, const PassLine& handed, bool leftOutAnyway);
