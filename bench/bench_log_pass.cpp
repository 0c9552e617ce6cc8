// Time and memory of full log passes over generated logs, against a plain line copy.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "config/config_file.h"
#include "config/settings.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "screen/screen_frame.h"

namespace {

constexpr int entriesPerRateLine = 40;
const char* const descriptions[] = {"Client call",         "Design review", "Coding the parser",
                                    "Meeting with Client", "Travel",        "Documentation"};

// Realistic entries (~45 bytes) with a WAGE or VAT line every few dozen entries.
long writeLog(const char* name, long entries) {
    FILE* out = std::fopen(name, "wb");
    std::fprintf(out, "Zorbel v1.5 - PRJ - Bench\r\n");
    long periods = 0;
    for (long i = 0; i < entries; ++i) {
        if (i % entriesPerRateLine == 0) {
            ++periods;
            if (periods % 2)
                std::fprintf(out, "WAGE=%ld.50\r\n", 40 + periods % 20);
            else
                std::fprintf(out, "VAT=16.0\r\n");
        }
        int day = static_cast<int>(i % 28) + 1, month = static_cast<int>(i / 28 % 12) + 1;
        int start = 7 + static_cast<int>(i % 5);
        std::fprintf(out, "%02d/%02d/%d\t%02d.25\t00.50\t%02d.75\t%s\r\n", day, month,
                     1990 + static_cast<int>(i / 336 % 30), start, start + 6, descriptions[i % 6]);
    }
    std::fclose(out);
    return periods;
}

double copyWithStdio(const char* from, const char* to) {
    auto started = std::chrono::steady_clock::now();
    FILE* in = std::fopen(from, "r");
    FILE* out = std::fopen(to, "w");
    char line[256];
    while (std::fgets(line, sizeof line, in))
        std::fputs(line, out);
    std::fclose(in);
    std::fclose(out);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

void startProgram() {
    scriptReset();
    resetProgramState();
    readConfiguration();
    openScreen();
    blankScreen();
    drawMainScreen();
}

double timedPass(PassMode mode) {
    auto started = std::chrono::steady_clock::now();
    currentMode = mode;
    runLogPass(activeCode);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// Total with an empty find text: every entry is summed; every bill summary is left with Esc.
double totalPass(long summaries) {
    startProgram();
    for (int i = 0; i < 8; ++i)
        scriptPressKeys({keyBackspace});
    scriptPressKeys({keyEnter});
    for (long i = 0; i < summaries; ++i)
        scriptPressKeys({keyEsc});
    return timedPass(Total);
}

// Total of one month of the log, as the pre-filled find text asks: every line still
// goes through the Total handler, only that month's entries are summed.
double monthTotalPass() {
    startProgram();
    for (int i = 0; i < 8; ++i)
        scriptPressKeys({keyBackspace});
    scriptTypeText("/03/1995");
    scriptPressKeys({keyEnter});
    for (int i = 0; i < 400; ++i)
        scriptPressKeys({keyEsc});
    return timedPass(Total);
}

// Search for a text no line holds, applied as Delete: every line scanned and copied.
double searchPass() {
    startProgram();
    scriptTypeText("holiday");
    scriptPressKeys({keyEnter, 0x2064});
    return timedPass(Search);
}

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void measure(long entries) {
    long periods = writeLog("ZBDATA.PRJ", entries);
    long bytes = static_cast<long>(std::filesystem::file_size("ZBDATA.PRJ"));
    long before = peakKilobytes();
    double floor = copyWithStdio("ZBDATA.PRJ", "FLOOR.TXT");
    double total = totalPass(periods);
    double month = monthTotalPass();
    long monthSummaries = 400 - scriptKeysLeft();
    double search = searchPass();
    std::printf("entries: %ld (%.1f MB, %ld rate lines)\n", entries, bytes / 1e6, periods);
    std::printf("floor fgets/fputs copy: %.3f s\n", floor);
    std::printf("total pass, every entry, %ld bill summaries: %.3f s\n", periods + 1, total);
    std::printf("total pass, one month, %ld bill summaries: %.3f s\n", monthSummaries, month);
    std::printf("search pass: %.3f s\n", search);
    std::printf("total_pass/floor ratio: %.2f\n", total / floor);
    std::printf("month_total_pass/floor ratio: %.2f\n", month / floor);
    std::printf("search_pass/floor ratio: %.2f\n", search / floor);
    std::printf("peak memory: %ld KB (before the passes: %ld KB)\n", peakKilobytes(), before);
    std::fflush(stdout);
}

}  // namespace

int main() {
    std::string directory = std::filesystem::temp_directory_path() / "zorbel-bench-XXXXXX";
    if (!mkdtemp(directory.data())) return 1;
    std::filesystem::current_path(directory);
    std::FILE* configuration = std::fopen("ZORBEL.CFG", "w");
    std::fputs("PROJECT=PRJ\nOWNER=Bench\nWAGE=45.50\nVAT=16.0\n", configuration);
    std::fclose(configuration);
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    // Each size in its own process, so that each peak is that size's own.
    for (long entries : {100000L, 1000000L}) {
        pid_t child = fork();
        if (child == 0) {
            measure(entries);
            _exit(0);
        }
        waitpid(child, nullptr, 0);
    }
    std::filesystem::current_path("/");
    std::filesystem::remove_all(directory);
    return 0;
}
