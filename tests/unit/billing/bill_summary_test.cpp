// The bill summary: figures cut to cents step by step, the rows on screen, the Bill/Return loop.
#include "billing/bill_summary.h"

#include <gtest/gtest.h>

#include <string>

#include "config/file_names.h"
#include "config/settings.h"
#include "core/log_pass.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "screen/screen_frame.h"
#include "support/file_utils.h"
#include "tests/support/test_support.h"

namespace {

// A money text as the summary stores it: whole units right-aligned in 9, point, cents.
std::string money(const std::string& figure) {
    return std::string(12 - figure.size(), ' ') + figure;
}

class BillSummary : public ::testing::Test {
   protected:
    void SetUp() override {
        freshProgram();
        copyText(activeSlot().owner, "Fenwick Books");
        copyText(activeSlot().prefix, "EUR");
        copyText(activeCode, "WEB");
        copyText(billFileName, "ZBBILL.WEB");
        dayCount = 4;
    }
    // Runs the summary until it waits in its menu with no key left: the screen stays as drawn.
    void showUntilMenu(int32_t hours, int32_t remainder, int32_t wage, int32_t cents, int16_t vat,
                       int16_t tenths) {
        EXPECT_THROW(showBillSummary(hours, remainder, "P001", wage, cents, vat, tenths,
                                     "Hourly rate=45.50, Tax=16.0%"),
                     ScriptExhausted);
    }
    TempDirectory directory;
};

struct BillCase {
    const char* name;
    int16_t timeForm;
    int32_t hours, remainder, wage, cents;
    int16_t vat, tenths;
    int32_t shownHours, shownFraction;
    const char *amount, *vatAmount, *total;
};

const BillCase billCases[] = {
    {"hundredths", 0, 12, 50, 45, 50, 16, 0, 12, 50, "568.75", "91.00", "659.75"},
    {"minutes, tenths truncated", 1, 7, 45, 60, 0, 7, 5, 7, 75, "465.00", "34.87", "499.87"},
    {"minutes cut to hundredths", 1, 1, 10, 60, 0, 16, 0, 1, 16, "69.60", "11.14", "80.74"},
    {"minutes of a higher wage", 1, 2, 35, 120, 0, 7, 5, 2, 58, "309.60", "23.21", "332.81"},
    {"tenths never touch cents", 0, 100, 99, 1, 0, 7, 9, 100, 99, "100.99", "7.97", "108.96"},
};

TEST_F(BillSummary, AmountVatAndTotalAreCutToCentsAtEachStep) {
    for (const BillCase& c : billCases) {
        SCOPED_TRACE(c.name);
        freshProgram();
        copyText(activeSlot().prefix, "EUR");
        activeSlot().timeForm = c.timeForm;
        showUntilMenu(c.hours, c.remainder, c.wage, c.cents, c.vat, c.tenths);
        EXPECT_EQ(periodTotal, c.shownHours);
        EXPECT_EQ(periodFraction, c.shownFraction);
        EXPECT_EQ(billFigures.amountText, money(c.amount));
        EXPECT_EQ(billFigures.vatText, money(c.vatAmount));
        EXPECT_EQ(billFigures.totalText, money(c.total));
        EXPECT_EQ(trimmedRow(7), "          Amount: EUR  " + money(c.amount));
        EXPECT_EQ(trimmedRow(8).substr(23), money(c.vatAmount));
        EXPECT_EQ(trimmedRow(10), "           Total: EUR  " + money(c.total));
    }
}

TEST_F(BillSummary, DrawsEveryRowOfTheSummary) {
    showUntilMenu(12, 50, 45, 50, 16, 0);
    EXPECT_EQ(trimmedRow(0), "");
    EXPECT_EQ(trimmedRow(1), "   Fenwick Books - Project WEB");
    EXPECT_EQ(trimmedRow(2), "   4 Day(s)  P001");
    EXPECT_EQ(trimmedRow(3), "");
    EXPECT_EQ(trimmedRow(4), "     Total Hours:             12.50");
    EXPECT_EQ(trimmedRow(6), "      Hourly Fee: EUR         45.50");
    EXPECT_EQ(trimmedRow(7), "          Amount: EUR        568.75");
    EXPECT_EQ(trimmedRow(8), "      VAT  16.0%: EUR         91.00");
    EXPECT_EQ(trimmedRow(10), "           Total: EUR        659.75");
    EXPECT_EQ(trimmedRow(12), "      Hourly rate=45.50, Tax=16.0%");
    EXPECT_EQ(trimmedRow(-3), "Bill  Return");
}

TEST_F(BillSummary, TotalFigureIsHighlightedFromColumn18) {
    showUntilMenu(7, 45, 60, 0, 7, 5);
    int line = originRow + 10 + 3;
    EXPECT_EQ(scriptScreenAttributes(line, originColumn - 1 + 2, 1, 16),
              "07 07 07 07 07 07 07 07 07 07 07 07 07 07 07 07\n");
    std::string figure = scriptScreenAttributes(line, originColumn - 1 + 18, 1, 17);
    EXPECT_EQ(figure.find("07"), std::string::npos) << figure;
    EXPECT_EQ(scriptScreenAttributes(line, originColumn - 1 + 35, 1, 1), "07\n");
}

TEST_F(BillSummary, EscLeavesWithTheWorkAreaBlankAndPrintsNothing) {
    directory.write("ZBBILL.WEB", "Bill .S.\r\n");
    scriptPressKeys({keyEsc});
    EXPECT_EQ(showBillSummary(12, 50, "P001", 45, 50, 16, 0, "Last page"), 0);
    EXPECT_EQ(scriptKeysLeft(), 0);
    for (int row = 0; row <= 12; ++row)
        EXPECT_EQ(trimmedRow(row), "") << "row " << row;
    EXPECT_FALSE(directory.exists("ZBP001.WEB"));
    EXPECT_EQ(billFigures.totalText, money("659.75"));  // the figures outlive the screen
}

TEST_F(BillSummary, BillTwiceRewritesThePrintFile) {
    directory.write("ZBBILL.WEB", "Hours .S. total .g.\r\n");
    scriptPressKeys({keyEnter, 'b', 'r'});
    showBillSummary(12, 50, "P001", 45, 50, 16, 0, "Last page");
    EXPECT_EQ(scriptKeysLeft(), 0);
    EXPECT_EQ(directory.read("ZBP001.WEB"), "Hours 12.50 total       659.75\r\n");
}

TEST_F(BillSummary, MissingTemplateKeepsTheMenuRunning) {
    scriptPressKeys({'b', 'b', keyEsc});
    showBillSummary(1, 0, "P001", 10, 0, 0, 0, "Last page");
    EXPECT_EQ(scriptKeysLeft(), 0);
    EXPECT_FALSE(directory.exists("ZBP001.WEB"));
}

TEST(SplitHundredths, DividesUnsigned) {
    int32_t whole = -1, fraction = -1;
    splitHundredths(1250, whole, fraction);
    EXPECT_EQ(whole, 12);
    EXPECT_EQ(fraction, 50);
    // A wrapped negative value splits as the unsigned 32-bit number it holds.
    splitHundredths(-1, whole, fraction);
    EXPECT_EQ(whole, 42949672);
    EXPECT_EQ(fraction, 95);
}

}  // namespace
