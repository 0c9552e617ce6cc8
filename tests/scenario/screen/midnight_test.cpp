// The main menu waiting across midnight: the calendar area is redrawn for the new day.
#include <gtest/gtest.h>

#include <string>

#include "screen/keys.h"
#include "screen/main_screen.h"
#include "tests/unit/screen/fresh_screen.h"

namespace {

const char mainItems[] = "Record\0Total\0Search\0Delete\0Project\0rEport\0Help\0Quit";

std::string highlightedCells(int row, int first, int count) {
    std::string text;
    for (int column = first; column < first + count; ++column)
        if (attributeAt(row, column) == 0x70)
            text += static_cast<char>(logicalCell(row, column).character);
    return text;
}

TEST(Midnight, WaitingMainMenuRedrawsTheCalendarForTheNewDay) {
    freshScreen();
    scriptSetClock(2024, 3, 31, 23, 59, 58);
    openScreen();
    blankScreen();
    drawMainScreen();
    putText(5, 30, "stale", 5, 0);
    EXPECT_EQ(rowPart(0, 0, 20), "      Mar 2024      ");
    clockRunning = true;
    scriptPause(5000);
    scriptPressKeys({keyRight, keyEnter});
    EXPECT_EQ(menuBar(mainItems, 8, 0), 1);
    clockRunning = false;
    EXPECT_EQ(rowPart(0, 0, 20), "      Apr 2024      ");
    EXPECT_EQ(highlightedCells(2, 0, 21), " 1") << "1 April 2024, a Monday";
    EXPECT_EQ(rowPart(0, 26, 7), "00:00:0");
    EXPECT_EQ(rowPart(5, 30, 5), "     ") << "rows 0 to 12 were cleared";
    EXPECT_EQ(rowPart(12, 0, 12), "Zorbel v1.5 ");
    EXPECT_EQ(shownRow(-3), "Record  Total  Search  Delete  Project  ");
    EXPECT_EQ(shownRow(-1), repeated("═", 40));
    EXPECT_EQ(dateChanged(), 0) << "the change was taken once";
    EXPECT_EQ(calendarDate.day, 1);
}

TEST(Midnight, NoRedrawWithoutTheClock) {
    freshScreen();
    scriptSetClock(2024, 3, 31, 23, 59, 58);
    drawMainScreen();
    putText(5, 30, "stale", 5, 0);
    scriptPause(5000);
    scriptPressKeys({keyEnter});
    EXPECT_EQ(menuBar(mainItems, 8, 0), 0);
    EXPECT_EQ(rowPart(5, 30, 5), "stale");
    EXPECT_EQ(rowPart(0, 0, 20), "      Mar 2024      ");
}

}  // namespace
