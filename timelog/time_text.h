// Numbers read from the texts of a log line: decimals, and the two parts of a time.
#pragma once
#include <cstdint>

// Leading white space, an optional sign, then digits up to the first other
// character; no digits give 0. Cut to 16 bits.
int16_t readDecimal(const char* text);
// The decimal starting at position (from 1) of text; 0 when text is shorter.
inline int16_t decimalAtPosition(const char* text, int position);
// Hours of a time "HH.MM" / "HH:MM": the decimal at its start (0 when empty).
inline int16_t timeHours(const char* time);
// Fraction of a time: the decimal from its fourth character (0 when shorter).
inline int16_t timeFraction(const char* time);

// Inline: a pass reads nine of these for every line of the log.
inline int16_t decimalAtPosition(const char* text, int position) {
    if (position < 1) return 0;
    for (int i = 0; i < position; ++i) {
        if (text[i] == '\0') return 0;
    }
    const char* at = text + position - 1;
    // Nearly always digits right away: what readDecimal reads then, without its calls.
    if (*at < '0' || *at > '9') return readDecimal(at);
    uint16_t value = 0;
    for (; *at >= '0' && *at <= '9'; ++at)
        value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(*at - '0'));
    return static_cast<int16_t>(value);
}

inline bool isTimeDigit(char character) {
    return static_cast<unsigned>(character - '0') <= 9;
}

// Two digits and no third: the hours and the fraction of nearly every time, read as
// decimalAtPosition reads them.
inline int16_t twoDigitValue(const char* at) {
    return static_cast<int16_t>((at[0] - '0') * 10 + (at[1] - '0'));
}

inline bool holdsTwoDigits(const char* at) {
    return isTimeDigit(at[0]) && isTimeDigit(at[1]) && !isTimeDigit(at[2]);
}

// A time "HH.MM" or "HH:MM" and nothing after it; time holds at least six characters (a
// time field of an entry). Every test at once, as integers: no jump per character.
inline bool isTimeText(const char* time) {
    int separator = static_cast<int>(time[2] == '.') | static_cast<int>(time[2] == ':');
    return (static_cast<int>(isTimeDigit(time[0])) & static_cast<int>(isTimeDigit(time[1])) &
            separator & static_cast<int>(isTimeDigit(time[3])) &
            static_cast<int>(isTimeDigit(time[4])) & static_cast<int>(time[5] == '\0')) != 0;
}

// A time as people write it: hours of one or two digits after any blanks, then nothing (a
// bare hour), or a point or colon and two digits, or a point and one digit (08.5 is the
// 08.50 of hundredths). separator is the one written, '\0' for a bare hour. The hours are
// at most 24, minutes below 60 and hundredths below 100.
struct HandTime {
    int16_t hours, fraction;
    char separator;
};
// True when text is such a time; the one reader of times that the log, the entry form and
// the command line share.
bool readHandTime(const char* text, HandTime& time);

// Both spelled out: a loop over the positions costs more than the read itself.
inline int16_t timeHours(const char* time) {
    if (holdsTwoDigits(time)) return twoDigitValue(time);
    return time[0] == '\0' ? 0 : decimalAtPosition(time, 1);
}

inline int16_t timeFraction(const char* time) {
    if (time[0] == '\0' || time[1] == '\0' || time[2] == '\0' || time[3] == '\0') return 0;
    if (holdsTwoDigits(time + 3)) return twoDigitValue(time + 3);
    return decimalAtPosition(time + 3, 1);
}
