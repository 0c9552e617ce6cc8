// Rate and tax lines take effect from their line on; notes are never settings; a new
// entry goes in date order; a stray CR stays inside its line. Each case: the log as it
// stands on disk and the bill of every summary the Total pass shows.
#include <string>
#include <vector>

#include "config/settings.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "tests/scenario/core/pass_fixture.h"

namespace {

constexpr uint16_t keyB = 0x3062;

// Every summary prints its bill: hours, rate, tax and entry count of the period.
const char* const billTemplate = ".S. .w. .v. .d.\n";
const char* const tenHours = "04/03/2024\t08.00\t00.00\t18.00\tDesign";
const char* const fourHours = "06/03/2024\t08.00\t00.00\t12.00\tBuild";

struct BillCase {
    const char* name;
    std::string logBytes;
    std::string firstPeriod;  // the bill of P001, "" when no period is closed
    std::string lastPage;     // the bill of the month's last page
};

std::string crLf(const std::vector<std::string>& lines) {
    return dosLines(lines);
}

const std::vector<BillCase> billCases = {
    {"BlankLineThenRateLine", crLf({logHeader, tenHours, "", "WAGE=60.00", fourHours}),
     "10.00 50.00 0.0 1", "4.00 60.00 0.0 1"},
    {"NoteThenRateLine", crLf({logHeader, tenHours, "Call the printer", "WAGE=60.00", fourHours}),
     "10.00 50.00 0.0 1", "4.00 60.00 0.0 1"},
    {"IncompleteEntryThenRateLine",
     crLf({logHeader, tenHours, "05/03/2024\t08.00\t00.00\t\t", "WAGE=60.00", fourHours}),
     "10.00 50.00 0.0 1", "4.00 60.00 0.0 1"},
    {"NoteInAPeriodOpenedByARateLine",
     crLf({logHeader, "WAGE=60.00", tenHours, "Call the printer", fourHours}), "",
     "14.00 60.00 0.0 2"},
    {"TwoRateLinesInARowAfterABlankLine",
     crLf({logHeader, tenHours, "", "WAGE=60.00", "VAT =19.0", fourHours}), "10.00 50.00 0.0 1",
     "4.00 60.00 19.0 1"},
    {"NotesThatBeginWithKeyWords",
     crLf({logHeader, "Marketing meeting notes", tenHours, "Project kickoff with the client",
           fourHours}),
     "", "14.00 50.00 0.0 2"},
    {"LoneCrInADescription",
     logHeader + std::string("\r\nWAGE=60.00\r\n") +
         "04/03/2024\t08.00\t00.00\t18.00\tDesign\rreview\r\n" + fourHours + "\r\n",
     "", "14.00 60.00 0.0 2"},
    {"CrOnlyLog", logHeader + std::string("\r") + tenHours + "\rWAGE=60.00\r" + fourHours + "\r",
     "10.00 50.00 0.0 1", "4.00 60.00 0.0 1"},
};

class RatesAsWritten : public PassTest, public ::testing::WithParamInterface<BillCase> {
   protected:
    void SetUp() override {
        configure("PROJECT=PRJ\nOWNER=Acme\nWAGE=50.00\n");
        dir.write("ZBBILL.PRJ", billTemplate);
    }
};

TEST_P(RatesAsWritten, TotalBillsEachPeriodAtTheRatesWrittenAboveIt) {
    const BillCase& c = GetParam();
    dir.write("ZBDATA.PRJ", c.logBytes);
    // Enter takes the month as find text; each summary: Bill, then Esc.
    std::vector<uint16_t> keys = {keyEnter, keyB, keyEsc};
    if (!c.firstPeriod.empty()) keys.insert(keys.end(), {keyB, keyEsc});
    EXPECT_EQ(runPass(Total, keys), 0);
    EXPECT_EQ(scriptKeysLeft(), 0);
    EXPECT_EQ(dir.exists("ZBP001.PRJ"), !c.firstPeriod.empty());
    if (!c.firstPeriod.empty()) {
        EXPECT_EQ(dir.read("ZBP001.PRJ"), c.firstPeriod + "\r\n");
    }
    EXPECT_EQ(dir.read("ZB032024.PRJ"), c.lastPage + "\r\n");
    // The notes set nothing that outlives the pass either: one project, its own rate.
    EXPECT_EQ(projectCount, 1);
    EXPECT_STREQ(activeCode, "PRJ");
    EXPECT_EQ(activeSlot().wage, 50);
}

INSTANTIATE_TEST_SUITE_P(Logs, RatesAsWritten, ::testing::ValuesIn(billCases),
                         [](const auto& run) { return std::string(run.param.name); });

class RatesAsWrittenLog : public PassTest {
   protected:
    void SetUp() override {
        configure("PROJECT=PRJ\nOWNER=Acme\nWAGE=50.00\n");
        dir.write("ZBBILL.PRJ", billTemplate);
    }
};

// The stray CR is dropped: the entry stays one line, rewritten with its whole description.
TEST_F(RatesAsWrittenLog, LoneCrInADescriptionStaysInItsLine) {
    dir.write("ZBDATA.PRJ", logHeader + std::string("\r\n") +
                                "04/03/2024\t08.00\t00.00\t18.00\tDesign\rreview\r\n");
    EXPECT_EQ(runPass(Total, {keyEnter, keyEsc}), 0);
    EXPECT_EQ(log(), dosLines({logHeader, "04/03/2024\t08.00\t00.00\t18.00\tDesignreview"}));
}

// Every line of a log whose lines end in CR alone is kept, and comes back with CR LF.
TEST_F(RatesAsWrittenLog, CrOnlyLogKeepsEveryLine) {
    dir.write("ZBDATA.PRJ",
              logHeader + std::string("\r") + tenHours + "\rWAGE=60.00\r\r" + fourHours + "\r");
    EXPECT_EQ(runPass(Total, {keyEnter, keyEsc, keyEsc}), 0);
    EXPECT_EQ(log(), dosLines({logHeader, tenHours, "WAGE=60.00", "", fourHours}));
}

// The rEport list gives each entry the rates of the lines above it, by the same rule: a
// note, blank line or incomplete entry before the rate line holds nothing back.
TEST_F(RatesAsWrittenLog, ReportListHasTheRatesOfTheLinesAboveEachEntry) {
    configure("PROJECT=PRJ\nOWNER=Acme\nWAGE=50.00\nREPORT_FORM=.T. .w. .v.\n");
    writeLog({logHeader, tenHours, "Call the printer", "", "05/03/2024\t08.00\t00.00\t\t",
              "WAGE=60.00", "VAT =19.0", fourHours, "Marketing meeting notes", fourHours});
    // Enter takes the month as find text.
    EXPECT_EQ(runPass(Report, {keyEnter}), 0);
    EXPECT_EQ(log("ZBREP.PRJ"), dosLines({"04/03/2024 50.00 0.0", "05/03/2024 50.00 0.0",
                                          "06/03/2024 60.00 19.0", "06/03/2024 60.00 19.0"}));
}

// Record on 26 February into a log of March with a rate line after 2 March: the entry
// goes before the first March entry, and the February Total bills it at the rate then.
TEST_F(RatesAsWrittenLog, BackDatedRecordGoesInDateOrderAndIsBilledAtItsDatesRate) {
    const char* const first = "01/03/2024\t08.00\t00.00\t12.00\ta";
    const char* const second = "02/03/2024\t08.00\t00.00\t12.00\tb";
    const char* const fifth = "05/03/2024\t08.00\t00.00\t12.00\tc";
    writeLog({logHeader, first, second, "WAGE=60.00", fifth});
    scriptSetClock(2024, 2, 26, 10, 0, 0);
    // Today in the picker; Enter on the start field begins a period at 10.00.
    EXPECT_EQ(runPass(Record, {keyEnter, keyEnter}), 0);
    EXPECT_EQ(log(), dosLines({logHeader, "26/02/2024\t10.00\t00.00\t\t", first, second,
                               "WAGE=60.00", fifth}));
    // At 14.00 the same day: the form opens at Pause, Down to End, Enter takes the clock.
    scriptSetClock(2024, 2, 26, 14, 0, 0);
    EXPECT_EQ(runPass(Record, {keyEnter, keyDown, keyEnter}), 0);
    EXPECT_EQ(log(), dosLines({logHeader, "26/02/2024\t10.00\t00.00\t14.00\t", first, second,
                               "WAGE=60.00", fifth}));
    EXPECT_EQ(runPass(Total, {keyEnter, keyB, keyEsc}), 0);
    // The rate line after 2 March closes the February period: its bill is P001.
    EXPECT_EQ(scriptKeysLeft(), 0);
    EXPECT_EQ(dir.read("ZBP001.PRJ"), "4.00 50.00 0.0 1\r\n");
    EXPECT_FALSE(dir.exists("ZB022024.PRJ"));
}

// Out of date order: after the last earlier entry, before the first later one after it.
TEST_F(RatesAsWrittenLog, OutOfOrderLogTakesTheEntryAfterTheLastEarlierOne) {
    const char* const march = "01/03/2024\t08.00\t00.00\t12.00\ta";
    const char* const january = "10/01/2024\t08.00\t00.00\t12.00\tlate copy";
    const char* const april = "02/04/2024\t08.00\t00.00\t12.00\tb";
    writeLog({logHeader, march, january, april});
    scriptSetClock(2024, 2, 26, 10, 0, 0);
    EXPECT_EQ(runPass(Record, {keyEnter, keyEnter}), 0);
    EXPECT_EQ(log(), dosLines({logHeader, march, january, "26/02/2024\t10.00\t00.00\t\t", april}));
}

}  // namespace
