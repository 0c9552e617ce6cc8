// The shared calendar date, its drawing with the highlighted day, the midnight watch and the
// date picker. The picker keeps the year within 1 .. 9999 and the day on a day the grid shows.
#include "calendar/date_picker.h"

#include "calendar/month.h"
#include "config/settings.h"
#include "screen/main_screen.h"
#include "screen/messages.h"
#include "screen/screen_frame.h"
#include "support/file_utils.h"

CalendarDate calendarDate = {};
int16_t displayYear = 0;
int16_t monthLastDay = 0;
char pickedDateText[12] = {};

namespace {

bool isChangeSeptember(int year, int month) {
    setupMonth(year, month);
    return month == 9 && monthLayout.septemberLength == 19;
}

// The last day number the grid of the month shows (30 in September 1752, which has 19 days).
int lastShownDay(int year, int month) {
    if (isChangeSeptember(year, month)) return 30;
    setupMonth(year, month);
    return monthLayout.daysInMonth;
}

// Position of a day among the days the grid shows; September 1752 goes from the 2nd to the 14th.
int dayToPosition(int day, bool changeMonth) {
    return changeMonth && day >= 14 ? day - 11 : day;
}
int positionToDay(int position, bool changeMonth) {
    return changeMonth && position >= 3 ? position + 11 : position;
}

// After a change of month or year: 31 February becomes the month's last day, and a day dropped
// in September 1752 (3 .. 13) becomes the 14th, the day that followed the 2nd.
void fitDayToMonth() {
    int last = lastShownDay(calendarDate.year, calendarDate.month);
    if (calendarDate.day > last) calendarDate.day = static_cast<int16_t>(last);
    if (isChangeSeptember(calendarDate.year, calendarDate.month) && calendarDate.day >= 3 &&
        calendarDate.day <= 13)
        calendarDate.day = 14;
}

// Left, Right, Up and Down step over the cells of the grid, so they never land on a dropped day.
void moveDay(KeyCode key) {
    bool changeMonth = isChangeSeptember(calendarDate.year, calendarDate.month);
    int position = dayToPosition(calendarDate.day, changeMonth);
    int last = dayToPosition(monthLastDay, changeMonth);
    if (key == keyLeft && position > 1) position -= 1;
    if (key == keyRight && position < last) position += 1;
    if (key == keyUp && position > 7) position -= 7;
    if (key == keyDown && last - 7 >= position) position += 7;
    calendarDate.day = static_cast<int16_t>(positionToDay(position, changeMonth));
}

void moveMonth(int step) {
    int month = calendarDate.month + step;
    int year = calendarDate.year;
    if (month < 1) {
        month = 12;
        --year;
    } else if (month > 12) {
        month = 1;
        ++year;
    }
    if (year < 1 || year > 9999) return;  // stop at the limits the calendar can show
    calendarDate.year = static_cast<int16_t>(year);
    calendarDate.month = static_cast<int16_t>(month);
    fitDayToMonth();
}

void moveYear(int step) {
    if ((step < 0 && calendarDate.year > 800) || (step > 0 && calendarDate.year < 9999)) {
        calendarDate.year = static_cast<int16_t>(calendarDate.year + step);
        fitDayToMonth();
    }
}

void actOnPickerKey(KeyCode key) {
    switch (key) {
        case keyLeft:
        case keyRight:
        case keyUp:
        case keyDown:
            moveDay(key);
            break;
        case keyPgUp:
            moveMonth(-1);
            break;
        case keyPgDn:
            moveMonth(1);
            break;
        case keyPadMinus:
        case keyCtrlPgDn:
            moveYear(-1);
            break;
        case keyPadPlus:
        case keyCtrlPgUp:
            moveYear(1);
            break;
        case keyEsc:
            setCalendarToday();
            break;
        default:
            break;
    }
}

void writePickedDate() {
    writeDateText(pickedDateText, sizeof pickedDateText, calendarDate.day, calendarDate.month,
                  displayYear);
}

// The two digits of 0 to 99, each at twice its value.
constexpr char digitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546"
    "474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596"
    "979899";

char* putPair(char* at, unsigned pair) {
    at[0] = digitPairs[2 * pair];
    at[1] = digitPairs[2 * pair + 1];
    return at + 2;
}

// "%02d" of value: its lowest two digits, a leading zero kept; a negative value keeps
// only its last digit, after the '-'.
char* putTwoPositions(char* at, int16_t value) {
    unsigned magnitude =
        value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    if (value >= 0) return putPair(at, magnitude % 100u);
    *at++ = '-';
    *at++ = static_cast<char>('0' + magnitude % 10u);
    return at;
}

// "%d" of value.
char* putDecimal(char* at, int16_t value) {
    unsigned magnitude =
        value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    if (value < 0) *at++ = '-';
    // The number of digits first, then the digits in pairs from the last one on.
    int count = magnitude >= 10000u  ? 5
                : magnitude >= 1000u ? 4
                : magnitude >= 100u  ? 3
                : magnitude >= 10u   ? 2
                                     : 1;
    char* end = at + count;
    char* place = end;
    for (; magnitude >= 100u; magnitude /= 100u)
        putPair(place -= 2, magnitude % 100u);
    if (magnitude >= 10u)
        putPair(place - 2, magnitude);
    else
        place[-1] = static_cast<char>('0' + magnitude);
    return end;
}

}  // namespace

// Written without the formatter, which a pass would call for every line of the log:
// the widths' rules for these two conversions are spelled out above.
void writeLogDate(char* text, size_t size, int16_t day, int16_t month, const char* monthName,
                  int16_t year) {
    constexpr size_t widest = 16;  // "-9-Sep--32768" and its NUL
    char date[widest];
    // Written in place when there is room for the widest, else cut to fit, as every
    // text the program builds.
    char* const start = size >= widest ? text : date;
    char separator = monthName ? '-' : '/';
    char* at = putTwoPositions(start, day);
    *at++ = separator;
    if (monthName) {
        for (int i = 0; i < 3 && monthName[i]; ++i)
            *at++ = monthName[i];
    } else {
        at = putTwoPositions(at, month);
    }
    *at++ = separator;
    // A full year keeps four digits: the date of a line is read back by its length.
    if (year >= 100 && year < 1000) *at++ = '0';
    at = year < 100 ? putTwoPositions(at, year) : putDecimal(at, year);
    *at = '\0';
    if (start == text || size == 0) return;
    size_t length = static_cast<size_t>(at - date);
    if (length > size - 1) length = size - 1;
    for (size_t i = 0; i < length; ++i)
        text[i] = date[i];
    text[length] = '\0';
}

void writeDateText(char* text, size_t size, int day, int month, int year) {
    int form = activeSlot().dateForm;
    auto day16 = static_cast<int16_t>(day), month16 = static_cast<int16_t>(month);
    auto year16 = static_cast<int16_t>(year);
    if (form == 0 || form == 1) {
        writeLogDate(text, size, day16, month16, nullptr, year16);
    } else if (form == 2 || form == 3) {
        const char* name = monthShortNames[month >= 1 && month <= 12 ? month : 0];
        writeLogDate(text, size, day16, month16, name, year16);
    }
}

void writeDateOf(char* text, size_t size, int day, int month, int fullYear) {
    int year = activeSlot().twoDigitYear == 1 ? fullYear % 100 : fullYear;
    writeDateText(text, size, day, month, year);
}

void setCalendarToday() {
    DateTime now;
    readDateTime(now);
    calendarDate = CalendarDate{now.year, now.month, now.day};
    expandYear();
}

int dateChanged() {
    DateTime now;
    readDateTime(now);
    if (now.day == calendarDate.day && now.month == calendarDate.month &&
        now.year == calendarDate.year)
        return 0;
    calendarDate = CalendarDate{now.year, now.month, now.day};
    return 1;
}

void expandYear() {
    int year = calendarDate.year;
    if (year < 100) year += 100 * activeSlot().century;
    calendarDate.year = static_cast<int16_t>(year);
    displayYear =
        static_cast<int16_t>(activeSlot().twoDigitYear == 1 ? year - (year / 100) * 100 : year);
}

int drawCalendar(int column, int row, int emphasis) {
    formatMonth(calendarDate.year, calendarDate.month);  // a refused month keeps the last one drawn
    putText(row, column, monthHeading, 20, 0);
    putText(row + 1, column, weekdayHeader, 20, 1);
    drawMonthGrid(column, row, emphasis);
    return monthLastDay;
}

// Row is the calendar's heading row; the weeks stand on rows row + 2 .. row + 7. The day
// numbers are read back from the grid text, which finds the month's last day on the way.
void drawMonthGrid(int column, int row, int emphasis) {
    int previous = 0;
    bool found = false;
    monthLastDay = 0;
    for (int week = 0; week < 6; ++week) {
        for (int weekday = 0; weekday < 7; ++weekday) {
            const char* cell = &monthGrid[week][3 * weekday + 1];
            int value = (cell[0] == ' ' ? 0 : 10 * (cell[0] - '0')) + cell[1] - '0';
            bool highlighted = value == calendarDate.day;
            if (highlighted) found = true;
            putText(row + 2 + week, column + 3 * weekday, cell, 2, highlighted ? emphasis : 0);
            if (value < 1 && found && monthLastDay == 0)
                monthLastDay = static_cast<int16_t>(previous);
            putText(row + 2 + week, column + 3 * weekday + 2, " ", 1, 0);
            previous = value;
        }
    }
}

KeyCode pickDate(int column, int row) {
    setCalendarToday();
    KeyCode key = 0;
    do {
        drawCalendar(column, row, 9);
        key = waitKey();
        actOnPickerKey(key);
    } while (key != keyEnter && key != keyEsc);
    expandYear();
    writePickedDate();
    drawCalendar(column, row, 1);
    return key;
}

void resetDatePickerState() {
    calendarDate = CalendarDate{0, 0, 0};
    displayYear = 0;
    monthLastDay = 0;
    pickedDateText[0] = '\0';
}
