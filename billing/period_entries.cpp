// The entries of the billing period a Total pass is summing.
#include "billing/period_entries.h"

#include <vector>

#include "config/settings.h"
#include "support/format_text.h"

namespace {

std::vector<PeriodEntry> entries;
bool entriesKept = false;

int64_t minutesOf(int64_t duration) {
    return duration / 100 * 60 + duration % 100;
}

// A running total as the bill shows it: hundredths of an hour, the minutes form's minutes
// cut to hundredths as the summary cuts them.
int64_t hundredthsOfTotal(int64_t total, bool minutesForm) {
    if (!minutesForm) return total;
    return total / 60 * 100 + total % 60 * 100 / 60;
}

// The net amount of hours shown as the summary charges it: whole hours exactly, the
// fraction rounded half up to the cent.
int64_t amountOf(int64_t hundredths, int64_t rateCents) {
    return rateCents * (hundredths / 100) + (rateCents * (hundredths % 100) + 50) / 100;
}

}  // namespace

void beginPeriodEntries(bool kept) {
    entriesKept = kept;
    entries.clear();
}

void notePeriodEntry(const EntryFields& fields, int32_t duration) {
    if (!entriesKept) return;
    PeriodEntry entry{};
    entry.fields = fields;
    entry.duration = duration;
    formatText(entry.durationText, timeFormat, duration / 100, duration % 100);
    entries.push_back(entry);
}

void clearPeriodEntries() {
    entries.clear();
}

size_t periodEntryCount() {
    return entries.size();
}

const PeriodEntry& periodEntry(size_t index) {
    return entries[index];
}

std::vector<ItemCharge> periodItemCharges(int64_t rateCents) {
    bool minutesForm = activeSlot().timeForm == 1;
    std::vector<ItemCharge> charges;
    int64_t total = 0;  // in minutes for the minutes form, else hundredths
    int64_t hundredthsBefore = 0;
    int64_t centsBefore = 0;
    for (const PeriodEntry& entry : entries) {
        total += minutesForm ? minutesOf(entry.duration) : entry.duration;
        int64_t hundredths = hundredthsOfTotal(total, minutesForm);
        int64_t cents = amountOf(hundredths, rateCents);
        charges.push_back({hundredths - hundredthsBefore, cents - centsBefore});
        hundredthsBefore = hundredths;
        centsBefore = cents;
    }
    return charges;
}

void resetPeriodEntriesState() {
    entriesKept = false;
    entries.clear();
}
