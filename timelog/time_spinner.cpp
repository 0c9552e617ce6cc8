// The time spinner of the entry form: a time field moved one step of the
// project's granularity per key, starting from its value or from the clock, or typed.
#include "timelog/time_spinner.h"

#include <cctype>
#include <cstring>

#include "config/settings.h"
#include "platform/video.h"
#include "screen/main_screen.h"
#include "screen/messages.h"
#include "screen/screen_frame.h"
#include "support/format_text.h"
#include "timelog/duration.h"
#include "timelog/entry_form.h"
#include "timelog/time_text.h"
#include "timelog/typed_time.h"

namespace {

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

// The field always holds the time on the screen, except while a time is being typed.
void writeAndShow(char* field, int row, SpinnerTime time) {
    formatText(field, timeFieldSize, timeFormat, time.hours, time.fraction);
    putText(row, entryTimeColumn, "     ", 5, 0);
    putText(row, entryTimeColumn, field, static_cast<int>(std::strlen(field)), 0);
}

bool endsSpinner(KeyCode key) {
    return key == keyEnter || key == keyUp || key == keyDown || key == keyEsc;
}

struct Spinner {
    char* field;
    const EntryFields* shown;  // the record whose total the total line shows
    int row;
    SpinnerTime start;
    SpinnerTime time;
    TypedTime typed;
};

// A + or - typed on any key counts as the keypad's.
KeyCode readSpinnerKey(const Spinner& spinner, int shownLength) {
    showTotalLine(*spinner.shown);
    placeCursor(spinner.row, entryTimeColumn + shownLength);
    setCursorShape(cursorShapeUnderline);
    KeyCode key = waitKey();
    int character = std::tolower(key & 0xFF);
    if (character == '+') return keyPadPlus;
    if (character == '-') return keyPadMinus;
    return key;
}

void showTyped(const Spinner& spinner) {
    putText(spinner.row, entryTimeColumn, "     ", 5, 0);
    putText(spinner.row, entryTimeColumn, spinner.typed.text, spinner.typed.length, 0);
}

// The typed time becomes the spinner's, rounded as a field holding it would start; a value
// that is no time keeps the one from before the typing, with a beep.
bool takeTypedTime(Spinner& spinner) {
    int16_t hours = 0, fraction = 0;
    bool valid = readTypedTime(spinner.typed, unitsPerHour(), hours, fraction);
    spinner.typed = TypedTime{};
    if (valid) {
        char text[timeFieldSize];
        formatText(text, sizeof text, timeFormat, hours, fraction);
        spinner.time = roundStart(startingMinutes(text));
    } else {
        beep();
    }
    writeAndShow(spinner.field, spinner.row, spinner.time);
    showTotalLine(*spinner.shown);
    return valid;
}

// Digits start or go on with a typed time, a separator or Backspace edit it; true when the
// key was one of these.
bool typeIntoTime(Spinner& spinner, KeyCode key) {
    TypedTime& typed = spinner.typed;
    char character = static_cast<char>(key & 0xFF);
    bool typing = typed.length > 0;
    if (typing && key == keyBackspace) {
        removeTypedCharacter(typed);
        if (typed.length == 0) writeAndShow(spinner.field, spinner.row, spinner.time);
        return true;
    }
    if (!(character >= '0' && character <= '9') &&
        !(typing && (character == '.' || character == ':')))
        return false;
    if (!addTypedCharacter(typed, character)) {
        beep();
    } else if (typedTimeComplete(typed)) {
        takeTypedTime(spinner);
    }
    return true;
}

// Acts on one key; true when it leaves the field.
bool actOnTimeKey(Spinner& spinner, KeyCode key) {
    if (key == keyEsc) {
        spinner.typed = TypedTime{};
        spinner.time = spinner.start;
        writeAndShow(spinner.field, spinner.row, spinner.time);
        showTotalLine(*spinner.shown);
        return true;
    }
    if (typeIntoTime(spinner, key)) return false;
    // Any other key first settles a typed time; a refused one leaves the key unused.
    if (spinner.typed.length > 0 && !takeTypedTime(spinner)) return false;
    if (key == keyPadPlus || key == keyRight) stepLater(spinner.time);
    if (key == keyPadMinus || key == keyLeft) stepEarlier(spinner.time);
    return endsSpinner(key);
}

// One turn: the time (or what is being typed) shown, one key read and acted on.
bool spinOnce(Spinner& spinner, KeyCode& key) {
    if (spinner.typed.length > 0) {
        showTyped(spinner);
    } else {
        writeAndShow(spinner.field, spinner.row, spinner.time);
    }
    int shown = spinner.typed.length > 0 ? spinner.typed.length
                                         : static_cast<int>(std::strlen(spinner.field));
    key = readSpinnerKey(spinner, shown);
    bool leaves = actOnTimeKey(spinner, key);
    setCursorShape(cursorShapeHidden);
    return leaves;
}

}  // namespace

void writeRoundedTime(char* field, size_t size, int hours, int minutes) {
    SpinnerTime time = roundStart({static_cast<int16_t>(hours), static_cast<int16_t>(minutes)});
    formatText(field, size, timeFormat, time.hours, time.fraction);
}

KeyCode editTime(const char* label, char* field, int line, int interactive,
                 const EntryFields& shown) {
    int row = line - 4;
    SpinnerTime start = roundStart(startingMinutes(field));
    putText(row, entryLabelColumn, label, static_cast<int>(std::strlen(label)), 0);
    if (!interactive) {
        writeAndShow(field, row, start);
        setCursorShape(cursorShapeHidden);
        return keyEnter;
    }
    Spinner spinner{field, &shown, row, start, start, TypedTime{}};
    KeyCode key = keyEnter;
    while (!spinOnce(spinner, key)) {
    }
    return key;
}
