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

int readIsoDate(const char* text, CalendarDate& date) {
    if (std::strlen(text) != 10 || text[4] != '-' || text[7] != '-') return -1;
    int year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
    if (year < 0 || month < 0 || day < 0) return -1;
    date = CalendarDate{static_cast<int16_t>(year), static_cast<int16_t>(month),
                        static_cast<int16_t>(day)};
    return 0;
}

const char* dateFault = "";

// The digits of the year: those after the last separator.
size_t yearDigits(const char* text) {
    size_t length = std::strlen(text), digits = 0;
    while (digits < length && text[length - 1 - digits] >= '0' && text[length - 1 - digits] <= '9')
        ++digits;
    return digits;
}

// A date as the project's log writes it: day first, numeric or with a month name. In a
// project that writes four-digit years a shorter one would be read in another century.
int readLogFormDate(const char* text, CalendarDate& date) {
    size_t length = std::strlen(text);
    if (length < 8 || length > 11 || (text[0] < '0' || text[0] > '9')) return -1;
    if (activeSlot().twoDigitYear != 1 && yearDigits(text) <= 2) {
        dateFault = "a year of one or two digits, but the project writes four: give it in full";
        return -1;
    }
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
    dateFault = "";
    if (std::strcmp(text, "today") == 0) {
        date = todayDate();
        return 0;
    }
    if (std::strcmp(text, "yesterday") == 0) {
        date = dateOfDayNumber(dayNumberOf(todayDate()) - 1);
        return 0;
    }
    if (readIsoDate(text, date) != 0 && readLogFormDate(text, date) != 0) return -1;
    return isCalendarDay(date.year, date.month, date.day) ? 0 : -1;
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

// The program's own calendar counts the days: Julian before September 1752.
long dayNumberOf(const CalendarDate& date) {
    return calendarDayNumber(date.year, date.month, date.day);
}

CalendarDate dateOfDayNumber(long day) {
    int year = 0, month = 0, dayOfMonth = 0;
    calendarDateOfDay(day, year, month, dayOfMonth);
    return CalendarDate{static_cast<int16_t>(year), static_cast<int16_t>(month),
                        static_cast<int16_t>(dayOfMonth)};
}

int weekdayOf(long day) {
    return (calendarWeekday(day) + 6) % 7;
}

const char* commandDateFault() {
    return dateFault;
}

bool logKeepsDate(const CalendarDate& date) {
    char written[12];
    writeDateOf(written, sizeof written, date.day, date.month, date.year);
    int16_t day = 0, month = 0, year = 0;
    return readEntryDate(written, day, month, year) == 0 && day == date.day &&
           month == date.month && year == date.year;
}

void pickCommandDate(const CalendarDate& date) {
    writeDateOf(pickedDateText, sizeof pickedDateText, date.day, date.month, date.year);
}
