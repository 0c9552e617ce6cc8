// start, stop and add: a period begun, ended or added where Record would put it.
#include "cli/clock_commands.h"

#include <cstring>
#include <string>

#include "calendar/date_picker.h"
#include "cli/command_dates.h"
#include "cli/command_line.h"
#include "cli/command_state.h"
#include "cli/command_support.h"
#include "config/settings.h"
#include "core/file_names.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "platform/dos_files.h"
#include "platform/host_clock.h"
#include "platform/standard_output.h"
#include "support/file_utils.h"
#include "support/format_text.h"
#include "timelog/duration.h"
#include "timelog/running_entry.h"
#include "timelog/time_spinner.h"

namespace {

// A description as the entry form takes it: at most 36 characters.
constexpr size_t typedDescription = 36;

// What a first read of the log finds and the rewrite then does.
struct ClockPlan {
    int dateEntries;     // entries of the picked date
    int lastIncomplete;  // the number among them of the last incomplete one, 0 for none
    EntryFields running;
    int seen;  // entries of the date the rewrite has passed
    EntryFields added;
    char stopTime[10];
    char text[40];
    bool newLog;    // there was no log: the rewrite begins one
    bool textUsed;  // stop: TEXT became the description
};

ClockPlan plan;

bool ofPickedDate(const char* line) {
    size_t length = std::strlen(pickedDateText);
    return lineIsEntry && std::strncmp(line, pickedDateText, length) == 0 && line[length] == '\t';
}

bool incomplete(const EntryFields& fields) {
    return fields.start[0] != '\0' && fields.end[0] == '\0';
}

void writeEntry(DosFile* work, const EntryFields& fields) {
    char text[logLineSize];
    formatText(text, logLineSize, "%s\t%s\t%s\t%s\t%s", pickedDateText, fields.start, fields.pause,
               fields.end, fields.description);
    writeLogLine(work, text);
}

void completeRunning(EntryFields& fields, DosFile* work) {
    copyText(fields.end, plan.stopTime);
    plan.textUsed = fields.description[0] == '\0';
    if (plan.textUsed) copyText(fields.description, plan.text);
    plan.running = fields;
    writeEntry(work, fields);
}

std::string clockText(const char* time) {
    int minutes = clockMinutesOf(time);
    char text[8];
    formatText(text, "%02d:%02d", minutes / 60 % 24, minutes % 60);
    return text;
}

// The period as the log holds it: its times as written, its length in the project's form.
std::string periodText(EntryFields& fields) {
    int32_t duration = entryDuration(fields);
    char text[40];
    formatText(text, "%s-%s, %l%c%02l", fields.start, fields.end, duration / 100,
               activeSlot().timeForm == 1 ? ':' : '.', duration % 100);
    return text;
}

void nowRounded(char* field, size_t size) {
    HostDateTime now{};
    hostNow(&now);
    writeRoundedTime(field, size, now.hour, now.minute);
}

int clockRefusal();

// The first read, then the rewrite unless the command refuses, with the directory locked.
int runClockPasses() {
    beginPass();
    currentMode = Command;
    int lock = -1;
    if (lockForCommand(lock) != exitDone) return exitRefused;
    HeldDirectoryLock held{lock};
    int status = exitDone;
    int read = readLog();
    plan.newLog = read == 1;
    if (read < 0) status = passNoticeError();
    if (status == exitDone) status = clockRefusal();
    if (status == exitDone) {
        beginPass();
        currentMode = Command;
        rewriteLog(activeCode);
        status = passNoticeError();
    }
    return status;
}

int refuseRunning() {
    if (plan.lastIncomplete == 0) return exitDone;
    std::string entry = std::string(pickedDateText) + " " + plan.running.start;
    if (plan.running.description[0] != '\0') entry += std::string(" ") + plan.running.description;
    return commandError(exitRefused, std::string(activeCode) + ": already running since " +
                                         clockText(plan.running.start) + " (" + entry + ")");
}

int refuseNothingRunning() {
    if (plan.lastIncomplete != 0) return exitDone;
    return commandError(exitRefused, std::string("nothing running in ") + activeCode);
}

int clockRefusal() {
    if (arguments.name == CommandStart) return refuseRunning();
    if (arguments.name == CommandStop) return refuseNothingRunning();
    return exitDone;
}

// The plan with the date picked, the text read and the new entry's fields empty.
int beginPlan(const CalendarDate& date, int textFrom) {
    plan = ClockPlan{};
    pickCommandDate(date);
    std::string text;
    if (joinedWords(textFrom, text, "TEXT") != exitDone) return exitUsage;
    if (text.size() > typedDescription)
        return commandError(exitUsage, "TEXT: longer than the 36 characters an entry keeps");
    copyText(plan.text, typedDescription + 1, text.c_str());
    clearEntryFields(plan.added, 1);
    copyText(plan.added.description, plan.text);
    return exitDone;
}

int readTypedTime(const char* text, const char* what, char* field, size_t size) {
    int hours = 0, minutes = 0;
    if (readCommandTime(text, hours, minutes) != 0)
        return commandError(exitUsage,
                            std::string(what) + " " + text + ": no time (HH:MM, H.MM or H)");
    writeRoundedTime(field, size, hours, minutes);
    return exitDone;
}

int readAddedTimes() {
    EntryFields& fields = plan.added;
    if (readTypedTime(arguments.words[1], "START", fields.start, sizeof fields.start) ||
        readTypedTime(arguments.words[2], "END", fields.end, sizeof fields.end))
        return exitUsage;
    if (arguments.pause &&
        readTypedTime(arguments.pause, "PAUSE", fields.pause, sizeof fields.pause))
        return exitUsage;
    if (entryDuration(fields) > 0) return exitDone;
    return commandError(exitRefused, std::string("END ") + fields.end + " less PAUSE " +
                                         fields.pause + " is not after START " + fields.start);
}

// Where a log begun by this command lives: a log in an unexpected folder is seen at once.
void sayNewLog() {
    if (plan.newLog) hostWriteStandardOutput("New log " + absoluteHostPath(logFileName) + "\n");
}

const char* const dateFormTexts[4] = {"DD/MM/YYYY", "DD/MM/YY", "DD-MMM-YYYY", "DD-MMM-YY"};

int readAddedDate(CalendarDate& date) {
    const ProjectSlot& slot = activeSlot();
    const char* text = arguments.words[0];
    const char* form = dateFormTexts[slot.dateForm >= 0 && slot.dateForm < 4 ? slot.dateForm : 0];
    if (readCommandDate(text, date) != 0) {
        std::string why = commandDateFault();
        if (why.empty()) why = std::string("no date (YYYY-MM-DD, ") + form + ", today, yesterday)";
        return commandError(exitUsage, std::string("DATE ") + text + ": " + why);
    }
    if (slot.twoDigitYear != 1 && !logKeepsDate(date))
        return commandError(exitUsage, std::string("DATE ") + text +
                                           ": a year below 100, which the log would read back "
                                           "in another century");
    // A two-digit year is read back in the project's century: another one would come back
    // as a different year.
    if (slot.twoDigitYear != 1 || date.year / 100 == slot.century) return exitDone;
    int first = slot.century * 100;
    return commandError(exitUsage, std::string("DATE ") + text + ": not in the project's century " +
                                       std::to_string(slot.century) + " (" + std::to_string(first) +
                                       " to " + std::to_string(first + 99) + "), the years " +
                                       form + " can hold");
}

}  // namespace

void clockCommandLine(char* line, EntryFields& fields, DosFile* work) {
    bool ofDate = ofPickedDate(line);
    if (!work) {  // the first read counts
        if (!ofDate) return;
        ++plan.dateEntries;
        if (incomplete(fields)) {
            plan.lastIncomplete = plan.dateEntries;
            plan.running = fields;
        }
        return;
    }
    if (!ofDate) {
        writeLogLine(work, line);
        return;
    }
    ++plan.seen;
    if (arguments.name == CommandStop && plan.seen == plan.lastIncomplete) {
        completeRunning(fields, work);
        return;
    }
    writeLogLine(work, line);
    if (arguments.name != CommandStop && plan.seen == plan.dateEntries)
        writeEntry(work, plan.added);
}

// A date without entries gets the new one at the end of the log.
void clockCommandEnd(DosFile* work) {
    if (work && plan.dateEntries == 0) writeEntry(work, plan.added);
}

int runStart() {
    if (onlyOptions(OptionProject) || beginPlan(todayDate(), 0)) return exitUsage;
    nowRounded(plan.added.start, sizeof plan.added.start);
    int status = runClockPasses();
    if (status != exitDone) return status;
    sayNewLog();
    writeOutput(std::string(activeCode) + " running since " + clockText(plan.added.start) + "\n");
    return status;
}

int runStop() {
    if (onlyOptions(OptionProject) || beginPlan(todayDate(), 0)) return exitUsage;
    nowRounded(plan.stopTime, sizeof plan.stopTime);
    int status = runClockPasses();
    if (status != exitDone) return status;
    // Saved all the same, as the entry form saves it after its notice.
    std::string warning = entryDuration(plan.running) == 0 ? " (Total is 0 or negative)" : "";
    writeOutput(std::string(activeCode) + " stopped: " + periodText(plan.running) + warning + "\n");
    if (plan.text[0] != '\0' && !plan.textUsed)
        writeOutput(std::string("TEXT not used: the entry keeps its description (") +
                    plan.running.description + ")\n");
    return status;
}

int runAdd() {
    if (onlyOptions(OptionProject | OptionPause)) return exitUsage;
    if (arguments.wordCount < 3)
        return commandError(exitUsage, "add needs DATE START END (zorbel --help)");
    CalendarDate date{};
    if (readAddedDate(date) != exitDone || beginPlan(date, 3) != exitDone) return exitUsage;
    int typed = readAddedTimes();
    if (typed != exitDone) return typed;
    int status = runClockPasses();
    if (status != exitDone) return status;
    sayNewLog();
    writeOutput(std::string(activeCode) + " added: " + pickedDateText + " " +
                periodText(plan.added) + "\n");
    return status;
}
