// The days a command covers: the current week, the current month or --from DATE --to DATE.
#include "cli/command_range.h"

#include <algorithm>
#include <string>

#include "calendar/month.h"
#include "cli/command_dates.h"
#include "cli/command_line.h"
#include "cli/command_state.h"
#include "cli/command_support.h"
#include "core/log_pass.h"
#include "support/file_utils.h"
#include "timelog/duration.h"
#include "timelog/line_check.h"
#include "timelog/log_line.h"

namespace {

constexpr uint32_t rangeOptions = OptionWeek | OptionMonth | OptionFrom | OptionTo;

int readRangeDate(const char* text, const char* what, long& day) {
    CalendarDate date{};
    if (readCommandDate(text, date) != 0)
        return commandError(exitUsage,
                            std::string(what) + " " + text + ": " +
                                (commandDateFault()[0] ? commandDateFault() : "no date"));
    day = dayNumberOf(date);
    return exitDone;
}

long lastDayOfMonth(const CalendarDate& date) {
    CalendarDate next{date.year, static_cast<int16_t>(date.month % 12 + 1), 1};
    if (date.month == 12) ++next.year;
    return dayNumberOf(next) - 1;
}

}  // namespace

bool dayRangeGiven() {
    return (arguments.options & rangeOptions) != 0;
}

int readDayRange(DayRange& range) {
    long today = dayNumberOf(todayDate());
    uint32_t chosen = arguments.options & rangeOptions;
    long first = today - weekdayOf(today), last = first + 6;
    if (chosen == OptionMonth) {
        CalendarDate date = todayDate();
        first = today - (date.day - 1);
        last = lastDayOfMonth(date);
    } else if (chosen == (OptionFrom | OptionTo)) {
        if (readRangeDate(arguments.from, "--from", first) ||
            readRangeDate(arguments.to, "--to", last))
            return exitUsage;
    } else if (chosen != OptionWeek && chosen != 0) {
        return commandError(exitUsage, "one of --week, --month or --from DATE --to DATE");
    }
    if (last < first)
        return commandError(
            exitUsage, std::string("--to ") + arguments.to + " is before --from " + arguments.from);
    range = DayRange{first, last};
    return exitDone;
}

// A date the calendar has not (31/11) belongs to no day of a range.
bool entryInRange(const DayRange& range) {
    if (!isCalendarDay(lineDate.fullYear, lineDate.month, lineDate.day)) return false;
    long day = dayNumberOf(CalendarDate{lineDate.fullYear, lineDate.month, lineDate.day});
    return day >= range.firstDay && day <= range.lastDay;
}

int readEntryScope(EntryScope& scope, bool wholeByDefault) {
    scope = EntryScope{};
    std::string find;
    if (joinedWords(0, find, "FIND") != exitDone) return exitUsage;
    if (find.size() > sizeof scope.find - 1)
        return commandError(exitUsage, "FIND " + find + ": longer than 16 characters");
    if (arguments.wordCount > 0 && dayRangeGiven())
        return commandError(exitUsage, "FIND and a range of days: only one of them");
    scope.byFind = arguments.wordCount > 0;
    scope.wholeLog = !scope.byFind && !dayRangeGiven() && wholeByDefault;
    copyText(scope.find, sizeof scope.find, find.c_str());
    if (scope.byFind || scope.wholeLog) return exitDone;
    return readDayRange(scope.range);
}

void setPassScope(const EntryScope& scope) {
    copyText(findText, scope.byFind ? scope.find : "");
    searchState = findText[0] == '\0' ? SearchAll : SearchText;
}

bool entryInScope(const EntryScope& scope, bool matches) {
    if (scope.byFind) return matches;
    return scope.wholeLog || entryInRange(scope.range);
}

namespace {

// The day a line's date stands for, its shape read: a day the month has not (31/02, 0/03)
// stands for the month's last (or first) day, so that the month's range holds it.
bool shapedDayOf(const char* line, long& number) {
    int year = 0, month = 0, day = 0;
    if (!shapedDateOf(line, year, month, day)) return false;
    CalendarDate date{static_cast<int16_t>(year), static_cast<int16_t>(month),
                      static_cast<int16_t>(day)};
    number = dayNumberOf(date);
    if (month < 1 || month > 12) return true;
    CalendarDate first{date.year, date.month, 1};
    number = std::max(dayNumberOf(first), std::min(number, lastDayOfMonth(first)));
    return true;
}

// A line the scope holds: one the find finds, or one of the range by its date's shape.
bool lineOfScope(const EntryScope& scope, const char* line, bool matches) {
    if (scope.byFind || scope.wholeLog) return matches;
    long number = 0;
    return shapedDayOf(line, number) && number >= scope.range.firstDay &&
           number <= scope.range.lastDay;
}

}  // namespace

void countUncountedInScope(const EntryScope& scope, const char* line, const EntryFields& fields,
                           bool matches) {
    if (!lineOfScope(scope, line, matches)) return;
    countUncountedLine(line, fields, lineIsEntry != 0, logLineNumber());
}

void countLeftOutDateInScope(const EntryScope& scope, const PassLine& handed, bool leftOutAnyway) {
    if (!handed.isEntry || isCalendarDay(lineDate.fullYear, lineDate.month, lineDate.day)) return;
    // Those without hours are counted as lines not counted, or not at all.
    if (mayBeUncounted(handed) || entryDuration(handed.fields) <= 0) return;
    if (!leftOutAnyway && (scope.byFind || scope.wholeLog)) return;
    if (lineOfScope(scope, handed.line, handed.matches)) countLineLeftOut(handed.logNumber);
}
