// The BILLED line and the invoice number sequence.
#include "timelog/billed_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NextCase {
    const char* number;
    const char* next;
};

TEST(InvoiceNumber, CountsItsLastDigitsOnInTheirWidth) {
    const NextCase cases[] = {
        {"2027-001", "2027-002"},
        {"2027-009", "2027-010"},
        {"2027-999", "2027-1000"},
        {"99", "100"},
        {"R7/2027", "R7/2028"},
        {"INV", "INV2"},
        {"A-9b", "A-10b"},
        {"12345678901234567899", "12345678901234567900"},
        {"99999999999999999999", "99999999999999999999"},  // no room for a 21st character
    };
    for (const NextCase& c : cases) {
        char next[invoiceSize];
        nextInvoiceNumber(next, c.number);
        EXPECT_STREQ(next, c.next) << c.number;
    }
}

struct LaterCase {
    const char* later;
    const char* earlier;
    bool isLater;
};

TEST(InvoiceNumber, IsLaterOnlyInTheSameSequence) {
    const LaterCase cases[] = {
        {"2027-010", "2027-009", true},
        {"2027-1000", "2027-999", true},
        {"2027-009", "2027-010", false},
        {"2027-010", "2027-010", false},
        {"2028-001", "2027-005", false},  // another prefix: another sequence
        {"10", "9", true},
        {"010", "9", true},
    };
    for (const LaterCase& c : cases)
        EXPECT_EQ(invoiceIsLater(c.later, c.earlier), c.isLater) << c.later << " " << c.earlier;
}

TEST(BilledLine, IsReadInAnyCaseAndKeepsOnlyTheNumber) {
    char number[invoiceSize];
    ASSERT_TRUE(readBilledLine("BILLED=2027-001 31/01/2027", number));
    EXPECT_STREQ(number, "2027-001");
    ASSERT_TRUE(readBilledLine("billed = R7/2027\t31/01/2027", number));
    EXPECT_STREQ(number, "R7/2027");
    ASSERT_TRUE(readBilledLine("BILLED=", number));
    EXPECT_STREQ(number, "?");  // still a billed period: never billed twice by mistake
    EXPECT_FALSE(readBilledLine("Billed the client by phone", number));
    EXPECT_FALSE(readBilledLine("BILLEDX=1", number));
    char line[64];
    formatBilledLine(line, sizeof line, "2027-001", "31/01/2027");
    EXPECT_STREQ(line, "BILLED=2027-001 31/01/2027");
    EXPECT_TRUE(isInvoiceNumber("2027-001"));
    EXPECT_FALSE(isInvoiceNumber(""));
    EXPECT_FALSE(isInvoiceNumber("2027 001"));
    EXPECT_FALSE(isInvoiceNumber("123456789012345678901"));
}

}  // namespace
