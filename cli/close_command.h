// close: the periods a bill was printed for marked as billed in the log.
#pragma once
#include <cstdint>

int runClose();
// The figures of a period that close's Total read finds (see command_pass.cpp).
void closePeriodFound(const char* name);
