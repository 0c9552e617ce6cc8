// Where a new entry of a date without entries goes: before the first entry of a later
// date that follows the last entry of an earlier date. In a log in date order that is
// before the first later entry. In one out of order (an entry copied in late, say) the
// new entry still stands after every entry of an earlier date, so that every rate line
// written after those applies to it too, and before the later entries that follow them.
#include "core/entry_place.h"

#include "calendar/date_picker.h"
#include "support/file_utils.h"
#include "timelog/log_line.h"

int32_t newEntryLine = 0;
char newEntryBefore[12] = "";

namespace {

bool finding = false;
bool sameDateSeen = false;
// The picked date as day, month and year with its century; 0 when it is no date.
int32_t pickedDay = 0;
// The running place: the first later entry since the last earlier one.
int32_t laterLine = 0;
char laterDate[12] = "";

int32_t dayOrder(int16_t day, int16_t month, int16_t fullYear) {
    return (int32_t{fullYear} * 13 + month) * 32 + day;
}

}  // namespace

void beginEntryPlace() {
    int16_t day = 0, month = 0, year = 0;
    pickedDay =
        readEntryDate(pickedDateText, day, month, year) == 0 ? dayOrder(day, month, year) : 0;
    finding = pickedDay != 0;
    sameDateSeen = false;
    laterLine = 0;
    laterDate[0] = '\0';
    newEntryLine = 0;
    newEntryBefore[0] = '\0';
}

void noteEntryPlace(int32_t lineNumber) {
    int32_t day = dayOrder(lineDate.day, lineDate.month, lineDate.fullYear);
    if (day == pickedDay) {
        sameDateSeen = true;
    } else if (day < pickedDay) {
        laterLine = 0;
    } else if (laterLine == 0) {
        laterLine = lineNumber;
        copyText(laterDate, entryFields.date);
    }
}

void endEntryPlace() {
    if (finding && !sameDateSeen) {
        newEntryLine = laterLine;
        copyText(newEntryBefore, laterDate);
    }
    finding = false;
}

bool findingEntryPlace() {
    return finding;
}

void resetEntryPlaceState() {
    finding = false;
    sameDateSeen = false;
    pickedDay = 0;
    laterLine = 0;
    laterDate[0] = '\0';
    newEntryLine = 0;
    newEntryBefore[0] = '\0';
}
