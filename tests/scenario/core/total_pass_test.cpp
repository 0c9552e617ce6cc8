// Total passes: billing periods closed by rate lines, the last page, the minutes carry.
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/log_pass.h"
#include "core/total_mode.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "tests/scenario/core/pass_fixture.h"

namespace {

constexpr uint16_t keyB = 0x3062;

// Every summary prints its bill: hours, rate, tax and entry count of the period.
const char* const billTemplate = ".S. .w. .v. .d.\n";

class TotalPass : public PassTest {
   protected:
    void SetUp() override {
        configure();
        dir.write("ZBBILL.PRJ", billTemplate);
    }
};

TEST_F(TotalPass, LogWithoutRateLinesGivesOneLastPageNamedAfterTheFindText) {
    writeLog({logHeader, "28/02/2024\t08.00\t00.00\t09.00\tFebruary",
              "14/03/2024\t08.00\t00.50\t17.00\tMeeting",
              "16/03/2024\t09.00\t00.00\t12.00\tReview"});
    // The find text comes pre-filled with the month: Enter, then Bill and Return.
    EXPECT_EQ(runPass(Total, {keyEnter, keyB, keyEsc}), 0);
    EXPECT_STREQ(findText, "/03/2024");
    EXPECT_EQ(dir.read("ZB032024.PRJ"), "11.50 10.00 0.0 2\r\n");
    EXPECT_STREQ(rateText, "Last page");
    EXPECT_EQ(scriptKeysLeft(), 0);
}

TEST_F(TotalPass, RateLineAfterAGroupClosesItAndRatesComeBackAfterThePass) {
    writeLog({logHeader, "WAGE=50.00", "VAT=15", "01/03/2024\t08.00\t00.00\t10.00\ta",
              "02/03/2024\t08.00\t00.00\t11.00\tb", "WAGE=60.00",
              "03/03/2024\t08.00\t00.00\t09.00\tc", "04/03/2024\t08.00\t00.00\t09.50\td"});
    // Eight Backspaces empty the pre-filled "/03/2024".
    std::vector<uint16_t> keys(8, keyBackspace);
    keys.insert(keys.end(), {keyEnter, keyB, keyEsc, keyB, keyEsc});
    EXPECT_EQ(runPass(Total, keys), 0);
    EXPECT_EQ(dir.read("ZBP001.PRJ"), "5.00 50.00 15.0 2\r\n");
    // An empty find text names the last page "", so its bill is ZB.PRJ.
    EXPECT_EQ(dir.read("ZB.PRJ"), "2.50 60.00 15.0 2\r\n");
    EXPECT_EQ(activeSlot().wage, 10);
    EXPECT_EQ(activeSlot().vat, 0);
}

TEST_F(TotalPass, MinutesFormCarriesTheSumAtSixty) {
    configure("PROJECT=PRJ\nOWNER=Acme\nTIME_FORM=HH:MM\n");
    writeLog({logHeader, "01/03/2024\t08:00\t00:00\t09:45\ta", "02/03/2024\t08:00\t00:00\t09:45\tb",
              "03/03/2024\t08:00\t00:00\t09:45\tc"});
    // 3 x 1:45 = 5:15, billed as 5.25 hours (without the carry 4:135, billed as 4.58).
    EXPECT_EQ(runPass(Total, {keyEnter, keyB, keyEsc}), 0);
    EXPECT_EQ(dir.read("ZB032024.PRJ"), "5.25 10.00 0.0 3\r\n");
}

TEST_F(TotalPass, MatchedEntriesWithoutDurationShowNoSummaryButSaySo) {
    writeLog({logHeader, "14/03/2024\t08.00\t00.00\t\t"});
    EXPECT_EQ(runPass(Total, {keyEnter}), 0);
    EXPECT_STREQ(passNotice, "Total is 0 or negative");
}

struct PrefillCase {
    const char* dateForm;
    int year;
    const char* expected;
};

TEST_F(TotalPass, FindTextStartsAsTheCurrentMonthInTheLogsDateForm) {
    const PrefillCase cases[] = {{"DD/MM/YYYY", 2024, "/03/2024"},
                                 {"DD/MM/YY", 2024, "/03/24"},
                                 {"DD/MM/YY", 2005, "/03/05"},
                                 {"DD-MMM-YYYY", 2024, "-Mar-2024"},
                                 {"DD-MMM-YY", 2007, "-Mar-07"}};
    for (const PrefillCase& c : cases) {
        SCOPED_TRACE(std::string(c.dateForm) + " in " + std::to_string(c.year));
        configure(std::string("PROJECT=PRJ\nDATE_FORM=") + c.dateForm + "\n");
        scriptSetClock(c.year, 3, 15, 10, 0, 0);
        EXPECT_EQ(runPass(Total, {keyEsc}), keyEsc);
        EXPECT_STREQ(findText, c.expected);
    }
}

}  // namespace
