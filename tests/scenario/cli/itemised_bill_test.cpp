// Item lines of a bill: one line per entry of the period, whose amounts add up to the
// bill's net amount to the cent and whose hours add up to its hours; and the bill as a PDF
// whose text is the print file's.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "billing/bill_pdf.h"
#include "platform/scripted.h"
#include "tests/scenario/cli/command_run.h"
#include "tests/support/test_support.h"

namespace {

const char* const header = "Zorbel v1.5 - PRJ - Acme";

// "  12.34" as cents.
long centsOf(const std::string& text) {
    size_t point = text.find('.');
    return std::atol(text.substr(0, point).c_str()) * 100 +
           std::atol(text.substr(point + 1).c_str());
}

// An item line ("ITEM date hours amount") and the bill's "NET hours amount".
struct BillFigures {
    std::vector<long> itemHundredths, itemCents;
    long hundredths = 0, cents = 0;
};

BillFigures figuresOf(const std::string& bill) {
    BillFigures figures;
    std::istringstream lines(bill);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind, date, hours, amount;
        words >> kind;
        if (kind == "ITEM") {
            words >> date >> hours >> amount;
            figures.itemHundredths.push_back(centsOf(hours));
            figures.itemCents.push_back(centsOf(amount));
        } else if (kind == "NET") {
            words >> hours >> amount;
            figures.hundredths = centsOf(hours);
            figures.cents = centsOf(amount);
        }
    }
    return figures;
}

class ItemisedBill : public ::testing::Test {
   protected:
    void SetUp() override {
        setenv("ZORBEL", "ZORBEL.CFG", 1);
        setenv("LC_ALL", "C", 1);
    }
    TempDirectory dir;
};

// Minutes form, thirds of an hour at rates that do not divide: each line's hours and amount
// round, the lines still add up to the bill's, and each amount is within a cent of its
// own hours at the rate.
TEST_F(ItemisedBill, LinesAddUpToTheBillToTheCentInBothPeriods) {
    dir.write("ZORBEL.CFG", "PROJECT=PRJ\r\nOWNER=Acme\r\nTIME_FORM=HH:MM\r\nGRANULARITY=1\r\n");
    dir.write("ZBDATA.PRJ",
              dosLines({header, "WAGE=45.50", "VAT=16", "01/12/2026\t08:00\t00:00\t08:10\ta",
                        "02/12/2026\t08:00\t00:00\t08:10\tb", "03/12/2026\t08:00\t00:00\t08:10\tc",
                        "04/12/2026\t08:00\t00:05\t09:45\td", "WAGE=33.33",
                        "07/12/2026\t08:00\t00:00\t08:20\te", "08/12/2026\t08:00\t00:00\t08:20\tf",
                        "09/12/2026\t08:00\t00:00\t08:20\tg"}));
    dir.write("ZBBILL.PRJ",
              "Bill .i.\r\n.*.ITEM .T. .h. .a. .1.-.3. .5.\r\nNET .S. .s.\r\nTOTAL .g.\r\n");
    CommandResult run = runZorbelCommand("12:00", {"total", "--bill", "--all"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<TotalRow> rows = totalRows(run.out);
    ASSERT_EQ(rows.size(), 2u) << run.out;

    const char* const bills[] = {"ZBP001.PRJ", "ZB.PRJ"};
    const long rates[] = {4550, 3333};
    const size_t entries[] = {4, 3};
    for (int period = 0; period < 2; ++period) {
        SCOPED_TRACE(bills[period]);
        BillFigures figures = figuresOf(dir.read(bills[period]));
        ASSERT_EQ(figures.itemCents.size(), entries[period]);
        long cents = 0, hundredths = 0;
        for (size_t item = 0; item < figures.itemCents.size(); ++item) {
            cents += figures.itemCents[item];
            hundredths += figures.itemHundredths[item];
            double exact = rates[period] * figures.itemHundredths[item] / 100.0;
            EXPECT_LT(std::abs(figures.itemCents[item] - exact), 1.0) << item;
        }
        EXPECT_EQ(cents, figures.cents);
        EXPECT_EQ(hundredths, figures.hundredths);
        // And the bill is the summary's.
        EXPECT_EQ(figures.cents, centsOf(rows[period].amount));
        EXPECT_EQ(figures.hundredths, centsOf(rows[period].hours));
    }
    EXPECT_EQ(dir.read("ZBP001.PRJ"),
              "Bill 1\r\n"
              "ITEM 01/12/2026     .16         7.28 08:00-08:10 a\r\n"
              "ITEM 02/12/2026     .17         7.74 08:00-08:10 b\r\n"
              "ITEM 03/12/2026     .17         7.73 08:00-08:10 c\r\n"
              "ITEM 04/12/2026    1.66        75.53 08:00-09:45 d\r\n"
              "NET 2.16        98.28\r\n"
              "TOTAL       114.00\r\n");
}

// The PDF beside the print file: named in full, never replaced by a command, and its text
// laid out on the page as the print file holds it, code page 437 letters included.
TEST_F(ItemisedBill, ThePdfHoldsThePrintFilesText) {
    dir.write("ZORBEL.CFG", "PROJECT=PRJ\r\nOWNER=Acme\r\nINVOICE=2026/041\r\n");
    dir.write("ZBDATA.PRJ", dosLines({header, "WAGE=80", "VAT=19",
                                      "01/12/2026\t08.00\t00.00\t12.50\tCaf\x82 "
                                      "plans",
                                      "02/12/2026\t08.00\t00.50\t16.00\tGr\x81\xe1"
                                      "e"}));
    dir.write("ZBBILL.PRJ",
              "\xc9\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xbb   Invoice .i.\r\n"
              "\xba .o.   \xba\r\n"
              "\xc8\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xbc\r\n"
              "\r\n"
              ".*..T.  .1.  .3.  .h.  .a.  .5.\r\n"
              "                       Net   .s.\r\n"
              "                  VAT .v.%   .V.\r\n"
              "                     Total   .g.  \xe0\xe1\xe2 \x9c 1\xab\r\n");
    CommandResult run = runZorbelCommand("12:00", {"total", "--bill", "--pdf", "/12/2026"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("  PDF written to PRJ-122026-2026-041.pdf\n"), std::string::npos)
        << run.out;
    ASSERT_TRUE(dir.exists("PRJ-122026-2026-041.pdf"));

    // pdftotext places each character on the font's grid (6.0205 points at 10 points):
    // the columns of the left margin come first, a form feed ends the page.
    ASSERT_EQ(std::system("pdftotext -layout -fixed 6.0205 -enc UTF-8 PRJ-122026-2026-041.pdf "
                          "bill.txt"),
              0);
    std::string text = dir.read("bill.txt");
    std::string shown;
    std::istringstream lines(text);
    std::string line;
    size_t margin = static_cast<size_t>(billPdfMarginColumns);
    while (std::getline(lines, line)) {
        if (line == "\f") continue;
        shown += (line.size() > margin ? line.substr(margin) : "") + "\n";
    }
    ASSERT_EQ(std::system("iconv -f CP437 -t UTF-8 ZB122026.PRJ | tr -d '\\r' > print.txt"), 0);
    EXPECT_EQ(shown, dir.read("print.txt"));
    EXPECT_NE(shown.find("\xe2\x95\x94\xe2\x95\x90"), std::string::npos);  // the box's corner
    EXPECT_NE(shown.find("Caf\xc3\xa9 plans"), std::string::npos);
    EXPECT_NE(shown.find("\xce\xb1\xc3\x9f\xce\x93 \xc2\xa3 1\xc2\xbd"), std::string::npos);

    // A second run would replace the PDF: refused, nothing printed.
    std::string pdf = dir.read("PRJ-122026-2026-041.pdf");
    std::remove("ZB122026.PRJ");
    run = runZorbelCommand("12:05", {"total", "--bill", "--pdf", "/12/2026"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "zorbel: PRJ-122026-2026-041.pdf: a bill of this name exists - not replaced, no "
              "bill printed\n");
    EXPECT_FALSE(dir.exists("ZB122026.PRJ"));
    EXPECT_EQ(dir.read("PRJ-122026-2026-041.pdf"), pdf);
}

// A disk that fills at every point of a --pdf run in turn: nothing printed (exit 1), all of
// it (exit 0), or the bill printed and its PDF not, which the error says (exit 4).
TEST_F(ItemisedBill, APdfThatCannotBeWrittenAfterItsBillIsSaid) {
    dir.write("ZORBEL.CFG", "PROJECT=PRJ\r\nOWNER=Acme\r\n");
    dir.write("ZBDATA.PRJ", dosLines({header, "01/12/2026\t08.00\t00.00\t12.50\tplans"}));
    dir.write("ZBBILL.PRJ", "Bill .S. hours\r\n");
    bool partly = false;
    for (long budget = 0; budget < 200000 && !partly; budget += budget < 400 ? 13 : 997) {
        std::remove("ZB122026.PRJ");
        std::remove("PRJ-122026-1.pdf");
        CommandResult run =
            runZorbelCommand("12:00", {"total", "--bill", "--pdf", "/12/2026"}, budget);
        bool printed = dir.exists("ZB122026.PRJ"), pdf = dir.exists("PRJ-122026-1.pdf");
        if (run.status == 0) {
            EXPECT_TRUE(printed && pdf) << budget;
            break;
        }
        if (run.status == 1) {
            EXPECT_FALSE(printed || pdf) << "budget " << budget << ": " << run.err;
            continue;
        }
        ASSERT_EQ(run.status, 4) << "budget " << budget << ": " << run.err;
        EXPECT_TRUE(printed && !pdf) << budget;
        EXPECT_NE(run.err.find("the PDF could not be written (the bills are printed)"),
                  std::string::npos)
            << run.err;
        partly = true;
    }
    EXPECT_TRUE(partly) << "no budget let the bill through and failed its PDF";
}

}  // namespace
