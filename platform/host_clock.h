// Local date and time, delays and the speaker.
#pragma once

struct HostDateTime {
    int year, month, day, hour, minute, second;
};

void hostNow(HostDateTime* now);
// One delay unit is about 0.5 ms of real time, slept, not spun.
void hostDelayUnits(long units);
// Sleeps up to the given units, checking for a key before each; true when a key ended it.
bool hostDelayUnitsOrKey(long units);
// Rings the terminal bell.
void hostBeep();
// The local date and time of a moment given in seconds since 1970-01-01 00:00 UTC, in the
// user's time zone (TZ).
void hostLocalOfUtc(long long seconds, HostDateTime* local);
// The offset of the user's time zone from UTC at a local date and time, in minutes east.
int hostUtcOffsetMinutes(const HostDateTime& local);
