// The configuration file of KEY=value lines, also the reader of rate lines in a log.
#pragma once
#include <cstdint>

constexpr int keepTaxLine = 1;
constexpr int keepRateLine = 2;
constexpr int settingTaxLine = 1;
constexpr int settingRateLine = 2;

int16_t readConfiguration();
// Cuts the line at its first CR or LF; returns 1 for a tax, 2 for a rate line, else 0.
int16_t applySettingLine(char* line, int16_t flags);
int16_t parseNumber(const char* text);
int16_t parseDigits(const char* text, int base);
// Appends fill until text is at least length characters; text must hold length + 1 bytes.
void padTo(char* text, int length, const char* fill);
