// The shared calendar date, the calendar drawing and the date picker.
#pragma once
#include <cstddef>
#include <cstdint>

#include "screen/keys.h"

struct CalendarDate {
    int16_t year;
    int16_t month;
    int16_t day;
};

extern CalendarDate calendarDate;
extern int16_t displayYear;
extern int16_t monthLastDay;
extern char pickedDateText[12];

// The date as the log writes it, into text of size bytes (cut to fit): "%02d/%02d/%d" of
// day, month and year, or "%02d-%s-%d" with monthName in place of the month; a year below
// 100 with two digits. The one writer of the log's dates, the picked date's included.
void writeLogDate(char* text, size_t size, int16_t day, int16_t month, const char* monthName,
                  int16_t year);
// A date in the active project's date form, the year as the form shows it (two digits
// with a leading zero below 100), as a picked date is written.
void writeDateText(char* text, size_t size, int day, int month, int year);
// The same for a year with its century.
void writeDateOf(char* text, size_t size, int day, int month, int fullYear);
void setCalendarToday();
int dateChanged();
void expandYear();
int drawCalendar(int column, int row, int emphasis);
// Row is the calendar's heading row: the six weeks stand on rows row + 2 .. row + 7.
void drawMonthGrid(int column, int row, int emphasis);
KeyCode pickDate(int column, int row);
void resetDatePickerState();
