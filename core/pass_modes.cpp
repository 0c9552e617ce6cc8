// What the Record, Delete and rEport modes do with a selected line.
#include "core/pass_modes.h"

#include <cstring>

#include "billing/template_expansion.h"
#include "calendar/date_picker.h"
#include "calendar/day_steps.h"
#include "config/settings.h"
#include "core/billed_periods.h"
#include "core/held_entries.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "platform/keyboard.h"
#include "screen/messages.h"
#include "support/file_utils.h"
#include "support/format_text.h"
#include "timelog/duration.h"
#include "timelog/entry_form.h"
#include "timelog/midnight_split.h"

namespace {

// The entry text of the fields under the given date, without its line end.
void buildEntryText(char* text, const EntryFields& fields, const char* date,
                    const char* description) {
    formatText(text, logLineSize, "%s\t%s\t%s\t%s\t%s", date, fields.start, fields.pause,
               fields.end, description);
}

void buildEntryText(char* text, const EntryFields& fields, const char* date) {
    buildEntryText(text, fields, date, fields.description);
}

void writeEntryText(DosFile* work, const EntryFields& fields, const char* date) {
    char text[logLineSize];
    buildEntryText(text, fields, date);
    writeLogLine(work, text);
}

// What the form saves under date: a period past midnight is one entry for each date, the part
// on date written here, the part on the next date held for its place.
void saveFormEntry(DosFile* work, const EntryFields& fields, const char* date) {
    CalendarDate day{};
    if (!passesMidnight(fields) || readEntryDate(date, day.day, day.month, day.year) != 0) {
        writeEntryText(work, fields, date);
        return;
    }
    DatedEntry parts[mostPeriodParts];
    int count = splitPeriod(periodOfFields(day, fields), fields.description, parts);
    if (count < 0) writeEntryText(work, fields, date);
    for (int index = 0; index < count; ++index) {
        const CalendarDate& partDate = parts[index].date;
        char text[12];
        writeDateOf(text, sizeof text, partDate.day, partDate.month, partDate.year);
        if (compareDates(partDate, day) == 0)
            writeEntryText(work, parts[index].fields, text);
        else
            holdEntry(work, text, parts[index].fields);
    }
}

// An entry edited in the form: a description longer than the form shows stays whole
// unless its shown part was changed; a period past midnight is saved as the form saves it.
void saveEditedEntry(char* line, DosFile* work, const EntryFields& fields,
                     const char* shownBefore) {
    const char* kept = descriptionOfLine(line);
    if (!kept || passesMidnight(fields) || std::strcmp(shownBefore, fields.description) != 0) {
        saveFormEntry(work, fields, fields.date);
        return;
    }
    char whole[logLineSize] = "";
    copyText(whole, kept);
    buildEntryText(line, fields, fields.date, whole);
    writeLogLine(work, line);
}

// In a pass with a search a matching line counts as found, and moves the calendar to
// its date; a line without a date is copied through. True when it was copied.
bool searchedLineWithoutDate(char* line, DosFile* work) {
    if (searchState == SearchNone) return false;
    matchFound = 1;
    if (takeLineDate(line) != -1) return false;
    writeLogLine(work, line);
    return true;
}

// An incomplete entry of the chosen date: the form opens at its pause.
void completeEntry(char* line, EntryFields& fields, DosFile* work) {
    if (searchState != SearchNone) matchFound = 1;
    if (takeLineDate(line) == -1) {
        writeLogLine(work, line);
        return;
    }
    clearEntryFields(fields, 3);
    entryHandled = 1;
    if (editEntry(fields, 2) == 1 || searchState != SearchNone)
        saveFormEntry(work, fields, fields.date);
    else
        writeLogLine(work, line);
}

void offerAnotherEntry(char* line, EntryFields& fields, DosFile* work) {
    writeLogLine(work, line);
    if (showMessage("Create another entry ([n]/y) ?", Question) != answerYes) return;
    if (!mayChangeBilledEntry()) return;
    clearEntryFields(fields, 1);
    // Reached from a search no date was picked: the new entry takes the date of its line.
    const char* date = pickedDateText[0] != '\0' ? pickedDateText : fields.date;
    if (editEntry(fields, 1) == 1) saveFormEntry(work, fields, date);
}

// A complete entry: shown, then edited, followed by another, or the pass aborted.
void offerCompleteEntry(char* line, EntryFields& fields, DosFile* work) {
    if (searchedLineWithoutDate(line, work)) return;
    showEntry(fields);
    if (fields.date[0] == '\0') {
        writeLogLine(work, line);
        return;
    }
    entryHandled = 1;
    int answer = showMessage("Edit record ([n]/y) ?", Question);
    if (answer == answerYes && !mayChangeBilledEntry()) {
        writeLogLine(work, line);
    } else if (answer == answerYes) {
        char shownBefore[sizeof fields.description];
        copyText(shownBefore, fields.description);
        if (editEntry(fields, 1) == 1)
            saveEditedEntry(line, work, fields, shownBefore);
        else
            writeLogLine(work, line);
    } else if (answer == answerEsc) {
        currentMode = Abort;
        writeLogLine(work, line);
    } else {
        offerAnotherEntry(line, fields, work);
    }
}

// Esc in the report pass: only the character byte counts, without its top bit.
void pollReportAbort() {
    if (!keyWaiting()) return;
    if ((waitKey() & 0x7F) == (keyEsc & 0x7F)) currentMode = Abort;
}

}  // namespace

bool lineMatches(const LineBuffer& line) {
    if (searchState == SearchText) return blockContainsNoCase(line.text, line.length, findText);
    return lineMatches(line.text);
}

bool lineMatches(const char* line) {
    if (searchState == SearchNone) return strstr(line, pickedDateText) != nullptr;
    if (searchState == SearchText) return containsNoCase(line, findText) != 0;
    return searchState == SearchAll;
}

void recordHandler(char* line, EntryFields& fields, DosFile* work, bool matches) {
    if (strlen(line) <= incompleteEntryLength && strstr(line, pickedDateText))
        completeEntry(line, fields, work);
    else if (matches)
        offerCompleteEntry(line, fields, work);
    else
        writeLogLine(work, line);
}

void deleteHandler(char* line, EntryFields& fields, DosFile* work, bool matches) {
    if (!matches) {
        writeLogLine(work, line);
        return;
    }
    if (searchedLineWithoutDate(line, work)) return;
    showEntry(fields);
    int answer = showMessage("Delete record ([n]/y) ?", Question);
    if (answer == answerYes && mayChangeBilledEntry()) return;  // the line is dropped
    if (answer == answerEsc) currentMode = Abort;
    writeLogLine(work, line);
}

void reportHandler(char* line, EntryFields& fields, DosFile* work, DosFile* report, bool matches) {
    if (!matches) {
        writeLogLine(work, line);
        return;
    }
    pollReportAbort();
    // Only an entry is reported; takeLineDate also moves the calendar to its date.
    if (lineIsEntry == 0 || takeLineDate(line) == -1) {
        writeLogLine(work, line);
        return;
    }
    matchFound = 1;
    int16_t duration = entryDuration(fields);
    formatText(durationText, timeFormat, duration / 100, duration % 100);
    const ProjectSlot& slot = activeSlot();
    expandTemplateLine(slot.reportForm, report, slot.wage, slot.wageCents, slot.vat,
                       slot.vatTenths);
    dosPutc(report, '\n');
    writeLogLine(work, line);
}

void recordEndAction(DosFile* work) {
    if (currentMode == Record && entryHandled == 0 && searchState == SearchNone)
        offerNewEntry(work);
}

void offerNewEntry(DosFile* work) {
    clearEntryFields(entryFields, 1);
    if (editEntry(entryFields, 1) == 1) saveFormEntry(work, entryFields, pickedDateText);
    entryHandled = 1;
}
