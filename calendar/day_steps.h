// Steps between days in the program's calendar (Julian to 2 September 1752, Gregorian from
// 14 September 1752): the next day, the days between two dates and the weekday.
#pragma once
#include "calendar/date_picker.h"

// The day after date; 2 September 1752 is followed by 14 September.
CalendarDate nextCalendarDay(const CalendarDate& date);
// Days from from to to, negative when to lies before from.
long daysBetween(const CalendarDate& from, const CalendarDate& to);
// 0 Sunday .. 6 Saturday.
int calendarWeekday(const CalendarDate& date);
// Three letters of each weekday, Sunday first.
extern const char* const weekdayShortNames[7];
// -1, 0 or 1 as a lies before, on or after b.
int compareDates(const CalendarDate& a, const CalendarDate& b);
