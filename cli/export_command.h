// export: the entries of the scope, as CSV (RFC 4180, a header row), a JSON array or
// timeclock lines.
#pragma once

#include "timelog/log_line.h"

int runExport();
// An entry that the Command pass hands over (see command_pass.cpp), matches as it says.
void exportEntry(const EntryFields& fields, bool matches);
// A line that may not be counted (see command_pass.cpp), for the warning of lines not counted.
void exportUncountedLine(const char* line, const EntryFields& fields, bool matches);
