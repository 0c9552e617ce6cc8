// Periods of many entries: the day count and the total never wrap; a total too large
// for its cell gives a notice and no bill.
#include <string>

#include "core/log_pass.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "tests/scenario/core/pass_fixture.h"

namespace {

constexpr uint16_t keyB = 0x3062;

class LargeTotals : public PassTest {
   protected:
    // The header and count copies of one entry line, as the log stands on disk.
    void writeEntries(long count, const std::string& entry) {
        std::string bytes = std::string(logHeader) + "\r\n";
        bytes.reserve(bytes.size() + static_cast<size_t>(count) * (entry.size() + 2));
        for (long i = 0; i < count; ++i)
            bytes += entry + "\r\n";
        dir.write("ZBDATA.PRJ", bytes);
    }
};

TEST_F(LargeTotals, FortyThousandEntriesAreCountedAsFortyThousandDays) {
    configure();
    dir.write("ZBBILL.PRJ", ".d. .S.\n");
    writeEntries(40000, "14/03/2024\t08.00\t00.00\t09.00\tx");
    EXPECT_THROW(runPass(Total, {keyEnter}), ScriptExhausted);  // the summary waits
    EXPECT_EQ(trimmedRow(2), "   40000 Day(s)  /03/2024");
    EXPECT_EQ(trimmedRow(4), "     Total Hours:          40000.00");
    EXPECT_EQ(runPass(Total, {keyEnter, keyB, keyEsc}), 0);
    EXPECT_EQ(dir.read("ZB032024.PRJ"), "40000 40000.00\r\n");
}

// 230,000 entries of 99.75 hours are 22,942,500 hours: more than the 32-bit cell of
// hundredths holds, in either time form.
TEST_F(LargeTotals, ATotalBeyondItsCellGivesANoticeAndNoBill) {
    const char* const forms[][2] = {{"HH.MM", "14/03/2024\t00.00\t00.00\t99.75\tx"},
                                    {"HH:MM", "14/03/2024\t00:00\t00:00\t99:45\tx"}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form[0]);
        configure(std::string("PROJECT=PRJ\nOWNER=Acme\nTIME_FORM=") + form[0] + "\n");
        dir.write("ZBBILL.PRJ", ".S.\n");
        writeEntries(230000, form[1]);
        EXPECT_EQ(runPass(Total, {keyEnter}), 0);
        EXPECT_EQ(scriptKeysLeft(), 0);
        EXPECT_STREQ(passNotice, "Total too large");
        EXPECT_FALSE(dir.exists("ZB032024.PRJ"));
    }
}

// The money of a bill in 64 bits: a fee that fits is exact even where the 32-bit
// products wrapped; one beyond its cell gives the notice.
TEST_F(LargeTotals, AnAmountBeyondItsCellGivesANoticeAndNoBill) {
    struct Case {
        const char* wage;
        const char* entry;  // of March 2024
        const char* bill;   // "" when none may be written
        const char* notice;
    };
    const Case cases[] = {
        {"42949672.95", "14/03/2024\t08.00\t00.00\t09.00\tx", "42949672.95\r\n", ""},
        {"42949672.95", "14/03/2024\t08.00\t00.00\t10.50\tx", "", "Total too large"},
        {"1000000.00", "14/03/2024\t08.00\t00.00\t08.75\tx", "750000.00\r\n", ""},
        {"-10.00", "14/03/2024\t08.00\t00.00\t09.00\tx", "", "Total is 0 or negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wage) + " " + c.entry);
        configure(std::string("PROJECT=PRJ\nOWNER=Acme\nWAGE=") + c.wage + "\n");
        dir.write("ZBBILL.PRJ", ".s.\n");
        writeLog({logHeader, c.entry});
        std::remove(dir.file("ZB032024.PRJ").c_str());
        if (c.bill[0] != '\0') {
            EXPECT_EQ(runPass(Total, {keyEnter, keyB, keyEsc}), 0);
            std::string bill = dir.read("ZB032024.PRJ");
            EXPECT_EQ(bill.substr(bill.find_first_not_of(' ')), c.bill);
        } else {
            EXPECT_EQ(runPass(Total, {keyEnter}), 0);
            EXPECT_FALSE(dir.exists("ZB032024.PRJ"));
        }
        EXPECT_STREQ(passNotice, c.notice);
        EXPECT_EQ(scriptKeysLeft(), 0);
    }
}

}  // namespace
