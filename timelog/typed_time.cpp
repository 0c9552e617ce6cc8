// Reading a typed time: "9", "930", "1430", "14:30" or "14.30", the part after the hours in
// the field's own units.
#include "timelog/typed_time.h"

#include <cstring>

namespace {

bool isDigit(char character) {
    return character >= '0' && character <= '9';
}

bool isSeparator(char character) {
    return character == ':' || character == '.';
}

// Position of the separator, or -1.
int separatorAt(const TypedTime& typed) {
    for (int i = 0; i < typed.length; ++i)
        if (isSeparator(typed.text[i])) return i;
    return -1;
}

int16_t digitsValue(const char* text, int count) {
    int16_t value = 0;
    for (int i = 0; i < count; ++i)
        value = static_cast<int16_t>(value * 10 + (text[i] - '0'));
    return value;
}

bool fitsAnother(const TypedTime& typed, char character) {
    int separator = separatorAt(typed);
    if (isSeparator(character)) return separator < 0 && typed.length >= 1 && typed.length <= 2;
    if (!isDigit(character)) return false;
    if (separator < 0) return typed.length < 4;
    return typed.length - separator - 1 < 2;
}

}  // namespace

bool addTypedCharacter(TypedTime& typed, char character) {
    if (!fitsAnother(typed, character)) return false;
    typed.text[typed.length++] = character;
    typed.text[typed.length] = '\0';
    return true;
}

void removeTypedCharacter(TypedTime& typed) {
    if (typed.length > 0) typed.text[--typed.length] = '\0';
}

bool typedTimeComplete(const TypedTime& typed) {
    int separator = separatorAt(typed);
    if (separator < 0) return typed.length == 4;
    return typed.length - separator - 1 == 2;
}

// Without a separator one or two digits are the hours; three or four end in two of fraction.
bool readTypedTime(const TypedTime& typed, int unitsPerHour, int16_t& hours, int16_t& fraction) {
    if (typed.length == 0) return false;
    int separator = separatorAt(typed);
    int hourDigits = separator >= 0      ? separator
                     : typed.length <= 2 ? typed.length
                                         : typed.length - 2;
    int fractionFrom = separator >= 0 ? separator + 1 : hourDigits;
    hours = digitsValue(typed.text, hourDigits);
    fraction = digitsValue(typed.text + fractionFrom, typed.length - fractionFrom);
    // One digit after a point is tenths of an hour, as the log reads 08.5: 08.50.
    if (separator >= 0 && typed.text[separator] == '.' && typed.length - fractionFrom == 1 &&
        unitsPerHour == 100)
        fraction = static_cast<int16_t>(fraction * 10);
    // The end of the day is a time an entry may end at; the spinner shows it too.
    if (hours == 24 && fraction == 0) return true;
    return hours < 24 && fraction < unitsPerHour;
}
