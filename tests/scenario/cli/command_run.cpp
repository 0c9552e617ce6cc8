// One zorbel command run in-process as a fresh program would run it, and total's rows.
#include "tests/scenario/cli/command_run.h"

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>

#include "cli/command_line.h"
#include "platform/scripted.h"
#include "tests/support/test_support.h"

int zorbelWithWords(std::vector<std::string> words) {
    words.insert(words.begin(), "zorbel");
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    return zorbelCommand(static_cast<int>(words.size()), argv.data());
}

CommandResult runZorbelCommand(const char* at, const std::vector<std::string>& words,
                               long writeBudget) {
    freshProgram();
    // The moments of export carry the zone's offset: UTC unless a test names a zone.
    setenv("TZ", "UTC", 0);
    tzset();
    int day = 22;
    if (std::strlen(at) > 5) {  // "DD HH:MM": another day of December 2026
        day = std::atoi(at);
        at += 3;
    }
    scriptSetClock(2026, 12, day, std::atoi(at), std::atoi(at + 3), 0);
    scriptFailWritesAfter(writeBudget, -1);
    int status = zorbelWithWords(words);
    scriptFailWritesAfter(-1, -1);
    return {status, scriptStandardOutput(), scriptStandardError()};
}

// The rows after the owner line and the column heads; the name fills 16 columns.
std::vector<TotalRow> totalRows(const std::string& out) {
    std::vector<TotalRow> rows;
    std::istringstream lines(out);
    std::string line;
    for (int skipped = 0; skipped < 2 && std::getline(lines, line); ++skipped) {
    }
    while (std::getline(lines, line)) {
        if (line.size() < 16 || line.compare(0, 2, "  ") == 0) continue;  // "  bill printed"
        TotalRow row;
        row.name = line.substr(0, line.find_last_not_of(' ', 15) + 1);
        std::istringstream figures(line.substr(16));
        figures >> row.entries >> row.hours >> row.rate >> row.amount >> row.vat >> row.total;
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> totalBills(const std::string& out) {
    std::vector<std::string> bills;
    for (const TotalRow& row : totalRows(out))
        bills.push_back(row.name + " " + std::to_string(row.entries) + " " + row.hours + " " +
                        row.rate + " " + row.amount);
    return bills;
}
