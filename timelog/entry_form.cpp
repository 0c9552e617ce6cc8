// The entry form: a box on the right half of the logical screen with the three
// time spinners, the total line and the description field below.
#include "timelog/entry_form.h"

#include <cstring>

#include "config/settings.h"
#include "platform/video.h"
#include "screen/line_editor.h"
#include "screen/messages.h"
#include "screen/screen_frame.h"
#include "support/file_utils.h"
#include "support/format_text.h"
#include "timelog/duration.h"
#include "timelog/midnight_split.h"
#include "timelog/time_spinner.h"
#include "timelog/time_text.h"

namespace {

constexpr int totalRow = 7;
constexpr int descriptionWidth = 36;

int putWhole(int row, int column, const char* text, int emphasis) {
    return putText(row, column, text, static_cast<int>(std::strlen(text)), emphasis);
}

// The description field holds one line. Only a copy is cut at the box: the entry keeps its whole
// description.
void showDescription(const EntryFields& fields) {
    char shown[descriptionWidth + 1];
    copyText(shown, fields.description);
    cutAtFirstLineEnd(shown);
    editLine(shown, "", descriptionWidth, 3, 14, 0, settings.name5);
}

// A description of 37 characters from a log line stays whole: the editor shows it cut at the
// box and never lets it grow, so passing through the field loses nothing.
KeyCode editDescription(EntryFields& fields) {
    cutAtFirstLineEnd(fields.description);
    KeyCode key = editLine(fields.description, "", descriptionWidth, 3, 14, 1, settings.name5);
    cutAtFirstLineEnd(fields.description);
    return key;
}

}  // namespace

int showTimeRow(int column, int row, const char* label, const char* time) {
    putWhole(row, column, label, 0);
    putText(row, column + 10, "     ", 5, 0);
    putWhole(row, column + 10, time, 0);
    return 0;
}

// An end before the start is on the next day: the total counts the hours on both dates.
int showTotalLine(const EntryFields& fields) {
    int16_t total = entryDurationOverMidnight(fields);
    putText(totalRow, entryLabelColumn, "           ", 11, 1);
    formatText(durationText, timeFormat, total / 100, total % 100);
    putWhole(totalRow, entryLabelColumn, settings.name4, 1);
    putWhole(totalRow, entryTimeColumn, durationText, 1);
    return 0;
}

namespace {

void drawEntry(EntryFields& fields) {
    char title[24];
    formatText(title, "Project   %s", activeCode);
    drawBox(4, 11, 21, 39, title);
    showTimeRow(entryLabelColumn, 3, settings.name1, fields.start);
    showTimeRow(entryLabelColumn, 4, settings.name2, fields.pause);
    showTimeRow(entryLabelColumn, 5, settings.name3, fields.end);
    showTotalLine(fields);
    showDescription(fields);
}

}  // namespace

int showEntry(EntryFields& fields) {
    drawEntry(fields);
    return 0;
}

int nextField(KeyCode key, int field) {
    if (key == keyEsc || key == keyEnter) return 0;
    if (key == keyDown) return field >= 4 ? 1 : field + 1;
    if (key == keyUp) return field <= 1 ? 4 : field - 1;
    return field;
}

namespace {

// Jumping to the description past an empty end fills the end with the present time.
void completeEnd(EntryFields& fields) {
    showMessage("Field 3 is incomplete ", Notice);
    editTime(settings.name3, fields.end, 9, 0, fields);
    showTotalLine(fields);
}

KeyCode editField(EntryFields& fields, int field, int& endSeen) {
    switch (field) {
        case 1:
            return editTime(settings.name1, fields.start, 7, 1, fields);
        case 2:
            if (!fields.pause[0]) copyText(fields.pause, activeSlot().pauseText);
            return editTime(settings.name2, fields.pause, 8, 1, fields);
        case 3:
            endSeen = 1;
            return editTime(settings.name3, fields.end, 9, 1, fields);
        default:
            if (!endSeen && !fields.end[0]) completeEnd(fields);
            endSeen = 1;
            return editDescription(fields);
    }
}

}  // namespace

int editEntry(EntryFields& fields, int first) {
    drawEntry(fields);
    int endSeen = 0;
    int field = first >= 1 && first <= 4 ? first : 1;
    KeyCode key = keyEnter;
    while (field != 0) {
        key = editField(fields, field, endSeen);
        field = nextField(key, field);
    }
    bool kept = key != keyEsc;
    if (endSeen && entryDurationOverMidnight(fields) == 0)
        showMessage("Total is 0 or negative", Notice);
    else if (endSeen && kept && fields.end[0] && passesMidnight(fields))
        showMessage("Past midnight: one entry for each date", Notice);
    return kept ? 1 : 0;
}
