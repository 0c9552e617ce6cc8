// A time typed into a time field of the entry form: digits and one separator, read as a time.
#pragma once
#include <cstdint>

// What has been typed so far, at most "14:30".
struct TypedTime {
    char text[6];
    int length;
};

// Adds a digit, '.' or ':'; false when the character has no place in a time.
bool addTypedCharacter(TypedTime& typed, char character);
// Takes back the last character typed.
void removeTypedCharacter(TypedTime& typed);
// Four digits, or two after the separator: nothing more can follow.
bool typedTimeComplete(const TypedTime& typed);
// Hours and fraction of the typed time, the fraction in the field's units (60 a hour for
// minutes, 100 for hundredths); false when it is no time of the day.
bool readTypedTime(const TypedTime& typed, int unitsPerHour, int16_t& hours, int16_t& fraction);
