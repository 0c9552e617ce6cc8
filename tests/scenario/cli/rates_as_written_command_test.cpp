// total over logs whose rate lines follow blank lines, notes and incomplete entries, whose
// notes begin with key words, with stray CRs; add of a back-dated entry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/scenario/cli/command_run.h"
#include "tests/support/test_support.h"

namespace {

const char* const header = "Zorbel v1.5 - PRJ - Acme";
const char* const tenHours = "07/12/2026\t08.00\t00.00\t18.00\tDesign";
const char* const fourHours = "09/12/2026\t08.00\t00.00\t12.00\tBuild";

std::string crLf(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

struct TotalCase {
    const char* name;
    std::string logBytes;
    std::vector<std::string> bills;  // name, entries, hours, rate and amount of each row
};

const std::vector<TotalCase> totalCases = {
    {"BlankLineThenRateLine",
     crLf({header, tenHours, "", "WAGE=60.00", fourHours}),
     {"P001 1 10.00 50.00 500.00", "(whole log) 1 4.00 60.00 240.00"}},
    {"NoteThenRateLine",
     crLf({header, tenHours, "Call the printer", "WAGE=60.00", fourHours}),
     {"P001 1 10.00 50.00 500.00", "(whole log) 1 4.00 60.00 240.00"}},
    {"IncompleteEntryThenRateLine",
     crLf({header, tenHours, "08/12/2026\t08.00\t00.00\t\t", "WAGE=60.00", fourHours}),
     {"P001 1 10.00 50.00 500.00", "(whole log) 1 4.00 60.00 240.00"}},
    {"NoteInAPeriodOpenedByARateLine",
     crLf({header, "WAGE=60.00", tenHours, "Call the printer", fourHours}),
     {"(whole log) 2 14.00 60.00 840.00"}},
    {"TwoRateLinesInARow",
     crLf({header, tenHours, "", "WAGE=60.00", "VAT=19.0", fourHours}),
     {"P001 1 10.00 50.00 500.00", "(whole log) 1 4.00 60.00 240.00"}},
    {"NotesThatBeginWithKeyWords",
     crLf({header, "Marketing meeting notes", tenHours, "Project kickoff with the client",
           fourHours}),
     {"(whole log) 2 14.00 50.00 700.00"}},
    {"LoneCrInADescription",
     std::string(header) + "\r\nWAGE=60.00\r\n07/12/2026\t08.00\t00.00\t18.00\tDesign\rreview\r\n" +
         fourHours + "\r\n",
     {"(whole log) 2 14.00 60.00 840.00"}},
    {"CrOnlyLog",
     std::string(header) + "\r" + tenHours + "\rWAGE=60.00\r" + fourHours + "\r",
     {"P001 1 10.00 50.00 500.00", "(whole log) 1 4.00 60.00 240.00"}},
};

class RatesAsWrittenCommand : public ::testing::TestWithParam<TotalCase> {
   protected:
    void SetUp() override {
        setenv("ZORBEL", "ZORBEL.CFG", 1);
        dir.write("ZORBEL.CFG", "PROJECT=PRJ\nOWNER=Acme\nWAGE=50.00\n");
    }
    TempDirectory dir;
};

TEST_P(RatesAsWrittenCommand, TotalBillsEachPeriodAtTheRatesWrittenAboveIt) {
    const TotalCase& c = GetParam();
    dir.write("ZBDATA.PRJ", c.logBytes);
    CommandResult result = runZorbelCommand("12:00", {"total", ""});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(totalBills(result.out), c.bills) << result.out;
    // Reading changes nothing: the log stays as it was.
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), c.logBytes);
}

INSTANTIATE_TEST_SUITE_P(Logs, RatesAsWrittenCommand, ::testing::ValuesIn(totalCases),
                         [](const auto& run) { return std::string(run.param.name); });

class BackDatedAdd : public RatesAsWrittenCommand {};

// add of 26 November into a log of December with a rate line after 2 December: before the
// first December entry, so that November's bill has it at the rate then in force.
TEST_F(BackDatedAdd, GoesBeforeTheFirstLaterEntryAndIsBilledAtItsDatesRate) {
    const char* const first = "01/12/2026\t08.00\t00.00\t12.00\ta";
    const char* const second = "02/12/2026\t08.00\t00.00\t12.00\tb";
    const char* const fifth = "05/12/2026\t08.00\t00.00\t12.00\tc";
    dir.write("ZBDATA.PRJ", crLf({header, first, second, "WAGE=60.00", fifth}));
    CommandResult added =
        runZorbelCommand("12:00", {"add", "2026-11-26", "08:00", "11:30", "Plan"});
    EXPECT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(added.out, "PRJ added: 26/11/2026 08.00-11.50, 3.50 (line 2, before 01/12/2026)\n");
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), crLf({header, "26/11/2026\t08.00\t00.00\t11.50\tPlan", first,
                                            second, "WAGE=60.00", fifth}));
    CommandResult november = runZorbelCommand("12:00", {"total", "/11/2026"});
    EXPECT_EQ(totalBills(november.out), std::vector<std::string>{"P001 1 3.50 50.00 175.00"});
    CommandResult december = runZorbelCommand("12:00", {"total"});
    EXPECT_EQ(totalBills(december.out), (std::vector<std::string>{"P001 2 8.00 50.00 400.00",
                                                                  "/12/2026 1 4.00 60.00 240.00"}));
    // A date with entries still takes the new one right after the last of them; the end of
    // the log when no later date follows, without a word about its place.
    added = runZorbelCommand("12:00", {"add", "2026-12-01", "13:00", "14:00"});
    EXPECT_EQ(added.out, "PRJ added: 01/12/2026 13.00-14.00, 1.00\n");
    added = runZorbelCommand("12:00", {"add", "2026-12-20", "13:00", "14:00"});
    EXPECT_EQ(added.out, "PRJ added: 20/12/2026 13.00-14.00, 1.00\n");
    EXPECT_EQ(dir.read("ZBDATA.PRJ"),
              crLf({header, "26/11/2026\t08.00\t00.00\t11.50\tPlan", first,
                    "01/12/2026\t13.00\t00.00\t14.00\t", second, "WAGE=60.00", fifth,
                    "20/12/2026\t13.00\t00.00\t14.00\t"}));
}

}  // namespace
