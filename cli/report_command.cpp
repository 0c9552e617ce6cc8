// report: hours per day of a range and per project, with totals and a bar per day.
#include "cli/report_command.h"

#include <cstring>
#include <string>

#include "calendar/month.h"
#include "cli/command_dates.h"
#include "cli/command_hours.h"
#include "cli/command_line.h"
#include "cli/command_range.h"
#include "cli/command_state.h"
#include "cli/command_support.h"
#include "config/file_names.h"
#include "config/settings.h"
#include "core/billed_periods.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "platform/dos_files.h"
#include "platform/standard_output.h"
#include "support/file_utils.h"
#include "support/format_text.h"
#include "timelog/duration.h"
#include "timelog/log_line.h"

namespace {

// Turns the command line into a run of days, gathers the minutes of each chosen project and prints
// them as a table. runReport first has chooseRange fix the days, then reads one log after another,
// and reportEntry adds the entries handed over during each pass to the shared range. Only then
// does writeReport read the sums back. The range must stand before the first log is read, because
// reportEntry uses it to find an entry's column. Projects marked in slotFailed are skipped alike
// in heading, day rows and totals, which keeps the columns in line.
constexpr int mostDays = 366;
constexpr int columnWidth = 8;
const char* const weekdayNames[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

struct ReportRange {
    long firstDay;
    int days;
    int64_t units[slotCount][mostDays];
    int64_t billedUnits[slotCount];  // of them, those of billed entries
};

// One run of the command: the hours of its days, and the projects whose log could not be
// read (left out of the table).
struct ReportRun {
    EntryScope scope;  // the range's days
    ReportRange range;
    bool slotFailed[slotCount];
};

ReportRun run;

std::string hoursText(int64_t units, bool minutesForm) {
    return units == 0 ? std::string("-") : sumUnitsText(units, minutesForm);
}

// The total of several projects is in minutes when one of them counts minutes.
bool totalInMinutes(int first, int last) {
    for (int slot = first; slot <= last; ++slot) {
        if (!run.slotFailed[slot] && projectSlots[slot].timeForm == 1) return true;
    }
    return false;
}

bool inMinutes(int slot) {
    return projectSlots[slot].timeForm == 1;
}

std::string isoDate(long day) {
    CalendarDate date = dateOfDayNumber(day);
    char text[16];
    formatText(text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// One block per hour, the last hour in eighths; one # per hour, rounded, without UTF-8.
std::string bar(int64_t units, bool blocks) {
    int64_t minutes = units / 5;
    if (minutes > 24 * 60) minutes = 24 * 60;
    if (!blocks) return std::string(static_cast<size_t>((minutes + 30) / 60), '#');
    static const char* const eighths[8] = {"",       "\u258F", "\u258E", "\u258D",
                                           "\u258C", "\u258B", "\u258A", "\u2589"};
    std::string text;
    for (int64_t hour = 0; hour < minutes / 60; ++hour)
        text += "\u2588";
    return text + eighths[minutes % 60 * 8 / 60];
}

int chooseRange() {
    DayRange& days = run.scope.range;
    if (readDayRange(days) != exitDone) return exitUsage;
    if (days.lastDay - days.firstDay >= mostDays)
        return commandError(exitUsage, "--from to --to: at most 366 days");
    run.range.firstDay = days.firstDay;
    run.range.days = static_cast<int>(days.lastDay - days.firstDay + 1);
    return exitDone;
}

void reportEntry(const EntryFields& entry) {
    if (!entryInRange(run.scope.range)) return;
    long index = dayNumberOf(CalendarDate{lineDate.fullYear, lineDate.month, lineDate.day}) -
                 run.range.firstDay;
    int32_t duration = entryDuration(entry);
    if (duration <= 0) return;
    int32_t units = sumUnitsOf(duration, activeSlot().timeForm == 1);
    run.range.units[currentProject][index] += units;
    if (billedInvoiceOfEntry()[0] != '\0') run.range.billedUnits[currentProject] += units;
}

void takeReportLine(void*, const PassLine& handed, DosFile*) {
    if (handed.isEntry) reportEntry(handed.fields);
    if (mayBeUncounted(handed))
        countUncountedInScope(run.scope, handed.line, handed.fields, handed.matches);
    countLeftOutDateInScope(run.scope, handed, false);
}

const PassClient reportClient{nullptr, takeReportLine, nullptr, nullptr};

int readProjectLog(int slot) {
    int read = readWholeProjectLog(slot, reportClient, findBilledPeriods);
    // A log that is not there may be one kept in another folder: named, never shown as no hours.
    if (read == 1) return commandError(exitRefused, shownPath(logFileName) + ": no log yet");
    return read < 0 ? exitRefused : exitDone;
}

std::string dayRow(int index, int first, int last, bool blocks) {
    long day = run.range.firstDay + index;
    std::string row = std::string(weekdayNames[weekdayOf(day)]) + " " + isoDate(day);
    int64_t sum = 0;
    for (int slot = first; slot <= last; ++slot) {
        if (run.slotFailed[slot]) continue;
        row += alignedRight(hoursText(run.range.units[slot][index], inMinutes(slot)), columnWidth);
        sum += run.range.units[slot][index];
    }
    row += alignedRight(hoursText(sum, totalInMinutes(first, last)), columnWidth);
    return sum > 0 ? row + "  " + bar(sum, blocks) + "\n" : row + "\n";
}

std::string totalRow(int first, int last) {
    std::string row = alignedLeft("Total", 14);
    int64_t all = 0;
    for (int slot = first; slot <= last; ++slot) {
        if (run.slotFailed[slot]) continue;
        int64_t sum = 0;
        for (int index = 0; index < run.range.days; ++index)
            sum += run.range.units[slot][index];
        row += alignedRight(hoursText(sum, inMinutes(slot)), columnWidth);
        all += sum;
    }
    return row + alignedRight(hoursText(all, totalInMinutes(first, last)), columnWidth) + "\n";
}

// Of the total, the hours already billed (closed periods); no row when there are none.
std::string billedRow(int first, int last) {
    std::string row = alignedLeft("Billed", 14);
    int64_t all = 0;
    for (int slot = first; slot <= last; ++slot) {
        if (run.slotFailed[slot]) continue;
        row += alignedRight(hoursText(run.range.billedUnits[slot], inMinutes(slot)), columnWidth);
        all += run.range.billedUnits[slot];
    }
    if (all == 0) return "";
    return row + alignedRight(hoursText(all, totalInMinutes(first, last)), columnWidth) + "\n";
}

void writeReport(int first, int last) {
    std::string text = "Hours from " + isoDate(run.range.firstDay) + " to " +
                       isoDate(run.range.firstDay + run.range.days - 1) + "\n" +
                       alignedLeft("Day", 14);
    for (int slot = first; slot <= last; ++slot) {
        if (!run.slotFailed[slot]) text += alignedRight(projectSlots[slot].project, columnWidth);
    }
    text += alignedRight("Total", columnWidth) + "\n";
    writeOutput(text);
    // The bars are UTF-8 already: they go out as they are.
    bool blocks = hostLocaleIsUtf8();
    for (int index = 0; index < run.range.days; ++index)
        hostWriteStandardOutput(dayRow(index, first, last, blocks));
    writeOutput(totalRow(first, last));
    writeOutput(billedRow(first, last));
}

}  // namespace

int runReport() {
    if (onlyOptions(OptionProject | OptionAll | OptionWeek | OptionMonth | OptionFrom | OptionTo) !=
        exitDone)
        return exitUsage;
    if ((arguments.options & OptionProject) && (arguments.options & OptionAll))
        return commandError(exitUsage, "-p and --all: only one of them");
    run = ReportRun{};
    if (chooseRange() != exitDone) return exitUsage;
    int first = firstCommandSlot(), last = lastCommandSlot();
    // One project that cannot be read does not hide the others: it is named, and the
    // report of the rest ends with exit 1.
    int status = exitDone;
    int reported = 0;
    UncountedLines uncounted{};
    for (int slot = first; slot <= last; ++slot) {
        run.slotFailed[slot] = readProjectLog(slot) != exitDone;
        noteUncountedLines(uncounted);
        if (run.slotFailed[slot])
            status = exitRefused;
        else
            ++reported;
    }
    if (reported > 0) writeReport(first, last);
    warnUncountedLines(uncounted.count, uncounted.firstFile, uncounted.firstLine);
    return status;
}
