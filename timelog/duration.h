// Durations of entries: end minus pause minus start, the fraction rounded to the step.
#pragma once
#include <cstdint>

#include "timelog/log_line.h"

extern int32_t durationValue;

int16_t unitsPerHour();
void roundToStep(int32_t& value, int step, int enabled);
int16_t entryDuration(const EntryFields& fields);
// The times of the fields, as entryDuration reads them.
EntryTimes timesOfFields(const EntryFields& fields);
// The duration of an entry of these times: entryDuration of fields that hold them. Sets
// durationValue.
int16_t durationOfTimes(const EntryTimes& times);
// Puts durationValue back as at program start (tests).
void resetDurationState();
