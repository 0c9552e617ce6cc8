// Where a new entry of a date without entries goes: before the first entry of a later
// date that follows the last entry of an earlier date. In a log in date order that is
// before the first later entry. In one out of order (an entry copied in late, say) the
// new entry still stands after every entry of an earlier date, so that every rate line
// written after those applies to it too, and before the later entries that follow them.
#include "core/entry_place.h"

#include "support/file_utils.h"
#include "timelog/log_line.h"

EntryPlace entryPlaceFor(int16_t day, int16_t month, int16_t fullYear) {
    EntryPlace place{};
    place.day = dayOrder(fullYear, month, day);
    return place;
}

EntryPlace entryPlaceOf(const char* date) {
    int16_t day = 0, month = 0, year = 0;
    if (readEntryDate(date, day, month, year) != 0) return EntryPlace{};
    return entryPlaceFor(day, month, year);
}

void noteEntryPlace(EntryPlace& place, int32_t lineNumber) {
    if (place.day == 0) return;
    int32_t day = dayOrder(lineDate.fullYear, lineDate.month, lineDate.day);
    if (day == place.day) {
        place.dateSeen = true;
    } else if (day < place.day) {
        place.laterLine = 0;
    } else if (place.laterLine == 0) {
        place.laterLine = lineNumber;
        copyText(place.laterDate, entryFields.date);
    }
}

int32_t entryPlaceLine(const EntryPlace& place) {
    return place.dateSeen ? 0 : place.laterLine;
}

bool entryIsLater(const EntryPlace& place) {
    return place.day != 0 && dayOrder(lineDate.fullYear, lineDate.month, lineDate.day) > place.day;
}
