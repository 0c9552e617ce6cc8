// The entry form on the right half of the logical screen: the three time spinners, the
// total line and the description.
#pragma once
#include <cstddef>

#include "screen/keys.h"
#include "timelog/log_line.h"

// The form's columns on the logical screen: the labels, and the times after them.
constexpr int entryLabelColumn = 23;
constexpr int entryTimeColumn = 33;

// first: 1 Start, 2 Pause. Returns 1 when left with Enter, 0 with Esc.
int editEntry(EntryFields& fields, int first);
int showEntry(EntryFields& fields);
int nextField(KeyCode key, int field);
// The total of the record's times, on the form's total line.
int showTotalLine(const EntryFields& fields);
int showTimeRow(int column, int row, const char* label, const char* time);
