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
// Whether the day is one of the month of that year, in the calendar the grid shows (29
// February only in a leap year); keeps the month layout as it is.
bool isDayOfMonth(int year, int month, int day);
void setupMonth(int year, int month);
int dayInCell(int week, int weekday);
void buildMonthGrid(int year, int month);
int formatMonth(int year, int month);
void resetMonthState();
