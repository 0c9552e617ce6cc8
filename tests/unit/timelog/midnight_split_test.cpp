// A period over midnight as one entry on each date: the parts, the pause on the first, a start
// rounded to midnight, more than 24 hours refused; the form's total over both dates.
#include "timelog/midnight_split.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "config/settings.h"

namespace {

class MidnightSplit : public ::testing::Test {
   protected:
    void SetUp() override {
        resetSettingsState();
        resetLogLineState();
    }
    static void useTimeForm(int timeForm) {
        activeSlot().timeForm = static_cast<int16_t>(timeForm);
        refreshDerived();
    }
};

std::string partsText(int count, const DatedEntry* parts) {
    if (count < 0) return "refused";
    std::string text;
    for (int index = 0; index < count; ++index) {
        const DatedEntry& part = parts[index];
        const EntryFields& fields = part.fields;
        text += (index ? " | " : "") + std::to_string(part.date.day) + " " + fields.start + " " +
                fields.pause + " " + fields.end;
    }
    return text;
}

TEST_F(MidnightSplit, OneEntryForEachDate) {
    struct {
        int timeForm;
        int32_t start, pause, end;  // units of the form from the first date's midnight
        const char* parts;
    } const cases[] = {
        {0, 2100, 50, 2550, "22 21.00 00.50 24.00 | 23 00.00 00.00 01.50"},
        {1, 21 * 60, 30, 25 * 60 + 30, "22 21:00 00:30 24:00 | 23 00:00 00:00 01:30"},
        // The pause on the first part as far as it is long, the rest on the second.
        {0, 2325, 50, 2500, "22 23.25 00.50 24.00 | 23 00.00 00.00 01.00"},
        {0, 2375, 50, 2500, "22 23.75 00.25 24.00 | 23 00.00 00.25 01.00"},
        {0, 900, 0, 1700, "22 09.00 00.00 17.00"},
        {0, 900, 0, 2400, "22 09.00 00.00 24.00"},
        {0, 900, 0, 3300, "22 09.00 00.00 24.00 | 23 00.00 00.00 09.00"},
        {0, 900, 0, 3325, "refused"},
        // A start rounded up to midnight is the next date's 00.00, running or not.
        {0, 2400, 0, 2450, "23 00.00 00.00 00.50"},
        {0, 2400, 0, -1, "23 00.00 00.00 "},
        {1, 23 * 60, 0, -1, "22 23:00 00:00 "},
    };
    for (const auto& c : cases) {
        useTimeForm(c.timeForm);
        DatedEntry parts[mostPeriodParts];
        int count = splitPeriod({{2026, 12, 22}, c.start, c.pause, c.end}, "x", parts);
        EXPECT_EQ(partsText(count, parts), c.parts) << c.start << " to " << c.end;
    }
}

TEST_F(MidnightSplit, TheLastDayOfTheYearIsFollowedByTheFirst) {
    DatedEntry parts[mostPeriodParts];
    ASSERT_EQ(splitPeriod({{2026, 12, 31}, 2200, 0, 2600}, "New Year", parts), 2);
    EXPECT_EQ(parts[1].date.year, 2027);
    EXPECT_EQ(parts[1].date.month, 1);
    EXPECT_EQ(parts[1].date.day, 1);
    EXPECT_STREQ(parts[1].fields.description, "New Year");
}

// The form's total: an end before the start counts the hours on both dates.
TEST_F(MidnightSplit, TheFormsTotalCountsBothDates) {
    struct {
        int timeForm;
        const char *start, *pause, *end;
        int total;
    } const cases[] = {
        {0, "21.00", "00.50", "01.50", 400}, {1, "21:00", "00:30", "01:45", 415},
        {0, "08.00", "00.50", "17.00", 850}, {0, "24.00", "00.00", "00.50", 50},
        {0, "17.00", "00.00", "17.00", 0},   {0, "21.00", "00.00", "", 0},
    };
    for (const auto& c : cases) {
        useTimeForm(c.timeForm);
        EntryFields fields{};
        std::snprintf(fields.start, sizeof fields.start, "%s", c.start);
        std::snprintf(fields.pause, sizeof fields.pause, "%s", c.pause);
        std::snprintf(fields.end, sizeof fields.end, "%s", c.end);
        EXPECT_EQ(entryDurationOverMidnight(fields), c.total) << c.start << " to " << c.end;
    }
}

}  // namespace
