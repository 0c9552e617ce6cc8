// The entry form on the scripted keyboard and test clock: spinner, fields, notices.
#include "timelog/entry_form.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "config/settings.h"
#include "platform/scripted.h"
#include "platform/video.h"
#include "screen/keys.h"
#include "screen/screen_frame.h"
#include "tests/support/test_support.h"
#include "timelog/duration.h"
#include "timelog/log_line.h"
#include "timelog/time_spinner.h"

namespace {

// A notice left alone stays 3000 delay units (about 1.5 s) on the test clock.
constexpr long noticeShownMilliseconds = 1000;

class EntryForm : public ::testing::Test {
   protected:
    TempDirectory directory;

    void SetUp() override {
        freshProgram();
        scriptSetClock(2024, 3, 15, 8, 20, 0);
        clearEntryFields(entryFields, 1);
        std::strcpy(entryFields.date, "15/03/2024");
    }
    static void useTimeForm(int timeForm) {
        activeSlot().timeForm = static_cast<int16_t>(timeForm);
        refreshDerived();
    }
    static void setTimes(const char* start, const char* pause, const char* end) {
        std::strcpy(entryFields.start, start);
        std::strcpy(entryFields.pause, pause);
        std::strcpy(entryFields.end, end);
    }
    // width cells of a text row from column on, as text.
    static std::string screenAt(int row, int column, int width) {
        std::string text =
            scriptScreenText(originRow + row + 3, originColumn - 1 + column, 1, width);
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }
    // The five characters at the time column of a text row.
    static std::string timeOnRow(int row) { return screenAt(row, 33, 5); }
    // The text row the cursor stands on, in text rows of the logical screen.
    static int cursorTextRow() {
        int row = 0, column = 0;
        videoGetCursor(&row, &column);
        return row - originRow - 3;
    }
    // Runs the form until the script runs out of keys, leaving the screen as it then was.
    static void editUntilKeysRunOut(int first) {
        EXPECT_THROW(editEntry(entryFields, first), ScriptExhausted);
    }
};

TEST_F(EntryForm, SpinnerStartsFromTheClockRoundedToTheStep) {
    struct {
        int minute;
        const char* hundredths;
        const char* minutes;
    } const cases[] = {
        {0, "08.00", "08:00"},  {7, "08.00", "08:00"},  {8, "08.00", "08:15"},
        {11, "08.00", "08:15"}, {12, "08.25", "08:15"}, {17, "08.25", "08:15"},
        {18, "08.50", "08:15"}, {22, "08.50", "08:15"}, {23, "08.50", "08:30"},
        {32, "08.50", "08:30"}, {33, "08.75", "08:30"}, {37, "08.75", "08:30"},
        {38, "08.75", "08:45"}, {47, "08.75", "08:45"}, {48, "09.00", "08:45"},
        {52, "09.00", "08:45"}, {53, "09.00", "09:00"}, {59, "09.00", "09:00"},
    };
    for (int timeForm : {0, 1}) {
        useTimeForm(timeForm);
        for (const auto& c : cases) {
            scriptSetClock(2024, 3, 15, 8, c.minute, 0);
            char field[10] = {};
            EXPECT_EQ(editTime("Start", field, 7, 0, entryFields), keyEnter);
            EXPECT_STREQ(field, timeForm == 0 ? c.hundredths : c.minutes)
                << "08:" << c.minute << " in time form " << timeForm;
            EXPECT_EQ(timeOnRow(3), field);
        }
    }
}

TEST_F(EntryForm, SpinnerStartsFromTheFieldRoundedToTheStep) {
    struct {
        int timeForm;
        const char* field;
        const char* expected;
    } const cases[] = {
        {0, "08.33", "08.50"},                         // 19 minutes
        {0, "08.10", "08.00"},                         // 6 minutes
        {1, "08:20", "08:15"}, {1, "23:55", "24:00"},  // the hours wrap only on a step
        {0, "23.90", "24.00"},
    };
    for (const auto& c : cases) {
        useTimeForm(c.timeForm);
        char field[10] = {};
        std::strcpy(field, c.field);
        editTime("Start", field, 7, 0, entryFields);
        EXPECT_STREQ(field, c.expected) << c.field;
    }
}

TEST_F(EntryForm, SpinnerStepsAndWrapsAroundTheDay) {
    struct {
        int timeForm;
        const char* field;
        std::initializer_list<uint16_t> keys;
        const char* expected;
        KeyCode ending;
    } const cases[] = {
        {0, "09.00", {keyPadMinus, keyEnter}, "08.75", keyEnter},
        {0, "23.75", {keyPadPlus, keyEnter}, "00.00", keyEnter},
        {0, "00.00", {keyPadMinus, keyEnter}, "23.75", keyEnter},
        {0, "08.00", {keyPlainPlus, keyRight, keyEnter}, "08.50", keyEnter},
        {0, "08.00", {keyPlainMinus, keyLeft, keyUp}, "07.50", keyUp},
        {0, "08.00", {0x1E61, keyHome, keyDown}, "08.00", keyDown},
        {1, "23:45", {keyRight, keyEnter}, "00:00", keyEnter},
        {1, "00:00", {keyLeft, keyDown}, "23:45", keyDown},
        {1, "08:30", {keyPadPlus, keyPadPlus, keyPadPlus, keyEnter}, "09:15", keyEnter},
        {0, "08.50", {keyPadPlus, keyPadPlus, keyEsc}, "08.50", keyEsc},
    };
    for (const auto& c : cases) {
        useTimeForm(c.timeForm);
        char field[10] = {};
        std::strcpy(field, c.field);
        scriptPressKeys(c.keys);
        EXPECT_EQ(editTime("Start", field, 7, 1, entryFields), c.ending) << c.field;
        EXPECT_STREQ(field, c.expected) << c.field;
        EXPECT_EQ(timeOnRow(3), c.expected) << c.field;
        EXPECT_EQ(scriptKeysLeft(), 0);
    }
}

// A time typed into a field, then ended with Enter; the field holds the value from
// before the typing ("07:00" or "07.00").
struct TypedCase {
    int timeForm;
    int granularity;
    const char* typed;
    const char* expected;
};

class TypedTimes : public EntryForm {
   protected:
    static void useGranularity(int timeForm, int granularity) {
        activeSlot().granularity = static_cast<int16_t>(granularity);
        useTimeForm(timeForm);
    }
    // Types the text into a field holding 07:00 and presses Enter (twice when the first is
    // refused); returns the field.
    static std::string typeAndEnter(const char* typed) {
        char field[10] = {};
        std::strcpy(field, timeFormat[4] == ':' ? "07:00" : "07.00");
        scriptTypeText(typed);
        scriptPressKeys({keyEnter, keyEnter});
        EXPECT_EQ(editTime("Start", field, 7, 1, entryFields), keyEnter) << typed;
        scriptReset();
        return field;
    }
};

TEST_F(TypedTimes, DigitsReplaceTheValueRoundedAsTheSpinnerRounds) {
    const TypedCase cases[] = {
        {1, 15, "1430", "14:30"},  {1, 15, "14:30", "14:30"}, {1, 15, "14.30", "14:30"},
        {1, 15, "9", "09:00"},     {1, 15, "930", "09:30"},   {1, 15, "14:37", "14:30"},
        {1, 15, "14:38", "14:45"}, {1, 15, "23:55", "24:00"}, {1, 15, "2400", "24:00"},
        {1, 15, "0", "00:00"},     {1, 15, "9:5", "09:00"},   {1, 15, "9:", "09:00"},
        {0, 15, "1430", "14.50"},  {0, 15, "14.25", "14.25"}, {0, 15, "14:30", "14.50"},
        {0, 15, "9", "09.00"},     {0, 15, "930", "09.50"},   {0, 15, "14.75", "14.75"},
        {1, 6, "14:31", "14:30"},  {1, 6, "14:33", "14:36"},  {0, 6, "14.75", "14.80"},
        {0, 6, "1430", "14.30"},   {1, 30, "14:44", "14:30"}, {1, 30, "14:45", "15:00"},
        {0, 60, "14.09", "14.00"}, {0, 60, "14.90", "15.00"}, {1, 1, "1437", "14:37"},
        {0, 15, "8.5", "08.50"},   {0, 6, "08.3", "08.30"},
    };
    for (const TypedCase& c : cases) {
        useGranularity(c.timeForm, c.granularity);
        EXPECT_EQ(typeAndEnter(c.typed), c.expected)
            << c.typed << " in form " << c.timeForm << ", granularity " << c.granularity;
        EXPECT_EQ(scriptBeepCount(), 0) << c.typed;
    }
}

// The same value as a field holding the time would start the spinner at, for every minute.
TEST_F(TypedTimes, EveryMinuteRoundsAsAFieldHoldingItStarts) {
    for (int timeForm : {0, 1}) {
        for (int granularity : {5, 6, 10, 15, 20, 30, 60}) {
            useGranularity(timeForm, granularity);
            for (int fraction = 0; fraction < unitsPerHour(); ++fraction) {
                char typed[8], field[10];
                std::snprintf(typed, sizeof typed, "13%02d", fraction);
                std::snprintf(field, sizeof field, timeForm ? "13:%02d" : "13.%02d", fraction);
                editTime("Start", field, 7, 0, entryFields);
                ASSERT_EQ(typeAndEnter(typed), field)
                    << typed << " in form " << timeForm << ", granularity " << granularity;
                useGranularity(timeForm, granularity);
            }
        }
    }
}

TEST_F(TypedTimes, NoTimeOfTheDayBeepsAndKeepsTheOldValue) {
    const TypedCase cases[] = {
        {1, 15, "2500", "07:00"}, {1, 15, "14:75", "07:00"}, {1, 15, "1460", "07:00"},
        {1, 15, "25", "07:00"},   {1, 15, "24:15", "07:00"}, {0, 15, "2430", "07.00"},
        {0, 15, "99", "07.00"},
    };
    for (const TypedCase& c : cases) {
        useGranularity(c.timeForm, c.granularity);
        EXPECT_EQ(typeAndEnter(c.typed), c.expected) << c.typed;
    }
    // Characters that have no place in a time beep at once and are not taken.
    useGranularity(1, 15);
    scriptTypeText("12345");
    scriptPressKeys({keyEnter});
    char field[10] = "07:00";
    editTime("Start", field, 7, 1, entryFields);
    EXPECT_STREQ(field, "05:00");  // 1234 is read at its fourth digit, 5 starts anew
    scriptReset();
    scriptTypeText("123:");
    scriptPressKeys({keyEnter});
    editTime("Start", field, 7, 1, entryFields);
    EXPECT_STREQ(field, "01:30");  // 1:23, the ':' refused
    EXPECT_EQ(scriptBeepCount(), 1);
}

TEST_F(TypedTimes, WhatIsTypedShowsUntilItIsRead) {
    useTimeForm(1);
    setTimes("08:00", "00:00", "");
    scriptTypeText("16:3");
    editUntilKeysRunOut(3);
    EXPECT_EQ(timeOnRow(5), "16:3 ");
    EXPECT_STREQ(entryFields.end, "08:15");  // from the clock, until the typing is read
    EXPECT_EQ(screenAt(7, 23, 15), "Total     00:15");
    setTimes("08:00", "00:00", "");
    scriptTypeText("16:30");
    editUntilKeysRunOut(3);
    EXPECT_EQ(timeOnRow(5), "16:30");
    EXPECT_STREQ(entryFields.end, "16:30");
    EXPECT_EQ(screenAt(7, 23, 15), "Total     08:30");
}

TEST_F(TypedTimes, BackspaceTakesBackADigit) {
    useTimeForm(1);
    struct {
        std::initializer_list<uint16_t> keys;
        const char* expected;
    } const cases[] = {
        {{'1', '4', '3', keyBackspace, keyBackspace, '5', '3', '0', keyEnter}, "15:30"},
        {{'9', keyBackspace, keyEnter}, "07:00"},
        {{keyBackspace, keyEnter}, "07:00"},
    };
    for (const auto& c : cases) {
        char field[10] = "07:00";
        scriptPressKeys(c.keys);
        EXPECT_EQ(editTime("Start", field, 7, 1, entryFields), keyEnter);
        EXPECT_STREQ(field, c.expected);
        EXPECT_EQ(scriptBeepCount(), 0);
        EXPECT_EQ(scriptKeysLeft(), 0);
    }
}

TEST_F(TypedTimes, EscRestoresAndPlusMinusTurnOnFromTheTypedTime) {
    useTimeForm(1);
    struct {
        std::initializer_list<uint16_t> keys;
        const char* expected;
        KeyCode ending;
    } const cases[] = {
        {{'1', '4', '3', '0', keyEsc}, "07:00", keyEsc},
        {{'1', '4', keyEsc}, "07:00", keyEsc},
        {{'1', '4', '3', '0', keyPadPlus, keyEnter}, "14:45", keyEnter},
        {{'9', keyPlainPlus, keyPlainPlus, keyDown}, "09:30", keyDown},
        {{'9', '3', '0', keyPadMinus, keyUp}, "09:15", keyUp},
        {{'2', '5', keyPadPlus, keyEnter}, "07:00", keyEnter},  // refused: no step either
    };
    for (const auto& c : cases) {
        char field[10] = "07:00";
        scriptPressKeys(c.keys);
        EXPECT_EQ(editTime("Start", field, 7, 1, entryFields), c.ending);
        EXPECT_STREQ(field, c.expected);
        EXPECT_EQ(timeOnRow(3), c.expected);
        EXPECT_EQ(scriptKeysLeft(), 0);
    }
}

TEST_F(EntryForm, MinusShowsTheEarlierStepAndTheTotalFollows) {
    setTimes("", "00.00", "17.00");
    scriptPressKeys({keyPadMinus});
    editUntilKeysRunOut(1);
    EXPECT_EQ(timeOnRow(3), "08.25");
    EXPECT_EQ(screenAt(7, 23, 15), "Total     08.75");
    EXPECT_EQ(cursorTextRow(), 3);
    EXPECT_EQ(videoCursorShape(), cursorShapeUnderline);
}

TEST_F(EntryForm, EscPutsTheStartValueBackAndLeaves) {
    scriptPressKeys({keyPadMinus, keyEsc});
    EXPECT_EQ(editEntry(entryFields, 1), 0);
    EXPECT_STREQ(entryFields.start, "08.50");
    EXPECT_EQ(timeOnRow(3), "08.50");
    EXPECT_EQ(videoCursorShape(), cursorShapeHidden);
}

TEST_F(EntryForm, EnterOnStartBeginsAWorkPeriod) {
    scriptPressKeys({keyEnter});
    EXPECT_EQ(editEntry(entryFields, 1), 1);
    EXPECT_STREQ(entryFields.start, "08.50");
    EXPECT_STREQ(entryFields.end, "");
    EXPECT_STREQ(entryFields.pause, "00.00");
    EXPECT_LT(scriptElapsedMilliseconds(), noticeShownMilliseconds);  // no notice
}

TEST_F(EntryForm, UpFromStartFillsTheEndWithThePresentTime) {
    setTimes("08.00", "00.00", "");
    scriptSetClock(2024, 3, 15, 10, 5, 0);
    scriptPressKeys({keyUp});
    editUntilKeysRunOut(1);  // now in the description
    EXPECT_GE(scriptElapsedMilliseconds(), noticeShownMilliseconds);
    EXPECT_STREQ(entryFields.end, "10.00");
    EXPECT_EQ(timeOnRow(5), "10.00");
    EXPECT_EQ(screenAt(7, 23, 15), "Total     02.00");
    EXPECT_EQ(cursorTextRow(), 10);
}

TEST_F(EntryForm, DownOnTheDescriptionGoesBackToStart) {
    setTimes("08.00", "00.50", "17.00");
    scriptPressKeys({keyUp, keyDown});
    editUntilKeysRunOut(1);
    EXPECT_EQ(cursorTextRow(), 3);
    // The end was filled in already: no notice on the way to the description.
    EXPECT_LT(scriptElapsedMilliseconds(), noticeShownMilliseconds);
}

TEST_F(EntryForm, AnEmptyPauseGetsTheDefaultPause) {
    activeSlot().pause = 30;
    refreshDerived();
    setTimes("08.00", "", "");
    scriptPressKeys({keyEnter});
    EXPECT_EQ(editEntry(entryFields, 2), 1);
    EXPECT_STREQ(entryFields.pause, "00.50");
    EXPECT_EQ(timeOnRow(4), "00.50");
}

TEST_F(EntryForm, FirstFieldOutsideTheFormStartsAtStart) {
    setTimes("08.00", "00.50", "17.00");
    for (int first : {0, 5, -3}) {
        editUntilKeysRunOut(first);
        EXPECT_EQ(cursorTextRow(), 3) << "first " << first;
    }
}

// An end before the start is on the next day: the total line counts the hours past midnight,
// and a notice says that the period is kept on both dates.
TEST_F(EntryForm, AnEndBeforeTheStartCountsTheHoursPastMidnight) {
    setTimes("17.00", "00.50", "");
    scriptSetClock(2024, 3, 16, 8, 0, 0);
    scriptPressKeys({keyEnter});
    EXPECT_EQ(editEntry(entryFields, 3), 1);
    EXPECT_STREQ(entryFields.end, "08.00");
    EXPECT_EQ(timeOnRow(7), "14.50");
    EXPECT_GE(scriptElapsedMilliseconds(), noticeShownMilliseconds);
}

TEST_F(EntryForm, AZeroTotalIsReportedWhenTheEndWasVisited) {
    setTimes("17.00", "00.00", "");
    scriptSetClock(2024, 3, 15, 17, 0, 0);
    scriptPressKeys({keyEnter});
    EXPECT_EQ(editEntry(entryFields, 3), 1);
    EXPECT_STREQ(entryFields.end, "17.00");
    EXPECT_EQ(timeOnRow(7), "00.00");
    EXPECT_GE(scriptElapsedMilliseconds(), noticeShownMilliseconds);
}

TEST_F(EntryForm, ShowEntryDrawsTheFormAndCutsTheDescriptionAtTheBox) {
    setTimes("08.00", "00.50", "17.00");
    std::string description(37, 'x');
    description[35] = 'A';
    description[36] = 'B';
    std::strcpy(entryFields.description, description.c_str());
    showEntry(entryFields);
    EXPECT_EQ(screenAt(1, 21, 19), "┌─Project   PRJ───┐");
    EXPECT_EQ(screenAt(3, 21, 19), "│ Start     08.00 │");
    EXPECT_EQ(screenAt(4, 21, 19), "│ Pause     00.50 │");
    EXPECT_EQ(screenAt(5, 21, 19), "│ End       17.00 │");
    EXPECT_EQ(screenAt(7, 21, 19), "│ Total     08.50 │");
    EXPECT_EQ(screenAt(8, 21, 19), "└─────────────────┘");
    EXPECT_EQ(screenAt(10, 0, 40), "│ " + description.substr(0, 36) + " │");
    EXPECT_STREQ(durationText, "08.50");
    // Only shown: the entry keeps its whole description.
    EXPECT_EQ(entryFields.description, description);
}

// A log line carries up to 37 characters, one more than the box shows.
TEST_F(EntryForm, PassingThroughTheDescriptionKeepsAllThirtySevenCharacters) {
    setTimes("08.00", "00.50", "17.00");
    const std::string description = std::string(36, 'x') + "Z";
    std::strcpy(entryFields.description, description.c_str());
    scriptPressKeys({keyUp});
    scriptTypeText("!");
    scriptPressKeys({keyEnter});
    EXPECT_EQ(editEntry(entryFields, 1), 1);
    EXPECT_EQ(entryFields.description, description);
    EXPECT_EQ(screenAt(10, 2, 36), std::string(36, 'x'));
}

TEST_F(EntryForm, TypedDescriptionEndsTheForm) {
    setTimes("08.00", "00.50", "17.00");
    std::strcpy(entryFields.description, "Line one\r\nline two");
    scriptPressKeys({keyUp});
    scriptTypeText("!");
    scriptPressKeys({keyEnter});
    EXPECT_EQ(editEntry(entryFields, 1), 1);
    EXPECT_STREQ(entryFields.description, "Line one!");
}

}  // namespace
