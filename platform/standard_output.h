// Standard output of the command line: buffered UTF-8 text, and what it is written to.
#pragma once
#include <cstddef>
#include <string>

void hostWriteStandardOutput(const char* text, size_t length);
inline void hostWriteStandardOutput(const std::string& text) {
    hostWriteStandardOutput(text.data(), text.size());
}
// While held, the output stays in memory until hostFlushStandardOutput: a reader that
// holds the log's lock never waits for a slow consumer of its output.
void hostHoldStandardOutput(bool hold);
// 0, or -1 when a write has failed since the start (a closed pipe, a full disk).
int hostFlushStandardOutput();
bool hostStandardOutputIsTerminal();
// True when the user's locale uses UTF-8 (LC_ALL, LC_CTYPE, LANG).
bool hostLocaleIsUtf8();
// Code page 437 text appended to out as UTF-8.
void hostAppendUtf8OfCp437(std::string& out, const char* text, size_t length);
// UTF-8 text as code page 437 into out; false when a character has no code page 437
// form or the text is no valid UTF-8.
bool hostCp437OfUtf8(const char* text, std::string& out);
// Tests: the output is kept in the string instead (nullptr: the real standard output);
// the terminal flag is what hostStandardOutputIsTerminal then says.
void hostCaptureStandardOutput(std::string* into, bool terminal = false);
