// Dates and times typed on the command line, and day numbers for ranges of days.
#pragma once
#include "calendar/date_picker.h"

// YYYY-MM-DD, a date in the active project's date form, "today" or "yesterday";
// -1 when the text is no date of the calendar.
int readCommandDate(const char* text, CalendarDate& date);
// Why readCommandDate last refused a text that looks like a date ("" when it is none).
const char* commandDateFault();
// True when the log, written in the project's date form, reads the date back as it is:
// a four-digit project writes a year below 100 with two digits, read in another century.
bool logKeepsDate(const CalendarDate& date);
// HH:MM (minutes), H.MM (hundredths of an hour) or a bare hour H as hours and minutes;
// -1 when the text is no time of the day.
int readCommandTime(const char* text, int& hours, int& minutes);
CalendarDate todayDate();
// Days since a fixed day, and back; weekday 0 is Monday.
long dayNumberOf(const CalendarDate& date);
CalendarDate dateOfDayNumber(long day);
int weekdayOf(long day);
// The picked date of a pass (pickedDateText) set to the date in the project's form.
void pickCommandDate(const CalendarDate& date);
