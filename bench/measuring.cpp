// What the benchmarks share: the generated log, the floor, timing and the scratch folder.
#include "bench/measuring.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "cli/command_line.h"
#include "core/main_loop.h"
#include "platform/scripted.h"
#include "platform/standard_output.h"

namespace {

constexpr int entriesPerRateLine = 40;
const char* const descriptions[] = {"Client call",         "Design review", "Coding the parser",
                                    "Meeting with Client", "Travel",        "Documentation"};

}  // namespace

long writeGeneratedLog(const char* name, long entries) {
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

double secondsSince(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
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
    return secondsSince(started);
}

namespace {

// Every byte of from written to the descriptor to; false on a failure.
bool copyBlocks(int from, int to) {
    static char block[64 * 1024];
    for (;;) {
        ssize_t got = read(from, block, sizeof block);
        if (got <= 0) return got == 0;
        if (write(to, block, static_cast<size_t>(got)) != got) return false;
    }
}

}  // namespace

double copyInBlocksDurably(const char* from, const char* to) {
    std::string work = std::string(to) + ".new";
    auto started = std::chrono::steady_clock::now();
    int in = open(from, O_RDONLY);
    int out = open(work.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    bool copied = in >= 0 && out >= 0 && copyBlocks(in, out) && fsync(out) == 0;
    close(in);
    close(out);
    if (!copied || std::rename(work.c_str(), to) != 0) std::exit(1);
    int folder = open(".", O_RDONLY | O_DIRECTORY);
    fsync(folder);
    close(folder);
    return secondsSince(started);
}

// The high-water mark of this program's own memory: /proc's VmHWM starts anew at exec,
// where getrusage's maximum keeps that of the process before it (a shell, a script).
long peakKilobytes() {
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[128];
        long kilobytes = -1;
        while (kilobytes < 0 && std::fgets(line, sizeof line, status))
            std::sscanf(line, "VmHWM: %ld kB", &kilobytes);
        std::fclose(status);
        if (kilobytes >= 0) return kilobytes;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void makeBenchDirectory(std::string& directory) {
    directory = std::filesystem::temp_directory_path() / "zorbel-bench-XXXXXX";
    if (!mkdtemp(directory.data())) std::exit(1);
    std::filesystem::current_path(directory);
    std::FILE* configuration = std::fopen("ZORBEL.CFG", "w");
    std::fputs("PROJECT=PRJ\nOWNER=Bench\nWAGE=45.50\nVAT=16.0\n", configuration);
    std::fclose(configuration);
    setenv("ZORBEL", "ZORBEL.CFG", 1);
}

void removeBenchDirectory(const std::string& directory) {
    std::filesystem::current_path("/");
    std::filesystem::remove_all(directory);
}

void measureEachSizeApart(void (*measure)(long entries)) {
    for (long entries : {100000L, 1000000L}) {
        std::fflush(stdout);
        pid_t child = fork();
        if (child == 0) {
            measure(entries);
            _exit(0);
        }
        waitpid(child, nullptr, 0);
    }
}

double timedCommandOn(int year, int month, int day, std::vector<std::string> words,
                      const char* outputFile) {
    scriptReset();
    resetProgramState();
    scriptSetClock(year, month, day, 10, 15, 0);
    hostCaptureStandardOutput(nullptr);
    int saved = dup(1);
    int output = open(outputFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(output, 1);
    close(output);
    words.insert(words.begin(), "zorbel");
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    auto started = std::chrono::steady_clock::now();
    zorbelCommand(static_cast<int>(argv.size()), argv.data());
    double seconds = secondsSince(started);
    dup2(saved, 1);
    close(saved);
    return seconds;
}
