// Billed periods on the screen: Bill asks whether the period is billed and marks it after
// its last entry; the next Total says "billed as" and asks before printing it again; Record
// on a billed date asks first; the palmtop's configuration reader passes over the mark;
// zorbel undo takes a mark back with the INVOICE it moved on.
#include <cstring>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "config/config_file.h"
#include "config/settings.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "tests/scenario/core/pass_fixture.h"

namespace {

const char* const first = "04/03/2024\t08.00\t00.00\t12.00\tDesign";
const char* const second = "06/03/2024\t08.00\t00.00\t10.00\tBuild";
const char* const third = "11/03/2024\t08.00\t00.00\t09.00\tFixes";

class BilledSummary : public PassTest {
   protected:
    void SetUp() override {
        configure("PROJECT=PRJ\nOWNER=Acme\nINVOICE=A-7\n");
        dir.write("ZBBILL.PRJ", "Bill .i.: .S. hours .s.\n");
        writeLog({logHeader, "WAGE=50", first, second, "WAGE=60.00", third});
        scriptSetClock(2024, 3, 15, 10, 0, 0);
    }
    // The log after P001 was marked.
    std::string markedLog() const {
        return dosLines(
            {logHeader, "WAGE=50", first, second, "BILLED=A-7 15/03/2024", "WAGE=60.00", third});
    }
    // Total on the month: P001 printed and marked, the last page printed and not marked.
    void billAndMarkTheFirstPeriod() {
        ASSERT_EQ(runPass(Total, {keyEnter, keyEnter, keyY, 'r', keyEnter, keyN, 'r'}), 0);
        ASSERT_EQ(scriptKeysLeft(), 0);
    }
};

TEST_F(BilledSummary, BillAsksToMarkThePeriodAndTheMarkGoesAfterItsLastEntry) {
    billAndMarkTheFirstPeriod();
    EXPECT_EQ(log(), markedLog());
    EXPECT_EQ(dir.read("ZBP001.PRJ"), "Bill A-7: 6.00 hours       300.00\r\n");
    // The rest bears the number that follows.
    EXPECT_EQ(dir.read("ZB032024.PRJ"), "Bill A-8: 1.00 hours        60.00\r\n");
    EXPECT_EQ(dir.read("ZORBEL.CFG"), "PROJECT=PRJ\r\nOWNER=Acme\r\nINVOICE=A-8\r\n");
}

// The mark is a change of the log like any: undo takes it back, and the INVOICE it moved
// on with it, so that the next bill is A-7 again.
TEST_F(BilledSummary, UndoTakesTheMarkBackWithItsInvoice) {
    const std::string unmarked = log();
    billAndMarkTheFirstPeriod();
    freshProgram();
    std::vector<std::string> words{"zorbel", "undo"};
    std::vector<char*> argv{words[0].data(), words[1].data(), nullptr};
    EXPECT_EQ(zorbelCommand(2, argv.data()), 0) << scriptStandardError();
    EXPECT_EQ(scriptStandardOutput(),
              "PRJ: took back \"the screen's Total pass\" of 2024-03-15 10:00\n  INVOICE put back "
              "to A-7\n");
    EXPECT_EQ(log(), unmarked);
    EXPECT_EQ(dir.read("ZORBEL.CFG"), "PROJECT=PRJ\r\nOWNER=Acme\r\nINVOICE=A-7\r\n");
}

// Without INVOICE the sequence goes on from the log's last BILLED number, also when that
// line comes after the period printed: the Total pass reads it only once a bill needs it.
TEST_F(BilledSummary, ABillNumberedFromTheLogsLastMarkLaterInTheLog) {
    configure("PROJECT=PRJ\nOWNER=Acme\n");
    writeLog({logHeader, "WAGE=50", first, second, "WAGE=60.00", third, "BILLED=B-3 12/03/2024"});
    ASSERT_EQ(runPass(Total, {keyEnter, keyEnter, keyY, 'r', 'r'}), 0);
    EXPECT_EQ(scriptKeysLeft(), 0);
    EXPECT_EQ(dir.read("ZBP001.PRJ"), "Bill B-4: 6.00 hours       300.00\r\n");
    EXPECT_EQ(log(), dosLines({logHeader, "WAGE=50", first, second, "BILLED=B-4 15/03/2024",
                               "WAGE=60.00", third, "BILLED=B-3 12/03/2024"}));
}

// A BILLED line after the period's last entry bills every entry of the period before it:
// one that the find text left out of the bill is never marked billed unseen.
TEST_F(BilledSummary, APeriodWhoseBillLeavesOutAnEntryIsNotMarked) {
    std::vector<uint16_t> keys(8, keyBackspace);
    for (char c : std::string("Build"))
        keys.push_back(static_cast<uint16_t>(c));
    keys.insert(keys.end(), {keyEnter, keyEnter});
    const std::string before = log();
    // Printed, then "Not marked: line 3 is not in the bill" instead of the question: the
    // one key after the notice leaves the summary, and no BILLED line is written.
    keys.insert(keys.end(), {waitOutNotice, 'r'});
    ASSERT_EQ(runPass(Total, keys), 0);
    EXPECT_EQ(scriptKeysLeft(), 0);
    EXPECT_EQ(dir.read("ZBP001.PRJ"), "Bill A-7: 2.00 hours       100.00\r\n");
    EXPECT_EQ(log(), before);
}

TEST_F(BilledSummary, ABilledPeriodSaysSoAndIsPrintedAgainOnlyOnYes) {
    billAndMarkTheFirstPeriod();
    std::remove("ZBP001.PRJ");
    EXPECT_THROW(runPass(Total, {keyEnter}), ScriptExhausted);
    EXPECT_NE(logicalScreen().find("   billed as A-7"), std::string::npos) << logicalScreen();
    configure("PROJECT=PRJ\nOWNER=Acme\nINVOICE=A-8\n");

    EXPECT_THROW(runPass(Total, {keyEnter, keyEnter}), ScriptExhausted);
    EXPECT_NE(logicalScreen().find("Billed as A-7 - print again ([n]/y) ?"), std::string::npos)
        << logicalScreen();
    configure("PROJECT=PRJ\nOWNER=Acme\nINVOICE=A-8\n");
    ASSERT_EQ(runPass(Total, {keyEnter, keyEnter, keyN, 'r', 'r'}), 0);
    EXPECT_FALSE(dir.exists("ZBP001.PRJ"));
    configure("PROJECT=PRJ\nOWNER=Acme\nINVOICE=A-8\n");
    // Printed again, it keeps its number; a billed period is not offered for marking.
    ASSERT_EQ(runPass(Total, {keyEnter, keyEnter, keyY, 'r', 'r'}), 0);
    EXPECT_EQ(scriptKeysLeft(), 0);
    EXPECT_EQ(dir.read("ZBP001.PRJ"), "Bill A-7: 6.00 hours       300.00\r\n");
    EXPECT_EQ(log(), markedLog());
}

// Record on a date of the billed period asks; a date after it does not, and the BILLED
// line stays where it is.
TEST_F(BilledSummary, RecordOnABilledDateAsksFirstAndTheMarkStaysInPlace) {
    billAndMarkTheFirstPeriod();
    scriptSetClock(2024, 3, 5, 10, 0, 0);
    EXPECT_EQ(runPass(Record, {keyEnter, keyN}), -1);
    EXPECT_EQ(log(), markedLog());
    EXPECT_EQ(runPass(Record, {keyEnter, keyY, keyEnter}), 0);
    EXPECT_EQ(log(), dosLines({logHeader, "WAGE=50", first, "05/03/2024\t10.00\t00.00\t\t", second,
                               "BILLED=A-7 15/03/2024", "WAGE=60.00", third}));

    writeLog({logHeader, "WAGE=50", first, second, "BILLED=A-7 15/03/2024", "WAGE=60.00", third});
    scriptSetClock(2024, 3, 20, 10, 0, 0);
    EXPECT_EQ(runPass(Record, {keyEnter, keyEnter}), 0);
    EXPECT_EQ(scriptKeysLeft(), 0);
    EXPECT_EQ(log(), dosLines({logHeader, "WAGE=50", first, second, "BILLED=A-7 15/03/2024",
                               "WAGE=60.00", third, "20/03/2024\t10.00\t00.00\t\t"}));
}

// BILL_PDF=1: Bill writes the PDF beside the print file, and one there is replaced only
// on yes.
TEST_F(BilledSummary, BillWritesThePdfAndAsksBeforeReplacingOne) {
    configure("PROJECT=PRJ\nOWNER=Acme\nINVOICE=A-7\nBILL_PDF=1\n");
    ASSERT_EQ(runPass(Total, {keyEnter, keyEnter, keyN, 'r', 'r'}), 0);
    std::string pdf = dir.read("PRJ-P001-A-7.pdf");
    ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
    dir.write("PRJ-P001-A-7.pdf", "an older one");
    // The print file is asked about first, then the PDF.
    ASSERT_EQ(runPass(Total, {keyEnter, keyEnter, keyY, keyN, keyN, 'r', 'r'}), 0);
    EXPECT_EQ(scriptKeysLeft(), 0);
    EXPECT_EQ(dir.read("PRJ-P001-A-7.pdf"), "an older one");
    ASSERT_EQ(runPass(Total, {keyEnter, keyEnter, keyY, keyY, keyN, 'r', 'r'}), 0);
    EXPECT_EQ(dir.read("PRJ-P001-A-7.pdf").substr(0, 5), "%PDF-");
    EXPECT_EQ(log(), dosLines({logHeader, "WAGE=50", first, second, "WAGE=60.00", third}));
}

// From the Search submenu each billed entry asks before it is deleted; an entry after the
// BILLED line does not.
TEST_F(BilledSummary, DeleteFromASearchAsksForABilledEntry) {
    writeLog({logHeader, "WAGE=50", first, second, "BILLED=A-7 15/03/2024", "WAGE=60.00", third});
    constexpr uint16_t keyD = 0x2064;
    // first: y, then n at the billed question (kept); second: y, y (gone); third: y (gone).
    EXPECT_EQ(runPass(Search, {keyEnter, keyD, keyY, keyN, keyY, keyY, keyY}), 0);
    EXPECT_EQ(scriptKeysLeft(), 0);
    EXPECT_EQ(log(),
              dosLines({logHeader, "WAGE=50", first, "BILLED=A-7 15/03/2024", "WAGE=60.00"}));
}

// The configuration reader knows no BILLED key: in a configuration or offered as a log
// line, it sets nothing at all.
TEST_F(BilledSummary, TheConfigurationReaderPassesOverABilledLine) {
    configure("PROJECT=PRJ\nOWNER=Acme\nWAGE=45.50\n");
    ProjectSlot before = activeSlot();
    GlobalSettings settingsBefore = settings;
    configure("PROJECT=PRJ\nOWNER=Acme\nBILLED=A-7 15/03/2024\nWAGE=45.50\nBILLED = 9\n");
    EXPECT_EQ(std::memcmp(&before, &activeSlot(), sizeof before), 0);
    EXPECT_EQ(std::memcmp(&settingsBefore, &settings, sizeof settings), 0);
    char line[] = "BILLED=A-7 15/03/2024\n";
    EXPECT_EQ(applySettingLine(line, 0), 0);
    EXPECT_EQ(std::memcmp(&before, &activeSlot(), sizeof before), 0);
    EXPECT_FALSE(isLogSettingLine("BILLED=A-7 15/03/2024"));
    EXPECT_FALSE(startsLikeSettingLine("BILLED=A-7 15/03/2024"));
}

}  // namespace
