// What the Record, Delete and Report modes of a pass do with a selected line, and the
// Record end action.
#pragma once

#include "platform/dos_files.h"
#include "timelog/log_line.h"

// A line matches when the handlers of the mode act on it (stricter than selection).
bool lineMatches(const char* line);
// lineMatches of the line a pass holds.
bool lineMatches(const LineBuffer& line);
// The handlers, for a line as the pass hands it over (cut at its line end), whose
// lineMatches result the pass has already worked out.
void recordHandler(char* line, EntryFields& fields, DosFile* work, bool matches);
void deleteHandler(char* line, EntryFields& fields, DosFile* work, bool matches);
void reportHandler(char* line, EntryFields& fields, DosFile* work, DosFile* report, bool matches);
void recordEndAction(DosFile* work);
// The new entry of a Record pass, appended when the user confirms the form.
void offerNewEntry(DosFile* work);
