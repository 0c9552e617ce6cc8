// Numbers read from the texts of a log line: decimals, and the two parts of a time.
#pragma once
#include <cstdint>

// Leading white space, an optional sign, then digits up to the first other
// character; no digits give 0. Cut to 16 bits.
int16_t readDecimal(const char* text);
// The decimal starting at position (from 1) of text; 0 when text is shorter.
int16_t decimalAtPosition(const char* text, int position);
// Hours of a time "HH.MM" / "HH:MM": the decimal at its start (0 when empty).
int16_t timeHours(const char* time);
// Fraction of a time: the decimal from its fourth character (0 when shorter).
int16_t timeFraction(const char* time);
