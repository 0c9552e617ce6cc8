// export: every entry the pass selects, as CSV (RFC 4180, a header row) or a JSON array.
#pragma once

#include "timelog/log_line.h"

int runExport();
// An entry that the Command pass hands over (see command_pass.cpp).
void exportEntry(const EntryFields& fields);
