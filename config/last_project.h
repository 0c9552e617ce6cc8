// Writes the active project back into the configuration file's LASTPROJECT line.
#pragma once
#include <cstdint>

int16_t writeLastProject();
// Replaces the value after "KEY=" and its blanks by value and a LF; line holds capacity bytes.
int16_t replaceKeyValue(char* line, int capacity, const char* key, const char* value);
