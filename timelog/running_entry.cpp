// The running period of a project: today's incomplete entry, found from the end of its log.
#include "timelog/running_entry.h"

#include <cstring>
#include <string>

#include "calendar/date_picker.h"
#include "platform/dos_files.h"
#include "platform/host_clock.h"
#include "timelog/duration.h"
#include "timelog/time_text.h"

namespace {

constexpr long blockSize = 4096;

struct TailScan {
    char today[12];
    int otherDates;
    bool found;
    EntryFields* fields;
};

// One line of the log, the scan going backwards: true when the scan is over.
bool lookAtLine(TailScan& scan, const char* text, size_t length) {
    char line[logLineSize];
    if (length >= logLineSize) length = logLineSize - 1;
    std::memcpy(line, text, length);
    line[length] = '\0';
    if (length > 0 && line[length - 1] == '\r') line[length - 1] = '\0';
    EntryFields fields{};
    if (splitLogLine(line, fields) != 0) return false;
    size_t dateLength = std::strlen(scan.today);
    bool today = std::strncmp(line, scan.today, dateLength) == 0 && line[dateLength] == '\t';
    if (!today) return ++scan.otherDates >= otherDatesLimit;
    if (fields.start[0] == '\0' || fields.end[0] != '\0') return false;
    *scan.fields = fields;
    scan.found = true;
    return true;
}

// The lines of tail from its last on; its first stays in tail for the next block,
// since it may be cut, unless tail begins the file. True when the scan is over.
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

void scanBackwards(DosFile* log, TailScan& scan) {
    std::string tail;
    long position = dosFileLength(log);
    while (position > 0) {
        long from = position > blockSize ? position - blockSize : 0;
        std::string block(static_cast<size_t>(position - from), '\0');
        if (dosReadAt(log, from, block.data(), block.size()) != position - from) return;
        tail.insert(0, block);
        position = from;
        if (lookAtCompleteLines(scan, tail, position == 0)) return;
    }
}

}  // namespace

int findRunningEntry(const char* logName, EntryFields& fields) {
    DosFile* log = dosOpen(logName, "rb");
    if (!log) return -1;
    HostDateTime now{};
    hostNow(&now);
    TailScan scan{{}, 0, false, &fields};
    writeDateOf(scan.today, sizeof scan.today, now.day, now.month, now.year);
    scanBackwards(log, scan);
    dosClose(log);
    return scan.found ? 0 : -1;
}

int clockMinutesOf(const char* time) {
    return timeHours(time) * 60 + timeFraction(time) * 60 / unitsPerHour();
}

int runningMinutes(const EntryFields& fields, int hour, int minute) {
    int minutes = hour * 60 + minute - clockMinutesOf(fields.start);
    return minutes > 0 ? minutes : 0;
}
