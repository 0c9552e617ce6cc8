// Only entry lines are summed and reported: notes and rate lines with digits are not.
#include <string>
#include <vector>

#include "core/log_pass.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "tests/scenario/core/pass_fixture.h"

namespace {

constexpr uint16_t keyB = 0x3062;
constexpr uint16_t keyP = 0x1970;

class EntryLines : public PassTest {
   protected:
    void SetUp() override {
        configure("PROJECT=PRJ\nOWNER=Acme\nWAGE=50.00\nREPORT_FORM=.T. .4. .5.\n");
        dir.write("ZBBILL.PRJ", ".S. .w. .d.\n");
    }
};

// The text after the first blank of "Invoice 45678 paid", or after the '=' of
// "WAGE=40000", reads like a start time of thousands of hours.
const std::vector<std::string> logWithNotes = {
    logHeader,
    "01/03/2024\t08.00\t00.00\t10.00\ta",
    "Invoice 45678 paid",
    "02/03/2024\t08.00\t00.00\t11.00\tb",
    "WAGE=40000",
    "03/03/2024\t08.00\t00.00\t09.00\tc",
    "15/03 Invoice 45678 paid",
    "04/03/2024\t08.00\t00.00\t09.50\td",
};

TEST_F(EntryLines, NotesAreNotSummedAndARateLineWithDigitsClosesItsPeriod) {
    writeLog(logWithNotes);
    // Eight Backspaces empty the pre-filled "/03/2024": every line matches.
    std::vector<uint16_t> keys(8, keyBackspace);
    keys.insert(keys.end(), {keyEnter, keyB, keyEsc, keyB, keyEsc});
    EXPECT_EQ(runPass(Total, keys), 0);
    EXPECT_EQ(scriptKeysLeft(), 0);
    EXPECT_EQ(dir.read("ZBP001.PRJ"), "5.00 50.00 2\r\n");
    EXPECT_EQ(dir.read("ZB.PRJ"), "2.50 40000.00 2\r\n");
    EXPECT_EQ(log(), dosLines(logWithNotes));
}

TEST_F(EntryLines, ReportListsOnlyEntriesAndNamesItsFile) {
    writeLog(logWithNotes);
    EXPECT_EQ(runPass(Report, {keyEnter}), 0);
    EXPECT_EQ(log("ZBREP.PRJ"), dosLines({"01/03/2024 02.00 a", "02/03/2024 03.00 b",
                                          "03/03/2024 01.00 c", "04/03/2024 01.50 d"}));
    EXPECT_STREQ(passNotice, "List in ZBREP.PRJ");
}

// A note that begins with a date is no entry either: every pass leaves its text whole.
TEST_F(EntryLines, ADatedNoteKeepsItsTextThroughAPass) {
    const std::vector<std::string> lines = {logHeader, "05/03/2024 paid 45678",
                                            "05/03/2024\tpaid by bank transfer 45678",
                                            "05/03/2024\t08.00\t00.00\t09.00\tkept"};
    writeLog(lines);
    EXPECT_EQ(runPass(Search, {keyEnter, keyP}), 0);
    EXPECT_EQ(log(), dosLines(lines));
}

}  // namespace
