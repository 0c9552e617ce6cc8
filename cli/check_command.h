// check: the lines of the logs and of the configuration that are not counted or not read
// as written, each with its file and line number.
#pragma once
#include "timelog/log_line.h"

int runCheck();
// The Command pass's handler while check reads a log.
void checkLogLine(const char* line, const EntryFields& fields);
