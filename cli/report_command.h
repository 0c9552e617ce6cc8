// report: hours per day of a range and per project, with totals and a bar per day.
#pragma once

#include "timelog/log_line.h"

int runReport();
// An entry that the Command pass hands over (see command_pass.cpp).
void reportEntry(const EntryFields& entry);
