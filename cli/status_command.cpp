// status: what runs now, found from the end of each log, for prompts and status bars.
#include "cli/status_command.h"

#include "cli/command_dates.h"
#include "cli/command_line.h"
#include "cli/command_state.h"
#include "cli/command_support.h"
#include "config/settings.h"
#include "core/file_names.h"
#include "core/log_pass.h"
#include "platform/host_clock.h"
#include "support/file_utils.h"
#include "support/format_text.h"
#include "timelog/running_entry.h"

namespace {

// "WEB running since 09:00, 1:15 so far (Design review)" when the active project has a running
// period: with its weekday and date when it began on an earlier day, and its description in
// brackets when it has one.
bool sayRunning(const HostDateTime& now) {
    RunningEntry running{};
    CalendarDate today = todayDate();
    if (buildFileNames() != 0 || findRunningEntry(logFileName, today, running) != 0) return false;
    char since[24];
    writeRunningSince(since, sizeof since, running, today);
    long sofar = runningMinutes(running, today, now.hour, now.minute);
    char line[80];
    formatText(line, "%s running since %s, %l:%02l so far", activeCode, since, sofar / 60,
               sofar % 60);
    const char* description = running.fields.description;
    writeOutput(std::string(line) +
                (description[0] ? std::string(" (") + description + ")" : std::string()) + "\n");
    return true;
}

}  // namespace

int runStatus() {
    if (onlyOptions(OptionProject | OptionAll) != exitDone) return exitUsage;
    if (arguments.wordCount > 0)
        return commandError(exitUsage, std::string(arguments.words[0]) + ": status takes no text");
    HostDateTime now{};
    hostNow(&now);
    bool anyRunning = false, anyRefused = false;
    int first = firstCommandSlot(), last = lastCommandSlot();
    for (int slot = first; slot <= last; ++slot) {
        activateSlot(slot);
        // A log that the other commands refuse is not read from its end either.
        if (fileExists(logFileName) && refuseLosingLog() != 0) {
            anyRefused = passNoticeError() != exitDone;
            continue;
        }
        if (sayRunning(now)) anyRunning = true;
    }
    if (anyRefused) return exitRefused;
    if (anyRunning) return exitDone;
    writeOutput("nothing running\n");
    return exitRefused;
}
