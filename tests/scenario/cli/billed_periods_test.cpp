// Billed periods on the command line: a bill, close, the month then shut to late entries
// unless forced, total --unbilled and --again, the invoice numbers from one bill to the
// next and from one run to the next, and undo taking a close back with its INVOICE.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scenario/cli/command_run.h"
#include "tests/support/test_support.h"

namespace {

const char* const header = "Zorbel v1.5 - PRJ - Acme";
const char* const invoiceProject = "PROJECT=PRJ\r\nOWNER=Acme\r\nINVOICE=2026-007\r\n";

const std::vector<std::string> novemberAndDecember = {
    header,
    "WAGE=50",
    "VAT=16",
    "03/11/2026\t08.00\t00.00\t10.00\tplans",
    "20/11/2026\t08.00\t00.00\t11.00\tdrawings",
    "01/12/2026\t09.00\t00.00\t10.50\tsite visit",
};

class BilledPeriods : public ::testing::Test {
   protected:
    void SetUp() override {
        setenv("ZORBEL", "ZORBEL.CFG", 1);
        setenv("LC_ALL", "C", 1);
        dir.write("ZORBEL.CFG", invoiceProject);
        dir.write("ZBDATA.PRJ", dosLines(novemberAndDecember));
        dir.write("ZBBILL.PRJ", "Invoice .i. for .S. hours: .s.\r\n");
    }
    TempDirectory dir;
};

TEST_F(BilledPeriods, CloseMarksTheBilledMonthWhichThenRefusesLateEntriesUnlessForced) {
    CommandResult bill = runZorbelCommand("12:00", {"total", "--bill", "/11/2026"});
    ASSERT_EQ(bill.status, 0) << bill.err;
    EXPECT_EQ(dir.read("ZB112026.PRJ"), "Invoice 2026-007 for 5.00 hours:       250.00\r\n");

    CommandResult close = runZorbelCommand("12:05", {"close", "/11/2026"});
    ASSERT_EQ(close.status, 0) << close.err;
    EXPECT_EQ(close.out, "PRJ /11/2026: billed as 2026-007\n");
    std::vector<std::string> closed = novemberAndDecember;
    closed.insert(closed.begin() + 5, "BILLED=2026-007 22/12/2026");
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), dosLines(closed));
    // The sequence moves on in the configuration, the other lines as they were.
    EXPECT_EQ(dir.read("ZORBEL.CFG"), "PROJECT=PRJ\r\nOWNER=Acme\r\nINVOICE=2026-008\r\n");

    // A late entry into the billed month is refused with the number, nothing changed.
    CommandResult late = runZorbelCommand("12:10", {"add", "10/11/2026", "09:00", "10:00"});
    EXPECT_EQ(late.status, 1);
    EXPECT_EQ(late.err,
              "zorbel: 10/11/2026: inside the period billed as 2026-007 (--force adds it all the "
              "same)\n");
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), dosLines(closed));
    // The last billed day too: its new entry would go before the BILLED line.
    EXPECT_EQ(runZorbelCommand("12:10", {"add", "20/11/2026", "13:00", "14:00"}).status, 1);
    // A later day goes after the BILLED line, into the open period.
    CommandResult after = runZorbelCommand("12:10", {"add", "25/11/2026", "09:00", "10:00"});
    EXPECT_EQ(after.status, 0) << after.err;
    closed.insert(closed.begin() + 6, "25/11/2026\t09.00\t00.00\t10.00\t");

    CommandResult forced =
        runZorbelCommand("12:15", {"add", "--force", "10/11/2026", "09:00", "10:00"});
    ASSERT_EQ(forced.status, 0) << forced.err;
    closed.insert(closed.begin() + 4, "10/11/2026\t09.00\t00.00\t10.00\t");
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), dosLines(closed));
    // The billed period now holds the forced hour: total says so under its number.
    CommandResult whole = runZorbelCommand("12:20", {"total", ""});
    std::vector<TotalRow> rows = totalRows(whole.out);
    ASSERT_EQ(rows.size(), 2u) << whole.out;
    EXPECT_EQ(rows[0].hours, "6.00");
}

// A close while a period runs counts it as nothing; stopping it afterwards would put its
// hours into the bill already sent (its date is one of the billed period's): refused as a
// late entry is, nothing changed, unless forced.
TEST_F(BilledPeriods, AStopIntoAPeriodBilledWhileItRanIsRefusedUnlessForced) {
    ASSERT_EQ(runZorbelCommand("08:30", {"add", "today", "07:00", "08:00", "Prep"}).status, 0);
    ASSERT_EQ(runZorbelCommand("08:40", {"close", "/11/2026"}).status, 0);
    ASSERT_EQ(runZorbelCommand("09:00", {"start", "Review"}).status, 0);
    CommandResult close = runZorbelCommand("10:00", {"close", "/12/2026"});
    ASSERT_EQ(close.status, 0) << close.err;
    std::vector<std::string> closed = novemberAndDecember;
    closed.insert(closed.begin() + 5, "BILLED=2026-007 22/12/2026");
    closed.push_back("22/12/2026\t07.00\t00.00\t08.00\tPrep");
    closed.push_back("BILLED=2026-008 22/12/2026");
    closed.push_back("22/12/2026\t09.00\t00.00\t\tReview");
    ASSERT_EQ(dir.read("ZBDATA.PRJ"), dosLines(closed));

    CommandResult stop = runZorbelCommand("11:00", {"stop"});
    EXPECT_EQ(stop.status, 1);
    EXPECT_EQ(stop.out, "");
    EXPECT_EQ(stop.err,
              "zorbel: 22/12/2026: inside the period billed as 2026-008 (--force adds it all the "
              "same)\n");
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), dosLines(closed));

    CommandResult forced = runZorbelCommand("11:00", {"stop", "--force"});
    ASSERT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(forced.out, "PRJ stopped: 09.00-11.00, 2.00\n");
    closed.back() = "22/12/2026\t09.00\t00.00\t11.00\tReview";
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), dosLines(closed));
}

// A log without bills is not read twice; a BILLED line is found however it is written (by
// hand in lower case, blanks before the '=') and wherever it lies, also across the 64 KiB
// blocks of that first look: the key at a block's start, split by it, its '=' the first byte.
TEST_F(BilledPeriods, ABilledLineIsFoundAnywhereInTheLog) {
    const std::string billed = "billed  =2026-003 30/11/2026";
    for (size_t keyAt : {size_t{200}, size_t{65536}, size_t{65536 - 3}, size_t{65536 - 8}}) {
        std::vector<std::string> lines = {header, "WAGE=50",
                                          "03/11/2026\t08.00\t00.00\t10.00\tplans"};
        while (dosLines(lines).size() + 100 < keyAt)
            lines.push_back(std::string(60, 'n'));
        lines.push_back(std::string(keyAt - dosLines(lines).size() - 2, 'p'));
        ASSERT_EQ(dosLines(lines).size(), keyAt);
        lines.push_back(billed);
        dir.write("ZBDATA.PRJ", dosLines(lines));
        CommandResult late = runZorbelCommand("12:10", {"add", "02/11/2026", "09:00", "10:00"});
        EXPECT_EQ(late.status, 1) << "BILLED line at offset " << keyAt << ": " << late.err;
        EXPECT_NE(late.err.find("billed as 2026-003"), std::string::npos) << late.err;
    }
}

TEST_F(BilledPeriods, TotalSaysBilledAsAndPrintsABilledBillAgainOnlyWithAgain) {
    ASSERT_EQ(runZorbelCommand("12:00", {"close", "/11/2026"}).status, 0);

    CommandResult unbilled = runZorbelCommand("12:05", {"total", "--unbilled", ""});
    ASSERT_EQ(unbilled.status, 0) << unbilled.err;
    std::vector<TotalRow> rows = totalRows(unbilled.out);
    ASSERT_EQ(rows.size(), 1u) << unbilled.out;
    EXPECT_EQ(rows[0].name, "(whole log)");
    EXPECT_EQ(rows[0].hours, "1.50");

    CommandResult whole = runZorbelCommand("12:05", {"total", ""});
    rows = totalRows(whole.out);
    ASSERT_EQ(rows.size(), 2u) << whole.out;
    EXPECT_EQ(rows[0].name, "P001");
    EXPECT_EQ(rows[0].hours, "5.00");
    EXPECT_NE(whole.out.find("Hourly rate=50.00, Tax=16.0%, billed as 2026-007\n"),
              std::string::npos)
        << whole.out;

    // Its bill was sent: printed again only when asked for, and then with its own number.
    CommandResult again = runZorbelCommand("12:10", {"total", "--bill", ""});
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err,
              "zorbel: PRJ P001: billed as 2026-007 (--again prints its bill again, --unbilled "
              "leaves it out), no bill printed\n");
    EXPECT_FALSE(dir.exists("ZBP001.PRJ"));
    again = runZorbelCommand("12:10", {"total", "--bill", "--again", ""});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(dir.read("ZBP001.PRJ"), "Invoice 2026-007 for 5.00 hours:       250.00\r\n");
    // The open rest bears the number it will be closed with.
    EXPECT_EQ(dir.read("ZB.PRJ"), "Invoice 2026-008 for 1.50 hours:        75.00\r\n");
}

// Two bills in two runs each: the numbers follow on, in the BILLED lines and the bills.
TEST_F(BilledPeriods, InvoiceNumbersFollowOnAcrossBillsAndRuns) {
    ASSERT_EQ(runZorbelCommand("12:00", {"close", "/11/2026"}).status, 0);
    CommandResult bill = runZorbelCommand("12:05", {"total", "--bill", "/12/2026"});
    ASSERT_EQ(bill.status, 0) << bill.err;
    EXPECT_EQ(dir.read("ZB122026.PRJ"), "Invoice 2026-008 for 1.50 hours:        75.00\r\n");
    CommandResult close = runZorbelCommand("12:10", {"close", "/12/2026"});
    EXPECT_EQ(close.out, "PRJ /12/2026: billed as 2026-008\n");
    std::vector<std::string> closed = novemberAndDecember;
    closed.insert(closed.begin() + 5, "BILLED=2026-007 22/12/2026");
    closed.push_back("BILLED=2026-008 22/12/2026");
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), dosLines(closed));
    EXPECT_EQ(dir.read("ZORBEL.CFG"), "PROJECT=PRJ\r\nOWNER=Acme\r\nINVOICE=2026-009\r\n");
    // Nothing left to close: refused, nothing changed.
    CommandResult twice = runZorbelCommand("12:15", {"close", "/12/2026"});
    EXPECT_EQ(twice.status, 1);
    EXPECT_EQ(twice.err, "zorbel: PRJ P001: billed as 2026-008, nothing closed\n");
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), dosLines(closed));
}

// export gives each entry the number of the bill that holds it; report counts the billed
// hours in a row of their own.
TEST_F(BilledPeriods, ExportAndReportMarkBilledEntries) {
    ASSERT_EQ(runZorbelCommand("12:00", {"close", "/11/2026"}).status, 0);
    CommandResult csv = runZorbelCommand("12:05", {"export"});
    EXPECT_EQ(csv.out,
              "project,date,start,pause,end,hours,description,rate,vat,minutes,invoice,"
              "log_start,log_end\r\n"
              "PRJ,2026-11-03,2026-11-03T08:00:00+00:00,00.00,2026-11-03T10:00:00+00:00,2.00,"
              "plans,50.00,16.0,,2026-007,08.00,10.00\r\n"
              "PRJ,2026-11-20,2026-11-20T08:00:00+00:00,00.00,2026-11-20T11:00:00+00:00,3.00,"
              "drawings,50.00,16.0,,2026-007,08.00,11.00\r\n"
              "PRJ,2026-12-01,2026-12-01T09:00:00+00:00,00.00,2026-12-01T10:30:00+00:00,1.50,"
              "site visit,50.00,16.0,,,09.00,10.50\r\n");
    CommandResult json = runZorbelCommand("12:05", {"export", "--json", "drawings"});
    EXPECT_NE(json.out.find("\"minutes\":null,\"invoice\":\"2026-007\","), std::string::npos)
        << json.out;
    CommandResult report =
        runZorbelCommand("12:05", {"report", "--from", "01/11/2026", "--to", "02/12/2026"});
    EXPECT_NE(report.out.find("\nTotal             6.50    6.50\nBilled            5.00    5.00\n"),
              std::string::npos)
        << report.out;
}

// check counts a BILLED line as a line of the program's own, not one left out; --pdf
// belongs to --bill.
TEST_F(BilledPeriods, CheckPassesOverTheMarkAndPdfNeedsBill) {
    ASSERT_EQ(runZorbelCommand("12:00", {"close", "/11/2026"}).status, 0);
    CommandResult check = runZorbelCommand("12:05", {"check"});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    CommandResult pdf = runZorbelCommand("12:05", {"total", "--pdf"});
    EXPECT_EQ(pdf.status, 2);
    EXPECT_EQ(pdf.err, "zorbel: --pdf: only with --bill\n");
}

// Without INVOICE the numbers count on from the log's last BILLED line; a configured
// number the log has gone past (its write-back lost) is never given twice.
TEST_F(BilledPeriods, NumbersFollowTheLogWithoutOrBehindInvoice) {
    dir.write("ZORBEL.CFG", "PROJECT=PRJ\r\nOWNER=Acme\r\n");
    ASSERT_EQ(runZorbelCommand("12:00", {"close", "/11/2026"}).out, "PRJ /11/2026: billed as 1\n");
    ASSERT_EQ(runZorbelCommand("12:00", {"close", "/12/2026"}).out, "PRJ /12/2026: billed as 2\n");
    EXPECT_EQ(dir.read("ZORBEL.CFG"), "PROJECT=PRJ\r\nOWNER=Acme\r\n");

    dir.write("ZORBEL.CFG", invoiceProject);
    std::vector<std::string> log = novemberAndDecember;
    log.insert(log.begin() + 5, "BILLED=2026-007 21/12/2026");
    dir.write("ZBDATA.PRJ", dosLines(log));
    EXPECT_EQ(runZorbelCommand("12:00", {"close", "/12/2026"}).out,
              "PRJ /12/2026: billed as 2026-008\n");

    // A mark without a number still bills its period, and starts no sequence.
    dir.write("ZORBEL.CFG", "PROJECT=PRJ\r\nOWNER=Acme\r\n");
    log[5] = "BILLED=";
    dir.write("ZBDATA.PRJ", dosLines(log));
    EXPECT_NE(runZorbelCommand("12:00", {"total", ""}).out.find("billed as ?\n"),
              std::string::npos);
    EXPECT_EQ(runZorbelCommand("12:00", {"close", "/12/2026"}).out, "PRJ /12/2026: billed as 1\n");
}

// The journal as a zorbel before INVOICE lines wrote it: the same steps, no such line.
std::string withoutInvoiceLines(const std::string& journal) {
    std::istringstream lines(journal);
    std::string line, kept;
    while (std::getline(lines, line))
        if (line.rfind("INVOICE\t", 0) != 0) kept += line + "\n";
    return kept;
}

// Undo takes a close back with its INVOICE, step by step, so that the numbers undone are
// given again and none is skipped; an older journal without INVOICE lines still takes the
// log back and leaves the configuration alone.
// A BILLED line bills every entry of its period before it: a period whose bill leaves out
// such an entry (the find text did not take it) is not closed, and said.
TEST_F(BilledPeriods, CloseNeverMarksAnEntryTheBillLeftOut) {
    CommandResult refused = runZorbelCommand("12:00", {"close", "/12/2026"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "zorbel: PRJ /12/2026: not closed: line 4 would be marked billed but is not in "
              "its bill (close that entry's period first)\nzorbel: nothing closed\n");
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), dosLines(novemberAndDecember));
    EXPECT_EQ(dir.read("ZORBEL.CFG"), invoiceProject);

    // One period closed, the other left open: partly done.
    const std::vector<std::string> twoPeriods = {header,
                                                 "WAGE=50",
                                                 "03/11/2026\t08.00\t00.00\t10.00\tsite a",
                                                 "WAGE=60",
                                                 "20/11/2026\t08.00\t00.00\t11.00\toffice",
                                                 "01/12/2026\t09.00\t00.00\t10.50\tsite b"};
    dir.write("ZBDATA.PRJ", dosLines(twoPeriods));
    CommandResult partly = runZorbelCommand("12:05", {"close", "site"});
    EXPECT_EQ(partly.status, 4);
    EXPECT_EQ(partly.out, "PRJ P001: billed as 2026-007\n");
    EXPECT_EQ(partly.err,
              "zorbel: PRJ site: not closed: line 5 would be marked billed but is not in its "
              "bill (close that entry's period first)\n");
    std::vector<std::string> marked = twoPeriods;
    marked.insert(marked.begin() + 3, "BILLED=2026-007 22/12/2026");
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), dosLines(marked));
}

// A log that cannot be replaced holds no BILLED line: close says so, exit 1, and INVOICE
// stays where it was.
TEST_F(BilledPeriods, CloseOfALogThatCannotBeReplacedMarksNothing) {
    chmod(dir.file("ZBDATA.PRJ").c_str(), 0444);
    CommandResult close = runZorbelCommand("12:00", {"close", "/11/2026"});
    chmod(dir.file("ZBDATA.PRJ").c_str(), 0644);
    EXPECT_EQ(close.status, 1);
    EXPECT_EQ(close.out, "");
    EXPECT_EQ(close.err, "zorbel: PRJ: New log kept in ZBSAVED.PRJ\n");
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), dosLines(novemberAndDecember));
    EXPECT_EQ(dir.read("ZORBEL.CFG"), invoiceProject);
}

TEST_F(BilledPeriods, UndoOfACloseTakesItsInvoiceBackToo) {
    ASSERT_EQ(runZorbelCommand("12:00", {"close", "/11/2026"}).status, 0);
    const std::string afterFirst = dir.read("ZBDATA.PRJ");
    ASSERT_EQ(runZorbelCommand("12:05", {"close", "/12/2026"}).status, 0);
    ASSERT_EQ(dir.read("ZORBEL.CFG"), "PROJECT=PRJ\r\nOWNER=Acme\r\nINVOICE=2026-009\r\n");

    CommandResult undo = runZorbelCommand("12:10", {"undo"});
    ASSERT_EQ(undo.status, 0) << undo.err;
    EXPECT_EQ(undo.out,
              "PRJ: took back \"zorbel close /12/2026\" of 2026-12-22 12:05; 1 change before it "
              "can be taken back\n  INVOICE put back to 2026-008\n");
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), afterFirst);
    EXPECT_EQ(dir.read("ZORBEL.CFG"), "PROJECT=PRJ\r\nOWNER=Acme\r\nINVOICE=2026-008\r\n");
    EXPECT_FALSE(dir.exists("~ZBCFG.tmp"));
    undo = runZorbelCommand("12:11", {"undo"});
    ASSERT_EQ(undo.status, 0) << undo.err;
    EXPECT_EQ(undo.out,
              "PRJ: took back \"zorbel close /11/2026\" of 2026-12-22 12:00\n  INVOICE put back "
              "to 2026-007\n");
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), dosLines(novemberAndDecember));
    EXPECT_EQ(dir.read("ZORBEL.CFG"), invoiceProject);
    // The number taken back is the next bill's again.
    EXPECT_EQ(runZorbelCommand("12:15", {"close", "/11/2026"}).out,
              "PRJ /11/2026: billed as 2026-007\n");

    const std::string journal = dir.read("ZB_UNDO.PRJ");
    ASSERT_NE(journal.find("\r\nINVOICE\t2026-007\t2026-008\r\n"), std::string::npos) << journal;
    dir.write("ZB_UNDO.PRJ", withoutInvoiceLines(journal));
    undo = runZorbelCommand("12:20", {"undo"});
    ASSERT_EQ(undo.status, 0) << undo.err;
    EXPECT_EQ(undo.out, "PRJ: took back \"zorbel close /11/2026\" of 2026-12-22 12:15\n");
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), dosLines(novemberAndDecember));
    EXPECT_EQ(dir.read("ZORBEL.CFG"), "PROJECT=PRJ\r\nOWNER=Acme\r\nINVOICE=2026-008\r\n");
}

// An INVOICE set since the close is the user's: undo takes the log back, keeps that number
// and says so. A configuration that cannot be written is no success: partly done, exit 4.
TEST_F(BilledPeriods, UndoKeepsAnInvoiceSetSinceAndNamesAWriteThatFails) {
    ASSERT_EQ(runZorbelCommand("12:00", {"close", "/11/2026"}).status, 0);
    const std::string setSince = "PROJECT=PRJ\r\nOWNER=Acme\r\nINVOICE = 2026-020\r\n";
    dir.write("ZORBEL.CFG", setSince);
    CommandResult undo = runZorbelCommand("12:05", {"undo"});
    ASSERT_EQ(undo.status, 0) << undo.err;
    EXPECT_EQ(undo.out,
              "PRJ: took back \"zorbel close /11/2026\" of 2026-12-22 12:00\n  INVOICE left at "
              "2026-020: set since this change wrote 2026-008 (it was 2026-007)\n");
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), dosLines(novemberAndDecember));
    EXPECT_EQ(dir.read("ZORBEL.CFG"), setSince);
    EXPECT_FALSE(dir.exists("~ZBCFG.tmp"));

    dir.write("ZORBEL.CFG", invoiceProject);
    ASSERT_EQ(runZorbelCommand("12:10", {"close", "/11/2026"}).status, 0);
    chmod(dir.file("ZORBEL.CFG").c_str(), 0444);
    undo = runZorbelCommand("12:15", {"undo"});
    chmod(dir.file("ZORBEL.CFG").c_str(), 0644);
    EXPECT_EQ(undo.status, 4);
    EXPECT_EQ(undo.out, "PRJ: took back \"zorbel close /11/2026\" of 2026-12-22 12:10\n");
    EXPECT_EQ(undo.err,
              "zorbel: PRJ: the log is taken back, but INVOICE is not put back to 2026-007 "
              "(Delete ERROR): set it by hand\n");
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), dosLines(novemberAndDecember));
    EXPECT_EQ(dir.read("ZORBEL.CFG"), "PROJECT=PRJ\r\nOWNER=Acme\r\nINVOICE=2026-008\r\n");
}

// A close without INVOICE wrote nothing into the configuration, and its undo writes nothing.
TEST_F(BilledPeriods, UndoOfACloseWithoutInvoiceLeavesTheConfiguration) {
    const std::string configuration = "PROJECT=PRJ\r\nOWNER=Acme\r\n";
    dir.write("ZORBEL.CFG", configuration);
    ASSERT_EQ(runZorbelCommand("12:00", {"close", "/11/2026"}).out, "PRJ /11/2026: billed as 1\n");
    struct stat before {};
    ASSERT_EQ(stat(dir.file("ZORBEL.CFG").c_str(), &before), 0);
    CommandResult undo = runZorbelCommand("12:05", {"undo"});
    ASSERT_EQ(undo.status, 0) << undo.err;
    EXPECT_EQ(undo.out, "PRJ: took back \"zorbel close /11/2026\" of 2026-12-22 12:00\n");
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), dosLines(novemberAndDecember));
    EXPECT_EQ(dir.read("ZORBEL.CFG"), configuration);
    struct stat after {};
    ASSERT_EQ(stat(dir.file("ZORBEL.CFG").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);  // not rewritten either
}

}  // namespace
