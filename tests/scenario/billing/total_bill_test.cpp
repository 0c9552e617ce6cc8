// A whole Total pass that closes a billing period at a rate line and prints both bills.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "billing/bill_summary.h"
#include "config/config_file.h"
#include "config/settings.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "tests/support/test_support.h"

namespace {

const char configuration[] =
    "TITLE=Hours and fees\r\n"
    "PROJECT=WEB\r\n"
    "OWNER=Fenwick Books\r\n"
    "TIME_FORM=HH:MM\r\n"
    "DATE_FORM=DD-MMM-YYYY\r\n"
    "WAGE=50.00\r\n"
    "VAT=19.0\r\n"
    "PREFIX=EUR\r\n";

const char projectLog[] =
    "Zorbel v1.5 - WEB - Fenwick Books\r\n"
    "WAGE=60.00\r\n"
    "04-Mar-2024\t09:00\t00:30\t12:45\tKick-off\r\n"
    "05-Mar-2024\t08:30\t00:45\t16:15\tPage templates\r\n"
    "06-Mar-2024\t13:00\t00:00\t17:30\tShop layout\r\n"
    "WAGE=65.00\r\n"
    "11-Mar-2024\t09:00\t00:30\t13:30\tPayment provider\r\n"
    "12-Mar-2024\t08:30\t00:45\t16:00\tTests on phones\r\n"
    "14-Mar-2024\t10:00\t00:30\t14:45\tFixes after review\r\n";

const char billTemplate[] =
    ".t. - .o.\r\n"
    "Project .p., issued .D. .M. .Y.\r\n"
    ".d. days, .S. hours at EUR .w.\r\n"
    "Net   EUR.s.\r\n"
    "VAT .v. % EUR.V.\r\n"
    "Total EUR.g.\r\n";

TEST(TotalPassBill, PrintsOneBillPerPeriodFromTheTemplate) {
    TempDirectory directory;
    freshProgram();
    directory.write("ZORBEL.CFG", configuration);
    directory.write("ZBDATA.WEB", projectLog);
    directory.write("ZBBILL.WEB", billTemplate);
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    ASSERT_EQ(readConfiguration(), 0);
    currentMode = Total;
    // Find keeps the month it is filled with (-Mar-2024 on the test clock); each summary
    // prints its bill and returns.
    scriptPressKeys({keyEnter, keyEnter, 'r', keyEnter, 'r'});
    EXPECT_EQ(runLogPass(activeCode), 0);
    EXPECT_EQ(scriptKeysLeft(), 0);

    EXPECT_EQ(directory.read("ZBP001.WEB"),
              "Hours and fees - Fenwick Books\r\n"
              "Project WEB, issued 15 March 2024\r\n"
              "3 days, 14.75 hours at EUR 60.00\r\n"
              "Net   EUR      885.00\r\n"
              "VAT 19.0 % EUR      168.15\r\n"
              "Total EUR     1053.15\r\n");
    // The last page is named after the find text: -Mar-2024 gives Mar202.
    EXPECT_EQ(directory.read("ZBMar202.WEB"),
              "Hours and fees - Fenwick Books\r\n"
              "Project WEB, issued 15 March 2024\r\n"
              "3 days, 15.00 hours at EUR 65.00\r\n"
              "Net   EUR      975.00\r\n"
              "VAT 19.0 % EUR      185.25\r\n"
              "Total EUR     1160.25\r\n");
    EXPECT_EQ(std::string(billFigures.totalText), "     1160.25");
    EXPECT_EQ(activeSlot().wage, 50);  // the configured rate is back after the pass
    unsetenv("ZORBEL");
}

}  // namespace
