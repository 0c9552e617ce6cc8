// The commands for other tools over a generated 1,000,000-entry log: log --month and
// export --all --json against a plain line copy of the same log (held to 3 times that
// floor), with the peak memory; and import timewarrior of 100,000 intervals into an empty
// project, quoted against timew export of the same intervals when Timewarrior is installed.
//
// Usage: bench_tools     100,000 and 1,000,000 entries, each in its own process
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/measuring.h"
#include "calendar/month.h"
#include "cli/command_line.h"
#include "core/main_loop.h"
#include "platform/scripted.h"
#include "platform/standard_output.h"

namespace {

constexpr long importedIntervals = 100000;

long fileBytes(const char* name) {
    return static_cast<long>(std::filesystem::file_size(name));
}

struct Interval {
    int year, month, day, hour, minute, length;  // UTC; minutes
};

// Eight intervals of 45 minutes a day from 1 January 1990, in UTC.
Interval intervalOf(long index) {
    static const long firstDay = calendarDayNumber(1990, 1, 1);
    int year = 0, month = 0, day = 0;
    calendarDateOfDay(firstDay + index / 8, year, month, day);
    int slot = static_cast<int>(index % 8);
    return Interval{year, month, day, 7 + slot, 5, 45};
}

void writeStamp(std::FILE* out, const Interval& at, int minutes) {
    std::fprintf(out, "%04d%02d%02dT%02d%02d00Z", at.year, at.month, at.day, at.hour + minutes / 60,
                 minutes % 60);
}

void writeTimewarriorExport(const char* name) {
    std::FILE* out = std::fopen(name, "w");
    std::fputs("[\n", out);
    for (long index = 0; index < importedIntervals; ++index) {
        Interval at = intervalOf(index);
        std::fprintf(out, "%s{\"id\":%ld,\"start\":\"", index ? ",\n" : "",
                     importedIntervals - index);
        writeStamp(out, at, at.minute);
        std::fputs("\",\"end\":\"", out);
        writeStamp(out, at, at.minute + at.length);
        std::fprintf(out, "\",\"tags\":[\"PRJ\",\"task%ld\"]}", index % 7);
    }
    std::fputs("\n]\n", out);
    std::fclose(out);
}

// The same intervals in a Timewarrior database, one data file a month as timew keeps them.
void writeTimewarriorDatabase(const std::string& folder) {
    std::filesystem::create_directories(folder + "/data");
    std::fclose(std::fopen((folder + "/timewarrior.cfg").c_str(), "w"));
    std::FILE* out = nullptr;
    int month = 0;
    for (long index = 0; index < importedIntervals; ++index) {
        Interval at = intervalOf(index);
        if (at.year * 100 + at.month != month) {
            if (out) std::fclose(out);
            month = at.year * 100 + at.month;
            char name[64];
            std::snprintf(name, sizeof name, "/data/%04d-%02d.data", at.year, at.month);
            out = std::fopen((folder + name).c_str(), "w");
        }
        std::fputs("inc ", out);
        writeStamp(out, at, at.minute);
        std::fputs(" - ", out);
        writeStamp(out, at, at.minute + at.length);
        std::fprintf(out, " # PRJ task%ld\n", index % 7);
    }
    if (out) std::fclose(out);
}

double timedShell(const std::string& command) {
    auto started = std::chrono::steady_clock::now();
    int status = std::system(command.c_str());
    double seconds = secondsSince(started);
    return status == 0 ? seconds : -1;
}

void measureImport() {
    setenv("TZ", "UTC", 1);
    writeTimewarriorExport("INTERVALS.JSON");
    double import = bestOf([] {
        std::filesystem::remove("ZBDATA.PRJ");
        return timedCommandOn(2019, 12, 15, {"import", "timewarrior", "INTERVALS.JSON"},
                              "IMPORT.TXT");
    });
    double again =
        timedCommandOn(2019, 12, 15, {"import", "timewarrior", "INTERVALS.JSON"}, "AGAIN.TXT");
    std::printf(
        "import timewarrior of %ld intervals into an empty project: %.3f s (%.1f MB of JSON)\n",
        importedIntervals, import, fileBytes("INTERVALS.JSON") / 1e6);
    std::printf("the same import again (every entry there already): %.3f s\n", again);
    if (std::system("command -v timew >/dev/null 2>&1") != 0) {
        std::printf("timew export: not measured, Timewarrior is not installed\n");
        return;
    }
    std::string folder = std::filesystem::current_path().string() + "/TIMEWDB";
    writeTimewarriorDatabase(folder);
    std::string command = "TIMEWARRIORDB=" + folder + " timew export >TIMEW.JSON 2>/dev/null";
    double timew = bestOf([&] { return timedShell(command); });
    std::printf("timew export of the same intervals: %.3f s (import/timew_export ratio: %.2f)\n",
                timew, import / timew);
}

void measure(long entries) {
    writeGeneratedLog("ZBDATA.PRJ", entries);
    std::printf("entries: %ld (%.1f MB)\n", entries, fileBytes("ZBDATA.PRJ") / 1e6);
    long before = peakKilobytes();
    BestPair month = bestInTurn(
        [] {
            return timedCommandOn(2019, 12, 15, {"log", "--month"}, "MONTH.TXT");
        },
        [] { return copyWithStdio("ZBDATA.PRJ", "FLOOR.TXT"); }, benchRuns);
    BestPair json = bestInTurn(
        [] {
            return timedCommandOn(2019, 12, 15, {"export", "--all", "--json"}, "EXPORT.JSON");
        },
        [] { return copyWithStdio("ZBDATA.PRJ", "FLOOR.TXT"); }, benchRuns);
    double floor = std::min(month.second, json.second);
    std::printf("best of %d runs each\n", benchRuns);
    std::printf("floor fgets/fputs copy: %.3f s\n", floor);
    std::printf("log --month: %.3f s (%ld bytes listed)\n", month.first, fileBytes("MONTH.TXT"));
    std::printf("log_month/floor ratio: %.2f\n", month.first / floor);
    std::printf("export --all --json: %.3f s (%.1f MB of JSON)\n", json.first,
                fileBytes("EXPORT.JSON") / 1e6);
    std::printf("export_json/floor ratio: %.2f\n", json.first / floor);
    std::printf("peak memory: %ld KB (before the commands: %ld KB)\n", peakKilobytes(), before);
    if (entries == 100000) measureImport();
    std::fflush(stdout);
}

}  // namespace

int main() {
    std::string directory;
    makeBenchDirectory(directory);
    measureEachSizeApart(measure);
    removeBenchDirectory(directory);
    return 0;
}
