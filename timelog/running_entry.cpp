// The running period of a project: the last incomplete entry, found from the end of its log.
#include "timelog/running_entry.h"

#include <cstring>
#include <string>

#include "calendar/day_steps.h"
#include "platform/dos_files.h"
#include "support/format_text.h"
#include "timelog/duration.h"
#include "timelog/time_text.h"

namespace {

constexpr long blockSize = 4096;

struct TailScan {
    CalendarDate latest;  // the day after today
    RunningEntry* found;
};

// One line of the log, the scan going backwards: true when it is the running entry.
bool lookAtLine(TailScan& scan, const char* text, size_t length) {
    char line[logLineSize];
    if (length >= logLineSize) length = logLineSize - 1;
    std::memcpy(line, text, length);
    line[length] = '\0';
    if (length > 0 && line[length - 1] == '\r') line[length - 1] = '\0';
    EntryFields fields{};
    if (splitLogLine(line, fields) != 0) return false;
    if (fields.start[0] == '\0' || fields.end[0] != '\0') return false;
    CalendarDate date{lineDate.fullYear, lineDate.month, lineDate.day};
    if (compareDates(date, scan.latest) > 0) return false;
    *scan.found = RunningEntry{fields, date};
    return true;
}

// The lines of tail from its last on; its first stays in tail for the next block,
// since it may be cut, unless tail begins the file. True when the entry is found.
bool lookAtCompleteLines(TailScan& scan, std::string& tail, bool fileStart) {
    size_t end = tail.size();
    for (;;) {
        size_t lineFeed = end == 0 ? std::string::npos : tail.rfind('\n', end - 1);
        if (lineFeed == std::string::npos) {
            if (fileStart) return lookAtLine(scan, tail.data(), end);
            tail.resize(end);
            return false;
        }
        if (lookAtLine(scan, tail.data() + lineFeed + 1, end - lineFeed - 1)) return true;
        end = lineFeed;
    }
}

// A line cut by the bound is no line of the log: the scan ends before it.
bool scanBackwards(DosFile* log, TailScan& scan) {
    std::string tail;
    long length = dosFileLength(log);
    long bound = length > runningSearchBytes ? length - runningSearchBytes : 0;
    long position = length;
    while (position > bound) {
        long from = position - bound > blockSize ? position - blockSize : bound;
        std::string block(static_cast<size_t>(position - from), '\0');
        if (dosReadAt(log, from, block.data(), block.size()) != position - from) return false;
        tail.insert(0, block);
        position = from;
        if (lookAtCompleteLines(scan, tail, position == 0)) return true;
    }
    return false;
}

}  // namespace

int findRunningEntry(const char* logName, const CalendarDate& today, RunningEntry& found) {
    DosFile* log = dosOpen(logName, "rb");
    if (!log) return -1;
    TailScan scan{nextCalendarDay(today), &found};
    bool seen = scanBackwards(log, scan);
    dosClose(log);
    return seen ? 0 : -1;
}

int clockMinutesOf(const char* time) {
    return timeHours(time) * 60 + timeFraction(time) * 60 / unitsPerHour();
}

long runningMinutes(const RunningEntry& running, const CalendarDate& today, int hour, int minute) {
    long minutes = daysBetween(running.date, today) * 1440L + hour * 60 + minute -
                   clockMinutesOf(running.fields.start);
    return minutes > 0 ? minutes : 0;
}

void writeRunningSince(char* text, size_t size, const RunningEntry& running,
                       const CalendarDate& today) {
    int start = clockMinutesOf(running.fields.start);
    if (compareDates(running.date, today) == 0) {
        formatText(text, size, "%02d:%02d", start / 60 % 24, start % 60);
        return;
    }
    char date[12];
    writeDateOf(date, sizeof date, running.date.day, running.date.month, running.date.year);
    char* yearAt = std::strrchr(date, date[2]);  // the separator after the day
    if (yearAt && yearAt != date + 2) *yearAt = '\0';
    formatText(text, size, "%s %s %02d:%02d", weekdayShortNames[weekdayOfDate(running.date)], date,
               start / 60 % 24, start % 60);
}
