// Decimal numbers and time parts read from log line texts.
#include "timelog/time_text.h"

namespace {

bool isBlankCharacter(char character) {
    return character == ' ' || (character >= '\t' && character <= '\r');
}

}  // namespace

int16_t readDecimal(const char* text) {
    while (isBlankCharacter(*text))
        ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    uint16_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(*text - '0'));
    if (negative) value = static_cast<uint16_t>(0u - value);
    return static_cast<int16_t>(value);
}
