// Steps between days in the program's calendar: every length comes from the month layout, so
// that the days dropped in September 1752 are dropped here as well.
#include "calendar/day_steps.h"

#include "calendar/month.h"

const char* const weekdayShortNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

namespace {

// The layout belongs to the month the calendar shows: a step between days leaves it as it was.
struct KeptLayout {
    MonthLayout saved = monthLayout;
    ~KeptLayout() { monthLayout = saved; }
};

// September 1752 numbers its days 1, 2, 14 .. 30: the position of a day among them.
int dayPosition(const CalendarDate& date) {
    setupMonth(date.year, date.month);
    bool changeMonth = date.month == 9 && monthLayout.septemberLength == 19;
    return changeMonth && date.day >= 14 ? date.day - 11 : date.day;
}

// Days of the months of the year before the date's, and the date's position in its own.
long dayOfYear(const CalendarDate& date) {
    long days = dayPosition(date);
    for (int month = 1; month < date.month; ++month) {
        setupMonth(date.year, month);
        days += monthLayout.daysInMonth;
    }
    return days;
}

// 365, 366 or the 355 of 1752, from the weekdays of two New Year's days.
long yearLength(int year) {
    int gap = (weekdayOfNewYear(year + 1) + 7 - weekdayOfNewYear(year)) % 7;
    return gap == 1 ? 365 : gap == 2 ? 366 : 355;
}

}  // namespace

CalendarDate nextCalendarDay(const CalendarDate& date) {
    KeptLayout kept;
    CalendarDate next = date;
    setupMonth(date.year, date.month);
    bool changeMonth = date.month == 9 && monthLayout.septemberLength == 19;
    int lastDay = changeMonth ? 30 : monthLayout.daysInMonth;
    if (changeMonth && date.day == 2) {
        next.day = 14;
    } else if (date.day < lastDay) {
        ++next.day;
    } else {
        next.day = 1;
        next.month = static_cast<int16_t>(date.month == 12 ? 1 : date.month + 1);
        if (date.month == 12) ++next.year;
    }
    return next;
}

long daysBetween(const CalendarDate& from, const CalendarDate& to) {
    if (compareDates(from, to) > 0) return -daysBetween(to, from);
    KeptLayout kept;
    long days = dayOfYear(to) - dayOfYear(from);
    for (int year = from.year; year < to.year; ++year)
        days += yearLength(year);
    return days;
}

int calendarWeekday(const CalendarDate& date) {
    KeptLayout kept;
    int position = dayPosition(date);
    setupMonth(date.year, date.month);
    return (monthLayout.firstWeekday + position - 1) % 7;
}

int compareDates(const CalendarDate& a, const CalendarDate& b) {
    long left = (a.year * 100L + a.month) * 100L + a.day;
    long right = (b.year * 100L + b.month) * 100L + b.day;
    return left < right ? -1 : left > right ? 1 : 0;
}
