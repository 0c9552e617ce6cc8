// Decimal numbers read from log line texts.
#include "timelog/time_text.h"

#include "support/file_utils.h"

int16_t readDecimal(const char* text) {
    return static_cast<int16_t>(static_cast<uint16_t>(decimalValue(text)));
}

namespace {

// The number of digits at text, at most three counted.
int digitsAt(const char* text) {
    int count = 0;
    while (count < 3 && isTimeDigit(text[count]))
        ++count;
    return count;
}

int16_t valueOf(const char* text, int digits) {
    int16_t value = 0;
    for (int i = 0; i < digits; ++i)
        value = static_cast<int16_t>(value * 10 + (text[i] - '0'));
    return value;
}

}  // namespace

bool readHandTime(const char* text, HandTime& time) {
    while (*text == ' ')
        ++text;
    int hourDigits = digitsAt(text);
    if (hourDigits < 1 || hourDigits > 2) return false;
    time = HandTime{valueOf(text, hourDigits), 0, '\0'};
    const char* after = text + hourDigits;
    if (*after != '\0') {
        time.separator = *after;
        int fractionDigits = digitsAt(after + 1);
        if ((*after != '.' && *after != ':') || after[1 + fractionDigits] != '\0') return false;
        // One digit is tenths of an hour; a minute is never written with one digit.
        if (fractionDigits == 1 && *after == '.')
            time.fraction = static_cast<int16_t>(valueOf(after + 1, 1) * 10);
        else if (fractionDigits == 2)
            time.fraction = valueOf(after + 1, 2);
        else
            return false;
    }
    int16_t units = time.separator == ':' ? 60 : 100;
    return time.hours < 24 ? time.fraction < units : time.hours == 24 && time.fraction == 0;
}
