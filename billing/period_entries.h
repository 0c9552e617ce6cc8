// The entries of the billing period a Total pass is summing, for the item lines of its bill.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "timelog/log_line.h"

struct PeriodEntry {
    EntryFields fields;
    char durationText[8];  // as the report list writes it
    int32_t duration;      // hours x 100 + hundredths or minutes, as the period sums it
};

// What an item line charges for one entry: its share of the bill's hours (hundredths) and
// of its net amount (cents).
struct ItemCharge {
    int64_t hundredths;
    int64_t cents;
};

// A Total pass begins: its entries are kept only for a bill that lists them (item lines).
void beginPeriodEntries(bool kept);
void notePeriodEntry(const EntryFields& fields, int32_t duration);
void clearPeriodEntries();
size_t periodEntryCount();
const PeriodEntry& periodEntry(size_t index);
// The charge of every entry at the rate (cents per hour): the bill's hours and amount up
// to and including the entry, less those up to the one before. So the items add up to the
// bill's Total Hours and Amount exactly, and each differs from its own hours at the rate
// by less than a cent.
std::vector<ItemCharge> periodItemCharges(int64_t rateCents);
void resetPeriodEntriesState();
