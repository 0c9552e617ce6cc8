// Entries that a Record pass holds until it reaches their place: the part after midnight of a
// period saved in the entry form goes where Record puts an entry of its date, after the entries
// of that date that follow, else before the first entry of a later date, or at the end of the
// log.
#pragma once
#include "platform/dos_files.h"
#include "timelog/log_line.h"

constexpr int mostHeldEntries = 16;

// Holds the entry of the date (a date text as the log writes it); with mostHeldEntries held
// already it is written at once.
void holdEntry(DosFile* work, const char* date, const EntryFields& fields);
// Before a line is handed over: a held entry whose date's entries have just ended is written.
void placeHeldEntries(const char* line, DosFile* work);
// At the end of the lines: every entry still held.
void writeHeldEntries(DosFile* work);
void resetHeldEntriesState();
