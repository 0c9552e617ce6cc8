// A period over midnight kept whole: one entry for each date it covers.
#pragma once
#include <cstdint>

#include "calendar/date_picker.h"
#include "timelog/log_line.h"

// A period in units of the active time form (unitsPerHour to the hour), counted from the
// midnight that begins its date; end -1 while it runs.
struct DayPeriod {
    CalendarDate date;
    int32_t start, pause, end;
};

struct DatedEntry {
    CalendarDate date;
    EntryFields fields;
};

constexpr int mostPeriodParts = 2;

// The units of a time field from its midnight, in the active time form.
int32_t timeUnits(const char* time);
// The units of a clock time rounded to the project's granularity, as the entry form rounds it.
int32_t roundedUnits(int hours, int minutes);
// The units of a whole day, midnight to midnight.
int32_t dayUnits();
// The entries of the period in date order, each with the description: a start at or past
// midnight is 00:00 of the next date (never "24:00"), and an end past midnight splits the period
// there, the first part ending at 24:00 and carrying the pause as far as it is long, the second
// beginning at 00:00 with the rest. Returns their count, or -1 when the period is longer than
// 24 hours.
int splitPeriod(const DayPeriod& period, const char* description,
                DatedEntry parts[mostPeriodParts]);
// Whether the entry form's times pass midnight: an end before the start, or a start rounded up
// to midnight.
bool passesMidnight(const EntryFields& fields);
// The entry form's times as a period from the midnight of date: an end before the start is
// on the next day.
DayPeriod periodOfFields(const CalendarDate& date, const EntryFields& fields);
// The hours of the entry form's times, those after midnight included, as entryDuration gives
// them for an entry within one day.
int16_t entryDurationOverMidnight(const EntryFields& fields);
