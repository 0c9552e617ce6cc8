// The Total mode: entries summed into billing periods, each closed by a bill summary.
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
// The line of the last entry summed in the running period.
extern int32_t periodLastLine;

// The one rule for a setting line of a log, in every pass: a rate or tax line takes
// effect from its line on. In a Total pass it first closes the running period when hours
// have been summed in it (its summary, P001, P002, ...); several in a row close one
// period. A BILLED line closes it too, as a billed period. Any other line is only cut at
// its line end. Returns 1 for a tax line, 2 for a
// rate line, else 0.
int16_t takeLogSetting(char* line);
// The handler, for a line as the pass hands it over (cut at its line end), whose
// lineMatches result the pass has already worked out.
void totalHandler(char* line, EntryFields& fields, DosFile* work, bool matches);
// Every line of a Total pass, handed over or not: an entry the find text leaves out is
// noted, for a period whose BILLED line would mark it (summaryUnbilledLine).
void noteEntryLeftOut(bool matches);
void totalEndAction();
// A pass begins with no period closed and no bill numbered.
void beginTotalPeriods();
// Puts the period figures back as at program start (tests).
void resetTotalModeState();
