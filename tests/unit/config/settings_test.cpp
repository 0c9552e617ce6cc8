// The settings table: defaults, the derived step, thresholds and pause text, the rate save area.
#include "config/settings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Slots, settings and derived values are globals that tests change freely; the reset before each
// test makes them independent of their order.
class Settings : public ::testing::Test {
   protected:
    void SetUp() override { resetSettingsState(); }
};

// The derived values follow from the 15 minutes: as hundredths of an hour they are a step of 25,
// half of it cut to a whole number is 12, and 60 - 12 gives the 48 from which is rounded up.
// projectCount is 0 although slot 0 is usable, because only PROJECT lines are counted.
TEST_F(Settings, StartsWithOneDefaultProject) {
    const ProjectSlot& slot = activeSlot();
    EXPECT_EQ(currentProject, 0);
    EXPECT_EQ(projectCount, 0);
    EXPECT_STREQ(activeCode, "PRJ");
    EXPECT_STREQ(slot.project, "PRJ");
    EXPECT_STREQ(slot.prefix, "$  ");
    EXPECT_EQ(slot.wage, 10);
    EXPECT_EQ(slot.wageCents, 0);
    EXPECT_EQ(slot.vat, 0);
    EXPECT_EQ(slot.vatTenths, 0);
    EXPECT_EQ(slot.century, 19);
    EXPECT_EQ(slot.granularity, 15);
    EXPECT_EQ(slot.step, 25);
    EXPECT_EQ(halfStep, 12);
    EXPECT_EQ(roundUpFrom, 48);
    EXPECT_STREQ(slot.pauseText, "00.00");
    EXPECT_STREQ(timeFormat, "%02d.%02d");
    EXPECT_EQ(settings.normal, 7);
    EXPECT_EQ(settings.hilite, 0x70);
    EXPECT_EQ(settings.shadow, 8);
    EXPECT_EQ(settings.center, 1);
    EXPECT_STREQ(settings.name1, "Start");
    EXPECT_STREQ(settings.name4, "Total");
    EXPECT_STREQ(settings.name5, "Description");
    // The title's wording is left open; it must only be present and no longer than 24 characters.
    EXPECT_GT(strlen(settings.title), 0u);
    EXPECT_LE(strlen(settings.title), 24u);
}

// setDefaults() does less than resetSettingsState(): the tax and the center flag survive it. Every
// slot is changed first, so the loop afterwards proves that the defaults reach all of them and not
// just the active one. The step of 25 shows that the granularity of 30 was replaced as well.
TEST_F(Settings, SetDefaultsLeavesTaxCenterAndNamesAlone) {
    for (ProjectSlot& slot : projectSlots) {
        slot.vat = 16;
        slot.wage = 99;
        slot.granularity = 30;
    }
    settings.center = 0;
    settings.hilite = 1;
    setDefaults();
    for (const ProjectSlot& slot : projectSlots) {
        EXPECT_EQ(slot.vat, 16);
        EXPECT_EQ(slot.wage, 10);
        EXPECT_EQ(slot.step, 25);
    }
    EXPECT_EQ(settings.center, 0);
    EXPECT_EQ(settings.hilite, 0x70);
}

// The two inputs, granularity in minutes and time form, followed by the three values
// refreshDerived() must compute from them.
struct StepCase {
    int16_t granularity;
    int16_t timeForm;
    int16_t step;
    int16_t halfStep;
    int16_t roundUpFrom;
};

class DerivedStep : public ::testing::TestWithParam<StepCase> {};

// refreshDerived() has to be called by hand here, because assigning to the slot's fields does not
// recompute anything.
TEST_P(DerivedStep, FollowsGranularityAndTimeForm) {
    const StepCase& c = GetParam();
    resetSettingsState();
    activeSlot().granularity = c.granularity;
    activeSlot().timeForm = c.timeForm;
    refreshDerived();
    SCOPED_TRACE(testing::Message() << "granularity " << c.granularity << " form " << c.timeForm);
    EXPECT_EQ(activeSlot().step, c.step);
    EXPECT_EQ(halfStep, c.halfStep);
    EXPECT_EQ(roundUpFrom, c.roundUpFrom);
    EXPECT_EQ(activeSlot().granularity, c.granularity);  // only the derived step is held
}

// In form 0 the step is granularity * 100 / 60, so 6 minutes give 10; in form 1 it is the minutes
// themselves. It is held between 1 and a full hour, which is 100 or 60. roundUpFrom is 60 less
// half the step: for 15 minutes in form 1, 15 / 2 is 7 and 60 - 7 is 53. With 32767 the product
// exceeds 16 bits and must still end at 100.
INSTANTIATE_TEST_SUITE_P(
    Table, DerivedStep,
    ::testing::Values(StepCase{15, 0, 25, 12, 48}, StepCase{15, 1, 15, 7, 53},
                      StepCase{30, 0, 50, 25, 35}, StepCase{30, 1, 30, 15, 45},
                      StepCase{6, 0, 10, 5, 55}, StepCase{60, 0, 100, 50, 10},
                      StepCase{90, 0, 100, 50, 10},
                      // Granularities the spinner cannot use are held within it.
                      StepCase{0, 0, 1, 0, 60}, StepCase{-15, 1, 1, 0, 60},
                      StepCase{90, 1, 60, 30, 30}, StepCase{32767, 0, 100, 50, 10}));

// A pause in minutes and its text in both time forms: hours with hundredths, and hours with
// minutes.
struct PauseCase {
    int16_t pause;
    const char* decimalForm;
    const char* minutesForm;
};

class PauseText : public ::testing::TestWithParam<PauseCase> {};

// The same pause is written twice, so the second half also shows that a changed time form replaces
// the earlier text.
TEST_P(PauseText, IsWrittenInTheSlotsTimeForm) {
    const PauseCase& c = GetParam();
    resetSettingsState();
    activeSlot().pause = c.pause;
    refreshDerived();
    EXPECT_STREQ(activeSlot().pauseText, c.decimalForm) << "pause " << c.pause;
    activeSlot().timeForm = 1;
    refreshDerived();
    EXPECT_STREQ(activeSlot().pauseText, c.minutesForm) << "pause " << c.pause;
}

// Hundredths are cut, not rounded: 20 * 100 / 60 gives 33. The largest pause is 5999 minutes, 99
// hours and 59 minutes, so that the hours keep two digits; 9999 is held there and a negative pause
// at 0.
INSTANTIATE_TEST_SUITE_P(
    Table, PauseText,
    ::testing::Values(PauseCase{0, "00.00", "00:00"}, PauseCase{20, "00.33", "00:20"},
                      PauseCase{30, "00.50", "00:30"}, PauseCase{45, "00.75", "00:45"},
                      PauseCase{90, "01.50", "01:30"}, PauseCase{5999, "99.98", "99:59"},
                      PauseCase{9999, "99.98", "99:59"}, PauseCase{-30, "00.00", "00:00"}));

TEST_F(Settings, SwitchingTimeFormChangesEveryDerivedValue) {
    activeSlot().pause = 30;
    activeSlot().timeForm = 1;
    refreshDerived();
    EXPECT_STREQ(timeFormat, "%02d:%02d");
    EXPECT_EQ(activeSlot().step, 15);
    EXPECT_STREQ(activeSlot().pauseText, "00:30");
}

// Slot 3 is made current before the refresh, since refreshDerived() takes its slot from
// currentProject.
TEST_F(Settings, RefreshDerivedTouchesOnlyTheActiveSlot) {
    projectSlots[3].granularity = 30;
    currentProject = 3;
    refreshDerived();
    EXPECT_EQ(projectSlots[3].step, 50);
    EXPECT_EQ(projectSlots[0].step, 25);
}

// Slot 2 is used so that a save or restore tied to slot 0 would be noticed. All four values are
// changed in between, and the last check shows that slot 0 kept its own wage.
TEST_F(Settings, RestoreRatesPutsBackWhatSaveRatesTook) {
    currentProject = 2;
    ProjectSlot& slot = activeSlot();
    slot.vat = 16;
    slot.vatTenths = 5;
    slot.wage = 45;
    slot.wageCents = 50;
    saveRates();
    slot.vat = 7;
    slot.vatTenths = 0;
    slot.wage = 80;
    slot.wageCents = 0;
    restoreRates();
    EXPECT_EQ(slot.vat, 16);
    EXPECT_EQ(slot.vatTenths, 5);
    EXPECT_EQ(slot.wage, 45);
    EXPECT_EQ(slot.wageCents, 50);
    EXPECT_EQ(projectSlots[0].wage, 10);
}

}  // namespace
