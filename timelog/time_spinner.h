// The time spinner of the entry form: a time field moved one step of the project's
// granularity per key, starting from its value or from the clock, or typed.
#pragma once
#include <cstddef>

#include "screen/keys.h"
#include "timelog/log_line.h"

// line 7, 8 or 9 for start, pause, end (text row line - 4); shown is the record whose
// total the form's total line shows while the time changes.
KeyCode editTime(const char* label, char* field, int line, int interactive,
                 const EntryFields& shown);
// A time of hours and minutes as the spinner starts from it: rounded to the project's
// granularity and written in its time form.
void writeRoundedTime(char* field, size_t size, int hours, int minutes);
