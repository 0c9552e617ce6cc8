// New entries put into a log where add puts one, none that the log holds already.
#include "cli/entry_inserts.h"

#include <algorithm>

#include "calendar/date_picker.h"
#include "core/log_pass.h"
#include "timelog/duration.h"

namespace {

int32_t dayOrderOf(const CalendarDate& date) {
    return dayOrder(date.year, date.month, date.day);
}

std::string entryKey(int32_t day, const EntryFields& fields) {
    return std::to_string(day) + '\t' + fields.start + '\t' + fields.end + '\t' +
           fields.description;
}

// The place of a date as noteEntryPlace finds it line by line; in a log in date order the
// same place is found by a search.
EntryPlace placeOf(const EntryInserts& inserts, const CalendarDate& date) {
    EntryPlace place = entryPlaceFor(date.day, date.month, date.year);
    if (!inserts.logInDateOrder) {
        EntryDate saved = lineDate;
        for (const LogEntryDay& entry : inserts.logEntries) {
            lineDate = entry.date;
            noteEntryPlace(place, entry.line);
        }
        lineDate = saved;
        return place;
    }
    int32_t day = dayOrderOf(date);
    auto later = std::upper_bound(
        inserts.logEntries.begin(), inserts.logEntries.end(), day,
        [](int32_t wanted, const LogEntryDay& entry) { return wanted < entry.order; });
    if (later != inserts.logEntries.begin()) place.dateSeen = (later - 1)->order == day;
    if (later != inserts.logEntries.end()) place.laterLine = later->line;
    return place;
}

void keepNewCandidates(EntryInserts& inserts) {
    for (const NewEntry& entry : inserts.candidates) {
        if (!inserts.known.insert(entryKey(entry.day, entry.fields)).second) {
            ++inserts.already;
            continue;
        }
        inserts.entries.push_back(entry);
    }
    std::stable_sort(inserts.entries.begin(), inserts.entries.end(),
                     [](const NewEntry& a, const NewEntry& b) {
                         return a.day != b.day ? a.day < b.day : a.startUnits < b.startUnits;
                     });
}

void writeGroup(EntryInserts& inserts, DosFile* work, DateGroup& group) {
    group.written = true;
    for (size_t index : group.entries) {
        const NewEntry& entry = inserts.entries[index];
        char date[12];
        writeDateOf(date, sizeof date, entry.date.day, entry.date.month, entry.date.year);
        writeEntryLine(work, date, entry.fields);
    }
}

}  // namespace

bool addInsertCandidate(EntryInserts& inserts, long number, const DatedEntry& part) {
    if (entryDuration(part.fields) <= 0) return false;
    NewEntry entry{number, dayOrderOf(part.date), part.date, part.fields,
                   timeUnits(part.fields.start)};
    inserts.candidates.push_back(entry);
    inserts.candidateDays.insert(entry.day);
    return true;
}

void learnInsertLine(EntryInserts& inserts) {
    if (!lineIsEntry) return;
    int32_t day = dayOrder(lineDate.fullYear, lineDate.month, lineDate.day);
    if (!inserts.logEntries.empty() && day < inserts.logEntries.back().order)
        inserts.logInDateOrder = false;
    inserts.logEntries.push_back(LogEntryDay{lineDate, day, passLineNumber});
    if (inserts.candidateDays.count(day) == 0) return;
    inserts.known.insert(entryKey(day, entryFields));
    ++inserts.entriesOfDay[day];
}

void planEntryInserts(EntryInserts& inserts) {
    keepNewCandidates(inserts);
    for (size_t index = 0; index < inserts.entries.size(); ++index) {
        const NewEntry& entry = inserts.entries[index];
        if (inserts.groups.empty() || inserts.groups.back().day != entry.day) {
            inserts.groups.push_back(DateGroup{entry.day,
                                               entry.date,
                                               {},
                                               placeOf(inserts, entry.date),
                                               inserts.entriesOfDay[entry.day],
                                               0,
                                               false});
            inserts.groupOfDay[entry.day] = inserts.groups.size() - 1;
        }
        inserts.groups.back().entries.push_back(index);
    }
    for (size_t index = 0; index < inserts.groups.size(); ++index) {
        const DateGroup& group = inserts.groups[index];
        int32_t line = group.dateEntries == 0 ? entryPlaceLine(group.place) : 0;
        if (line != 0) inserts.groupsBeforeLine[line].push_back(index);
    }
}

void writeLineWithInserts(EntryInserts& inserts, DosFile* work, const char* line) {
    auto before = inserts.groupsBeforeLine.find(passLineNumber);
    if (before != inserts.groupsBeforeLine.end()) {
        for (size_t index : before->second)
            writeGroup(inserts, work, inserts.groups[index]);
    }
    writeLogLine(work, line);
    if (!lineIsEntry) return;
    auto group = inserts.groupOfDay.find(dayOrder(lineDate.fullYear, lineDate.month, lineDate.day));
    if (group == inserts.groupOfDay.end()) return;
    DateGroup& dated = inserts.groups[group->second];
    if (dated.dateEntries > 0 && ++dated.seen == dated.dateEntries)
        writeGroup(inserts, work, dated);
}

void writeInsertsAtEnd(EntryInserts& inserts, DosFile* work) {
    for (DateGroup& group : inserts.groups) {
        if (!group.written) writeGroup(inserts, work, group);
    }
}
