// Writes the active project back into the configuration file's LASTPROJECT line.
#pragma once
#include <cstdint>

int16_t writeLastProject();
// Writes value back into the key's lines of one project's part of the configuration
// (INVOICE, say); 0, or -1 with a message. Lines of other keys and projects stay as they are.
int16_t writeProjectValue(const char* key, const char* value, int slot);
// Replaces the value after "KEY=" and its blanks by value and a LF; line holds capacity bytes.
int16_t replaceKeyValue(char* line, int capacity, const char* key, const char* value);
