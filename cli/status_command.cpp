// status: what runs now, found from the end of each log, for prompts and status bars.
#include "cli/status_command.h"

#include <string>

#include "cli/command_dates.h"
#include "cli/command_line.h"
#include "cli/command_state.h"
#include "cli/command_support.h"
#include "config/settings.h"
#include "core/file_names.h"
#include "core/log_pass.h"
#include "platform/host_clock.h"
#include "platform/standard_output.h"
#include "support/file_utils.h"
#include "support/format_text.h"
#include "timelog/running_entry.h"

namespace {

// What status says of one running period.
struct RunningSaid {
    const RunningEntry& running;
    const char* since;  // "09:00", or "Wed 06/01 21:03" for an earlier day
    long minutes;       // so far
};

// "WEB running since 09:00, 1:15 so far (Design review)" when the active project has a running
// period: with its weekday and date when it began on an earlier day, and its description in
// brackets when it has one.
std::string plainLine(const RunningSaid& said) {
    char line[80];
    formatText(line, "%s running since %s, %l:%02l so far", activeCode, said.since,
               said.minutes / 60, said.minutes % 60);
    const char* description = said.running.fields.description;
    return std::string(line) +
           (description[0] ? std::string(" (") + description + ")" : std::string()) + "\n";
}

std::string twoDigits(long value) {
    char text[24];
    formatText(text, "%02l", value);
    return text;
}

// The text of one placeholder of --format; false when the letter names none.
bool placeholderText(char letter, const RunningSaid& said, std::string& text) {
    int start = clockMinutesOf(said.running.fields.start);
    switch (letter) {
        case 'p':
            text = activeCode;
            return true;
        case 'd':
            text = said.running.fields.description;
            return true;
        case 's':
            text = twoDigits(start / 60) + ":" + twoDigits(start % 60);
            return true;
        case 'S':
            text = said.since;
            return true;
        case 'e':
            text = std::to_string(said.minutes / 60) + ":" + twoDigits(said.minutes % 60);
            return true;
        case 'm':
            text = std::to_string(said.minutes);
            return true;
        case '%':
            text = "%";
            return true;
        default:
            return false;
    }
}

// The --format text with its placeholders filled in; false when one is no placeholder.
bool formattedLine(const char* format, const RunningSaid& said, std::string& line) {
    line.clear();
    for (const char* at = format; *at; ++at) {
        if (*at != '%') {
            line += *at;
            continue;
        }
        std::string text;
        if (!placeholderText(at[1], said, text)) return false;
        line += text;
        ++at;
    }
    line += "\n";
    return true;
}

// Said for the active project when it has a running period; false when it has none.
bool sayRunning(const HostDateTime& now, const std::string& format) {
    RunningEntry running{};
    CalendarDate today = todayDate();
    if (buildFileNames() != 0 || findRunningEntry(logFileName, today, running) != 0) return false;
    char since[24];
    writeRunningSince(since, sizeof since, running, today);
    RunningSaid said{running, since, runningMinutes(running, today, now.hour, now.minute)};
    std::string line = plainLine(said);
    if (!format.empty()) formattedLine(format.c_str(), said, line);
    writeOutput(line);
    return true;
}

// A format is checked before any log is read: a wrong one is a usage error even when idle.
int readFormat(std::string& format) {
    if (!(arguments.options & OptionFormat)) return exitDone;
    // Written out as the descriptions are: from code page 437.
    if (!hostCp437OfUtf8(arguments.format, format))
        return commandError(exitUsage, "--format: a character without a code page 437 form");
    RunningEntry sample{};
    RunningSaid said{sample, "", 0};
    std::string line;
    if (!format.empty() && formattedLine(format.c_str(), said, line)) return exitDone;
    return commandError(exitUsage,
                        "--format " + format + ": placeholders are %p %d %s %S %e %m and %%");
}

}  // namespace

int runStatus() {
    if (onlyOptions(OptionProject | OptionAll | OptionFormat) != exitDone) return exitUsage;
    if (arguments.wordCount > 0)
        return commandError(exitUsage, std::string(arguments.words[0]) + ": status takes no text");
    std::string format;
    if (readFormat(format) != exitDone) return exitUsage;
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
        if (sayRunning(now, format)) anyRunning = true;
    }
    if (anyRefused) return exitRefused;
    if (anyRunning) return exitDone;
    // A prompt or a status bar shows nothing while nothing runs.
    if (format.empty()) writeOutput("nothing running\n");
    return exitRefused;
}
