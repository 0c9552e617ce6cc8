// Entries that a Record pass holds until it reaches their place.
#include "core/held_entries.h"

#include <cstring>

#include "core/entry_place.h"
#include "core/log_pass.h"
#include "support/file_utils.h"
#include "support/format_text.h"

namespace {

struct HeldEntry {
    char date[12];
    EntryFields fields;
    bool dateSeen;  // an entry of the date has been passed
    EntryPlace place;
};

HeldEntry heldEntries[mostHeldEntries];
int heldCount = 0;

void writeHeld(DosFile* work, const HeldEntry& held) {
    writeEntryLine(work, held.date, held.fields);
}

bool entryOfDate(const char* line, const char* date) {
    size_t length = std::strlen(date);
    return lineIsEntry && std::strncmp(line, date, length) == 0 && line[length] == '\t';
}

}  // namespace

void holdEntry(DosFile* work, const char* date, const EntryFields& fields) {
    HeldEntry held{{}, fields, false, entryPlaceOf(date)};
    copyText(held.date, date);
    if (heldCount == mostHeldEntries) {
        writeHeld(work, held);
        return;
    }
    heldEntries[heldCount++] = held;
}

void placeHeldEntries(const char* line, DosFile* work) {
    if (heldCount == 0) return;  // nearly every pass holds none
    int kept = 0;
    for (int index = 0; index < heldCount; ++index) {
        HeldEntry& held = heldEntries[index];
        bool ofDate = entryOfDate(line, held.date);
        // A date without entries so far: its entry goes before the first of a later date.
        bool laterFirst = !held.dateSeen && lineIsEntry && entryIsLater(held.place);
        if ((held.dateSeen && !ofDate) || laterFirst) {
            writeHeld(work, held);
            continue;
        }
        held.dateSeen = held.dateSeen || ofDate;
        heldEntries[kept++] = held;
    }
    heldCount = kept;
}

void writeHeldEntries(DosFile* work) {
    for (int index = 0; index < heldCount; ++index)
        writeHeld(work, heldEntries[index]);
    heldCount = 0;
}

void resetHeldEntriesState() {
    heldCount = 0;
}
