// One zorbel command run in-process as a fresh program would run it, and the rows of
// total's output read back.
#pragma once
#include <string>
#include <vector>

struct CommandResult {
    int status;
    std::string out;
    std::string err;
};

// The clock on 22 December 2026 at the given "HH:MM", or on another day of December as
// "DD HH:MM".
// A disk that fills after writeBudget bytes when one is given.
CommandResult runZorbelCommand(const char* at, const std::vector<std::string>& words,
                               long writeBudget = -1);
// zorbel with the words, in the program as it is (no reset before); its exit status.
int zorbelWithWords(std::vector<std::string> words);

// A row of total's bill figures: the period's name and its figures as printed.
struct TotalRow {
    std::string name;
    long entries;
    std::string hours, rate, amount, vat, total;
};
std::vector<TotalRow> totalRows(const std::string& out);
// "NAME ENTRIES HOURS RATE AMOUNT" of each row, for tables of expected bills.
std::vector<std::string> totalBills(const std::string& out);
