// Keys typed while a wipe plays: the wipe ends at once and the key acts on what follows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/main_loop.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "screen/screen_frame.h"
#include "tests/support/test_support.h"

namespace {

constexpr uint16_t keyR = 0x1372;
constexpr uint16_t keyT = 0x1474;
// The wipe of the bill summary and the one after the pass, played whole.
constexpr long bothWipesMilliseconds = 1800;
// The main menu waits this long (plus one turn of its clock) for a key the script does not
// have: what the test clock shows beyond it is the time the last key was taken at.
constexpr long idleMilliseconds = scriptIdleLimitSeconds * 1000;

class WipeKeys : public ::testing::Test {
   protected:
    void SetUp() override {
        unsetenv("ZORBEL");
        freshProgram();
        directory.write("ZBDATA.PRJ",
                        "Zorbel v1.5 - PRJ\r\n"
                        "14/03/2024\t08.00\t00.00\t10.00\tWork\r\n");
    }
    // Total over this month, Return on the bill summary, then the user waits `pause` before
    // pressing Right; the program runs until the script has no key left.
    void totalThenRightAfter(long pause) {
        scriptPressKeys({keyT, keyEnter, keyR});
        scriptPause(pause);
        scriptPressKeys({keyRight});
        char program[] = "ZORBEL.EXE";
        char* argv[] = {program, nullptr};
        EXPECT_THROW(zorbelMain(1, argv), ScriptExhausted);
    }
    TempDirectory directory;
};

TEST_F(WipeKeys, AKeyEndsTheWipesAtOnceAndMovesTheMainMenu) {
    totalThenRightAfter(200);
    EXPECT_LT(scriptElapsedMilliseconds() - idleMilliseconds, 200 + 250);
    // The main screen was drawn and the one key moved the highlight from Total to Search.
    EXPECT_EQ(trimmedRow(-3), "Record  Total  Search  Delete  Project");
    EXPECT_EQ(textRow(12).substr(0, 12), "Zorbel v1.5 ");
    EXPECT_EQ(trimmedRow(1).substr(trimmedRow(1).size() - 3), "PRJ");
    std::string attributes = scriptScreenAttributes(originRow, originColumn - 1, 1, 40);
    EXPECT_EQ(attributes.substr(15 * 3, 6 * 3 - 1), "70 70 70 70 70 70") << attributes;
    EXPECT_EQ(scriptKeysLeft(), 0);
}

TEST_F(WipeKeys, WithoutAKeyBothWipesPlayWhole) {
    totalThenRightAfter(5000);
    EXPECT_GE(scriptElapsedMilliseconds() - idleMilliseconds, 5000);
    std::string attributes = scriptScreenAttributes(originRow, originColumn - 1, 1, 40);
    EXPECT_EQ(attributes.substr(15 * 3, 6 * 3 - 1), "70 70 70 70 70 70") << attributes;
    EXPECT_EQ(scriptKeysLeft(), 0);
}

// A key that comes while the bill summary wipes itself away is kept for the next summary.
TEST_F(WipeKeys, AKeyDuringTheWipeOfASummaryActsOnTheNextSummary) {
    directory.write("ZBDATA.PRJ",
                    "Zorbel v1.5 - PRJ\r\n"
                    "14/03/2024\t08.00\t00.00\t10.00\tWork\r\n"
                    "WAGE=20.00\r\n"
                    "15/03/2024\t08.00\t00.00\t09.00\tMore\r\n");
    scriptPressKeys({keyT, keyEnter, keyR});
    scriptPause(100);
    scriptPressKeys({keyR, keyEsc});
    char program[] = "ZORBEL.EXE";
    char* argv[] = {program, nullptr};
    EXPECT_EQ(zorbelMain(1, argv), 0);
    EXPECT_LT(scriptElapsedMilliseconds(), bothWipesMilliseconds);
    EXPECT_EQ(scriptKeysLeft(), 0);
}

}  // namespace
