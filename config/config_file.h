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
// Every key begins with a letter: for a line that begins otherwise, applySettingLine
// only cuts the line end (and what the settings derive stays as it is).
inline bool maySetSomething(const char* line) {
    char first = line[0];
    return (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
}
