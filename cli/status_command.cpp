// status: what runs now, found from the end of each log, for prompts and status bars.
#include "cli/status_command.h"

#include "cli/command_line.h"
#include "cli/command_state.h"
#include "cli/command_support.h"
#include "config/settings.h"
#include "core/file_names.h"
#include "platform/host_clock.h"
#include "support/format_text.h"
#include "timelog/running_entry.h"

namespace {

// "WEB running since 09:00, 1:15 so far (Design review)" when the active project has a running
// period, its description in brackets when it has one.
bool sayRunning(const HostDateTime& now) {
    EntryFields running{};
    if (buildFileNames() != 0 || findRunningEntry(logFileName, running) != 0) return false;
    int start = clockMinutesOf(running.start);
    int sofar = runningMinutes(running, now.hour, now.minute);
    char line[80];
    formatText(line, "%s running since %02d:%02d, %d:%02d so far", activeCode, start / 60 % 24,
               start % 60, sofar / 60, sofar % 60);
    writeOutput(
        std::string(line) +
        (running.description[0] ? std::string(" (") + running.description + ")" : std::string()) +
        "\n");
    return true;
}

}  // namespace

int runStatus() {
    if (onlyOptions(OptionProject | OptionAll) != exitDone) return exitUsage;
    if (arguments.wordCount > 0)
        return commandError(exitUsage, std::string(arguments.words[0]) + ": status takes no text");
    HostDateTime now{};
    hostNow(&now);
    bool anyRunning = false;
    int first = firstCommandSlot(), last = lastCommandSlot();
    for (int slot = first; slot <= last; ++slot) {
        activateSlot(slot);
        if (sayRunning(now)) anyRunning = true;
    }
    if (anyRunning) return exitDone;
    writeOutput("nothing running\n");
    return exitRefused;
}
