// The one finder of the entries that share time with periods a command would add.
#include "cli/overlap_finder.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "calendar/day_steps.h"
#include "cli/command_dates.h"
#include "cli/command_state.h"
#include "cli/command_support.h"
#include "config/settings.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "platform/host_clock.h"
#include "timelog/running_entry.h"

namespace {

// Most lines share the date of the line before: its day number is kept.
long dayOfLine(OverlapFinder& finder) {
    EntryDate& last = finder.lastDate;
    if (last.day != lineDate.day || last.month != lineDate.month ||
        last.fullYear != lineDate.fullYear) {
        last = lineDate;
        finder.lastDay =
            dayNumberOfDate(CalendarDate{lineDate.fullYear, lineDate.month, lineDate.day});
    }
    return finder.lastDay;
}

// The numbers of the periods after after that share from to to and have no entry yet. The
// periods are in order of their starts: those beginning before to are searched back while
// any of them reaches past from.
std::vector<long> periodsSharing(const OverlapFinder& finder, long from, long to, long after) {
    std::vector<long> numbers;
    auto ahead =
        std::lower_bound(finder.periods.begin(), finder.periods.end(), to,
                         [](const NewPeriod& period, long time) { return period.from < time; });
    for (size_t at = static_cast<size_t>(ahead - finder.periods.begin()); at-- > 0;) {
        if (finder.reach[at] <= from) break;
        const NewPeriod& period = finder.periods[at];
        if (period.to > from && period.number > after && finder.found.count(period.number) == 0)
            numbers.push_back(period.number);
    }
    return numbers;
}

void noteFound(OverlapFinder& finder, const std::vector<long>& numbers, const std::string& named) {
    for (long number : numbers)
        finder.found.emplace(number, named);
}

void takeFinderLine(void* context, const PassLine& handed, DosFile*) {
    if (handed.isEntry) noteOverlap(*static_cast<OverlapFinder*>(context), handed.fields);
}

}  // namespace

OverlapFinder overlapFinderFor(std::vector<NewPeriod> periods) {
    OverlapFinder finder{};
    std::stable_sort(
        periods.begin(), periods.end(),
        [](const NewPeriod& one, const NewPeriod& other) { return one.from < other.from; });
    finder.periods = std::move(periods);
    finder.from = LONG_MAX;
    finder.to = LONG_MIN;
    std::vector<long> numbers;
    for (const NewPeriod& period : finder.periods) {
        finder.from = std::min(finder.from, period.from);
        finder.to = std::max(finder.to, period.to);
        finder.reach.push_back(finder.to);
        numbers.push_back(period.number);
    }
    std::sort(numbers.begin(), numbers.end());
    finder.numbers =
        static_cast<size_t>(std::unique(numbers.begin(), numbers.end()) - numbers.begin());
    HostDateTime now{};
    hostNow(&now);
    finder.now = dayNumberOfDate(todayDate()) * 1440 + now.hour * 60 + now.minute;
    finder.ownSlot = -1;
    return finder;
}

void noteOverlap(OverlapFinder& finder, const EntryFields& fields) {
    if (finder.found.size() >= finder.numbers || fields.start[0] == '\0') return;
    bool running = fields.end[0] == '\0';
    if (running && finder.skipRunningElsewhere && currentProject != finder.ownSlot) return;
    long day = dayOfLine(finder);
    // An entry's day that ends before the periods begin or begins after they end holds no
    // overlap; a running period lasts until now, whatever its day.
    if (!running && ((day + 1) * 1440 <= finder.from || day * 1440 >= finder.to)) return;
    long from = day * 1440 + clockMinutesOf(fields.start);
    long to = running ? finder.now : day * 1440 + clockMinutesOf(fields.end);
    if (to <= from) return;
    std::vector<long> numbers = periodsSharing(finder, from, to, LONG_MIN);
    if (numbers.empty()) return;
    std::string named = std::string(activeCode) + " " + fields.date + " " + fields.start + "-" +
                        (running ? std::string("now, running") : std::string(fields.end));
    if (fields.description[0]) named += std::string(" (") + fields.description + ")";
    noteFound(finder, numbers, named);
}

void noteOverlappingTime(OverlapFinder& finder, long from, long to, const std::string& named,
                         long after) {
    if (to > from) noteFound(finder, periodsSharing(finder, from, to, after), named);
}

int findOverlapsInLogs(OverlapFinder& finder, int skippedSlot) {
    const PassClient finderClient{&finder, takeFinderLine, nullptr, nullptr};
    int self = currentProject;
    int count = projectCount > 0 ? projectCount : 1;
    int status = exitDone;
    for (int slot = 0; slot < count && finder.found.size() < finder.numbers; ++slot) {
        if (slot == skippedSlot) continue;
        activateSlot(slot);
        beginEveryLinePass();
        if (readLog(finderClient) < 0) {
            status = passNoticeError();
            break;
        }
    }
    activateSlot(self);
    return status;
}
