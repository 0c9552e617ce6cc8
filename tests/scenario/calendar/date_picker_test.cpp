// The date picker on the scripted keyboard and test clock: moves, limits, date forms and Esc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/keys.h"
#include "tests/unit/screen/fresh_screen.h"

namespace {

struct Day {
    int year, month, day;
};

// Picks from the given today with the keys; returns the ending key.
KeyCode pickFrom(Day today, const std::vector<KeyCode>& keys, int dateForm = 0,
                 int twoDigitYear = 0) {
    freshScreen();
    scriptSetClock(today.year, today.month, today.day, 10, 0, 0);
    activeSlot().dateForm = static_cast<int16_t>(dateForm);
    activeSlot().twoDigitYear = static_cast<int16_t>(twoDigitYear);
    for (KeyCode key : keys)
        scriptPressKeys({key});
    return pickDate(0, 0);
}

std::string dayText(const CalendarDate& date) {
    return std::to_string(date.year) + "-" + std::to_string(date.month) + "-" +
           std::to_string(date.day);
}

// The text of the calendar cells drawn with the given attribute.
std::string cellsWithAttribute(int attribute) {
    std::string text;
    for (int row = 2; row <= 7; ++row)
        for (int column = 0; column < 21; ++column)
            if (attributeAt(row, column) == attribute)
                text += static_cast<char>(logicalCell(row, column).character);
    return text;
}

TEST(DatePicker, WalkFromTheFifteenthOfMarchInEveryDateForm) {
    const std::vector<KeyCode> walk = {keyRight, keyDown, keyUp, keyPgDn, keyPadPlus, keyEnter};
    struct Case {
        int form, twoDigitYear;
        const char* text;
    } cases[] = {
        {0, 0, "16/04/2025"}, {2, 0, "16-Apr-2025"}, {1, 1, "16/04/25"}, {3, 1, "16-Apr-25"}};
    for (const Case& c : cases) {
        EXPECT_EQ(pickFrom({2024, 3, 15}, walk, c.form, c.twoDigitYear), keyEnter);
        EXPECT_STREQ(pickedDateText, c.text) << "date form " << c.form;
        EXPECT_EQ(dayText(calendarDate), "2025-4-16");
        EXPECT_EQ(rowPart(0, 0, 20), "      Apr 2025      ");
        EXPECT_EQ(cellsWithAttribute(0x70), "16") << "the chosen day stays highlighted";
        EXPECT_EQ(cellsWithAttribute(0xF0), "");
    }
}

TEST(DatePicker, StepsOfTheWalk) {
    struct Case {
        std::vector<KeyCode> keys;
        const char* date;
    } cases[] = {{{keyRight}, "2024-3-16"},
                 {{keyRight, keyDown}, "2024-3-23"},
                 {{keyRight, keyDown, keyUp}, "2024-3-16"},
                 {{keyPgUp}, "2024-2-15"},
                 {{keyCtrlPgDn}, "2023-3-15"},
                 {{keyPadMinus}, "2023-3-15"},
                 {{keyCtrlPgUp}, "2025-3-15"}};
    for (const Case& c : cases) {
        freshScreen();
        for (KeyCode key : c.keys)
            scriptPressKeys({key});
        EXPECT_THROW(pickDate(0, 0), ScriptExhausted);
        EXPECT_EQ(dayText(calendarDate), c.date);
        EXPECT_EQ(cellsWithAttribute(0xF0), std::to_string(calendarDate.day))
            << "the chosen day blinks";
    }
}

TEST(DatePicker, MovesThatStop) {
    struct Case {
        const char* name;
        Day today;
        std::vector<KeyCode> keys;
        const char* picked;
    } cases[] = {
        {"left on the first", {2024, 3, 1}, {keyLeft}, "01/03/2024"},
        {"up in the first week", {2024, 3, 7}, {keyUp}, "07/03/2024"},
        {"up on the eighth", {2024, 3, 8}, {keyUp}, "01/03/2024"},
        {"right on the last day", {2024, 3, 31}, {keyRight}, "31/03/2024"},
        {"down in the last week", {2024, 3, 25}, {keyDown}, "25/03/2024"},
        {"down seven before the end", {2024, 3, 24}, {keyDown}, "31/03/2024"},
        {"year down at 800", {800, 6, 10}, {keyPadMinus, keyCtrlPgDn}, "10/06/0800"},
        {"year up at 9999", {9999, 6, 10}, {keyPadPlus, keyCtrlPgUp}, "10/06/9999"},
        {"month down at December 9999", {9999, 12, 10}, {keyPgDn}, "10/12/9999"},
        {"year keys below 800 do nothing", {799, 1, 10}, {keyPadMinus}, "10/01/0799"},
        {"other keys ignored", {2024, 3, 15}, {keyHome, keyTab, 'x'}, "15/03/2024"},
    };
    for (const Case& c : cases) {
        std::vector<KeyCode> keys = c.keys;
        keys.push_back(keyEnter);
        EXPECT_EQ(pickFrom(c.today, keys), keyEnter) << c.name;
        EXPECT_STREQ(pickedDateText, c.picked) << c.name;
    }
}

TEST(DatePicker, MonthKeysStopAtJanuaryOfTheFirstYear) {
    freshScreen();
    scriptSetClock(100, 1, 10, 10, 0, 0);
    for (int press = 0; press < 99 * 12 + 2; ++press)
        scriptPressKeys({keyPgUp});
    EXPECT_THROW(pickDate(0, 0), ScriptExhausted);
    EXPECT_EQ(dayText(calendarDate), "1-1-10");
    EXPECT_EQ(rowPart(0, 0, 20), "      Jan    1      ");
}

// Changing month or year never leaves a day that the month's grid does not show.
TEST(DatePicker, DayIsBroughtIntoTheMonth) {
    struct Case {
        const char* name;
        Day today;
        std::vector<KeyCode> keys;
        const char* picked;
    } cases[] = {
        {"31 January to February of a leap year", {2024, 1, 31}, {keyPgDn}, "29/02/2024"},
        {"31 March back to February", {2023, 3, 31}, {keyPgUp}, "28/02/2023"},
        {"29 February to the next year", {2024, 2, 29}, {keyPadPlus}, "28/02/2025"},
        {"31 October to November", {2024, 10, 31}, {keyPgDn}, "30/11/2024"},
        {"31 August into September 1752", {1752, 8, 31}, {keyPgDn}, "30/09/1752"},
        {"a dropped day of 1752 becomes the 14th", {1752, 8, 5}, {keyPgDn}, "14/09/1752"},
        {"the year key into September 1752", {1753, 9, 10}, {keyPadMinus}, "14/09/1752"},
        {"the 2nd is kept", {1752, 10, 2}, {keyPgUp}, "02/09/1752"},
    };
    for (const Case& c : cases) {
        std::vector<KeyCode> keys = c.keys;
        keys.push_back(keyEnter);
        pickFrom(c.today, keys);
        EXPECT_STREQ(pickedDateText, c.picked) << c.name;
        EXPECT_EQ(cellsWithAttribute(0x70).size(), 2u) << c.name << ": a cell shows the day";
    }
}

// In September 1752 the arrows move over the cells the grid shows, across the dropped days.
TEST(DatePicker, ArrowsStepOverTheDroppedDays) {
    struct Case {
        int startDay;
        std::vector<KeyCode> keys;
        const char* picked;
    } cases[] = {
        {2, {keyRight}, "14/09/1752"}, {14, {keyLeft}, "02/09/1752"},
        {21, {keyUp}, "14/09/1752"},   {20, {keyUp}, "02/09/1752"},
        {2, {keyDown}, "20/09/1752"},  {30, {keyRight}, "30/09/1752"},
        {24, {keyDown}, "24/09/1752"}, {23, {keyDown}, "30/09/1752"},
    };
    for (const Case& c : cases) {
        std::vector<KeyCode> keys = {keyPgDn};
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        keys.push_back(keyEnter);
        pickFrom({1752, 8, c.startDay}, keys);
        EXPECT_STREQ(pickedDateText, c.picked) << "from " << c.startDay;
        EXPECT_EQ(monthLastDay, 30);
    }
}

TEST(DatePicker, EscAfterMovingGoesBackToToday) {
    EXPECT_EQ(pickFrom({2024, 3, 15}, {keyPgDn, keyRight, keyPadPlus, keyEsc}), keyEsc);
    EXPECT_EQ(dayText(calendarDate), "2024-3-15");
    EXPECT_STREQ(pickedDateText, "15/03/2024");
    EXPECT_EQ(rowPart(0, 0, 20), "      Mar 2024      ");
    EXPECT_EQ(cellsWithAttribute(0x70), "15");
}

TEST(DatePicker, TwoDigitYearsKeepTheirLeadingZero) {
    pickFrom({2005, 3, 5}, {keyEnter}, 1, 1);
    EXPECT_STREQ(pickedDateText, "05/03/05");
    pickFrom({2005, 3, 5}, {keyEnter}, 3, 1);
    EXPECT_STREQ(pickedDateText, "05-Mar-05");
    pickFrom({2000, 1, 9}, {keyEnter}, 3, 1);
    EXPECT_STREQ(pickedDateText, "09-Jan-00");
}

TEST(DatePicker, UnknownDateFormLeavesTheText) {
    freshScreen();
    strcpy(pickedDateText, "kept");
    activeSlot().dateForm = 7;
    scriptPressKeys({keyEnter});
    pickDate(0, 0);
    EXPECT_STREQ(pickedDateText, "kept");
}

TEST(DatePicker, ShortYearsTakeTheCentury) {
    freshScreen();
    activeSlot().century = 19;
    calendarDate = CalendarDate{87, 5, 1};
    expandYear();
    EXPECT_EQ(calendarDate.year, 1987);
    EXPECT_EQ(displayYear, 1987);
    activeSlot().twoDigitYear = 1;
    calendarDate = CalendarDate{2087, 5, 1};
    expandYear();
    EXPECT_EQ(displayYear, 87);
}

TEST(DatePicker, DateChangedReportsEachNewDayOnce) {
    freshScreen();
    scriptSetClock(2024, 12, 31, 23, 59, 59);
    setCalendarToday();
    EXPECT_EQ(dateChanged(), 0);
    scriptSetClock(2025, 1, 1, 0, 0, 1);
    EXPECT_EQ(dateChanged(), 1);
    EXPECT_EQ(dayText(calendarDate), "2025-1-1");
    EXPECT_EQ(dateChanged(), 0);
}

}  // namespace
