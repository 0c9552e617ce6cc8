// Recognising a log line already in normal form, which a pass keeps as it is.
#pragma once
#include <cstddef>

#include "timelog/log_line.h"

// True when the line of the given length (in its buffer of logLineSize bytes) is an entry in
// normal form: its date as the active date form writes it, its start a time of the active
// time form, pause and end times or empty, a description of at most 37 characters, the fields
// joined by TABs and no other character below a blank before the description. Its fields are
// then copied into fields, which are clear, and date is its date. False for any other line,
// which the fields' own reading splits and rewrites; fields and date are then left as they were.
bool readNormalLine(const char* line, size_t length, EntryFields& fields, EntryDate& date);
