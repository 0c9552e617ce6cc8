// Month layout: Julian calendar to 2 September 1752, Gregorian from 14 September 1752. The leap
// rule and the change of calendar both come from the weekdays of consecutive New Year's days.
#include "calendar/month.h"

#include "support/format_text.h"

MonthLayout monthLayout = {};
char monthHeading[40] = {};
char monthGrid[6][21] = {};
const char* const monthShortNames[13] = {"???", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const monthLongNames[13] = {"???",     "January",  "February", "March",  "April",
                                        "May",     "June",     "July",     "August", "September",
                                        "October", "November", "December"};
const char weekdayHeader[] = "So Mo Tu We Th Fr Sa";

namespace {

// February and September come from the layout, never from here.
const int16_t monthLengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int16_t lengthOfMonth(int month) {
    if (month == 2) return monthLayout.februaryLength;
    if (month == 9) return monthLayout.septemberLength;
    return monthLengths[month];
}

// February and September of the year, from how far its length moves the weekday of New
// Year's day: by one day a common year, by two a leap year, else the year of the change.
void setYearLengths(int year, int16_t& february, int16_t& september) {
    int gap = (weekdayOfNewYear(year + 1) + 7 - weekdayOfNewYear(year)) % 7;
    february = gap == 1 ? 28 : 29;
    september = gap == 1 || gap == 2 ? 30 : 19;  // the year of the change: 355 days
}

// The days of a month, month 1 to 12, without the layout the screen shows.
int16_t daysOfMonth(int year, int month) {
    if (month != 2 && month != 9) return monthLengths[month];
    int16_t february = 0, september = 0;
    setYearLengths(year, february, september);
    return month == 2 ? february : september;
}

}  // namespace

int weekdayOfNewYear(int year) {
    int weekday = year + (year + 3) / 4 + 4;
    if (year > 1800) weekday = weekday - (year - 1701) / 100 + (year - 1601) / 400;
    if (year > 1752) weekday += 3;  // the eleven days dropped in September 1752
    return weekday % 7;
}

void setupMonth(int year, int month) {
    if (month < 1 || month > 12) {
        monthLayout.daysInMonth = 0;
        return;
    }
    monthLayout.month = static_cast<int16_t>(month);
    int start = weekdayOfNewYear(year);
    setYearLengths(year, monthLayout.februaryLength, monthLayout.septemberLength);
    monthLayout.daysInMonth = lengthOfMonth(month);
    for (int earlier = 1; earlier < month; ++earlier)
        start += lengthOfMonth(earlier);
    monthLayout.firstWeekday = static_cast<int16_t>(start % 7);
}

int dayInCell(int week, int weekday) {
    int n = 7 * week + weekday - monthLayout.firstWeekday + 1;
    if (n < 1 || n > monthLayout.daysInMonth) return 0;
    if (monthLayout.septemberLength == 19 && monthLayout.month == 9 && n >= 3) return n + 11;
    return n;
}

void buildMonthGrid(int year, int month) {
    setupMonth(year, month);
    for (int week = 0; week < 6; ++week) {
        for (int weekday = 0; weekday < 7; ++weekday) {
            char* cell = &monthGrid[week][3 * weekday];
            int day = dayInCell(week, weekday);
            cell[0] = ' ';
            cell[1] = day >= 10 ? static_cast<char>('0' + day / 10) : ' ';
            cell[2] = day >= 1 ? static_cast<char>('0' + day % 10) : ' ';
        }
    }
}

int formatMonth(int year, int month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return -1;
    formatText(monthHeading, "      %s%5d      ", monthShortNames[month], year);
    buildMonthGrid(year, month);
    return 0;
}

void resetMonthState() {
    monthLayout = MonthLayout{};
    for (char& c : monthHeading)
        c = '\0';
    for (auto& row : monthGrid)
        for (char& c : row)
            c = '\0';
}

int16_t monthFromName(const char* text) {
    for (int16_t month = 1; month <= 12; ++month) {
        const char* name = monthShortNames[month];
        if (text[0] == name[0] && text[1] == name[1] && text[2] == name[2]) return month;
    }
    return 0;
}

namespace {

// Julian day numbers: the Julian calendar to 2 September 1752, the Gregorian from the
// next day, 14 September 1752.
constexpr long firstGregorianDay = 2361222;

bool beforeTheChange(int year, int month, int day) {
    return year < 1752 || (year == 1752 && (month < 9 || (month == 9 && day <= 2)));
}

}  // namespace

long calendarDayNumber(int year, int month, int day) {
    long shift = (14 - month) / 12;
    long shiftedYear = year + 4800L - shift;
    long shiftedMonth = month + 12 * shift - 3;
    long days = day + (153 * shiftedMonth + 2) / 5 + 365 * shiftedYear + shiftedYear / 4;
    if (beforeTheChange(year, month, day)) return days - 32083;
    return days - shiftedYear / 100 + shiftedYear / 400 - 32045;
}

void calendarDateOfDay(long dayNumber, int& year, int& month, int& day) {
    long centuries = 0, rest = dayNumber + 32082;
    if (dayNumber >= firstGregorianDay) {
        long shifted = dayNumber + 32044;
        centuries = (4 * shifted + 3) / 146097;
        rest = shifted - 146097 * centuries / 4;
    }
    long years = (4 * rest + 3) / 1461;
    long dayOfYear = rest - 1461 * years / 4;
    long shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = static_cast<int>(shiftedMonth + 3 - 12 * (shiftedMonth / 10));
    year = static_cast<int>(100 * centuries + years - 4800 + shiftedMonth / 10);
}

// A day is the calendar's when its number leads back to it: 3 to 13 September 1752, 29
// February of a common year and 31 April lead elsewhere.
bool isCalendarDay(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
    // After 1752 the month's length alone: asked for every entry an export writes.
    if (year > 1752) return day <= daysOfMonth(year, month);
    int backYear = 0, backMonth = 0, backDay = 0;
    calendarDateOfDay(calendarDayNumber(year, month, day), backYear, backMonth, backDay);
    return backYear == year && backMonth == month && backDay == day;
}

int calendarWeekday(long dayNumber) {
    return static_cast<int>((dayNumber + 1) % 7);
}
