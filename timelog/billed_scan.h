// Looks at a log for its BILLED lines without a pass: a quick look at the raw bytes, and
// a read of its lines for the last number billed, which a bill may need in the middle of
// a pass (both open the log on their own).
#pragma once

#include "timelog/billed_line.h"

// Whether the log may hold a BILLED line; false for a log that holds none (the common
// case) or cannot be opened.
bool logMayHoldBilledLines(const char* name);
// The number of the log's last BILLED line, as a pass reads the lines; "" for none.
void readLastBilledNumber(const char* name, char (&number)[invoiceSize]);
