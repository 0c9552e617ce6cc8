// What each mode of a pass does with a selected line, and its end action.
#pragma once
#include <cstdint>

#include "platform/dos_files.h"
#include "timelog/log_line.h"

extern int16_t rateSeen;
extern int16_t periodNumber;
extern int16_t lineDuration;
extern int16_t previousDuration;
extern char periodName[17];
extern char rateText[48];

// A line matches when the handlers of the mode act on it (stricter than selection).
bool lineMatches(const char* line);
// The handlers, for a line as the pass hands it over (cut at its line end), whose
// lineMatches result the pass has already worked out.
void recordHandler(char* line, EntryFields& fields, DosFile* work, bool matches);
void totalHandler(char* line, EntryFields& fields, DosFile* work, bool matches);
void deleteHandler(char* line, EntryFields& fields, DosFile* work, bool matches);
void reportHandler(char* line, EntryFields& fields, DosFile* work, DosFile* report, bool matches);
void recordEndAction(DosFile* work);
void totalEndAction();
// The new entry of a Record pass, appended when the user confirms the form.
void offerNewEntry(DosFile* work);
void resetPassModesState();

// Defined by the command line (cli/): the handler and end action of a Command pass, and
// the figures of a billing period that a screenless Total pass closes.
void commandHandler(char* line, EntryFields& fields, DosFile* work, bool matches);
void commandEndAction(DosFile* work);
void commandPeriodSummary(int32_t hours, int32_t remainder, const char* name, int32_t wage,
                          int32_t wageCents, int16_t vat, int16_t vatTenths);
