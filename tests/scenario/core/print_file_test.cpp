// Print files: an issued bill is replaced only when the user says so, and a bill cut
// short by a full disk leaves the previous one whole.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "billing/bill_summary.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "tests/scenario/core/pass_fixture.h"

namespace {

constexpr uint16_t keyB = 0x3062;

const char lastYearsBill[] = "January 2024 bill\r\n";

// A January bill of 2025 has the print file name of January 2024: ZBJan202.PRJ.
class PrintFile : public PassTest {
   protected:
    void SetUp() override {
        configure("PROJECT=PRJ\nOWNER=Acme\nDATE_FORM=DD-MMM-YYYY\n");
        scriptSetClock(2025, 1, 15, 10, 0, 0);
        dir.write("ZBBILL.PRJ", ".S. hours\n");
        writeLog({logHeader, "10-Jan-2024\t08.00\t00.00\t09.00\tlast year",
                  "10-Jan-2025\t08.00\t00.00\t10.00\tthis year"});
        dir.write("ZBJan202.PRJ", lastYearsBill);
    }
};

TEST_F(PrintFile, AnIssuedBillIsKeptOnNoAndReplacedOnYes) {
    // Bill answered n, Bill answered y, Bill again (its own file: no question), Return.
    EXPECT_EQ(runPass(Total, {keyEnter, keyB, keyN, keyB, keyY, keyB, keyEsc}), 0);
    EXPECT_EQ(scriptKeysLeft(), 0);
    EXPECT_EQ(dir.read("ZBJan202.PRJ"), "2.00 hours\r\n");
    EXPECT_FALSE(dir.exists("~ZBPRINT.tmp"));
}

TEST_F(PrintFile, TheQuestionNamesTheFileAndNoWritesNothing) {
    EXPECT_THROW(runPass(Total, {keyEnter, keyB}), ScriptExhausted);
    EXPECT_EQ(trimmedRow(12), "ZBJan202.PRJ exists - replace ([n]/y) ?");
    EXPECT_THROW(runPass(Total, {keyEnter, keyB, keyN}), ScriptExhausted);
    EXPECT_EQ(dir.read("ZBJan202.PRJ"), lastYearsBill);
    EXPECT_EQ(trimmedRow(-3), "Bill  Return");
    EXPECT_EQ(trimmedRow(12), "               Last page");  // the summary's rate text is back
}

TEST_F(PrintFile, AStatusNamesTheBillWritten) {
    std::remove(dir.file("ZBJan202.PRJ").c_str());
    EXPECT_THROW(runPass(Total, {keyEnter, keyB}), ScriptExhausted);
    EXPECT_EQ(trimmedRow(12), "          Bill in ZBJan202.PRJ");
    EXPECT_EQ(dir.read("ZBJan202.PRJ"), "2.00 hours\r\n");
}

TEST_F(PrintFile, ABillCutShortLeavesThePreviousOneWhole) {
    dir.write("ZBP001.PRJ", lastYearsBill);
    dir.write("ZBBILL.PRJ", "A bill longer than the room left on the disk .S.\n");
    for (long room : {0L, 10L, 40L}) {
        SCOPED_TRACE(room);
        // Bill replaces the old one (y), the disk is full before it is written, Return.
        scriptPressKeys({keyB, keyY, 'r'});
        scriptFailWritesAfter(room);
        showBillSummary(2, 0, "P001", 10, 0, 0, 0, "Last page");
        scriptFailWritesAfter(-1);
        EXPECT_EQ(scriptKeysLeft(), 0);
        EXPECT_EQ(dir.read("ZBP001.PRJ"), lastYearsBill);
        EXPECT_FALSE(dir.exists("~ZBPRINT.tmp"));
    }
}

// A link in place of the bill's name (or of its work file) is refused; what it points at
// outside the project folder stays as it was.
TEST_F(PrintFile, ALinkInPlaceOfTheBillLeavesItsTargetAlone) {
    const std::string target = dir.file("../zorbel-print-target");
    for (const char* linked : {"ZBP001.PRJ", "~ZBPRINT.tmp"}) {
        SCOPED_TRACE(linked);
        std::FILE* file = std::fopen(target.c_str(), "wb");
        std::fputs("precious", file);
        std::fclose(file);
        ASSERT_EQ(symlink(target.c_str(), dir.file(linked).c_str()), 0);
        scriptPressKeys({keyB, keyY, 'r'});
        showBillSummary(2, 0, "P001", 10, 0, 0, 0, "Last page");
        EXPECT_EQ(scriptKeysLeft(), 0);
        EXPECT_EQ(dir.read("../zorbel-print-target"), "precious");
        std::remove(dir.file(linked).c_str());
        std::remove(target.c_str());
    }
}

}  // namespace
