// New entries put into a log where add puts one: after the last entry of their date, else
// before the first later date after the earlier ones (core/entry_place's rule), several of
// a date in the order of their starts; none that the log holds already (the same date,
// start, end and description). A value the command owns, fed by its two passes.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/entry_place.h"
#include "platform/dos_files.h"
#include "timelog/midnight_split.h"

struct NewEntry {
    long number;  // where it came from (an interval's number), for messages
    int32_t day;  // the date's order
    CalendarDate date;
    EntryFields fields;
    int32_t startUnits;
};

// The new entries of one date, and what the first read learns of that date in the log.
struct DateGroup {
    int32_t day;
    CalendarDate date;
    std::vector<size_t> entries;  // into the inserts' entries, by start
    EntryPlace place;
    int dateEntries;
    int seen;
    bool written;
};

// An entry line of the log as the first read found it.
struct LogEntryDay {
    EntryDate date;
    int32_t order;  // of the date
    int32_t line;
};

struct EntryInserts {
    std::vector<NewEntry> candidates;
    std::unordered_set<int32_t> candidateDays;
    std::unordered_set<std::string> known;          // the log's entries of those days
    std::unordered_map<int32_t, int> entriesOfDay;  // and how many of each
    std::vector<LogEntryDay> logEntries;
    bool logInDateOrder = true;
    std::vector<NewEntry> entries;  // those to add, by date and start
    std::vector<DateGroup> groups;  // by date
    std::unordered_map<int32_t, size_t> groupOfDay;
    std::map<int32_t, std::vector<size_t>> groupsBeforeLine;
    long already = 0;  // candidates the log holds already
};

// Before the first read: an entry to add (one of no hours is left out); false when left out.
bool addInsertCandidate(EntryInserts& inserts, long number, const DatedEntry& part);
// The first read: the line just handed over (lineIsEntry, lineDate, entryFields).
void learnInsertLine(EntryInserts& inserts);
// After the first read: the candidates the log holds already dropped, the places planned.
void planEntryInserts(EntryInserts& inserts);
// The rewrite: the line written with the new entries that go before and after it.
void writeLineWithInserts(EntryInserts& inserts, DosFile* work, const char* line);
// The end of the rewrite: the dates whose place is the end of the log.
void writeInsertsAtEnd(EntryInserts& inserts, DosFile* work);
