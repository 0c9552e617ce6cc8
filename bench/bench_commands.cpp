// Time of the command line over a generated 1,000,000-entry log: status and status --format,
// which answer from the end of the log (held to 20 ms), and export --csv against a plain line copy
// of the same log (held to 3 times that floor), with the peak memory of each size.
//
// Usage: bench_commands     100,000 and 1,000,000 entries, each in its own process
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/measuring.h"
#include "cli/command_line.h"
#include "core/main_loop.h"
#include "platform/scripted.h"
#include "platform/standard_output.h"

namespace {

// The generated log with today's running entry last, where Record puts it.
void writeLogWithRunningEntry(const char* name, long entries) {
    writeGeneratedLog(name, entries);
    FILE* out = std::fopen(name, "ab");
    std::fprintf(out, "22/12/2026\t09.00\t00.00\t\tRunning\r\n");
    std::fclose(out);
}

void measure(long entries) {
    writeLogWithRunningEntry("ZBDATA.PRJ", entries);
    long bytes = static_cast<long>(std::filesystem::file_size("ZBDATA.PRJ"));
    std::printf("entries: %ld (%.1f MB)\n", entries, bytes / 1e6);
    long before = peakKilobytes();
    double status =
        bestOf([] { return timedCommandOn(2026, 12, 22, {"status"}, "STATUS.TXT"); }, 10);
    double formatted = bestOf(
        [] {
            return timedCommandOn(2026, 12, 22, {"status", "--format", "%p %e"}, "FORMAT.TXT");
        },
        10);
    double floor = bestOf([] { return copyWithStdio("ZBDATA.PRJ", "FLOOR.TXT"); });
    double csv = bestOf([] {
        return timedCommandOn(2026, 12, 22, {"export", "--csv"}, "EXPORT.CSV");
    });
    long csvBytes = static_cast<long>(std::filesystem::file_size("EXPORT.CSV"));
    std::printf("best of %d runs each (status: of 10)\n", benchRuns);
    char said[120] = "";
    if (std::FILE* answer = std::fopen("STATUS.TXT", "r")) {
        if (!std::fgets(said, sizeof said, answer)) said[0] = '\0';
        std::fclose(answer);
    }
    std::printf("status, running entry last: %.2f ms, saying: %s", status * 1000, said);
    std::printf("status --format, running entry last: %.2f ms\n", formatted * 1000);
    std::printf("floor fgets/fputs copy: %.3f s\n", floor);
    std::printf("export --csv: %.3f s (%.1f MB of CSV)\n", csv, csvBytes / 1e6);
    std::printf("export_csv/floor ratio: %.2f\n", csv / floor);
    std::printf("peak memory: %ld KB (before the commands: %ld KB)\n", peakKilobytes(), before);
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
