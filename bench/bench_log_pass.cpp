// Time and memory of full log passes over generated logs, against a plain line copy.
//
// The ratios that the pass is held to (total_pass/floor, at most 1.0, and
// total_pass/block_floor, at most 2.5) are of the Total pass a user runs: the pre-filled
// find text of one month, every line of the log read, split, checked and copied, the bill
// summaries of that month's periods left with Esc. The floors are a line copy with fgets
// and fputs and a copy in 64 KB blocks made durable and renamed into place. The pass is
// also printed without the log's durable replacement (the fsyncs and the rename that
// no plain copy pays): total_pass_without_durable_replace/floor. Two
// more figures are printed beside it: Total over every entry, which closes a period
// and draws a bill summary (with its wipe) at every rate line, 25,000 at 1M entries,
// and a Search pass that scans every line for a text no line holds.
//
// Usage: bench_log_pass            both sizes, each measured in its own process
//        bench_log_pass SCENARIO N one scenario (month, all, search) over N entries,
//                                  against the floor, taken in turn, best of 5
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/measuring.h"
#include "config/config_file.h"
#include "config/settings.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "platform/dos_files.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "screen/main_screen.h"
#include "screen/screen_frame.h"

namespace {

void startProgram() {
    scriptReset();
    resetProgramState();
    readConfiguration();
    openScreen();
    blankScreen();
    drawMainScreen();
}

// The log's durable replacement, timed through the host's replace steps: the fsync of
// the new log is part of every pass and of no line copy.
double replaceSeconds = 0;
std::chrono::steady_clock::time_point replaceStarted;

void timeReplaceSteps(int step) {
    if (step == 1) replaceStarted = std::chrono::steady_clock::now();
    if (step == 4) replaceSeconds = secondsSince(replaceStarted);
}

// What the passes themselves added to the peak memory: the scripted keys queued before a
// pass (one Esc for every rate line) grow with the log, the pass must not.
long passPeakGrowth = 0;

double timedPass(PassMode mode) {
    scriptSetReplaceHook(timeReplaceSteps);
    replaceSeconds = 0;
    long peakBefore = peakKilobytes();
    auto started = std::chrono::steady_clock::now();
    currentMode = mode;
    runLogPass(activeCode);
    double seconds = secondsSince(started);
    passPeakGrowth = std::max(passPeakGrowth, peakKilobytes() - peakBefore);
    // As the main loop does once the screen is back: the old log's blocks are freed.
    dosReleaseReplaced();
    return seconds;
}

// The month pass and, of the same run, the pass without its durable replacement.
struct MonthFigures {
    double pass;
    double withoutReplace;
};

MonthFigures monthFigures;

double monthTotalPassMeasured();

// Total with an empty find text: every entry is summed; every bill summary is left with Esc.
double allEntriesTotalPass(long summaries) {
    startProgram();
    for (int i = 0; i < 8; ++i)
        scriptPressKeys({keyBackspace});
    scriptPressKeys({keyEnter});
    for (long i = 0; i < summaries; ++i)
        scriptPressKeys({keyEsc});
    return timedPass(Total);
}

// Every rate line may close a period with a bill summary, left with one Esc each, and
// the last one more: set from the log's rate lines.
long monthSummaryKeys = 400;

// Total of one month of the log, as the pre-filled find text asks: every line still
// goes through the Total handler, only that month's entries are summed.
double monthTotalPass() {
    startProgram();
    for (int i = 0; i < 8; ++i)
        scriptPressKeys({keyBackspace});
    scriptTypeText("/03/1995");
    scriptPressKeys({keyEnter});
    for (long i = 0; i < monthSummaryKeys; ++i)
        scriptPressKeys({keyEsc});
    return timedPass(Total);
}

// Each figure its own best: the replacement's fsync varies more than the line work.
double monthTotalPassMeasured() {
    double seconds = monthTotalPass();
    double withoutReplace = seconds - replaceSeconds;
    bool first = monthFigures.pass == 0;
    if (first || seconds < monthFigures.pass) monthFigures.pass = seconds;
    if (first || withoutReplace < monthFigures.withoutReplace)
        monthFigures.withoutReplace = withoutReplace;
    return seconds;
}

// Search for a text no line holds, applied as Delete: every line scanned and copied.
double searchPass() {
    startProgram();
    scriptTypeText("holiday");
    scriptPressKeys({keyEnter, 0x2064});
    return timedPass(Search);
}

// The pass that a ratio is held to and its floor, taken in turn this many times.
constexpr int pairedRuns = 5;

double copyFloor() {
    return copyWithStdio("ZBDATA.PRJ", "FLOOR.TXT");
}

double blockCopyFloor() {
    return copyInBlocksDurably("ZBDATA.PRJ", "FLOOR.TXT");
}

long writeBenchLog(long entries) {
    long periods = writeGeneratedLog("ZBDATA.PRJ", entries);
    monthSummaryKeys = periods + 1;
    long bytes = static_cast<long>(std::filesystem::file_size("ZBDATA.PRJ"));
    std::printf("entries: %ld (%.1f MB, %ld rate lines)\n", entries, bytes / 1e6, periods);
    return periods;
}

void measure(long entries) {
    long periods = writeBenchLog(entries);
    long before = peakKilobytes();
    monthFigures = {};
    BestPair monthAndFloor = bestInTurn(monthTotalPassMeasured, copyFloor, pairedRuns);
    double month = monthAndFloor.first, floor = monthAndFloor.second;
    double monthWithoutReplace = monthFigures.withoutReplace;
    long monthSummaries = monthSummaryKeys - scriptKeysLeft();
    double blocks = bestOf(blockCopyFloor, pairedRuns);
    double all = bestOf([periods] { return allEntriesTotalPass(periods); });
    double search = bestOf(searchPass);
    std::printf("best of %d runs each, the month pass and the floor of %d taken in turn\n",
                benchRuns, pairedRuns);
    std::printf("floor fgets/fputs copy: %.3f s\n", floor);
    std::printf("floor 64 KB block copy, fsync and rename: %.3f s\n", blocks);
    std::printf("total pass, one month, %ld bill summaries: %.3f s\n", monthSummaries, month);
    std::printf("  without replacing the log durably (fsync, rename, fsync): %.3f s\n",
                monthWithoutReplace);
    std::printf("total pass, every entry, %ld bill summaries: %.3f s\n", periods + 1, all);
    std::printf("search pass: %.3f s\n", search);
    std::printf("total_pass/floor ratio: %.2f\n", month / floor);
    std::printf("total_pass/block_floor ratio: %.2f\n", month / blocks);
    std::printf("total_pass_without_durable_replace/floor ratio: %.2f\n",
                monthWithoutReplace / floor);
    std::printf("all_entries_total_pass/floor ratio: %.2f\n", all / floor);
    std::printf("search_pass/floor ratio: %.2f\n", search / floor);
    std::printf("peak memory: %ld KB (before the passes: %ld KB, added by a pass: %ld KB)\n",
                peakKilobytes(), before, passPeakGrowth);
    std::fflush(stdout);
}

// One scenario alone, so that a profiler sees nothing else.
int measureOne(const char* scenario, long entries) {
    long periods = writeBenchLog(entries);
    BestPair figures{0, 0};
    if (std::strcmp(scenario, "month") == 0)
        figures = bestInTurn(monthTotalPassMeasured, copyFloor, pairedRuns);
    else if (std::strcmp(scenario, "all") == 0)
        figures =
            bestInTurn([periods] { return allEntriesTotalPass(periods); }, copyFloor, pairedRuns);
    else if (std::strcmp(scenario, "search") == 0)
        figures = bestInTurn(searchPass, copyFloor, pairedRuns);
    else
        return 2;
    double seconds = figures.first, floor = figures.second;
    double blocks = bestOf(blockCopyFloor, pairedRuns);
    std::printf("%s pass: %.3f s, floor %.3f s, ratio %.2f, peak memory %ld KB\n", scenario,
                seconds, floor, seconds / floor, peakKilobytes());
    std::printf("  block copy floor (64 KB, fsync, rename) %.3f s, ratio %.2f\n", blocks,
                seconds / blocks);
    std::printf("  peak memory added by a pass: %ld KB\n", passPeakGrowth);
    if (std::strcmp(scenario, "month") == 0)
        std::printf("  without replacing the log durably: %.3f s, ratio %.2f\n",
                    monthFigures.withoutReplace, monthFigures.withoutReplace / floor);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string directory;
    makeBenchDirectory(directory);
    int status = 0;
    if (argc == 3) {
        status = measureOne(argv[1], std::atol(argv[2]));
    } else {
        measureEachSizeApart(measure);
    }
    removeBenchDirectory(directory);
    return status;
}
