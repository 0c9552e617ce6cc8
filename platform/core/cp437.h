// Code page 437 and Unicode: the screen's glyphs, and typed characters back to bytes.
#pragma once
#include <cstdint>
#include <string>

char32_t cp437ToUnicode(uint8_t character);
// The code page 437 byte of a typed character (0x20 and above), or -1 when it has none.
int unicodeToCp437(char32_t codePoint);
void appendUtf8(std::string& text, char32_t codePoint);
