// The time spinner of the entry form: a time field moved one step of the
// project's granularity per key, starting from its value or from the clock.
#include <cctype>
#include <cstring>

#include "config/settings.h"
#include "platform/video.h"
#include "screen/messages.h"
#include "screen/screen_frame.h"
#include "support/format_text.h"
#include "timelog/duration.h"
#include "timelog/entry_form.h"
#include "timelog/time_text.h"

namespace {

constexpr int timeColumn = 33;
constexpr int labelColumn = 23;
// Every time field of EntryFields has this capacity.
constexpr size_t timeFieldSize = sizeof EntryFields::start;

struct SpinnerTime {
    int16_t hours;
    int16_t fraction;  // display units: hundredths or minutes
};

// The field's time (or the clock's when empty) as hours and minutes.
SpinnerTime startingMinutes(const char* field) {
    if (!*field) {
        DateTime now{};
        readDateTime(now);
        return {now.hour, now.minute};
    }
    auto minutes = static_cast<int16_t>(timeFraction(field) * 60 / unitsPerHour());
    return {timeHours(field), minutes};
}

// Minutes to display units on the step; the hours are not wrapped here.
SpinnerTime roundStart(SpinnerTime time) {
    if (time.fraction < halfStep) {
        time.fraction = 0;
    } else if (time.fraction >= roundUpFrom) {
        ++time.hours;
        time.fraction = 0;
    }
    int32_t units = unitsPerHour() * (time.fraction + halfStep) / 60;
    roundToStep(units, activeSlot().step, 1);
    time.fraction = static_cast<int16_t>(units);
    return time;
}

void stepLater(SpinnerTime& time) {
    int step = activeSlot().step;
    int units = unitsPerHour();
    if (time.fraction + step < units) {
        time.fraction = static_cast<int16_t>(time.fraction + step);
        return;
    }
    if (++time.hours >= 24) time.hours = 0;
    time.fraction = static_cast<int16_t>(time.fraction + step - units);
}

void stepEarlier(SpinnerTime& time) {
    int step = activeSlot().step;
    if (time.fraction - step >= 0) {
        time.fraction = static_cast<int16_t>(time.fraction - step);
        return;
    }
    if (--time.hours < 0) time.hours = 23;
    time.fraction = static_cast<int16_t>(time.fraction - step + unitsPerHour());
}

// The field always holds the time on the screen.
void writeAndShow(char* field, int row, SpinnerTime time) {
    formatText(field, timeFieldSize, timeFormat, time.hours, time.fraction);
    putText(row, timeColumn, field, static_cast<int>(std::strlen(field)), 0);
}

// A + or - typed on any key counts as the keypad's.
KeyCode readSpinnerKey(int row, const char* field) {
    showTotalLine();
    placeCursor(row, timeColumn + static_cast<int>(std::strlen(field)));
    setCursorShape(cursorShapeUnderline);
    KeyCode key = waitKey();
    int character = std::tolower(key & 0xFF);
    if (character == '+') return keyPadPlus;
    if (character == '-') return keyPadMinus;
    return key;
}

bool endsSpinner(KeyCode key) {
    return key == keyEnter || key == keyUp || key == keyDown || key == keyEsc;
}

}  // namespace

void writeRoundedTime(char* field, size_t size, int hours, int minutes) {
    SpinnerTime time = roundStart({static_cast<int16_t>(hours), static_cast<int16_t>(minutes)});
    formatText(field, size, timeFormat, time.hours, time.fraction);
}

KeyCode editTime(const char* label, char* field, int line, int interactive) {
    int row = line - 4;
    SpinnerTime start = roundStart(startingMinutes(field));
    SpinnerTime time = start;
    putText(row, labelColumn, label, static_cast<int>(std::strlen(label)), 0);
    KeyCode key = keyEnter;
    do {
        writeAndShow(field, row, time);
        key = interactive ? readSpinnerKey(row, field) : keyEnter;
        if (key == keyPadPlus || key == keyRight) stepLater(time);
        if (key == keyPadMinus || key == keyLeft) stepEarlier(time);
        if (key == keyEsc) {
            time = start;
            writeAndShow(field, row, time);
            if (interactive) showTotalLine();
        }
        setCursorShape(cursorShapeHidden);
    } while (!endsSpinner(key));
    return key;
}
