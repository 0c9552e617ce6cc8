// Log lines that are not counted but look as if they were meant to be: a dated line whose
// times cannot be read, one whose TABs became blanks, an impossible date, an entry left
// without end on an earlier day. A dated note without anything time-like is plain text.
#pragma once
#include <cstdint>

#include "timelog/log_line.h"

// Why the line, which the pass did not read as an entry, is not counted; nullptr when it
// is plain text (a note, the header, a setting).
const char* uncountedLineReason(const char* line);
// Why the entry is not counted: its end is not after its start, or its end is missing and
// its date lies before today's (year, month, day); nullptr for an entry that counts or
// runs today.
const char* uncountedEntryReason(const EntryFields& fields, int year, int month, int day);
// An entry is counted on a date the calendar has not (31 February, 32 March): named by
// check, exported without a date; nullptr for an entry of a real date.
const char* impossibleDateReason(const EntryFields& fields);
// Either of the two, for the line the pass hands over, today from the clock.
const char* uncountedReason(const char* line, const EntryFields& fields, bool isEntry);
// The day, month and year of a line whose first word has the shape of a date, possible or
// not (31-Feb-2026); false when it has none.
bool shapedDateOf(const char* line, int& year, int& month, int& day);
// Lines whose meaning the log's reader decides elsewhere: a line that the configuration
// would read as a setting but a log takes as text, when it looks meant as one ("WAGES=60",
// "WAGE 60"; not "Pause for lunch"), and one version of a conflict that a merge of two logs
// left marked.
bool keyWordLineWithoutValue(const char* line);
bool mergeConflictMarkLine(const char* line);

// The lines not counted of the selection of the last pass, and the number of the first.
extern int32_t uncountedLines;
extern int32_t firstUncountedLine;
// The same since the summary of a billing period last took them (it sets the count to 0).
extern int32_t periodUncountedLines;
extern int32_t periodFirstUncountedLine;
// Counts the line (as the pass hands it over, with its number) when one of the reasons
// above names it. Callers ask for the lines that may be named only: a counted entry
// with an end never is.
void countUncountedLine(const char* line, const EntryFields& fields, bool isEntry, int32_t number);
// Counts the line of that number whatever it holds: a command that leaves out an entry
// total counts (one on a date the calendar has not) names it so.
void countLineLeftOut(int32_t number);
void resetLineCheckState();
