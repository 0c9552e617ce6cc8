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
#include "config/file_names.h"
#include "config/settings.h"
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

// One run of the command: what it found in the log being read, and how many lines it named.
struct CheckRun {
    std::vector<Finding> findings;
    SettingLinesSeen logSettings;
    int said;
};

CheckRun run{};

void say(const char* fileName, const Finding& finding) {
    writeOutput(std::string(fileName) + " line " + std::to_string(finding.line) + ": " +
                finding.reason + ": " + finding.text + "\n");
    ++run.said;
}

// Of the entries left without end on earlier days, the last of the log is the period that
// still runs; the others were never ended.
void sayLogFindings() {
    size_t lastRunning = run.findings.size();
    for (size_t index = 0; index < run.findings.size(); ++index) {
        if (run.findings[index].runningEntry) lastRunning = index;
    }
    if (lastRunning < run.findings.size())
        run.findings[lastRunning].reason =
            "running since an earlier day (zorbel stop ends it), not counted";
    for (const Finding& finding : run.findings)
        say(baseName(logFileName), finding);
}

// Every line of the log, as the pass hands it over.
void checkLogLine(void*, const PassLine& handed, DosFile*) {
    const char* line = handed.line;
    const char* lineAsRead = handed.asRead;
    const EntryFields& fields = handed.fields;
    char reason[96];
    if (!handed.isEntry &&
        settingLineProblem(lineAsRead, true, run.logSettings, reason, sizeof reason)) {
        run.findings.push_back(Finding{handed.logNumber, reason, lineAsRead, false});
        return;
    }
    const char* impossible = handed.isEntry ? impossibleDateReason(fields) : nullptr;
    if (impossible) {
        run.findings.push_back(Finding{handed.logNumber, impossible, lineAsRead, false});
        return;
    }
    const char* uncounted = uncountedReason(line, fields, handed.isEntry);
    if (!uncounted) return;
    bool running = handed.isEntry && fields.end[0] == '\0';
    run.findings.push_back(
        Finding{handed.logNumber, std::string(uncounted) + ", not counted", lineAsRead, running});
}

const PassClient checkClient{nullptr, checkLogLine, nullptr, nullptr};

int checkProjectLog(int slot) {
    run.findings.clear();
    run.logSettings = SettingLinesSeen{};
    if (readWholeProjectLog(slot, checkClient) < 0) return exitRefused;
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

int runCheck() {
    if (onlyOptions(OptionProject | OptionAll) != exitDone) return exitUsage;
    if ((arguments.options & OptionProject) && (arguments.options & OptionAll))
        return commandError(exitUsage, "-p and --all: only one of them");
    if (arguments.wordCount > 0)
        return commandError(exitUsage, std::string(arguments.words[0]) + ": check takes no text");
    run = CheckRun{};
    checkConfiguration();
    int status = exitDone;
    int first = firstCommandSlot(), last = lastCommandSlot();
    for (int slot = first; slot <= last; ++slot) {
        if (checkProjectLog(slot) != exitDone) status = exitRefused;
    }
    return run.said > 0 ? exitRefused : status;
}
