// Steps between the days of a CalendarDate: every one goes through the calendar's day numbers,
// so that the days dropped in September 1752 are dropped here as well.
#include "calendar/day_steps.h"

#include "calendar/month.h"

const char* const weekdayShortNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

long dayNumberOfDate(const CalendarDate& date) {
    return calendarDayNumber(date.year, date.month, date.day);
}

CalendarDate nextCalendarDay(const CalendarDate& date) {
    int year = 0, month = 0, day = 0;
    calendarDateOfDay(dayNumberOfDate(date) + 1, year, month, day);
    return CalendarDate{static_cast<int16_t>(year), static_cast<int16_t>(month),
                        static_cast<int16_t>(day)};
}

long daysBetween(const CalendarDate& from, const CalendarDate& to) {
    return dayNumberOfDate(to) - dayNumberOfDate(from);
}

int weekdayOfDate(const CalendarDate& date) {
    return calendarWeekday(dayNumberOfDate(date));
}

int compareDates(const CalendarDate& a, const CalendarDate& b) {
    long left = (a.year * 100L + a.month) * 100L + a.day;
    long right = (b.year * 100L + b.month) * 100L + b.day;
    return left < right ? -1 : left > right ? 1 : 0;
}
