// start, stop and add: a period begun, ended or added where Record would put it, one entry
// for each date it covers.
#include "cli/clock_commands.h"

#include <cstring>
#include <string>
#include <vector>

#include "calendar/date_picker.h"
#include "calendar/day_steps.h"
#include "cli/command_dates.h"
#include "cli/command_line.h"
#include "cli/command_state.h"
#include "cli/command_support.h"
#include "cli/overlap_finder.h"
#include "config/file_names.h"
#include "config/settings.h"
#include "core/billed_periods.h"
#include "core/entry_place.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "platform/dos_files.h"
#include "platform/host_clock.h"
#include "platform/standard_output.h"
#include "support/file_utils.h"
#include "support/format_text.h"
#include "timelog/duration.h"
#include "timelog/midnight_split.h"
#include "timelog/running_entry.h"
#include "timelog/time_spinner.h"

namespace {

// An entry the rewrite puts after the last entry of its date; for a date without entries
// in date order (its place), or at the end of the log.
struct DatedInsert {
    char date[12];
    EntryFields fields;
    int dateEntries;  // entries of the date that the first read found
    int seen;         // of them, those the rewrite has passed
    EntryPlace place;
    int32_t placedAt;  // its line in the new log when it went before a later entry, else 0
};

// What a pass of the clock commands does to the log.
enum class ClockAction { Begin, End, Cancel, Add };

// What the first read finds and the rewrite then does.
struct ClockPlan {
    ClockAction action;
    DatedInsert inserts[mostPeriodParts];
    int insertCount;
    bool runningFound;
    RunningEntry running;
    char runningDate[12];
    int runningEntries;   // entries of the running date that the first read found
    int runningOrdinal;   // the running entry's number among them
    int runningSeen;      // of them, those the rewrite has passed
    bool replaceRunning;  // stop: the running entry's line becomes completed (cancel: it goes)
    EntryFields completed;
    DatedEntry parts[mostPeriodParts];  // the period as written
    int partCount;
    char text[40];
    bool newLog;          // there was no log: the rewrite begins one
    bool textUsed;        // stop: TEXT became the description
    bool atDateGiven;     // stop --at DATE TIME
    std::string refusal;  // said once the log has been read
    int32_t linesAdded;   // entries the rewrite has written so far
};

ClockPlan plan;

// continue: the entry latest in time of the logs read, by its date and start.
struct LatestEntry {
    bool found;
    long day;
    int start;  // minutes of the clock
    EntryFields fields;
    int slot;  // the project whose log holds it
};

LatestEntry latest;

// The entries of every project looked at for one that shares time with the new period.
struct OverlapScan {
    bool ownInFirstRead;  // the project's own log is looked at by the command's first read
    OverlapFinder finder;
};

OverlapScan overlapScan;

// A plan that nothing of an earlier command in the same run reaches.
void freshPlan() {
    plan = ClockPlan{};
    overlapScan = OverlapScan{};
}

void noteLatest(const EntryFields& fields) {
    long day = dayNumberOfDate(CalendarDate{lineDate.fullYear, lineDate.month, lineDate.day});
    int start = clockMinutesOf(fields.start);
    if (latest.found && (day < latest.day || (day == latest.day && start < latest.start))) return;
    latest = LatestEntry{true, day, start, fields, currentProject};
}

void writeDate(char* text, size_t size, const CalendarDate& date) {
    writeDateOf(text, size, date.day, date.month, date.year);
}

bool entryOfDate(const PassLine& handed, const char* date) {
    size_t length = std::strlen(date);
    return handed.isEntry && std::strncmp(handed.line, date, length) == 0 &&
           handed.line[length] == '\t';
}

bool incomplete(const EntryFields& fields) {
    return fields.start[0] != '\0' && fields.end[0] == '\0';
}

void addInsert(const DatedEntry& part) {
    DatedInsert& insert = plan.inserts[plan.insertCount++];
    insert = DatedInsert{};
    writeDate(insert.date, sizeof insert.date, part.date);
    insert.fields = part.fields;
    insert.place = entryPlaceFor(part.date.day, part.date.month, part.date.year);
}

void writeInsert(DosFile* work, DatedInsert& insert) {
    writeEntryLine(work, insert.date, insert.fields);
    ++plan.linesAdded;
}

// Before the line the rewrite is about to write: an entry of a date without entries whose
// place it is.
void placeInsertsBefore(DosFile* work, int32_t lineNumber) {
    for (int index = 0; index < plan.insertCount; ++index) {
        DatedInsert& insert = plan.inserts[index];
        if (insert.dateEntries != 0 || insert.placedAt != 0) continue;
        if (entryPlaceLine(insert.place) != lineNumber) continue;
        insert.placedAt = lineNumber + plan.linesAdded;
        writeInsert(work, insert);
    }
}

// Where add's entry went when not to the end: its line, in date order.
std::string placeText() {
    for (int index = 0; index < plan.insertCount; ++index) {
        const DatedInsert& insert = plan.inserts[index];
        if (insert.placedAt != 0)
            return " (line " + std::to_string(insert.placedAt) + ", before " +
                   insert.place.laterDate + ")";
    }
    return "";
}

std::string durationOf(const EntryFields& fields) {
    int32_t duration = entryDuration(fields);
    char text[16];
    formatText(text, "%l%c%02l", duration / 100, activeSlot().timeForm == 1 ? ':' : '.',
               duration % 100);
    return text;
}

// The period as the log holds it: its times as written, its length in the project's form;
// with its date when asked, or when it lies on more than one.
std::string periodText(bool withDates) {
    std::string text;
    for (int index = 0; index < plan.partCount; ++index) {
        const DatedEntry& part = plan.parts[index];
        char date[12];
        writeDate(date, sizeof date, part.date);
        if (index > 0) text += " and ";
        if (withDates || plan.partCount > 1) text += std::string(date) + " ";
        text +=
            std::string(part.fields.start) + "-" + part.fields.end + ", " + durationOf(part.fields);
    }
    return text;
}

int32_t periodDuration() {
    int32_t sum = 0;
    for (int index = 0; index < plan.partCount; ++index)
        sum += entryDuration(plan.parts[index].fields);
    return sum;
}

// The project's default pause, as the entry form puts it into an empty pause.
int32_t defaultPause() {
    return timeUnits(activeSlot().pauseText);
}

std::string sinceText(const RunningEntry& running) {
    char since[24];
    writeRunningSince(since, sizeof since, running, todayDate());
    return since;
}

// A refusal that depends on the log is said after the first read: a log that cannot be read
// is named as such first.
int refuseAfterRead(const std::string& text) {
    plan.refusal = text;
    return exitRefused;
}

int clockRefusal();

void takeClockLine(void*, const PassLine& handed, DosFile* work);
void endClockLines(void*, DosFile* work);
// The command's one value is the plan, begun again by every run.
const PassClient clockClient{nullptr, takeClockLine, endClockLines, nullptr};

int refuseBilledDay(const char* date, int32_t day) {
    const char* number = billedInvoiceOfDay(day);
    if (number[0] == '\0') return exitDone;
    return commandError(exitRefused, std::string(date) + ": inside the period billed as " + number +
                                         " (--force adds it all the same)");
}

// A new entry inside a billed period would change a bill already sent: only with --force.
// So would the running entry stopped in place: a close while it ran counted it as nothing.
int refuseBilledDate() {
    if (arguments.options & OptionForce) return exitDone;
    if (plan.replaceRunning) {
        const CalendarDate& date = plan.running.date;
        int32_t day = entryPlaceFor(date.day, date.month, date.year).day;
        if (refuseBilledDay(plan.runningDate, day) != exitDone) return exitRefused;
    }
    for (int index = 0; index < plan.insertCount; ++index) {
        const DatedInsert& insert = plan.inserts[index];
        if (refuseBilledDay(insert.date, insert.place.day) != exitDone) return exitRefused;
    }
    return exitDone;
}

// The first read, then the rewrite unless the command refuses, with the directory locked.
// Every line goes to the command: the entries of any date may be the ones it looks for.
int overlapRefusal();

int runClockPasses() {
    beginEveryLinePass();
    int lock = -1;
    if (lockForCommand(lock) != exitDone) return exitRefused;
    HeldDirectoryLock held{lock};
    int status = clockRefusal();
    if (status == exitUsage) return status;
    findBilledPeriods();  // it leaves the pass as it found it
    int read = readLog(clockClient);
    plan.newLog = read == 1;
    if (read < 0) return passNoticeError();
    if (status != exitDone) return commandError(status, plan.refusal);
    if (refuseBilledDate() != exitDone) return exitRefused;
    bool overlapFound = overlapScan.ownInFirstRead && !overlapScan.finder.found.empty();
    overlapScan.ownInFirstRead = false;
    if (overlapFound) return overlapRefusal();
    beginEveryLinePass();
    rewriteLog(activeCode, clockClient);
    return passNoticeError();
}

// The running period, found as the screen and status find it, for start and stop.
void findRunning() {
    writeDate(plan.runningDate, sizeof plan.runningDate, todayDate());
    plan.runningFound = findRunningEntry(logFileName, todayDate(), plan.running) == 0;
    if (plan.runningFound) writeDate(plan.runningDate, sizeof plan.runningDate, plan.running.date);
}

int refuseRunning() {
    findRunning();
    if (!plan.runningFound) return exitDone;
    const EntryFields& running = plan.running.fields;
    std::string entry = std::string(plan.runningDate) + " " + running.start;
    if (running.description[0] != '\0') entry += std::string(" ") + running.description;
    return refuseAfterRead(std::string(activeCode) + ": already running since " +
                           sinceText(plan.running) + " (" + entry + ")");
}

int planStop();

int planCancel() {
    findRunning();
    if (!plan.runningFound) return refuseAfterRead(std::string("nothing running in ") + activeCode);
    return exitDone;
}

int clockRefusal() {
    if (plan.action == ClockAction::Begin) return refuseRunning();
    if (plan.action == ClockAction::End) return planStop();
    if (plan.action == ClockAction::Cancel) return planCancel();
    return exitDone;
}

// The plan with the text read and nothing else yet.
int beginPlan(int textFrom) {
    freshPlan();
    std::string text;
    if (joinedWords(textFrom, text, "TEXT") != exitDone) return exitUsage;
    if (text.size() > static_cast<size_t>(descriptionWidth))
        return commandError(exitUsage, "TEXT: longer than the 36 characters an entry keeps");
    copyText(plan.text, descriptionWidth + 1, text.c_str());
    return exitDone;
}

// A time as typed, in minutes of the day; -1 (with the error written) when it is none.
int typedMinutes(const char* text, const char* what) {
    int hours = 0, minutes = 0;
    if (readCommandTime(text, hours, minutes) == 0) return hours * 60 + minutes;
    commandError(exitUsage, std::string(what) + " " + text + ": no time (HH:MM, H.MM or H)");
    return -1;
}

const char* const dateFormTexts[4] = {"DD/MM/YYYY", "DD/MM/YY", "DD-MMM-YYYY", "DD-MMM-YY"};

const char* dateFormText() {
    int form = activeSlot().dateForm;
    return dateFormTexts[form >= 0 && form < 4 ? form : 0];
}

// A two-digit year is read back in the project's century: another one would come back as a
// different year.
bool outsideCentury(const CalendarDate& date) {
    const ProjectSlot& slot = activeSlot();
    return slot.twoDigitYear == 1 && date.year / 100 != slot.century;
}

int refuseOutsideCentury(const std::string& what) {
    int first = activeSlot().century * 100;
    return commandError(exitUsage, what + ": not in the project's century " +
                                       std::to_string(activeSlot().century) + " (" +
                                       std::to_string(first) + " to " + std::to_string(first + 99) +
                                       "), the years " + dateFormText() + " can hold");
}

int readDateWord(const char* text, const char* what, CalendarDate& date) {
    std::string named = std::string(what) + " " + text;
    if (readCommandDate(text, date) != 0) {
        std::string why = commandDateFault();
        if (why.empty())
            why = std::string("no date (YYYY-MM-DD, ") + dateFormText() + ", today, yesterday)";
        return commandError(exitUsage, named + ": " + why);
    }
    if (activeSlot().twoDigitYear != 1 && !logKeepsDate(date))
        return commandError(exitUsage, named +
                                           ": a year below 100, which the log would read back "
                                           "in another century");
    if (outsideCentury(date)) return refuseOutsideCentury(named);
    return exitDone;
}

// The parts of the period, each in the project's century.
int splitInCentury(const DayPeriod& period, const char* description) {
    plan.partCount = splitPeriod(period, description, plan.parts);
    for (int index = 0; index < plan.partCount; ++index) {
        const CalendarDate& date = plan.parts[index].date;
        if (!outsideCentury(date)) continue;
        return refuseOutsideCentury(std::string("the period's date ") + std::to_string(date.year));
    }
    return exitDone;
}

// Where a log begun by this command lives: a log in an unexpected folder is seen at once.
void sayNewLog() {
    if (plan.newLog) hostWriteStandardOutput("New log " + absoluteHostPath(logFileName) + "\n");
}

// The running entry completed keeps its own description whole, however long: only TEXT is
// cut to what the form would take.
void writeCompletedRunning(char* line, DosFile* work) {
    const char* kept = plan.textUsed ? nullptr : descriptionOfLine(line);
    writeEntryLine(work, plan.runningDate, plan.completed, kept);
}

// Every line of both passes comes here: the first read (no work file) counts, and for add
// looks at the entries for overlaps; the rewrite writes.
void takeClockLine(void*, const PassLine& handed, DosFile* work) {
    char* line = handed.line;
    const EntryFields& fields = handed.fields;
    bool endsRunning = plan.action == ClockAction::End || plan.action == ClockAction::Cancel;
    bool ofRunning = endsRunning && entryOfDate(handed, plan.runningDate);
    if (!work) {  // the first read counts
        if (overlapScan.ownInFirstRead && handed.isEntry) noteOverlap(overlapScan.finder, fields);
        if (ofRunning) {
            ++plan.runningEntries;
            if (incomplete(fields)) plan.runningOrdinal = plan.runningEntries;
        }
        for (int index = 0; index < plan.insertCount; ++index) {
            DatedInsert& insert = plan.inserts[index];
            if (entryOfDate(handed, insert.date)) ++insert.dateEntries;
            if (handed.isEntry) noteEntryPlace(insert.place, handed.number);
        }
        return;
    }
    placeInsertsBefore(work, handed.number);
    bool replaced = ofRunning && ++plan.runningSeen == plan.runningOrdinal;
    if (!replaced)
        writeLogLine(work, line);
    else if (plan.replaceRunning)
        writeCompletedRunning(line, work);
    for (int index = 0; index < plan.insertCount; ++index) {
        DatedInsert& insert = plan.inserts[index];
        if (entryOfDate(handed, insert.date) && ++insert.seen == insert.dateEntries)
            writeInsert(work, insert);
    }
}

// A date without entries and without a later date after its earlier ones gets its new one
// at the end of the log.
void endClockLines(void*, DosFile* work) {
    if (!work) return;
    for (int index = 0; index < plan.insertCount; ++index) {
        DatedInsert& insert = plan.inserts[index];
        if (insert.dateEntries == 0 && insert.placedAt == 0) writeInsert(work, insert);
    }
}

HostDateTime hostTime() {
    HostDateTime now{};
    hostNow(&now);
    return now;
}

// The end of the running period in units from the midnight of its date: now, or --at.
int stopEnd(int32_t& end);

// The stop's entries: the running entry completed in place, a part on a later date placed as
// add places it.
void planStopParts() {
    const EntryFields& running = plan.running.fields;
    const char* description = running.description[0] ? running.description : plan.text;
    plan.textUsed = running.description[0] == '\0';
    for (int index = 0; index < plan.partCount; ++index) {
        DatedEntry& part = plan.parts[index];
        copyText(part.fields.description, description);
        if (index == 0 && compareDates(part.date, plan.running.date) == 0) {
            plan.replaceRunning = true;
            plan.completed = part.fields;
        } else {
            addInsert(part);
        }
    }
}

int refuseStopAt(const std::string& why);

int refuseLongPeriod() {
    if (arguments.options & OptionAt)
        return refuseStopAt("more than 24 hours after the start of the period running since " +
                            sinceText(plan.running));
    return refuseAfterRead(std::string(activeCode) + ": running since " + sinceText(plan.running) +
                           ", more than 24 hours: not stopped (say when it ended: zorbel stop "
                           "--at DATE TIME)");
}

int planStop() {
    findRunning();
    if (!plan.runningFound) return refuseAfterRead(std::string("nothing running in ") + activeCode);
    int32_t end = 0;
    int status = stopEnd(end);
    if (status != exitDone) return status;
    const EntryFields& running = plan.running.fields;
    DayPeriod period{plan.running.date, timeUnits(running.start), timeUnits(running.pause), end};
    if (splitInCentury(period, "") != exitDone) return exitUsage;
    if (plan.partCount < 0) return refuseLongPeriod();
    planStopParts();
    return exitDone;
}

// --at TIME is the first such time after the start; --at DATE TIME names its day. True in
// nextDay when TIME, earlier than the start, was read as the next day's.
int readStopAt(CalendarDate& date, int& minutes, bool& nextDay) {
    date = plan.running.date;
    const char* time = arguments.at;
    if (readCommandDate(arguments.at, date) == 0) {
        if (arguments.wordCount < 1)
            return commandError(
                exitUsage, std::string("--at ") + arguments.at + ": a TIME must follow the DATE");
        time = arguments.words[0];
    }
    minutes = typedMinutes(time, "--at");
    if (minutes < 0) return exitUsage;
    nextDay = time == arguments.at && minutes < clockMinutesOf(plan.running.fields.start);
    if (nextDay) date = nextCalendarDay(date);
    return exitDone;
}

int refuseStopAt(const std::string& why) {
    std::string at = std::string("--at ") + arguments.at;
    if (plan.atDateGiven) at += std::string(" ") + arguments.words[0];
    return refuseAfterRead(at + ": " + why + ", not stopped");
}

int stopAtEnd(int32_t& end) {
    CalendarDate date{};
    int minutes = 0;
    bool nextDay = false;
    if (readStopAt(date, minutes, nextDay) != exitDone) return exitUsage;
    HostDateTime now = hostTime();
    long ahead = daysBetween(todayDate(), date) * 1440L + minutes - (now.hour * 60 + now.minute);
    std::string before = "before the start of the period running since " + sinceText(plan.running);
    if (ahead > 0) return refuseStopAt(nextDay ? before : std::string("later than now"));
    long days = daysBetween(plan.running.date, date);
    int32_t rounded = roundedUnits(minutes / 60, minutes % 60);
    end = static_cast<int32_t>(days) * dayUnits() + rounded;
    if (end < timeUnits(plan.running.fields.start)) return refuseStopAt(before);
    return exitDone;
}

int stopEnd(int32_t& end) {
    if (arguments.options & OptionAt) return stopAtEnd(end);
    HostDateTime now = hostTime();
    long days = daysBetween(plan.running.date, todayDate());
    end = static_cast<int32_t>(days) * dayUnits() + roundedUnits(now.hour, now.minute);
    // A start rounded up past the clock: the period so far has no length.
    int32_t start = timeUnits(plan.running.fields.start);
    if (end < start) end = start;
    return exitDone;
}

// A time of the period as the project writes it; one past midnight says so.
std::string unitsText(int32_t units) {
    bool nextDay = units > dayUnits();
    if (nextDay) units -= dayUnits();
    char text[10];
    formatText(text, timeFormat, units / unitsPerHour(), units % unitsPerHour());
    return std::string(text) + (nextDay ? " of the next day" : "");
}

int readAddedTimes(const CalendarDate& date) {
    int start = typedMinutes(arguments.words[1], "START");
    int end = start < 0 ? -1 : typedMinutes(arguments.words[2], "END");
    int pause = 0;
    if (end >= 0 && arguments.pause) pause = typedMinutes(arguments.pause, "PAUSE");
    if (start < 0 || end < 0 || pause < 0) return exitUsage;
    int32_t units = dayUnits();
    int32_t endUnits = roundedUnits(end / 60, end % 60) + (end <= start ? units : 0);
    int32_t pauseUnits = arguments.pause ? roundedUnits(pause / 60, pause % 60) : defaultPause();
    DayPeriod period{date, roundedUnits(start / 60, start % 60), pauseUnits, endUnits};
    if (splitInCentury(period, plan.text) != exitDone) return exitUsage;
    if (periodDuration() > 0) return exitDone;
    return commandError(exitRefused, "END " + unitsText(endUnits) + " less PAUSE " +
                                         unitsText(pauseUnits) + " is not after START " +
                                         unitsText(period.start));
}

}  // namespace

namespace {

void takeLatestLine(void*, const PassLine& handed, DosFile*) {
    if (handed.isEntry) noteLatest(handed.fields);
}

// continue's look at the logs: only the latest entry is noted, the plan is made afterwards.
const PassClient latestClient{nullptr, takeLatestLine, nullptr, nullptr};

// The active project's log read without the lock for its latest entry: the pass that follows
// reads it again under the lock.
int readActiveLog() {
    beginEveryLinePass();
    int read = readLog(latestClient);
    return read < 0 ? passNoticeError() : exitDone;
}

// The entry found, named; --overlap is how to add or start the period all the same.
int overlapRefusal() {
    bool adding = plan.action == ClockAction::Add;
    return commandError(exitRefused, "the period overlaps " +
                                         overlapScan.finder.found.begin()->second +
                                         (adding ? ": not added (--overlap adds it all the same)"
                                                 : ": not started (--overlap starts it all the "
                                                   "same)"));
}

// Every project's log read for an entry that shares time with from to to; refused, naming
// it, unless --overlap. Read without the lock: the pass that follows takes it.
int refuseOverlap(long from, long to, bool skipRunning, bool ownInFirstRead = false) {
    if (arguments.options & OptionOverlap) return exitDone;
    overlapScan = OverlapScan{ownInFirstRead, overlapFinderFor({NewPeriod{from, to, 0}})};
    overlapScan.finder.skipRunningElsewhere = skipRunning;
    overlapScan.finder.ownSlot = currentProject;
    if (findOverlapsInLogs(overlapScan.finder, ownInFirstRead ? currentProject : -1) != exitDone)
        return exitRefused;
    if (overlapScan.finder.found.empty()) return passNotice[0] ? exitRefused : exitDone;
    return overlapRefusal();
}

// The minutes the plan's parts cover, from the first start to the last end; the add's own
// log is looked at by its first read, which reads every line anyway.
int refusePartsOverlap() {
    const DatedEntry& first = plan.parts[0];
    const DatedEntry& last = plan.parts[plan.partCount - 1];
    long from = dayNumberOfDate(first.date) * 1440 + clockMinutesOf(first.fields.start);
    long to = dayNumberOfDate(last.date) * 1440 + clockMinutesOf(last.fields.end);
    return refuseOverlap(from, to, false, true);
}

// A start that had ended other projects' periods before its own was refused: those stops
// stay made, and the error says so.
int partlyDone(const std::string& stopped) {
    return commandError(exitPartlyDone,
                        "nothing started, but other projects were stopped:" + stopped);
}

// Before a start: the periods running in the other projects, which it ends at its minute
// unless --keep-running. One of more than 24 hours refuses the start, nothing changed.
int runningElsewhere(std::vector<int>& slots) {
    if (arguments.options & OptionKeepRunning) return exitDone;
    int self = currentProject;
    int count = projectCount > 0 ? projectCount : 1;
    HostDateTime now = hostTime();
    for (int slot = 0; slot < count; ++slot) {
        if (slot == self) continue;
        activateSlot(slot);
        RunningEntry running{};
        if (buildFileNames() != 0 || findRunningEntry(logFileName, todayDate(), running) != 0)
            continue;
        if (runningMinutes(running, todayDate(), now.hour, now.minute) > 24 * 60) {
            std::string code = activeCode;
            activateSlot(self);
            return commandError(exitRefused, code + ": running since " + sinceText(running) +
                                                 ", more than 24 hours: not stopped, nothing "
                                                 "started (zorbel stop -p " +
                                                 code + " --at DATE TIME, or --keep-running)");
        }
        slots.push_back(slot);
    }
    activateSlot(self);
    return exitDone;
}

// The other projects' running periods ended now; what was said of them.
int stopElsewhere(const std::vector<int>& slots, std::string& said) {
    int self = currentProject;
    char text[sizeof plan.text];
    copyText(text, plan.text);
    for (int slot : slots) {
        activateSlot(slot);
        freshPlan();
        plan.action = ClockAction::End;
        int status = runClockPasses();
        if (status != exitDone) {
            activateSlot(self);
            return said.empty() ? status : partlyDone(said + ")");
        }
        said += std::string(said.empty() ? " (" : ", ") + activeCode +
                " stopped: " + periodText(compareDates(plan.running.date, todayDate()) != 0);
    }
    if (!said.empty()) said += ")";
    activateSlot(self);
    freshPlan();
    plan.action = ClockAction::Begin;
    copyText(plan.text, text);
    return exitDone;
}

// The period begun now with plan.text; what start and continue share.
int startNow(const std::string& said) {
    HostDateTime now = hostTime();
    DayPeriod period{todayDate(), roundedUnits(now.hour, now.minute), defaultPause(), -1};
    if (splitInCentury(period, plan.text) != exitDone) return exitUsage;
    RunningEntry own{};
    if (buildFileNames() == 0 && findRunningEntry(logFileName, todayDate(), own) == 0)
        return runClockPasses();  // refused: already running
    std::vector<int> others;
    if (runningElsewhere(others) != exitDone) return exitRefused;
    long from = dayNumberOfDate(todayDate()) * 1440 + clockMinutesOf(plan.parts[0].fields.start);
    // A start shares time with an entry that holds its minute; a later, planned one it
    // would only meet if it ran on that long.
    if (refuseOverlap(from, from + 1, true) != exitDone) return exitRefused;
    std::string stopped;
    int stops = stopElsewhere(others, stopped);
    if (stops != exitDone) return stops == exitPartlyDone ? stops : exitRefused;
    // The stops made plans of their own: the start's parts are made again.
    if (splitInCentury(period, plan.text) != exitDone) return exitUsage;
    addInsert(plan.parts[0]);
    int status = runClockPasses();
    if (status != exitDone) return stopped.empty() ? status : partlyDone(stopped);
    sayNewLog();
    RunningEntry started{plan.parts[0].fields, plan.parts[0].date};
    writeOutput(std::string(activeCode) + " running since " + sinceText(started) + said + stopped +
                "\n");
    return status;
}

// Without -p, the project whose log holds the latest entry.
int chooseLatestProject() {
    latest = LatestEntry{};
    if (arguments.options & OptionProject) return readActiveLog();
    int self = currentProject;
    int count = projectCount > 0 ? projectCount : 1;
    for (int slot = 0; slot < count; ++slot) {
        activateSlot(slot);
        if (readActiveLog() != exitDone) return exitRefused;
    }
    activateSlot(latest.found ? latest.slot : self);
    return exitDone;
}

}  // namespace

int runStart() {
    if (onlyOptions(OptionProject | OptionKeepRunning | OptionOverlap | OptionForce) ||
        beginPlan(0))
        return exitUsage;
    plan.action = ClockAction::Begin;
    return startNow("");
}

int runContinue() {
    if (onlyOptions(OptionProject | OptionKeepRunning | OptionOverlap | OptionForce))
        return exitUsage;
    if (arguments.wordCount > 0)
        return commandError(exitUsage,
                            std::string(arguments.words[0]) + ": continue takes no text");
    if (chooseLatestProject() != exitDone) return exitRefused;
    if (!latest.found)
        return commandError(exitRefused, std::string(activeCode) + ": no entry to continue");
    freshPlan();
    plan.action = ClockAction::Begin;
    copyText(plan.text, descriptionWidth + 1, latest.fields.description);
    std::string said = plan.text[0] ? std::string(", continuing ") + plan.text : "";
    return startNow(said);
}

int runCancel() {
    if (onlyOptions(OptionProject)) return exitUsage;
    if (arguments.wordCount > 0)
        return commandError(exitUsage, std::string(arguments.words[0]) + ": cancel takes no text");
    freshPlan();
    plan.action = ClockAction::Cancel;
    int status = runClockPasses();
    if (status != exitDone) return status;
    const EntryFields& running = plan.running.fields;
    std::string text = running.description[0] ? std::string(" (") + running.description + ")" : "";
    writeOutput(std::string(activeCode) + " cancelled: the period running since " +
                sinceText(plan.running) + text + " is removed\n");
    return status;
}

int runStop() {
    if (onlyOptions(OptionProject | OptionAt | OptionForce)) return exitUsage;
    bool dateGiven = false;
    if (arguments.options & OptionAt) {
        CalendarDate date{};
        dateGiven = readCommandDate(arguments.at, date) == 0;
    }
    if (beginPlan(dateGiven ? 1 : 0)) return exitUsage;
    plan.atDateGiven = dateGiven;
    plan.action = ClockAction::End;
    int status = runClockPasses();
    if (status != exitDone) return status;
    bool earlier = compareDates(plan.running.date, todayDate()) != 0;
    // Saved all the same, as the entry form saves it after its notice.
    std::string warning = periodDuration() == 0 ? " (Total is 0 or negative)" : "";
    writeOutput(std::string(activeCode) + " stopped: " + periodText(earlier) + warning + "\n");
    if (plan.text[0] != '\0' && !plan.textUsed)
        writeOutput(std::string("TEXT not used: the entry keeps its description (") +
                    plan.running.fields.description + ")\n");
    return status;
}

int runAdd() {
    if (onlyOptions(OptionProject | OptionPause | OptionOverlap | OptionForce)) return exitUsage;
    if (arguments.wordCount < 3)
        return commandError(exitUsage, "add needs DATE START END (zorbel --help)");
    CalendarDate date{};
    if (readDateWord(arguments.words[0], "DATE", date) != exitDone || beginPlan(3) != exitDone)
        return exitUsage;
    plan.action = ClockAction::Add;
    int typed = readAddedTimes(date);
    if (typed != exitDone) return typed;
    if (refusePartsOverlap() != exitDone) return exitRefused;
    for (int index = 0; index < plan.partCount; ++index)
        addInsert(plan.parts[index]);
    int status = runClockPasses();
    if (status != exitDone) return status;
    sayNewLog();
    std::string nextDay = plan.partCount > 1 ? " (END on the next day)" : "";
    writeOutput(std::string(activeCode) + " added: " + periodText(true) + nextDay + placeText() +
                "\n");
    return status;
}
