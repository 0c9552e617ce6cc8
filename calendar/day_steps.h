// Steps between the days of a CalendarDate, on the calendar's day numbers (Julian to
// 2 September 1752, Gregorian from 14 September 1752): the next day, the days between two
// dates, the weekday and the order of two dates.
#pragma once
#include "calendar/date_picker.h"

long dayNumberOfDate(const CalendarDate& date);
// The day after date; 2 September 1752 is followed by 14 September.
CalendarDate nextCalendarDay(const CalendarDate& date);
// Days from from to to, negative when to lies before from.
long daysBetween(const CalendarDate& from, const CalendarDate& to);
// 0 Sunday .. 6 Saturday.
int weekdayOfDate(const CalendarDate& date);
// Three letters of each weekday, Sunday first.
extern const char* const weekdayShortNames[7];
// -1, 0 or 1 as a lies before, on or after b.
int compareDates(const CalendarDate& a, const CalendarDate& b);
