// The screen's Total names the lines of a period that it does not count before the period's
// bill summary.
#include <string>
#include <vector>

#include "core/log_pass.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "tests/scenario/core/pass_fixture.h"

namespace {

constexpr uint16_t keyB = 0x3062;

class UncountedLines : public PassTest {
   protected:
    void SetUp() override {
        configure();
        dir.write("ZBBILL.PRJ", ".S. .w. .d.\n");
    }
};

TEST_F(UncountedLines, ANoticeBeforeTheBillSummaryNamesTheFirst) {
    writeLog({logHeader, "14/03/2024\t08.00\t00.50\t17.00\tMeeting",
              "14/03/2024 13.00 00.00 15.00 blanks for TABs", "31/03/2024\t09.00\t00.00\t12.00\tok",
              "31/03/2024\t9h00\t00.00\t12.00\tno time"});
    // The notice does not take the keys typed before it: they follow once it has gone.
    EXPECT_EQ(runPass(Total, {keyEnter, waitOutNotice, keyB, keyEsc}), 0);
    EXPECT_STREQ(passNotice, "2 lines not counted, first: line 3");
    EXPECT_EQ(dir.read("ZB032024.PRJ"), "11.50 10.00 2\r\n");
    EXPECT_EQ(scriptKeysLeft(), 0);
}

TEST_F(UncountedLines, NoNoticeWhenEveryLineCounts) {
    writeLog({logHeader, "14/03/2024\t08.00\t00.50\t17.00\tMeeting", "14/03/2024 paid 45678"});
    EXPECT_EQ(runPass(Total, {keyEnter, keyB, keyEsc}), 0);
    EXPECT_STREQ(passNotice, "");
    EXPECT_EQ(dir.read("ZB032024.PRJ"), "8.50 10.00 1\r\n");
}

}  // namespace
