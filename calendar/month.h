// Month layout: Julian calendar to 2 September 1752, Gregorian from 14 September 1752.
#pragma once
#include <cstdint>

struct MonthLayout {
    int16_t month;
    int16_t februaryLength;
    int16_t septemberLength;
    int16_t daysInMonth;
    int16_t firstWeekday;  // 0 Sunday .. 6 Saturday
};

extern MonthLayout monthLayout;
extern char monthHeading[40];
extern char monthGrid[6][21];
extern const char* const monthShortNames[13];
extern const char* const monthLongNames[13];
extern const char weekdayHeader[];

// Month 1..12 of the three letters of its name at text, compared with case; 0 when none
// is (a NUL among them matches no name).
int16_t monthFromName(const char* text);
int weekdayOfNewYear(int year);
void setupMonth(int year, int month);
int dayInCell(int week, int weekday);
void buildMonthGrid(int year, int month);
int formatMonth(int year, int month);
void resetMonthState();

// Days counted across the whole calendar (a Julian day number), the change of 1752
// included: consecutive days have consecutive numbers.
long calendarDayNumber(int year, int month, int day);
void calendarDateOfDay(long dayNumber, int& year, int& month, int& day);
// True for a day the calendar has, years 1 to 9999.
bool isCalendarDay(int year, int month, int day);
// 0 Sunday .. 6 Saturday, as the month grid shows it.
int calendarWeekday(long dayNumber);
