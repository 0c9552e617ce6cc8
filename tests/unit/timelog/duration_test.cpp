// Durations of entries and the rounding to the step.
#include "timelog/duration.h"

#include <gtest/gtest.h>

#include <string>

#include "config/settings.h"

namespace {

// Each test starts from reset settings, so a time form set by one test does not reach the next.
// durationValue is not reset here, as entryDuration writes it on every call.
class Duration : public ::testing::Test {
   protected:
    void SetUp() override {
        resetSettingsState();
        resetLogLineState();
    }
};

void useTimeForm(int timeForm) {
    activeSlot().timeForm = static_cast<int16_t>(timeForm);
    // The expected durations need a step that fits the form: 40 hundredths round to 25, but 45
    // minutes stay 45.
    refreshDerived();
}

// Worked case in minutes: 08:15, 00:30, 17:00 gives 9 hours or 540, plus the fraction 0 - 15 - 30
// = -45, so 495, written as 815 for 8 h 15 min. With an empty field the fractions are left out and
// only whole hours count.
TEST_F(Duration, RoundsTheFractionToTheStepAndGivesZeroForNegativeOrIncompleteEntries) {
    struct {
        int timeForm;
        const char *start, *pause, *end;
        int result;
        // The signed total left in durationValue, where the returned result stops at 0.
        int32_t value;
    } const cases[] = {
        {0, "08.25", "00.50", "17.00", 825, 825},
        {1, "08:15", "00:30", "17:00", 815, 815},
        {0, "08.00", "00.00", "10.40", 225, 225},
        {0, "08.00", "00.00", "10.10", 200, 200},
        {1, "08:10", "00:00", "10:00", 200, 200},
        {1, "08:00", "00:00", "09:45", 145, 145},
        {0, "17.00", "00.00", "08.00", 0, -900},
        {0, "22.00", "00.00", "02.00", 0, -2000},
        {0, "08.00", "00.50", "", 0, -800},
        {0, "00.25", "", "", 0, 0},
        {1, "08:00", "00:30", "", 0, -480 / 60 * 100},
        {0, "", "", "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("form ") + std::to_string(c.timeForm) + ": " + c.start + " " +
                     c.pause + " " + c.end);
        useTimeForm(c.timeForm);
        EntryFields fields{};
        std::snprintf(fields.start, sizeof fields.start, "%s", c.start);
        std::snprintf(fields.pause, sizeof fields.pause, "%s", c.pause);
        std::snprintf(fields.end, sizeof fields.end, "%s", c.end);
        EXPECT_EQ(entryDuration(fields), c.result);
        EXPECT_EQ(durationValue, c.value);
    }
}

TEST_F(Duration, UnitsPerHourFollowTheTimeForm) {
    EXPECT_EQ(unitsPerHour(), 100);
    useTimeForm(1);
    EXPECT_EQ(unitsPerHour(), 60);
}

// Integer division drops the remainder on both sides of zero: -30 / 25 is -1, giving -25, and -10
// gives 0.
TEST_F(Duration, RoundToStepMovesTowardZero) {
    struct {
        int32_t value;
        int step, enabled;
        int32_t expected;
    } const cases[] = {
        {-10, 25, 1, 0},
        {-30, 25, 1, -25},
        {30, 25, 0, 30},
        {40, 25, 1, 25},
        {75, 25, 1, 75},
        {59, 15, 1, 45},
        {-75, 25, 1, -75},
        // No step to round to: the value stays.
        {40, 0, 1, 40},
        {40, -25, 1, 40},
    };
    for (const auto& c : cases) {
        // roundToStep changes its argument in place, so the case keeps its input for the message.
        int32_t value = c.value;
        roundToStep(value, c.step, c.enabled);
        EXPECT_EQ(value, c.expected)
            << "value " << c.value << " step " << c.step << " enabled " << c.enabled;
    }
}

}  // namespace
