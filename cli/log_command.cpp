// log: the entries of a range or a find text, one a line, with a total line. The lines go
// out as the pass reads them, project after project, each in its log's order.
#include "cli/log_command.h"

#include <string>

#include "calendar/day_steps.h"
#include "calendar/month.h"
#include "cli/command_hours.h"
#include "cli/command_line.h"
#include "cli/command_range.h"
#include "cli/command_state.h"
#include "cli/command_support.h"
#include "config/settings.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "support/format_text.h"
#include "timelog/duration.h"

namespace {

constexpr size_t flushSize = 64 * 1024;

struct LogListing {
    EntryScope scope;
    std::string lines;  // code page 437, written out every flushSize bytes
    long entries;
    int64_t units;  // the hours of the entries total counts
    bool minutesTotal;
    UncountedLines uncounted;
};

LogListing listing;

void flushLines() {
    writeOutput(listing.lines);
    listing.lines.clear();
}

// YYYY-MM-DD and the weekday; a date the calendar has not as the log writes it.
std::string dayText(const EntryFields& fields) {
    if (!isCalendarDay(lineDate.fullYear, lineDate.month, lineDate.day))
        return alignedLeft(fields.date, 10) + " ?  ";
    char text[24];
    CalendarDate date{lineDate.fullYear, lineDate.month, lineDate.day};
    formatText(text, "%04d-%02d-%02d %s ", date.year, date.month, date.day,
               weekdayShortNames[weekdayOfDate(date)]);
    return text;
}

// The hours as total counts them; a period still running has none yet.
std::string hoursOf(const EntryFields& fields) {
    if (fields.end[0] == '\0') return "running";
    int32_t duration = entryDuration(fields);
    bool minutesForm = activeSlot().timeForm == 1;
    if (duration > 0) {
        listing.units += sumUnitsOf(duration, minutesForm);
        ++listing.entries;
    }
    return sumUnitsText(sumUnitsOf(duration > 0 ? duration : 0, minutesForm), minutesForm);
}

std::string headLine() {
    return "Date       Day Start End   Pause   Hours Project Description\n";
}

std::string totalLine() {
    std::string count =
        std::to_string(listing.entries) + (listing.entries == 1 ? " entry" : " entries");
    return alignedLeft("Total", 33) +
           alignedRight(sumUnitsText(listing.units, listing.minutesTotal), 7) + " " + count + "\n";
}

// The pass's copy of the line being listed, as the log holds it (for a whole description).
char* entryLineAsRead = nullptr;

void logUncountedLine(const char* line, const EntryFields& fields, bool matches) {
    countUncountedInScope(listing.scope, line, fields, matches);
}

void logEntry(const EntryFields& fields, bool matches) {
    if (!entryInScope(listing.scope, matches)) return;
    listing.lines += dayText(fields) + alignedLeft(fields.start, 6) + alignedLeft(fields.end, 6) +
                     alignedLeft(fields.pause, 5) + alignedRight(hoursOf(fields), 8) + " " +
                     alignedLeft(activeCode, 8) +
                     entryDescriptionAsWritten(fields, entryLineAsRead) + "\n";
    if (listing.lines.size() >= flushSize) flushLines();
}

void takeLogLine(void*, const PassLine& handed, DosFile*) {
    entryLineAsRead = handed.asRead;
    if (handed.isEntry) logEntry(handed.fields, handed.matches);
    if (mayBeUncounted(handed)) logUncountedLine(handed.line, handed.fields, handed.matches);
    countLeftOutDateInScope(listing.scope, handed, false);
    entryLineAsRead = nullptr;
}

const PassClient logClient{nullptr, takeLogLine, nullptr, nullptr};

int listProject(int slot) {
    activateSlot(slot);
    if (activeSlot().timeForm == 1) listing.minutesTotal = true;
    currentMode = Command;
    beginPass();
    setPassScope(listing.scope);
    int lock = -1;
    if (lockForCommand(lock) != exitDone) return exitRefused;
    int read = readLogAndUnlock(lock, logClient);
    noteUncountedLines(listing.uncounted);
    return read < 0 ? passNoticeError() : exitDone;
}

}  // namespace

int runLog() {
    if (onlyOptions(OptionProject | OptionAll | OptionWeek | OptionMonth | OptionFrom | OptionTo) !=
        exitDone)
        return exitUsage;
    if ((arguments.options & OptionProject) && (arguments.options & OptionAll))
        return commandError(exitUsage, "-p and --all: only one of them");
    listing = LogListing{};
    if (readEntryScope(listing.scope, false) != exitDone) return exitUsage;
    writeOutput(headLine());
    // One project that cannot be read does not hide the others: it is named, the listing of
    // the rest ends with exit 1.
    int status = exitDone;
    for (int slot = firstCommandSlot(); slot <= lastCommandSlot(); ++slot) {
        if (listProject(slot) != exitDone) status = exitRefused;
        flushLines();
    }
    writeOutput(totalLine());
    warnUncountedLines(listing.uncounted.count, listing.uncounted.firstFile,
                       listing.uncounted.firstLine);
    return status;
}
