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

unsigned digitOf(char character) {
    return static_cast<unsigned>(character - '0');
}

struct TimeParts {
    int16_t hours, fraction;
};

// The hours and the fraction of a time, as timeHours and timeFraction read them; a time of
// two digits, a mark and two digits is read from its digits, tested all at once.
TimeParts timeParts(const char (&time)[sizeof EntryFields::start]) {
    unsigned hours = digitOf(time[0]) * 10 + digitOf(time[1]);
    unsigned fraction = digitOf(time[3]) * 10 + digitOf(time[4]);
    bool digitsOnly = (digitOf(time[0]) <= 9) & (digitOf(time[1]) <= 9) & (digitOf(time[3]) <= 9) &
                      (digitOf(time[4]) <= 9);
    bool marks = (time[2] != '\0') & (digitOf(time[2]) > 9) & (digitOf(time[5]) > 9);
    if (digitsOnly && marks) return {static_cast<int16_t>(hours), static_cast<int16_t>(fraction)};
    return {timeHours(time), timeFraction(time)};
}

}  // namespace

int16_t entryDuration(const EntryFields& fields) {
    TimeParts start = timeParts(fields.start), pause = timeParts(fields.pause);
    TimeParts end = timeParts(fields.end);
    const ProjectSlot& slot = activeSlot();
    int32_t units = slot.timeForm != 0 ? 60 : 100;
    auto hours = static_cast<int16_t>(end.hours - pause.hours - start.hours);
    int32_t total = static_cast<int32_t>(hours) * units;
    int32_t fraction = 0;
    if (fields.start[0] && fields.pause[0] && fields.end[0])
        fraction = static_cast<int16_t>(end.fraction - start.fraction - pause.fraction);
    roundToStep(fraction, slot.step, 1);
    total += fraction;
    if (units == 60) {
        int32_t wholeHours = total / 60;
        total = wholeHours * 100 + (total - wholeHours * 60);
    }
    durationValue = total;
    return total < 0 ? 0 : static_cast<int16_t>(total);
}

void resetDurationState() {
    durationValue = 0;
}
