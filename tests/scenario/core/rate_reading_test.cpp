// Hourly rates as written: the digits after the point are a decimal fraction, in the
// configuration and in the log's rate lines alike.
#include <cstdio>
#include <string>

#include "platform/scripted.h"
#include "screen/keys.h"
#include "tests/scenario/core/pass_fixture.h"

namespace {

constexpr uint16_t keyB = 0x3062;

struct RateCase {
    const char* wage;
    const char* bill;  // rate and amount of two hours
};

const RateCase rateCases[] = {
    {"80.5", "80.50|      161.00"},
    {"45.123", "45.12|       90.24"},
    {"45", "45.00|       90.00"},
    {"45.50", "45.50|       91.00"},
};

class RateReading : public PassTest {
   protected:
    // A Total over the month with one entry of two hours, its bill printed.
    std::string billOfTwoHours(const std::string& configuration, const std::string& rateLine) {
        configure(configuration);
        dir.write("ZBBILL.PRJ", ".w.|.s.\n");
        if (rateLine.empty())
            writeLog({logHeader, "14/03/2024\t08.00\t00.00\t10.00\tWork"});
        else
            writeLog({logHeader, rateLine, "14/03/2024\t08.00\t00.00\t10.00\tWork"});
        EXPECT_EQ(runPass(Total, {keyEnter, keyB, keyEsc}), 0);
        return dir.read("ZB032024.PRJ");
    }
};

TEST_F(RateReading, ConfigurationAndLogLinesGiveTheRateAsWritten) {
    for (const RateCase& c : rateCases) {
        SCOPED_TRACE(c.wage);
        const std::string wage = std::string("WAGE=") + c.wage;
        const std::string expected = std::string(c.bill) + "\r\n";
        EXPECT_EQ(billOfTwoHours("PROJECT=PRJ\n" + wage + "\n", ""), expected);
        std::remove(dir.file("ZB032024.PRJ").c_str());
        EXPECT_EQ(billOfTwoHours("PROJECT=PRJ\nWAGE=10.00\n", wage), expected);
        std::remove(dir.file("ZB032024.PRJ").c_str());
    }
}

}  // namespace
