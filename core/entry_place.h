// Where a new entry of a date without entries goes: in date order, so that the rate and
// tax lines in force at its date apply to it.
#pragma once
#include <cstdint>

// What a first read of the log finds out for one new entry's date.
struct EntryPlace {
    int32_t day;         // the date as an order number; 0 when it is no date
    bool dateSeen;       // the log has an entry of that date
    int32_t laterLine;   // the first later entry since the last earlier one, 0 for none
    char laterDate[12];  // that entry's date as the log writes it
};

// The place of an entry of the date, before the first read.
EntryPlace entryPlaceFor(int16_t day, int16_t month, int16_t fullYear);
// The place of an entry of the date as a log line holds it (pickedDateText, say).
EntryPlace entryPlaceOf(const char* date);
// The entry line just split (lineDate), the given line of the log.
void noteEntryPlace(EntryPlace& place, int32_t lineNumber);
// The number of the line before which the new entry goes (1 is the log's first line); 0 for
// the end of the log, and for a date that has entries: the new one then goes after the last
// of them, as Record and add put it.
int32_t entryPlaceLine(const EntryPlace& place);
// True when the entry line just split (lineDate) is of a later date than the place's.
bool entryIsLater(const EntryPlace& place);
