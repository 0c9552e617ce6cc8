// The entry form with its time spinner, on the right half of the logical screen.
#pragma once
#include <cstddef>

#include "screen/keys.h"
#include "timelog/log_line.h"

// first: 1 Start, 2 Pause. Returns 1 when left with Enter, 0 with Esc.
int editEntry(EntryFields& fields, int first);
int showEntry(EntryFields& fields);
// line 7, 8 or 9 for start, pause, end (text row line - 4).
KeyCode editTime(const char* label, char* field, int line, int interactive);
int nextField(KeyCode key, int field);
// A time of hours and minutes as the spinner starts from it: rounded to the project's
// granularity and written in its time form.
void writeRoundedTime(char* field, size_t size, int hours, int minutes);
int showTotalLine();
int showTimeRow(int column, int row, const char* label, const char* time);
