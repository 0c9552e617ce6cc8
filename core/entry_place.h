// Where a new entry of a date without entries goes: in date order, so that the rate and
// tax lines in force at its date apply to it.
#pragma once
#include <cstdint>

// The number of the log line before which the new entry goes (1 is the first line), or
// 0 for the end of the log; and the date of that line's entry as the log writes it.
extern int32_t newEntryLine;
extern char newEntryBefore[12];

// A first read of the log finds the place of an entry of the picked date: between
// beginEntryPlace and endEntryPlace, the pass hands every entry line to noteEntryPlace.
void beginEntryPlace();
// The entry just split (lineDate, entryFields), the given line of the log.
void noteEntryPlace(int32_t lineNumber);
// A date that has entries gets no place here (newEntryLine 0): the new entry goes after
// the last of them, as Record and add put it.
void endEntryPlace();
// True while a first read looks for the place.
bool findingEntryPlace();
void resetEntryPlaceState();
