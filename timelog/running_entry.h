// The running period of a project: today's incomplete entry, found from the end of its log.
#pragma once
#include "timelog/log_line.h"

// Today's last incomplete entry (a start and no end) of the log into fields: 0 when
// found, -1 when there is none. The log is read backwards from its end, where Record
// puts today's entries, and the search gives up after otherDatesLimit entries of other
// dates, so that a long log is never read whole.
constexpr int otherDatesLimit = 64;
int findRunningEntry(const char* logName, EntryFields& fields);
// The time of a field as hours and minutes of the clock, whatever the time form.
int clockMinutesOf(const char* time);
// Minutes from the running entry's start to the clock's hour and minute, 0 when the
// start still lies ahead (it was rounded up).
int runningMinutes(const EntryFields& fields, int hour, int minute);
