// check: the lines of the logs and of the configuration that are not counted or not read
// as written, each with its file and line number.
#include "cli/check_command.h"

#include <cstring>
#include <string>
#include <vector>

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
#include "support/file_utils.h"
#include "support/format_text.h"
#include "timelog/line_check.h"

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

void say(const char* fileName, const Finding& finding) {
    writeOutput(std::string(fileName) + " line " + std::to_string(finding.line) + ": " +
                finding.reason + ": " + finding.text + "\n");
    ++said;
}

// Of the entries left without end on earlier days, the last of the log is the period that
// still runs; the others were never ended.
void sayLogFindings() {
    size_t lastRunning = findings.size();
    for (size_t index = 0; index < findings.size(); ++index) {
        if (findings[index].runningEntry) lastRunning = index;
    }
    if (lastRunning < findings.size())
        findings[lastRunning].reason =
            "running since an earlier day (zorbel stop ends it), not counted";
    for (const Finding& finding : findings)
        say(baseName(logFileName), finding);
}

int checkProjectLog(int slot) {
    activateSlot(slot);
    findings.clear();
    logSettings = SettingLinesSeen{};
    currentMode = Command;
    beginPass();
    findText[0] = '\0';
    searchState = SearchAll;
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
    if (!uncounted) return;
    bool running = lineIsEntry && fields.end[0] == '\0';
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
    checkConfiguration();
    int status = exitDone;
    int first = firstCommandSlot(), last = lastCommandSlot();
    for (int slot = first; slot <= last; ++slot) {
        if (checkProjectLog(slot) != exitDone) status = exitRefused;
    }
    return said > 0 ? exitRefused : status;
}
