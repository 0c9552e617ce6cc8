// Dates and times typed on the command line, and day numbers for ranges of days.
#include "cli/command_dates.h"

#include <cstring>

#include "calendar/month.h"
#include "config/settings.h"
#include "platform/host_clock.h"
#include "timelog/log_line.h"
#include "timelog/time_text.h"

namespace {

// The digits of text from at, count of them exactly; -1 when one is missing.
int digitsAt(const char* text, int at, int count) {
    int value = 0;
    for (int i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool isCalendarDay(const CalendarDate& date) {
    if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1) return false;
    setupMonth(date.year, date.month);
    return date.day <= monthLayout.daysInMonth;
}

int readIsoDate(const char* text, CalendarDate& date) {
    if (std::strlen(text) != 10 || text[4] != '-' || text[7] != '-') return -1;
    int year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
    if (year < 0 || month < 0 || day < 0) return -1;
    date = CalendarDate{static_cast<int16_t>(year), static_cast<int16_t>(month),
                        static_cast<int16_t>(day)};
    return 0;
}

// A date as the project's log writes it: day first, numeric or with a month name.
int readLogFormDate(const char* text, CalendarDate& date) {
    size_t length = std::strlen(text);
    if (length < 8 || length > 11 || (text[0] < '0' || text[0] > '9')) return -1;
    int16_t day = 0, month = 0, year = 0;
    if (readEntryDate(text, day, month, year) != 0) return -1;
    date = CalendarDate{year, month, day};
    return 0;
}

}  // namespace

CalendarDate todayDate() {
    HostDateTime now{};
    hostNow(&now);
    return CalendarDate{static_cast<int16_t>(now.year), static_cast<int16_t>(now.month),
                        static_cast<int16_t>(now.day)};
}

int readCommandDate(const char* text, CalendarDate& date) {
    if (std::strcmp(text, "today") == 0) {
        date = todayDate();
        return 0;
    }
    if (std::strcmp(text, "yesterday") == 0) {
        date = dateOfDayNumber(dayNumberOf(todayDate()) - 1);
        return 0;
    }
    if (readIsoDate(text, date) != 0 && readLogFormDate(text, date) != 0) return -1;
    return isCalendarDay(date) ? 0 : -1;
}

// The log's own reader of times, so that a time is read the same wherever it is written;
// the end of the day is no time a command takes.
int readCommandTime(const char* text, int& hours, int& minutes) {
    HandTime time{};
    if (!readHandTime(text, time) || time.hours > 23) return -1;
    hours = time.hours;
    minutes = time.separator == '.' ? time.fraction * 60 / 100 : time.fraction;
    return 0;
}

// The proleptic Gregorian calendar: day 0 is 1 March of the year 0.
long dayNumberOf(const CalendarDate& date) {
    long year = date.year - (date.month <= 2 ? 1 : 0);
    long shiftedMonth = (date.month + 9) % 12;  // March 0 .. February 11
    long dayOfYear = (153 * shiftedMonth + 2) / 5 + date.day - 1;
    return year * 365 + year / 4 - year / 100 + year / 400 + dayOfYear;
}

CalendarDate dateOfDayNumber(long day) {
    long year = (10000 * day + 14780) / 3652425;
    long dayOfYear = day - (365 * year + year / 4 - year / 100 + year / 400);
    if (dayOfYear < 0) {
        --year;
        dayOfYear = day - (365 * year + year / 4 - year / 100 + year / 400);
    }
    long shiftedMonth = (100 * dayOfYear + 52) / 3060;
    long month = (shiftedMonth + 2) % 12 + 1;
    year += (shiftedMonth + 2) / 12;
    long dayOfMonth = dayOfYear - (shiftedMonth * 306 + 5) / 10 + 1;
    return CalendarDate{static_cast<int16_t>(year), static_cast<int16_t>(month),
                        static_cast<int16_t>(dayOfMonth)};
}

// Day 0, 1 March of the year 0, was a Wednesday.
int weekdayOf(long day) {
    return static_cast<int>(((day + 2) % 7 + 7) % 7);
}

void pickCommandDate(const CalendarDate& date) {
    writeDateOf(pickedDateText, sizeof pickedDateText, date.day, date.month, date.year);
}
