// report: hours per day of a range and per project, with totals and a bar per day.
#pragma once

#include "timelog/log_line.h"

int runReport();
// An entry that the Command pass hands over (see command_pass.cpp).
void reportEntry(const EntryFields& entry);
// A line that may not be counted (see mayBeUncounted): counted for the warning when its
// date lies in the range.
void reportUncountedLine(const char* line, const EntryFields& fields);
