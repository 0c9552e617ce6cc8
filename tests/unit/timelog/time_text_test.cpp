// The one reader of times as people write them, shared by the log, the entry form and add.
#include "timelog/time_text.h"

#include <gtest/gtest.h>

namespace {

TEST(HandTime, ReadsWhatIsPlainlyMeantAndRefusesTheRest) {
    struct {
        const char* text;
        bool read;
        int hours, fraction;
        char separator;
    } const cases[] = {
        {"08.00", true, 8, 0, '.'}, {"8.00", true, 8, 0, '.'},   {" 8.00", true, 8, 0, '.'},
        {"8:30", true, 8, 30, ':'}, {"8", true, 8, 0, '\0'},     {"17", true, 17, 0, '\0'},
        {"08.5", true, 8, 50, '.'}, {"24:00", true, 24, 0, ':'}, {"23.99", true, 23, 99, '.'},
        {"8:5", false, 0, 0, 0},    {"8h00", false, 0, 0, 0},    {"24:30", false, 0, 0, 0},
        {"25", false, 0, 0, 0},     {"8:60", false, 0, 0, 0},    {"800", false, 0, 0, 0},
        {"8.000", false, 0, 0, 0},  {"", false, 0, 0, 0},        {"8.", false, 0, 0, 0},
        {"8.00 x", false, 0, 0, 0}, {"a8", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        HandTime time{};
        EXPECT_EQ(readHandTime(c.text, time), c.read) << "'" << c.text << "'";
        if (!c.read) continue;
        EXPECT_EQ(time.hours, c.hours) << c.text;
        EXPECT_EQ(time.fraction, c.fraction) << c.text;
        EXPECT_EQ(time.separator, c.separator) << c.text;
    }
}

}  // namespace
