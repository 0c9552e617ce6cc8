// log: the entries of a range or a find text, one a line, with a total line.
#pragma once
#include "timelog/log_line.h"

// The entry line just handed over by the pass, when it is one of the range.
void logEntry(const EntryFields& fields, bool matches);
// A line that may not be counted (see command_pass.cpp), for the warning of lines not counted.
void logUncountedLine(const char* line, const EntryFields& fields, bool matches);
int runLog();
