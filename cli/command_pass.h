// The Command pass of the log pass: every line that the pass hands over goes to the command.
#pragma once
#include <cstdint>

#include "platform/dos_files.h"
#include "timelog/log_line.h"

// The handler and end action of a Command pass, and the figures of a billing period that
// a screenless Total pass closes.
void commandHandler(char* line, EntryFields& fields, DosFile* work, bool matches);
void commandEndAction(DosFile* work);
void commandPeriodSummary(int32_t hours, int32_t remainder, const char* name, int32_t wage,
                          int32_t wageCents, int16_t vat, int16_t vatTenths);
