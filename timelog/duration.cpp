// Durations of entries: whole hours exact, the difference of the fractions
// rounded toward zero to the step of the active project.
#include "timelog/duration.h"

#include "config/settings.h"
#include "timelog/time_text.h"

int32_t durationValue;

int16_t unitsPerHour() {
    return activeSlot().timeForm != 0 ? 60 : 100;
}

void roundToStep(int32_t& value, int step, int enabled) {
    // A step below 1 has no multiples to round to: the value stays as it is.
    // A zero fraction, the most common, is a multiple of every step: no division.
    if (enabled != 0 && step > 0 && value != 0) value = value / step * step;
}

namespace {

TimeParts readTimeParts(const char* time) {
    return TimeParts{timeHours(time), timeFraction(time)};
}

// timeHours and timeFraction of a time field at once: a time "HH.MM" is read at its places.
TimeParts timeParts(const char* time) {
    if (isTimeText(time)) return TimeParts{twoDigitValue(time), twoDigitValue(time + 3)};
    return readTimeParts(time);
}

}  // namespace

EntryTimes timesOfFields(const EntryFields& fields) {
    bool allGiven = fields.start[0] && fields.pause[0] && fields.end[0];
    return EntryTimes{timeParts(fields.start), timeParts(fields.pause), timeParts(fields.end),
                      allGiven};
}

int16_t entryDuration(const EntryFields& fields) {
    return durationOfTimes(timesOfFields(fields));
}

int16_t durationOfTimes(const EntryTimes& times) {
    const TimeParts &start = times.start, &pause = times.pause, &end = times.end;
    auto hours = static_cast<int16_t>(end.hours - pause.hours - start.hours);
    int32_t total = static_cast<int32_t>(hours) * unitsPerHour();
    int32_t fraction = 0;
    if (times.allGiven)
        fraction = static_cast<int16_t>(end.fraction - start.fraction - pause.fraction);
    roundToStep(fraction, activeSlot().step, 1);
    total += fraction;
    if (unitsPerHour() == 60) {
        int32_t wholeHours = total / 60;
        total = wholeHours * 100 + (total - wholeHours * 60);
    }
    durationValue = total;
    return total < 0 ? 0 : static_cast<int16_t>(total);
}

void resetDurationState() {
    durationValue = 0;
}
