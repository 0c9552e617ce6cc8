// Template codes, the scanning rule, the print file name and the failures of printing a bill.
#include "billing/template_expansion.h"

#include <gtest/gtest.h>

#include <string>

#include "billing/bill_summary.h"
#include "calendar/date_picker.h"
#include "config/file_names.h"
#include "config/settings.h"
#include "core/log_pass.h"
#include "platform/dos_files.h"
#include "platform/scripted.h"
#include "support/file_utils.h"
#include "tests/support/test_support.h"
#include "timelog/log_line.h"

namespace {

class Template : public ::testing::Test {
   protected:
    void SetUp() override {
        freshProgram();
        copyText(entryFields.date, "05-Nov-2026");
        copyText(entryFields.start, "08:00");
        copyText(entryFields.pause, "00:30");
        copyText(entryFields.end, "12:15");
        copyText(entryFields.description, "Shop layout");
        copyText(durationText, "03:45");
        calendarDate = CalendarDate{2026, 11, 5};
        displayYear = 2026;
        periodTotal = 12;
        periodFraction = 5;
        dayCount = 7;
        copyText(billFigures.amountText, "      568.75");
        copyText(billFigures.vatText, "       91.00");
        copyText(billFigures.totalText, "      659.75");
        copyText(activeSlot().owner, "Fenwick Books");
        copyText(activeSlot().pauseText, "00:30");
        copyText(activeCode, "WEB");
        copyText(settings.title, "Hours and fees");
        copyText(billFileName, "ZBBILL.WEB");
    }
    // The bytes that one expansion writes to a text file.
    std::string expand(const char* text, int32_t wage = 45, int32_t cents = 50, int16_t vat = 7,
                       int16_t tenths = 5) {
        DosFile* out = dosOpen("OUT.TXT", "w");
        EXPECT_NE(out, nullptr);
        EXPECT_EQ(expandTemplateLine(text, out, wage, cents, vat, tenths), 0);
        dosClose(out);
        return directory.read("OUT.TXT");
    }
    TempDirectory directory;
};

struct ExpansionCase {
    const char* text;
    const char* expected;
};

TEST_F(Template, EveryCodeAndTheScanningRule) {
    const ExpansionCase cases[] = {
        {".1.|.2.|.3.|.4.|.5.|.T.", "08:00|00:30|12:15|03:45|Shop layout|05-Nov-2026"},
        {".D./.m./.Y. .M.", "5/11/2026 November"},
        {".S. .s.|.V.|.g.", "12.05       568.75|       91.00|      659.75"},
        {".b. .d. .o. .p. .t.", "00:30 7 Fenwick Books WEB Hours and fees"},
        {".w. .v.", "45.50 7.5"},
        {".d.", "7"},    // a code alone, at start and end
        {"x.d", "x.d"},  // no closing point
        {".d", ".d"},
        {".x.1.", ".x08:00"},  // the point after x opens .1.
        {"...", "..."},        // three points
        {"...d.", "..7"},
        {".D. .d.", "5 7"},              // case decides the code
        {".W. .P.", ".W. .P."},          // no such codes
        {"a.b.c\n", "a00:30c\r\n"},      // line feed kept, stored as CR LF
        {"\x81.p.\xff", "\x81WEB\xff"},  // bytes above 127 copied unchanged
        {"", ""},
    };
    for (const ExpansionCase& c : cases)
        EXPECT_EQ(expand(c.text), c.expected) << "text: " << c.text;
}

TEST_F(Template, WageAndVatAreThoseOfTheCaller) {
    EXPECT_EQ(expand(".w./.v.", 60, 0, 16, 0), "60.00/16.0");
    EXPECT_EQ(expand(".w./.v.", 120, 5, 0, 9), "120.05/0.9");
}

TEST_F(Template, MonthNameOfMonthZeroAndTwoDigitYear) {
    calendarDate.month = 0;
    displayYear = 5;
    EXPECT_EQ(expand(".M. .Y."), "??? 5");
}

TEST_F(Template, DescriptionStopsAtItsLineEnd) {
    copyText(entryFields.description, "Call\r\nrest");
    EXPECT_EQ(expand("[.5.]"), "[Call]");
}

TEST_F(Template, ReportFormLine) {
    EXPECT_EQ(expand(".T. .1.-.3. .4. .5."), "05-Nov-2026 08:00-12:15 03:45 Shop layout");
}

TEST(PrintFileStem, KeepsLettersAndDigitsOnly) {
    const ExpansionCase cases[] = {
        {"P001", "P001"},       {"/03/1992", "031992"}, {"-Mar-1992", "Mar1992"},
        {"\x84X\xe1y2", "Xy2"}, {"-/ .", ""},           {"", ""},
    };
    for (const ExpansionCase& c : cases)
        EXPECT_STREQ(printFileStem(c.text), c.expected) << c.text;
}

TEST_F(Template, PrintFileNameFromThePeriod) {
    directory.write("ZBBILL.WEB", "Bill .p.\r\n");
    const ExpansionCase cases[] = {
        {"P001", "ZBP001.WEB"},
        {"/03/1992", "ZB031992.WEB"},
        {"-Mar-1992", "ZBMar199.WEB"},
        {"--", "ZB.WEB"},
    };
    for (const ExpansionCase& c : cases) {
        EXPECT_EQ(printBill(c.text, 45, 50, 16, 0), 0);
        EXPECT_EQ(directory.read(c.expected), "Bill WEB\r\n") << c.text;
    }
}

// A last page named by a find text such as "Bill" would print over the project's own files.
TEST_F(Template, PeriodNamedAfterAProjectFileLeavesItAlone) {
    const std::string files[] = {"ZBBILL.WEB", "ZBDATA.WEB", "ZBREP.WEB", "ZBBACKUP.WEB",
                                 "ZBSAVED.WEB"};
    for (const std::string& file : files)
        directory.write(file, file + " as it was\r\n");
    directory.write("ZBBILL.WEB", "Bill .p.\r\n");
    for (const char* period : {"Bill", "data", "-rep-", "Backup", "saved"}) {
        long before = scriptElapsedMilliseconds();
        EXPECT_EQ(printBill(period, 45, 50, 16, 0), 0) << period;
        EXPECT_GE(scriptElapsedMilliseconds() - before, 1000) << period;  // the notice stood
    }
    EXPECT_EQ(directory.read("ZBBILL.WEB"), "Bill .p.\r\n");
    for (const std::string& file : files) {
        if (file == "ZBBILL.WEB") continue;
        EXPECT_EQ(directory.read(file), file + " as it was\r\n");
    }
}

TEST_F(Template, LongTemplateLinesArriveWholeButSplitCodesStayText) {
    std::string line = std::string(78, 'a') + ".d." + std::string(20, 'b') + ".d.\r\n";
    directory.write("ZBBILL.WEB", line + "end .d.");
    printBill("P001", 45, 50, 16, 0);
    EXPECT_EQ(directory.read("ZBP001.WEB"),
              std::string(78, 'a') + ".d." + std::string(20, 'b') + "7\r\nend 7");
}

TEST_F(Template, PrintingTwiceOverwrites) {
    directory.write("ZBBILL.WEB", "Total .g.\r\n");
    printBill("P001", 45, 50, 16, 0);
    copyText(billFigures.totalText, "        1.00");
    printBill("P001", 45, 50, 16, 0);
    EXPECT_EQ(directory.read("ZBP001.WEB"), "Total         1.00\r\n");
}

TEST_F(Template, MissingTemplateIsReportedAndWritesNothing) {
    EXPECT_EQ(printBill("P001", 45, 50, 16, 0), -1);
    EXPECT_FALSE(directory.exists("ZBP001.WEB"));
    EXPECT_GE(scriptElapsedMilliseconds(), 1000);  // the notice stood for its time
}

TEST_F(Template, UnopenablePrintFileIsReportedAndTheTemplateReleased) {
    directory.write("ZBBILL.WEB", "Bill\r\n");
    copyText(activeSlot().path, "NODIR\\");
    EXPECT_EQ(printBill("P001", 45, 50, 16, 0), 0);
    EXPECT_GE(scriptElapsedMilliseconds(), 1000);
    // The template was closed again: it can be replaced at once.
    EXPECT_EQ(dosDelete("ZBBILL.WEB"), 0);
}

TEST_F(Template, PrintFileNamePastTheDosLimitIsRefused) {
    directory.write("ZBBILL.WEB", "Bill\r\n");
    std::string path = std::string(126, 'D') + "\\";
    copyText(activeSlot().path, path.c_str());
    EXPECT_EQ(printBill("P001", 45, 50, 16, 0), 0);
    EXPECT_GE(scriptElapsedMilliseconds(), 1000);
}

TEST_F(Template, FullDiskIsReportedNotSilent) {
    directory.write("ZBBILL.WEB", std::string(300, 'x') + "\r\n");
    scriptFailWritesAfter(100);
    EXPECT_EQ(printBill("P001", 45, 50, 16, 0), 0);
    EXPECT_GE(scriptElapsedMilliseconds(), 1000);
}

TEST_F(Template, SuccessfulPrintShowsNoNotice) {
    directory.write("ZBBILL.WEB", "Bill\r\n");
    printBill("P001", 45, 50, 16, 0);
    EXPECT_EQ(scriptElapsedMilliseconds(), 0);
}

}  // namespace
