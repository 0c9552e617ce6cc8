// What the benchmarks share: the generated log, the plain line copy that is their floor,
// best-of timing, peak memory and a scratch folder with a one-project configuration.
#pragma once
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

// Realistic entries (~45 bytes) with a WAGE or VAT line every 40 entries, after a header;
// returns the count of rate lines.
long writeGeneratedLog(const char* name, long entries);
double secondsSince(std::chrono::steady_clock::time_point started);
// The floor: the log copied line by line with fgets and fputs.
double copyWithStdio(const char* from, const char* to);
// The second floor: the log copied in blocks of 64 KB, made durable (fsync) and put in
// the place of a file of the target's name by a rename, its folder made durable too:
// what a safe replacement of the log costs at least.
double copyInBlocksDurably(const char* from, const char* to);
long peakKilobytes();
// One zorbel command in-process on the day given at 10:15, from a program at its start,
// its standard output sent to the file; the seconds it took.
double timedCommandOn(int year, int month, int day, std::vector<std::string> words,
                      const char* outputFile);
// A fresh folder made the current one, holding ZORBEL.CFG, which ZORBEL names.
void makeBenchDirectory(std::string& directory);
void removeBenchDirectory(const std::string& directory);
// measure for 100,000 and for 1,000,000 entries, each in its own process, so that each
// peak memory is that size's own.
void measureEachSizeApart(void (*measure)(long entries));

// The machine is shared: each figure is the best of a few runs, the floor's too. Each run
// starts with nothing left unwritten by the one before, so that no run pays for another's
// disk writes (the floor's copy or the log just generated).
constexpr int benchRuns = 3;

// Two figures that are compared with each other (a pass and its floor) are measured in
// turn, run after run, so that a spell of a slower machine weighs on both alike.
struct BestPair {
    double first, second;
};

template <class First, class Second>
BestPair bestInTurn(First first, Second second, int count) {
    BestPair best{0, 0};
    for (int i = 0; i < count; ++i) {
        sync();
        double a = first();
        sync();
        double b = second();
        best.first = i == 0 ? a : std::min(best.first, a);
        best.second = i == 0 ? b : std::min(best.second, b);
    }
    return best;
}

template <class Run>
double bestOf(Run run, int count = benchRuns) {
    double best = 0;
    for (int i = 0; i < count; ++i) {
        sync();
        double seconds = run();
        best = i == 0 ? seconds : std::min(best, seconds);
    }
    return best;
}
