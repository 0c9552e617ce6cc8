// A description longer than an entry keeps survives every pass whole, and so does the backup
// made before the pass; the times of a line written by hand come into form and are counted.
#include <string>
#include <vector>

#include "core/log_pass.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "tests/scenario/core/pass_fixture.h"

namespace {

constexpr uint16_t keyB = 0x3062;

const std::string longText = "Workshop with the client on the new invoicing rules, part 2.";

class LongDescriptions : public PassTest {
   protected:
    void SetUp() override {
        configure("BACKUP=1\nPROJECT=PRJ\nOWNER=Acme\n");
        dir.write("ZBBILL.PRJ", ".S. .w. .d.\n");
        writeLog(before);
    }
    const std::vector<std::string> before = {logHeader, "14/03/2024\t8.00\t0.5\t17\t" + longText,
                                             "15/03/2024\t08.00\t00.50\t09.00\t" + longText};
};

TEST_F(LongDescriptions, ARecordPassKeepsThemWholeAlsoInAnEditedEntry) {
    ASSERT_EQ(longText.size(), 60u);
    // Edit the entry of today: its start one step later, the description left alone.
    EXPECT_EQ(runPass(Record, {keyEnter, keyY, keyPadPlus, keyEnter}), 0);
    EXPECT_EQ(log(), dosLines({logHeader, "14/03/2024\t08.00\t00.50\t17.00\t" + longText,
                               "15/03/2024\t08.25\t00.50\t09.00\t" + longText}));
    EXPECT_EQ(log("ZBBACKUP.PRJ"), dosLines(before));
}

TEST_F(LongDescriptions, ATotalPassCountsTheHandWrittenTimesAndKeepsTheText) {
    EXPECT_EQ(runPass(Total, {keyEnter, keyB, keyEsc}), 0);
    // 8.50 hours of the 14th and 0.50 of the 15th.
    EXPECT_EQ(dir.read("ZB032024.PRJ"), "9.00 10.00 2\r\n");
    EXPECT_EQ(log(), dosLines({logHeader, "14/03/2024\t08.00\t00.50\t17.00\t" + longText,
                               "15/03/2024\t08.00\t00.50\t09.00\t" + longText}));
    EXPECT_EQ(log("ZBBACKUP.PRJ"), dosLines(before));
}

}  // namespace
