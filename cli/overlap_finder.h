// The one finder of the entries that share time with periods a command would add (start,
// continue, add, import): an hour is billed once. Times are minutes from the calendar's day
// 0; periods that only meet (09:00-10:00 and 10:00-11:00) share none, and a running entry
// covers the time up to now.
#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "timelog/log_line.h"

// A period the command would add; number names it to the command (an interval's number),
// and the pieces of one period over midnight share it.
struct NewPeriod {
    long from, to;
    long number;
};

struct OverlapFinder {
    std::vector<NewPeriod> periods;  // by their start
    std::vector<long> reach;         // the latest end of the periods up to each
    long from, to;                   // the time they cover together
    long now;
    size_t numbers;  // the periods' different numbers
    // A running entry of a project other than ownSlot shares no time: start ends or keeps it.
    bool skipRunningElsewhere;
    int ownSlot;
    std::map<long, std::string> found;  // by number: the first entry sharing the period's time
    EntryDate lastDate;
    long lastDay;
};

// A finder of the periods, now as the host clock has it.
OverlapFinder overlapFinderFor(std::vector<NewPeriod> periods);
// The entry line a pass just handed over (of the active project, dated lineDate): named as
// "ACM 22/12/2026 09:00-10:00 (Design)" for each period whose time it shares.
void noteOverlap(OverlapFinder& finder, const EntryFields& fields);
// The time from to to, named by named, for each period numbered after after whose time it
// shares.
void noteOverlappingTime(OverlapFinder& finder, long from, long to, const std::string& named,
                         long after);
// The log of every project but skippedSlot (-1 for none) read, without the lock, until each
// period has its entry; exitRefused with the error said when a log cannot be read.
int findOverlapsInLogs(OverlapFinder& finder, int skippedSlot);
