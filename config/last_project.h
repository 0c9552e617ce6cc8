// Writes the active project back into the configuration file's LASTPROJECT line.
#pragma once
#include <cstdint>
#include <string>

int16_t writeLastProject();
// Writes value back into the key's lines of one project's part of the configuration
// (INVOICE, say); 0, or -1 with a message. Lines of other keys and projects stay as they are.
int16_t writeProjectValue(const char* key, const char* value, int slot);
// The same only over the value expected, under the same lock as the write: 0 written; 1,
// nothing written, when the project's part holds another value (held gets it: that of its
// last line of the key, "" for none); -1 with a message.
int16_t writeProjectValueOver(const char* key, const char* value, int slot, const char* expected,
                              std::string& held);
// Replaces the value after "KEY=" and its blanks by value and a LF; line holds capacity bytes.
int16_t replaceKeyValue(char* line, int capacity, const char* key, const char* value);
