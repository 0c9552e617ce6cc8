// Numbers as settings write them: decimals, and 0x or 0b for the colour attributes.
#pragma once
#include <cstdint>

// decimalValue cut to 16 bits.
int16_t decimal16Of(const char* text);
// A decimal, or after 0x a hexadecimal and after 0b a binary number (parseDigits).
int16_t parseNumber(const char* text);
int16_t parseDigits(const char* text, int base);
