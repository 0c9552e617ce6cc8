// Numbers as settings write them: decimals, and 0x or 0b for the colour attributes.
#include "support/number_text.h"

#include "support/file_utils.h"

namespace {

// The digit value of a character in a base, or -1 when it is none of its digits.
int digitValue(char character, int base) {
    int value = -1;
    if (character >= '0' && character <= '9') value = character - '0';
    if (character >= 'A' && character <= 'F') value = character - 'A' + 10;
    if (character >= 'a' && character <= 'f') value = character - 'a' + 10;
    return value < base ? value : -1;
}

}  // namespace

int16_t decimal16Of(const char* text) {
    return static_cast<int16_t>(static_cast<uint16_t>(decimalValue(text)));
}

int16_t parseNumber(const char* text) {
    if (!text) return 0;
    if (text[0] != '0') return decimal16Of(text);
    if (text[1] == 'b' || text[1] == 'B') return parseDigits(text + 2, 2);
    if (text[1] == 'x' || text[1] == 'X') return parseDigits(text + 2, 16);
    return parseDigits(text, 10);
}

// Reads at most five digits of the base; it stops at the first character that is no
// digit of the base, so a blank after "0x70" leaves 112 and not a wrapped number.
int16_t parseDigits(const char* text, int base) {
    if (!text) return 0;
    uint16_t value = 0;
    for (int i = 0; i < 5 && text[i]; ++i) {
        int digit = digitValue(text[i], base);
        if (digit < 0) break;
        value = static_cast<uint16_t>(value * base + digit);
    }
    return static_cast<int16_t>(value);
}
