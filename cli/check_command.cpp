// check: the lines of the logs and of the configuration that are not counted or not read
// as written, each with its file and line number.
#include "cli/check_command.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "calendar/day_steps.h"
#include "cli/command_dates.h"
#include "cli/command_line.h"
#include "cli/command_state.h"
#include "cli/command_support.h"
#include "config/config_check.h"
#include "config/config_location.h"
#include "config/settings.h"
#include "core/file_names.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "platform/dos_files.h"
#include "platform/host_clock.h"
#include "support/file_utils.h"
#include "support/format_text.h"
#include "timelog/line_check.h"
#include "timelog/running_entry.h"

namespace {

struct Finding {
    int32_t line;
    std::string reason;
    std::string text;
    bool runningEntry;  // an entry without end from an earlier day
};

std::vector<Finding> findings;
SettingLinesSeen logSettings{};
int said = 0;

// An entry of the logs read, as the time it covers: minutes from the calendar's day 0.
struct CoveredTime {
    int64_t from, to;
    int32_t line;
    int16_t slot;
    char text[24];  // its date and times as the log writes them
};

std::vector<CoveredTime> coveredTimes;

// Now, in the minutes of CoveredTime: where the period running today has got to.
int64_t minutesNow() {
    HostDateTime now{};
    hostNow(&now);
    return dayNumberOfDate(todayDate()) * 1440 + now.hour * 60 + now.minute;
}

// A complete entry, or the period running today, which covers the time up to now.
void noteCoveredTime(const EntryFields& fields) {
    if (fields.start[0] == '\0') return;
    bool running = fields.end[0] == '\0';
    int64_t day = dayNumberOfDate(CalendarDate{lineDate.fullYear, lineDate.month, lineDate.day});
    CoveredTime covered{day * 1440 + clockMinutesOf(fields.start),
                        running ? minutesNow() : day * 1440 + clockMinutesOf(fields.end),
                        logLineNumber(), currentProject, ""};
    if (covered.to <= covered.from) return;  // named as not counted, if at all
    formatText(covered.text, "%s %s-%s", fields.date, fields.start, running ? "now" : fields.end);
    coveredTimes.push_back(covered);
}

std::string logNameOf(int slot) {
    int active = currentProject;
    activateSlot(slot);
    std::string name = baseName(logFileName);
    activateSlot(active);
    return name;
}

// Each entry that begins before an earlier-beginning one has ended: the two bill the same
// time. Named by its line, with the line it shares time with.
std::vector<std::pair<size_t, size_t>> overlappingTimes() {
    std::vector<size_t> order(coveredTimes.size());
    for (size_t index = 0; index < order.size(); ++index)
        order[index] = index;
    std::stable_sort(order.begin(), order.end(), [](size_t one, size_t other) {
        return coveredTimes[one].from < coveredTimes[other].from;
    });
    std::vector<std::pair<size_t, size_t>> pairs;
    size_t longest = 0;
    for (size_t at = 0; at < order.size(); ++at) {
        const CoveredTime& covered = coveredTimes[order[at]];
        if (at > 0 && covered.from < coveredTimes[longest].to)
            pairs.emplace_back(order[at], longest);
        if (at == 0 || covered.to > coveredTimes[longest].to) longest = order[at];
    }
    return pairs;
}

std::string overlapReason(const CoveredTime& other, bool sameLog) {
    return "shares time with " +
           (sameLog ? std::string("line ") : logNameOf(other.slot) + " line ") +
           std::to_string(other.line) + " (" + other.text + "), billed twice";
}

void say(const char* fileName, const Finding& finding) {
    writeOutput(std::string(fileName) + " line " + std::to_string(finding.line) + ": " +
                finding.reason + ": " + finding.text + "\n");
    ++said;
}

// Of the entries left without end on earlier days, the last of the log is the period that
// still runs; the others were never ended.
void markRunningFinding() {
    size_t lastRunning = findings.size();
    for (size_t index = 0; index < findings.size(); ++index) {
        if (findings[index].runningEntry) lastRunning = index;
    }
    if (lastRunning < findings.size())
        findings[lastRunning].reason =
            "running since an earlier day (zorbel stop ends it), not counted";
}

void sayLogFindings() {
    markRunningFinding();
    for (const Finding& finding : findings)
        say(baseName(logFileName), finding);
}

void sayOverlaps() {
    for (const auto& [later, earlier] : overlappingTimes()) {
        const CoveredTime& one = coveredTimes[later];
        const CoveredTime& other = coveredTimes[earlier];
        Finding finding{one.line, overlapReason(other, one.slot == other.slot), one.text, false};
        say(logNameOf(one.slot).c_str(), finding);
    }
}

// Before a read of a log whose every line goes to checkLogLine.
void beginLogCheck() {
    findings.clear();
    logSettings = SettingLinesSeen{};
    findText[0] = '\0';
    searchState = SearchAll;
}

int checkProjectLog(int slot) {
    activateSlot(slot);
    currentMode = Command;
    beginPass();
    beginLogCheck();
    int lock = -1;
    if (lockForCommand(lock) != exitDone) return exitRefused;
    int read = readLogAndUnlock(lock);
    if (read < 0) return passNoticeError();
    sayLogFindings();
    return exitDone;
}

void checkConfiguration() {
    const char* name = configurationFileName();
    DosFile* file = name ? openForReading(name) : nullptr;
    if (!file) return;
    OpenDosFile open{file};
    SettingLinesSeen seen{};
    char line[250];
    char reason[96];
    int32_t number = 0;
    while (readLine(file, line, sizeof line) != -1) {
        ++number;
        cutAtFirstLineEnd(line);
        if (settingLineProblem(line, false, seen, reason, sizeof reason))
            say(baseName(name), Finding{number, reason, line, false});
    }
}

}  // namespace

void checkLogLine(const char* line, const EntryFields& fields) {
    char reason[96];
    if (!lineIsEntry && settingLineProblem(lineAsRead, true, logSettings, reason, sizeof reason)) {
        findings.push_back(Finding{logLineNumber(), reason, lineAsRead, false});
        return;
    }
    const char* impossible = lineIsEntry ? impossibleDateReason(fields) : nullptr;
    if (impossible) {
        findings.push_back(Finding{logLineNumber(), impossible, lineAsRead, false});
        return;
    }
    const char* uncounted = uncountedReason(line, fields, lineIsEntry != 0);
    bool running = lineIsEntry && fields.end[0] == '\0';
    if (!uncounted && lineIsEntry) noteCoveredTime(fields);
    if (!uncounted) return;
    findings.push_back(
        Finding{logLineNumber(), std::string(uncounted) + ", not counted", lineAsRead, running});
}

int runCheck() {
    if (onlyOptions(OptionProject | OptionAll) != exitDone) return exitUsage;
    if ((arguments.options & OptionProject) && (arguments.options & OptionAll))
        return commandError(exitUsage, "-p and --all: only one of them");
    if (arguments.wordCount > 0)
        return commandError(exitUsage, std::string(arguments.words[0]) + ": check takes no text");
    said = 0;
    coveredTimes.clear();
    checkConfiguration();
    int status = exitDone;
    int first = firstCommandSlot(), last = lastCommandSlot();
    for (int slot = first; slot <= last; ++slot) {
        if (checkProjectLog(slot) != exitDone) status = exitRefused;
    }
    sayOverlaps();
    coveredTimes.clear();
    return said > 0 ? exitRefused : status;
}

int checkedLines(const char* name, std::vector<std::string>& named) {
    coveredTimes.clear();
    currentMode = Command;
    beginPass();
    beginLogCheck();
    copyText(logFileName, name);
    int read = readLog();
    buildFileNames();
    if (read < 0) return -1;
    markRunningFinding();
    for (const Finding& finding : findings)
        named.push_back("line " + std::to_string(finding.line) + ": " + finding.reason + ": " +
                        finding.text);
    for (const auto& [later, earlier] : overlappingTimes()) {
        const CoveredTime& one = coveredTimes[later];
        named.push_back("line " + std::to_string(one.line) + ": " +
                        overlapReason(coveredTimes[earlier], true) + ": " + one.text);
    }
    coveredTimes.clear();
    return 0;
}
