// The running period of a project: the last entry with a start and no end, found from the end
// of its log whatever its date. The one finder of it for the screen and every command.
#pragma once
#include <cstddef>

#include "calendar/date_picker.h"
#include "timelog/log_line.h"

struct RunningEntry {
    EntryFields fields;
    CalendarDate date;
};

// How far from its end a log is read for the running period: years of entries, while a log
// of any length is never read whole.
constexpr long runningSearchBytes = 1L << 20;
// The last entry (a start and no end) of the log dated no later than the day after today (a
// start rounded up to midnight is dated there) into found: 0 when there is one, -1 when none
// lies within runningSearchBytes of the end.
int findRunningEntry(const char* logName, const CalendarDate& today, RunningEntry& found);
// The time of a field as minutes of the clock, whatever the time form.
int clockMinutesOf(const char* time);
// Minutes from the running period's start to today's hour and minute, 0 when the start still
// lies ahead (it was rounded up).
long runningMinutes(const RunningEntry& running, const CalendarDate& today, int hour, int minute);
// When the period began: "21:03" today, "Wed 06/01 21:03" on another day (the date in the
// project's form without its year).
void writeRunningSince(char* text, size_t size, const RunningEntry& running,
                       const CalendarDate& today);
