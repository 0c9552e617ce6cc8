// The configuration file of KEY=value lines, also the reader of the setting lines of a log.
#pragma once
#include <cstdint>

// Flags of applySettingLine: a tax or a rate line so flagged is recognised, its value
// deferred (not applied) until the period it closes has been summed.
constexpr int deferTaxLine = 1;
constexpr int deferRateLine = 2;
constexpr int settingTaxLine = 1;
constexpr int settingRateLine = 2;

int16_t readConfiguration();
// Cuts the line at its first CR or LF; returns 1 for a tax, 2 for a rate line, else 0.
int16_t applySettingLine(char* line, int16_t flags);
// The key word a line begins with, as the reader finds it (compared for its own length,
// without case), whatever the number of projects read so far; nullptr when none.
const char* settingKeyText(const char* line);
// The cents of an hourly rate as the rate line is read: the digits after its first point.
int32_t rateCentsOfLine(const char* line);
// In a project log only a line of the form KEY=value is a setting: a key word written
// whole (any case), blanks or tabs if any, then '='. Every other line is text, whatever
// word it begins with.
bool isLogSettingLine(const char* line);
// The value after the first '=' and the blanks and tabs after it; "" without a '='.
const char* valueOfLine(const char* line);
// A line that the configuration would read as a setting (its head is a key, as keys are
// matched there) but that a log takes as text: "Marketing notes", "WAGES=60", "WAGE 60".
bool startsLikeSettingLine(const char* line);
// Every key begins with a letter: for a line that begins otherwise, applySettingLine
// only cuts the line end (and what the settings derive stays as it is).
inline bool maySetSomething(const char* line) {
    char first = line[0];
    return (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
}
