// check: the lines of the logs and of the configuration that are not counted or not read
// as written, each with its file and line number.
#pragma once
#include <string>
#include <vector>

#include "timelog/log_line.h"

int runCheck();
// What check names in the file (a log of the active project, such as an edited copy of it),
// one "line N: REASON: TEXT" each, overlaps of its entries among them; -1 with the notice of
// the pass when it cannot be read. The folder is locked by the caller.
int checkedLines(const char* name, std::vector<std::string>& named);
// The Command pass's handler while check reads a log.
void checkLogLine(const char* line, const EntryFields& fields);
