// Search and Delete passes, and rEport lists.
#include <string>

#include "core/log_pass.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "tests/scenario/core/pass_fixture.h"

namespace {

constexpr uint16_t keyD = 0x2064;
constexpr uint16_t keyH = 0x2368;
constexpr uint16_t keyP = 0x1970;
constexpr uint16_t keyR = 0x1372;
constexpr uint16_t keyS = 0x1F73;

const char* const mondayClient = "11/03/2024\t08.00\t00.00\t09.00\tClient call";
const char* const mondayOffice = "11/03/2024\t10.00\t00.00\t11.00\tOffice";
const char* const fridayFirst = "15/03/2024\t08.00\t00.00\t09.00\tFirst";
const char* const fridaySecond = "15/03/2024\t10.00\t00.00\t11.00\tSecond";

class SearchPass : public PassTest {
   protected:
    void SetUp() override {
        configure();
        writeLog({logHeader, mondayClient, fridayFirst, "WAGE=45.50", mondayOffice, fridaySecond});
    }
};

TEST_F(SearchPass, DeleteYesOnBothEntriesOfADateDropsOnlyThem) {
    EXPECT_EQ(runPass(Delete, {keyEnter, keyY, keyY}), 0);
    EXPECT_EQ(log(), dosLines({logHeader, mondayClient, "WAGE=45.50", mondayOffice}));
}

TEST_F(SearchPass, EscAtDeleteQuestionKeepsThatLineAndAllAfterIt) {
    EXPECT_EQ(runPass(Delete, {keyEnter, keyEsc}), 0);
    EXPECT_EQ(log(), dosLines({logHeader, mondayClient, fridayFirst, "WAGE=45.50", mondayOffice,
                               fridaySecond}));
    EXPECT_EQ(currentMode, Delete);
}

TEST_F(SearchPass, EmptyFindTextOffersEveryEntry) {
    // Delete from the submenu: the four entries are asked about, the other lines are not.
    EXPECT_EQ(runPass(Search, {keyEnter, keyD, keyN, keyY, keyN, keyY}), 0);
    EXPECT_EQ(log(), dosLines({logHeader, mondayClient, "WAGE=45.50", mondayOffice}));
    EXPECT_EQ(currentMode, Search);  // the menu opens again on the item that started the pass
}

TEST_F(SearchPass, TextEnteredAfterSearchAgainMakesATextSearch) {
    scriptPressKeys({keyEnter, keyS});
    scriptTypeText("CLIENT");
    EXPECT_EQ(runPass(Search, {keyEnter, keyD, keyY}), 0);
    EXPECT_STREQ(findText, "CLIENT");
    EXPECT_EQ(log(), dosLines({logHeader, fridayFirst, "WAGE=45.50", mondayOffice, fridaySecond}));
}

// Record from the Search submenu: "Create another entry" dates the new entry like its line.
TEST_F(SearchPass, AnotherEntryCreatedFromASearchTakesTheDateOfItsLine) {
    scriptPressKeys({keyEnter, keyS});
    scriptTypeText("CLIENT");
    // Record; Edit record n; Create another y; Enter on Start begins it at the clock.
    EXPECT_EQ(runPass(Search, {keyEnter, keyR, keyN, keyY, keyEnter}), 0);
    EXPECT_EQ(log(), dosLines({logHeader, mondayClient, "11/03/2024\t10.00\t00.00\t\t", fridayFirst,
                               "WAGE=45.50", mondayOffice, fridaySecond}));
}

TEST_F(SearchPass, ProjectOrHelpFromTheSubmenuCopiesEveryLineAndFindsNothing) {
    for (uint16_t key : {keyP, keyH}) {
        SCOPED_TRACE(key == keyP ? "Project" : "Help");
        writeLog({logHeader, "11/03/2024\t08:30\t00:00\t09:00\tClient call"});
        EXPECT_EQ(runPass(Search, {keyEnter, key}), 0);
        EXPECT_STREQ(passNotice, "RECORD not found");
        EXPECT_EQ(log(), dosLines({logHeader, "11/03/2024\t08.50\t00.00\t09.00\tClient call"}));
        EXPECT_EQ(currentMode, Search);
    }
}

TEST_F(SearchPass, EscAtFindTouchesNoFile) {
    std::string before = log();
    EXPECT_EQ(runPass(Search, {keyEsc}), keyEsc);
    EXPECT_EQ(log(), before);
    EXPECT_FALSE(dir.exists("ZBDATA.bak"));
}

class ReportPass : public PassTest {};

TEST_F(ReportPass, OneExpandedLinePerMatchingEntryAtTheRateInForce) {
    configure("PROJECT=PRJ\nOWNER=Acme\nREPORT_FORM=.T. .1.-.3. .4. .w. .5.\n");
    writeLog({logHeader, mondayClient, "WAGE=45.50", mondayOffice,
              "28/02/2024\t08.00\t00.00\t09.00\tx"});
    EXPECT_EQ(runPass(Report, {keyEnter}), 0);  // the empty find text reports every entry
    EXPECT_EQ(log("ZBREP.PRJ"), dosLines({"11/03/2024 08.00-09.00 01.00 10.00 Client call",
                                          "11/03/2024 10.00-11.00 01.00 45.50 Office",
                                          "28/02/2024 08.00-09.00 01.00 45.50 x"}));
}

TEST_F(ReportPass, EscDuringThePassEndsTheListWithTheEntryBeingReported) {
    configure("PROJECT=PRJ\nOWNER=Acme\nREPORT_FORM=.5.\n");
    writeLog({logHeader, mondayClient, mondayOffice, fridayFirst});
    // The header and each entry poll once: the Esc comes at the second entry's poll.
    scriptKeyAfterPolls(2, keyEsc);
    EXPECT_EQ(runPass(Report, {keyEnter}), 0);
    EXPECT_EQ(log("ZBREP.PRJ"), dosLines({"Client call", "Office"}));
    EXPECT_EQ(log(), dosLines({logHeader, mondayClient, mondayOffice, fridayFirst}));
    EXPECT_EQ(currentMode, Report);
}

// The last list stays when a pass finds nothing to list or the disk fills up under the new one.
TEST_F(ReportPass, ALastListStaysWhenNothingIsFoundOrTheDiskIsFull) {
    configure("PROJECT=PRJ\nOWNER=Acme\nREPORT_FORM=.5.\n");
    writeLog({logHeader, mondayClient, mondayOffice});
    dir.write("ZBREP.PRJ", "The last list\r\n");
    scriptTypeText("nowhere");
    EXPECT_EQ(runPass(Report, {keyEnter}), 0);
    EXPECT_STREQ(passNotice, "RECORD not found");
    EXPECT_EQ(dir.read("ZBREP.PRJ"), "The last list\r\n");
    scriptFailWritesAfter(0);
    runPass(Report, {0x1615, keyEnter});  // Ctrl-U empties the find text: every entry
    scriptFailWritesAfter(-1);
    EXPECT_EQ(dir.read("ZBREP.PRJ"), "The last list\r\n");
    EXPECT_FALSE(dir.exists("~ZBREP.tmp"));
}

TEST_F(ReportPass, EmptyReportFormOpensNothing) {
    configure();
    writeLog({logHeader, mondayClient});
    EXPECT_EQ(runPass(Report, {keyEnter}), -1);
    EXPECT_STREQ(passNotice, "No format for list");
    EXPECT_FALSE(dir.exists("ZBREP.PRJ"));
    EXPECT_FALSE(dir.exists("ZBDATA.bak"));
}

}  // namespace
