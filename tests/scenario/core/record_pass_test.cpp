// Record passes: completing, editing and adding entries of the picked date.
#include "platform/scripted.h"
#include "screen/keys.h"
#include "tests/scenario/core/pass_fixture.h"

namespace {

const char* const earlierEntry = "14/03/2024\t08.00\t00.50\t17.00\tMeeting";
const char* const laterEntry = "16/03/2024\t09.00\t00.00\t12.00\tReview";

class RecordPass : public PassTest {
   protected:
    void SetUp() override { configure(); }
};

TEST_F(RecordPass, IncompleteEntryOfTheDateIsCompletedAndNoNewEntryIsOffered) {
    writeLog({logHeader, earlierEntry, "15/03/2024\t08.00\t00.00\t\t", laterEntry});
    // Picker on today, then the form opens at Pause: Down to End, Enter takes the clock.
    EXPECT_EQ(runPass(Record, {keyEnter, keyDown, keyEnter}), 0);
    EXPECT_EQ(log(),
              dosLines({logHeader, earlierEntry, "15/03/2024\t08.00\t00.00\t10.00\t", laterEntry}));
    EXPECT_EQ(scriptKeysLeft(), 0);
    EXPECT_EQ(currentMode, Record);
}

TEST_F(RecordPass, EscInTheFormOfAnIncompleteEntryKeepsTheLine) {
    writeLog({logHeader, "15/03/2024\t08.00\t00.00\t\t"});
    EXPECT_EQ(runPass(Record, {keyEnter, keyEsc}), 0);
    EXPECT_EQ(log(), dosLines({logHeader, "15/03/2024\t08.00\t00.00\t\t"}));
}

// In date order: after the rate line that follows the earlier date, before the later date.
TEST_F(RecordPass, DateWithoutEntriesGetsTheNewEntryBeforeTheLaterDate) {
    writeLog({logHeader, earlierEntry, "WAGE=45.50", laterEntry});
    // Enter on the start field begins a work period: start from the clock, no end.
    EXPECT_EQ(runPass(Record, {keyEnter, keyEnter}), 0);
    EXPECT_EQ(log(), dosLines({logHeader, earlierEntry, "WAGE=45.50",
                               "15/03/2024\t10.00\t00.00\t\t", laterEntry}));
    // With no later date the new entry is the last line.
    writeLog({logHeader, earlierEntry, "WAGE=45.50"});
    EXPECT_EQ(runPass(Record, {keyEnter, keyEnter}), 0);
    EXPECT_EQ(log(),
              dosLines({logHeader, earlierEntry, "WAGE=45.50", "15/03/2024\t10.00\t00.00\t\t"}));
}

TEST_F(RecordPass, EditNoCreateAnotherYesPutsTheNewEntryRightAfterTheOldOne) {
    const char* complete = "15/03/2024\t08.00\t00.50\t09.00\tFirst";
    writeLog({logHeader, complete, laterEntry});
    EXPECT_EQ(runPass(Record, {keyEnter, keyN, keyY, keyEnter}), 0);
    EXPECT_EQ(log(), dosLines({logHeader, complete, "15/03/2024\t10.00\t00.00\t\t", laterEntry}));
}

TEST_F(RecordPass, EditYesRewritesTheEntryFromTheForm) {
    writeLog({logHeader, "15/03/2024\t08.00\t00.50\t09.00\tFirst"});
    // Start one step later (keypad +), then Enter.
    EXPECT_EQ(runPass(Record, {keyEnter, keyY, keyPadPlus, keyEnter}), 0);
    EXPECT_EQ(log(), dosLines({logHeader, "15/03/2024\t08.25\t00.50\t09.00\tFirst"}));
}

TEST_F(RecordPass, EscAtEditQuestionLeavesTheRestAndStillRewritesTheLog) {
    writeLog({logHeader, "15/03/2024\t08.00\t00.50\t09.00\tFirst",
              "15/03/2024\t10.00\t00.00\t11.00\tSecond", "16/03/2024\t08:30\t00:30\t17:15\tx"});
    // Only one question: the second entry of the date is not offered, nor a new entry.
    EXPECT_EQ(runPass(Record, {keyEnter, keyEsc}), 0);
    EXPECT_EQ(log(), dosLines({logHeader, "15/03/2024\t08.00\t00.50\t09.00\tFirst",
                               "15/03/2024\t10.00\t00.00\t11.00\tSecond",
                               "16/03/2024\t08.50\t00.50\t17.25\tx"}));
    EXPECT_EQ(currentMode, Record);  // the abort ends with the pass
}

// Yesterday's period completed this morning with an end of 01.50: 21.00 to 24.00 on its date,
// 00.00 to 01.50 after the entries of the next date, as Record puts an entry of that date.
TEST_F(RecordPass, AnEndAfterMidnightIsKeptAsAnEntryOnEachDate) {
    const std::vector<std::string> today = {"15/03/2024\t08.00\t00.00\t09.00\tmorning",
                                            "15/03/2024\t09.00\t00.00\t09.50\tcalls"};
    writeLog({logHeader, "14/03/2024\t21.00\t00.00\t\t", today[0], today[1], laterEntry});
    // The picker one day back; the form opens at the pause: Down to the end, 0150 typed.
    scriptPressKeys({keyLeft, keyEnter, keyDown});
    scriptTypeText("0150");
    EXPECT_EQ(runPass(Record, {keyEnter}), 0);
    EXPECT_EQ(log(), dosLines({logHeader, "14/03/2024\t21.00\t00.00\t24.00\t", today[0], today[1],
                               "15/03/2024\t00.00\t00.00\t01.50\t", laterEntry}));
}

// The next date without entries of its own: its part goes before the first later date.
TEST_F(RecordPass, ThePartAfterMidnightOfADateWithoutEntriesGoesInDateOrder) {
    writeLog({logHeader, "14/03/2024\t21.00\t00.00\t\t", laterEntry});
    scriptPressKeys({keyLeft, keyEnter, keyDown});
    scriptTypeText("0150");
    EXPECT_EQ(runPass(Record, {keyEnter}), 0);
    EXPECT_EQ(log(), dosLines({logHeader, "14/03/2024\t21.00\t00.00\t24.00\t",
                               "15/03/2024\t00.00\t00.00\t01.50\t", laterEntry}));
}

// A new period begun at 23:53 starts at midnight: 00.00 of the next date, never 24.00.
TEST_F(RecordPass, AStartRoundedToMidnightIsTheNextDate) {
    writeLog({logHeader, earlierEntry, laterEntry});
    scriptSetClock(2024, 3, 15, 23, 53, 0);
    EXPECT_EQ(runPass(Record, {keyEnter, keyEnter}), 0);
    EXPECT_EQ(log(),
              dosLines({logHeader, earlierEntry, laterEntry, "16/03/2024\t00.00\t00.00\t\t"}));
}

TEST_F(RecordPass, EscInThePickerTouchesNoFile) {
    writeLog({logHeader, "16/03/2024\t08:30\t00:30\t17:15\tx"});
    std::string before = log();
    EXPECT_EQ(runPass(Record, {keyEsc}), keyEsc);
    EXPECT_EQ(log(), before);
    EXPECT_FALSE(dir.exists("ZBDATA.bak"));
}

}  // namespace
