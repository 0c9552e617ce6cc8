// A Total or rEport pass selects and bills the same after a Record pass as in a fresh run.
#include <cstdio>
#include <string>
#include <vector>

#include "billing/bill_summary.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "tests/scenario/core/pass_fixture.h"

namespace {

constexpr uint16_t keyB = 0x3062;

const char configuration[] = "PROJECT=PRJ\nOWNER=Acme\nWAGE=10.00\nREPORT_FORM=.T. .w. .v.\n";

// The rate lines close the periods only when they reach the Total handler.
const std::vector<std::string> ratedLog = {
    logHeader,
    "WAGE=50.00",
    "VAT=15",
    "01/03/2024\t08.00\t00.00\t10.00\ta",
    "02/03/2024\t08.00\t00.00\t11.00\tb",
    "WAGE=60.00",
    "15/03/2024\t08.00\t00.00\t09.00\tc",
    "16/03/2024\t08.00\t00.00\t09.50\td",
};

class ScopeAfterRecord : public PassTest {
   protected:
    // A Total over "/03/2024" that prints every bill: the bills and the last figures.
    std::string totalBills() {
        EXPECT_EQ(runPass(Total, {keyEnter, keyB, keyEsc, keyB, keyEsc}), 0);
        EXPECT_EQ(scriptKeysLeft(), 0);
        std::string bills =
            dir.read("ZBP001.PRJ") + "|" + dir.read("ZB032024.PRJ") + "|" + billFigures.totalText;
        std::remove(dir.file("ZBP001.PRJ").c_str());
        std::remove(dir.file("ZB032024.PRJ").c_str());
        return bills;
    }
    void freshRun() {
        configure(configuration);
        dir.write("ZBBILL.PRJ", ".d. .S. .w. .v. .s. .V. .g.\n");
        writeLog(ratedLog);
    }
};

TEST_F(ScopeAfterRecord, TotalGivesTheSameBillsAsInAFreshRun) {
    freshRun();
    const std::string fresh = totalBills();
    EXPECT_EQ(fresh,
              "2 5.00 50.00 15.0       250.00        37.50       287.50\r\n|"
              "2 2.50 60.00 15.0       150.00        22.50       172.50\r\n|      172.50");
    // The same run goes on: a Record pass left with Esc in the date picker, then a
    // Record pass that picks the 15th.
    EXPECT_EQ(runPass(Record, {keyEsc}), keyEsc);
    EXPECT_EQ(totalBills(), fresh);
    EXPECT_EQ(runPass(Record, {keyEnter, keyN, keyN}), 0);
    EXPECT_EQ(totalBills(), fresh);
}

TEST_F(ScopeAfterRecord, ReportGivesTheSameListAsInAFreshRun) {
    freshRun();
    EXPECT_EQ(runPass(Report, {keyEnter}), 0);
    const std::string fresh = log("ZBREP.PRJ");
    EXPECT_EQ(fresh, dosLines({"01/03/2024 50.00 15.0", "02/03/2024 50.00 15.0",
                               "15/03/2024 60.00 15.0", "16/03/2024 60.00 15.0"}));
    EXPECT_EQ(runPass(Record, {keyEsc}), keyEsc);
    EXPECT_EQ(runPass(Report, {keyEnter}), 0);
    EXPECT_EQ(log("ZBREP.PRJ"), fresh);
}

}  // namespace
