// import: the periods of a Timewarrior export, Watson's frames or a timeclock file added to
// the logs, each entry where add would put it (after the last entry of its date, else in
// date order), none twice: an entry of the same date, start, end and description that the
// log holds already is left out. An hour is billed once: periods that share time with an
// entry of any project, or with each other, are refused unless --overlap, as add refuses.
#include "cli/import_command.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "calendar/day_steps.h"
#include "calendar/month.h"
#include "cli/command_line.h"
#include "cli/command_state.h"
#include "cli/command_support.h"
#include "cli/entry_inserts.h"
#include "cli/import_sources.h"
#include "cli/overlap_finder.h"
#include "config/file_names.h"
#include "config/settings.h"
#include "core/billed_periods.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "platform/standard_output.h"
#include "support/file_utils.h"
#include "support/format_text.h"
#include "timelog/duration.h"
#include "timelog/midnight_split.h"
#include "timelog/running_entry.h"
#include "timelog/time_spinner.h"

namespace {

// A period of the file given to a project: its number there, its description in code page
// 437.
struct ChosenPeriod {
    const ImportedPeriod* period;
    std::string description;
};

// What the import does to the log of the project in hand.
EntryInserts plan;

struct SkipReason {
    long count;
    long firstNumber;  // of the first period skipped for it
};

struct ImportCounts {
    long added, already, skipped;
    std::map<std::string, SkipReason> skippedWhy;
    std::map<std::string, long> addedTo;  // by project code
    const char* what;                     // "interval", "frame" or "line"
};

ImportCounts counts;

// An entry the import would add, as the overlap finder looks for it, with its name.
struct PlannedTime {
    NewPeriod period;
    std::string named;  // "interval 3, ACM 22/12/2026 09:00-10:00 (Design)"
};

// The entries to add to every project, which share no time with the logs or each other.
std::vector<PlannedTime> plannedTimes;

// UTF-8 text as code page 437, a character without a form there as '?', a control
// character (which would split the line) as a blank.
std::string cp437Description(const std::string& utf8) {
    std::string text;
    for (size_t at = 0; at < utf8.size();) {
        size_t length = 1;
        auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        std::string one;
        if (hostCp437OfUtf8(utf8.substr(at, length).c_str(), one) && one.size() == 1)
            text += static_cast<unsigned char>(one[0]) < 0x20 ? ' ' : one[0];
        else
            text += '?';
        at += length;
    }
    size_t first = text.find_first_not_of(' ');
    text = first == std::string::npos ? "" : text.substr(first);
    return text.substr(0, descriptionFromLine);
}

// The note, or the words without the one that chose the project.
std::string descriptionOf(const ImportedPeriod& period, const std::string& chosenBy) {
    if (!period.note.empty()) return cp437Description(period.note);
    std::string text;
    bool dropped = chosenBy.empty();
    for (const std::string& word : period.words) {
        if (!dropped && word == chosenBy) {
            dropped = true;
            continue;
        }
        text += (text.empty() ? "" : " ") + word;
    }
    return cp437Description(text);
}

// --map TAG=CODE, then a key that is a project's code, then -p; -1 when none chooses.
int slotOfPeriod(const ImportedPeriod& period, std::string& chosenBy, std::string& fault) {
    if ((arguments.options & OptionProject) && arguments.mapCount == 0) return currentProject;
    for (const std::string& key : period.keys) {
        for (int map = 0; map < arguments.mapCount; ++map) {
            const char* equals = std::strchr(arguments.maps[map], '=');
            if (key == std::string(arguments.maps[map],
                                   static_cast<size_t>(equals - arguments.maps[map]))) {
                chosenBy = key;
                return slotOfCode(equals + 1);
            }
        }
    }
    for (const std::string& key : period.keys) {
        int slot = slotOfCode(key.c_str());
        if (slot >= 0) return chosenBy = key, slot;
    }
    if (arguments.options & OptionProject) return currentProject;
    std::string keys;
    for (const std::string& key : period.keys)
        keys += (keys.empty() ? "" : ", ") + key;
    fault = "no project for " + (keys.empty() ? std::string("an entry without tags") : keys) +
            " (--map TAG=CODE or -p CODE)";
    return -1;
}

// The period in the active project's time form and granularity, one entry for each date
// it covers; false when it rounds to no time at all.
bool planPeriod(const ChosenPeriod& chosen) {
    const ImportedPeriod& period = *chosen.period;
    CalendarDate date = period.start.date;
    int32_t start = roundedUnits(period.start.minute / 60, period.start.minute % 60);
    int32_t end = static_cast<int32_t>(daysBetween(date, period.end.date)) * dayUnits() +
                  roundedUnits(period.end.minute / 60, period.end.minute % 60);
    bool any = false;
    while (end > start) {
        DayPeriod piece{date, start, 0, std::min(end, dayUnits())};
        DatedEntry parts[mostPeriodParts];
        int count = splitPeriod(piece, chosen.description.c_str(), parts);
        for (int index = 0; index < count; ++index)
            any = addInsertCandidate(plan, period.number, parts[index]) || any;
        date = nextCalendarDay(date);
        start = 0;
        end -= dayUnits();
    }
    return any;
}

void skip(const char* why, long number) {
    ++counts.skipped;
    SkipReason& reason = counts.skippedWhy.emplace(why, SkipReason{0, number}).first->second;
    ++reason.count;
}

// Every line of both passes: the first read learns where the entries go, the rewrite
// writes them there.
void importLine(void*, const PassLine& handed, DosFile* work) {
    if (!work)
        learnInsertLine(plan);
    else
        writeLineWithInserts(plan, work, handed.line);
}

void importEnd(void*, DosFile* work) {
    if (work) writeInsertsAtEnd(plan, work);
}

const PassClient importClient{nullptr, importLine, importEnd, nullptr};

int readSource(const std::string& format, const char* name, ImportSource& source) {
    std::string text;
    if (format != "timewarrior" && format != "watson" && format != "timeclock")
        return commandError(exitUsage,
                            format + ": no format import reads (timewarrior, watson, timeclock)");
    if (!readHostFile(name, text))
        return commandError(exitRefused, std::string(name) + ": cannot be read, nothing imported");
    bool read = format == "timewarrior" ? readTimewarriorExport(text, source)
                : format == "watson"    ? readWatsonFrames(text, source)
                                        : readTimeclock(text, source);
    if (read) return exitDone;
    std::string place =
        source.faultNumber ? " " + source.what + " " + std::to_string(source.faultNumber) : "";
    return commandError(exitRefused,
                        std::string(name) + place + ": " + source.fault + ", nothing imported");
}

int checkMaps() {
    for (int map = 0; map < arguments.mapCount; ++map) {
        const char* equals = std::strchr(arguments.maps[map], '=');
        if (!equals || equals == arguments.maps[map])
            return commandError(exitUsage,
                                std::string("--map ") + arguments.maps[map] + ": not TAG=CODE");
        if (slotOfCode(equals + 1) < 0)
            return commandError(exitUsage,
                                std::string("--map ") + arguments.maps[map] + ": no such project");
    }
    return exitDone;
}

// A year below 100 would be read back in another century, one beyond 9999 is no date.
bool heldByALog(const ImportedPeriod& period) {
    return period.start.date.year >= 100 && period.end.date.year <= 9999 &&
           isCalendarDay(period.start.date.year, period.start.date.month, period.start.date.day) &&
           isCalendarDay(period.end.date.year, period.end.date.month, period.end.date.day);
}

std::string minutesText(long minutes) {
    char text[16];
    formatText(text, "%l:%02l", static_cast<int32_t>(minutes / 60),
               static_cast<int32_t>(minutes % 60));
    return text;
}

// The log holds the times the clock showed: across a change to or from summer time they
// span more or less time than passed. Said, as the hours are money.
void warnClockChange(const ImportedPeriod& period, const char* name, const std::string& what) {
    long shown = daysBetween(period.start.date, period.end.date) * 1440L + period.end.minute -
                 period.start.minute;
    if (period.realMinutes < 0 || shown == period.realMinutes) return;
    commandError(exitDone, std::string(name) + " " + what + " " + std::to_string(period.number) +
                               ": " + minutesText(period.realMinutes) +
                               " passed across a change of the clock, the log holds " +
                               minutesText(shown) + " (its local times)");
}

// The periods given to each project; false when one cannot be given to any (each named).
bool choosePeriods(const ImportSource& source, const char* name,
                   std::vector<std::vector<ChosenPeriod>>& bySlot) {
    int refused = 0;
    for (const ImportedPeriod& period : source.periods) {
        if (period.running) {
            skip("still running", period.number);
            continue;
        }
        std::string chosenBy, fault;
        int slot = heldByALog(period) ? slotOfPeriod(period, chosenBy, fault) : -1;
        if (fault.empty() && slot < 0) fault = "a moment outside the years 100 to 9999";
        if (slot < 0) {
            if (++refused <= 10)
                commandError(exitRefused, std::string(name) + " " + source.what + " " +
                                              std::to_string(period.number) + ": " + fault);
            continue;
        }
        warnClockChange(period, name, source.what);
        bySlot[static_cast<size_t>(slot)].push_back(
            ChosenPeriod{&period, descriptionOf(period, chosenBy)});
    }
    if (refused > 10) commandError(exitRefused, "and " + std::to_string(refused - 10) + " more");
    return refused == 0;
}

// A project whose log writes two-digit years holds only the dates of its century.
std::string centuryFault() {
    const ProjectSlot& slot = activeSlot();
    for (const NewEntry& entry : plan.candidates) {
        if (slot.twoDigitYear == 1 && entry.date.year / 100 != slot.century)
            return std::string(counts.what) + " " + std::to_string(entry.number) + ": its year " +
                   std::to_string(entry.date.year) + " is not in the project's century " +
                   std::to_string(slot.century);
    }
    return "";
}

void planProject(const std::vector<ChosenPeriod>& periods) {
    plan = EntryInserts{};
    for (const ChosenPeriod& chosen : periods) {
        if (!planPeriod(chosen))
            skip("no time at the project's granularity", chosen.period->number);
    }
}

void showNewEntries() {
    std::string text;
    for (const NewEntry& entry : plan.entries) {
        char date[16];
        formatText(date, "%04d-%02d-%02d", entry.date.year, entry.date.month, entry.date.day);
        text += std::string(activeCode) + " " + date + " " + entry.fields.start + "-" +
                entry.fields.end + " " + entry.fields.description + "\n";
    }
    writeOutput(text);
}

// The first read, then the rewrite when there is anything to add, with the folder locked.
enum class ImportStep { Check, DryRun, Write };

// A new entry inside a billed period would change a bill already sent: only with --force,
// as add. Each date is named with the first period of the file that falls on it.
int refuseBilledDates() {
    if (arguments.options & OptionForce) return exitDone;
    int refused = 0;
    for (const DateGroup& group : plan.groups) {
        const char* number = billedInvoiceOfDay(group.place.day);
        if (number[0] == '\0') continue;
        const NewEntry& first = plan.entries[group.entries.front()];
        char date[16];
        formatText(date, "%04d-%02d-%02d", group.date.year, group.date.month, group.date.day);
        if (++refused <= 10)
            commandError(exitRefused, std::string(arguments.words[1]) + " " + counts.what + " " +
                                          std::to_string(first.number) + ": " + date + " of " +
                                          activeCode + " is inside the period billed as " + number +
                                          " (--force adds it all the same)");
    }
    if (refused == 0) return exitDone;
    return commandError(exitRefused, "nothing imported");
}

// The project's new entries, for the look at every log before anything is written.
void notePlannedTimes() {
    for (const NewEntry& entry : plan.entries) {
        long day = dayNumberOfDate(entry.date) * 1440;
        char date[12];
        writeDateOf(date, sizeof date, entry.date.day, entry.date.month, entry.date.year);
        std::string named = std::string(counts.what) + " " + std::to_string(entry.number) + ", " +
                            activeCode + " " + date + " " + entry.fields.start + "-" +
                            entry.fields.end;
        if (entry.fields.description[0])
            named += std::string(" (") + entry.fields.description + ")";
        plannedTimes.push_back(
            PlannedTime{NewPeriod{day + clockMinutesOf(entry.fields.start),
                                  day + clockMinutesOf(entry.fields.end), entry.number},
                        named});
    }
}

int importIntoProject(int slot, const std::vector<ChosenPeriod>& periods, ImportStep step) {
    activateSlot(slot);
    planProject(periods);
    std::string fault = centuryFault();
    if (!fault.empty()) return commandError(exitRefused, fault + ", nothing imported");
    beginEveryLinePass();
    int lock = -1;
    if (lockForCommand(lock) != exitDone) return exitRefused;
    HeldDirectoryLock held{lock};
    findBilledPeriods();  // it leaves the pass as it found it
    int read = readLog(importClient);
    if (read < 0) return passNoticeError();
    planEntryInserts(plan);
    if (step == ImportStep::Check) {
        notePlannedTimes();
        return refuseBilledDates();
    }
    counts.already += plan.already;
    if (plan.entries.empty()) return exitDone;
    if (step == ImportStep::DryRun) {
        showNewEntries();
    } else {
        beginEveryLinePass();
        rewriteLog(activeCode, importClient);
        if (passNoticeError() != exitDone) return exitRefused;
        // A log in an unexpected folder is seen at once, as start and add say it.
        if (read == 1) hostWriteStandardOutput("New log " + absoluteHostPath(logFileName) + "\n");
    }
    counts.added += static_cast<long>(plan.entries.size());
    counts.addedTo[activeCode] += static_cast<long>(plan.entries.size());
    return exitDone;
}

// An hour is billed once: a new entry that shares time with an entry of any project, or
// with another new one, refuses the import unless --overlap, as add. An entry the log holds
// already is no new one. Each period is named once, with the first entry found.
int refuseOverlaps() {
    if ((arguments.options & OptionOverlap) || plannedTimes.empty()) return exitDone;
    std::vector<NewPeriod> periods;
    for (const PlannedTime& time : plannedTimes)
        periods.push_back(time.period);
    OverlapFinder finder = overlapFinderFor(periods);
    if (findOverlapsInLogs(finder, -1) != exitDone) return exitRefused;
    for (const PlannedTime& time : plannedTimes)
        noteOverlappingTime(finder, time.period.from, time.period.to, time.named,
                            time.period.number);
    if (finder.found.empty()) return exitDone;
    size_t said = 0;
    for (const auto& [number, entry] : finder.found) {
        if (++said > 10) break;
        commandError(exitRefused, std::string(arguments.words[1]) + " " + counts.what + " " +
                                      std::to_string(number) + ": the period overlaps " + entry);
    }
    if (finder.found.size() > 10)
        commandError(exitRefused, "and " + std::to_string(finder.found.size() - 10) + " more");
    return commandError(exitRefused, "nothing imported (--overlap imports them all the same)");
}

// Every log is read, and every refusal said, before any log changes: an import refused
// changes nothing.
int checkEveryProject(const std::vector<std::vector<ChosenPeriod>>& bySlot) {
    ImportCounts before = counts;
    plannedTimes.clear();
    for (int slot = 0; slot < slotCount; ++slot) {
        const std::vector<ChosenPeriod>& periods = bySlot[static_cast<size_t>(slot)];
        if (!periods.empty() && importIntoProject(slot, periods, ImportStep::Check) != exitDone)
            return exitRefused;
    }
    counts = before;
    return refuseOverlaps();
}

std::string summary(bool dryRun) {
    std::string text = std::to_string(counts.added) + (dryRun ? " to add" : " added");
    if (counts.addedTo.size() > 1) {
        std::string each;
        for (const auto& project : counts.addedTo)
            each +=
                (each.empty() ? "" : ", ") + project.first + " " + std::to_string(project.second);
        text += " (" + each + ")";
    }
    text += ", " + std::to_string(counts.already) + " already there, " +
            std::to_string(counts.skipped) + " skipped";
    std::string why;
    for (const auto& reason : counts.skippedWhy)
        why += (why.empty() ? "" : "; ") + std::to_string(reason.second.count) + " " +
               reason.first + ", the first " + counts.what + " " +
               std::to_string(reason.second.firstNumber);
    return text + (why.empty() ? "" : " (" + why + ")") + "\n";
}

}  // namespace

int runImport() {
    if (onlyOptions(OptionProject | OptionMap | OptionDryRun | OptionForce | OptionOverlap) !=
        exitDone)
        return exitUsage;
    if (arguments.wordCount != 2)
        return commandError(exitUsage,
                            "import needs FORMAT FILE (timewarrior, watson or timeclock)");
    if (checkMaps() != exitDone) return exitUsage;
    ImportSource source;
    int status = readSource(arguments.words[0], arguments.words[1], source);
    if (status != exitDone) return status;
    counts = ImportCounts{};
    counts.what = source.what == "interval" ? "interval"
                  : source.what == "frame"  ? "frame"
                                            : "line";
    int fallback = currentProject;
    std::vector<std::vector<ChosenPeriod>> bySlot(slotCount);
    if (!choosePeriods(source, arguments.words[1], bySlot))
        return commandError(exitRefused, "nothing imported");
    bool dryRun = (arguments.options & OptionDryRun) != 0;
    if (checkEveryProject(bySlot) != exitDone) return exitRefused;
    ImportStep step = dryRun ? ImportStep::DryRun : ImportStep::Write;
    for (int slot = 0; slot < slotCount; ++slot) {
        if (bySlot[static_cast<size_t>(slot)].empty()) continue;
        if (importIntoProject(slot, bySlot[static_cast<size_t>(slot)], step) != exitDone) {
            // Only a failed write comes here, after the logs before it were changed.
            if (counts.added == 0) return exitRefused;
            writeOutput("Imported before the fault: " + summary(false));
            return exitPartlyDone;
        }
    }
    activateSlot(fallback);
    writeOutput(summary(dryRun));
    return exitDone;
}
