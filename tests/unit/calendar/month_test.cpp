// Month arithmetic: New Year's weekdays, month lengths, the 1752 change, heading and grid texts.
#include "calendar/month.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calendar/date_picker.h"
#include "tests/unit/screen/fresh_screen.h"

namespace {

bool julianLeap(int year) {
    return year % 4 == 0;
}
bool gregorianLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days of a year counted on their own: Julian to 1752, which lost eleven days, Gregorian after.
int yearLength(int year) {
    if (year < 1752) return julianLeap(year) ? 366 : 365;
    if (year == 1752) return 366 - 11;
    return gregorianLeap(year) ? 366 : 365;
}

std::string gridRow(int week) {
    return std::string(monthGrid[week], 21);
}

class MonthTest : public ::testing::Test {
   protected:
    void SetUp() override { freshScreen(); }
};

TEST_F(MonthTest, NewYearWeekdayAgreesWithDayCountForEveryYear) {
    int weekday = 6;  // 1 January of year 1, Julian: a Saturday
    for (int year = 1; year <= 9999; ++year) {
        ASSERT_EQ(weekdayOfNewYear(year), weekday) << "year " << year;
        if (year == 2024) {
            EXPECT_EQ(weekday, 1) << "1 January 2024 is a Monday";
        }
        weekday = (weekday + yearLength(year)) % 7;
    }
}

TEST_F(MonthTest, OnlyTheYearOfTheChangeHasAShortSeptember) {
    for (int year = 1; year <= 9999; ++year) {
        setupMonth(year, 9);
        ASSERT_EQ(monthLayout.septemberLength, year == 1752 ? 19 : 30) << "year " << year;
        bool leap = year <= 1752 ? julianLeap(year) : gregorianLeap(year);
        ASSERT_EQ(monthLayout.februaryLength, leap ? 29 : 28) << "year " << year;
    }
}

TEST_F(MonthTest, MonthLengthsAndFirstWeekdays) {
    struct Case {
        int year, month, days, firstWeekday;
    } cases[] = {
        {2023, 2, 28, 3}, {2024, 2, 29, 4},  {1900, 2, 28, 4},  {2000, 2, 29, 2},
        {1800, 2, 28, 6}, {1700, 2, 29, 4},  {1752, 1, 31, 3},  {1752, 2, 29, 6},
        {1752, 9, 19, 2}, {1752, 10, 31, 0}, {1752, 12, 31, 5}, {2024, 12, 31, 0},
    };
    for (const Case& c : cases) {
        setupMonth(c.year, c.month);
        EXPECT_EQ(monthLayout.daysInMonth, c.days) << c.year << "-" << c.month;
        EXPECT_EQ(monthLayout.firstWeekday, c.firstWeekday) << c.year << "-" << c.month;
    }
}

TEST_F(MonthTest, MonthOutsideTheYearLeavesNoDays) {
    setupMonth(2024, 3);
    setupMonth(2024, 13);
    EXPECT_EQ(monthLayout.daysInMonth, 0);
    EXPECT_EQ(dayInCell(0, 5), 0);
    EXPECT_EQ(monthLayout.month, 3);
}

TEST_F(MonthTest, SeptemberOfTheChangeSkipsTheThirdToTheThirteenth) {
    ASSERT_EQ(formatMonth(1752, 9), 0);
    EXPECT_EQ(gridRow(0), "        1  2 14 15 16");
    EXPECT_EQ(gridRow(1), " 17 18 19 20 21 22 23");
    EXPECT_EQ(gridRow(2), " 24 25 26 27 28 29 30");
    for (int week = 3; week < 6; ++week)
        EXPECT_EQ(gridRow(week), std::string(21, ' '));
}

TEST_F(MonthTest, WeekRowsUsedFollowTheFirstWeekday) {
    formatMonth(2024, 3);  // 31 days from a Friday
    EXPECT_EQ(gridRow(0), std::string(17, ' ') + "1  2");
    EXPECT_EQ(gridRow(5), " 31" + std::string(18, ' '));
    formatMonth(2015, 2);  // 28 days from a Sunday
    EXPECT_EQ(gridRow(0), "  1  2  3  4  5  6  7");
    EXPECT_EQ(gridRow(3), " 22 23 24 25 26 27 28");
    EXPECT_EQ(gridRow(4), std::string(21, ' '));
}

TEST_F(MonthTest, HeadingHoldsShortNameAndYearInTwentyCharacters) {
    formatMonth(2024, 1);
    EXPECT_STREQ(monthHeading, "      Jan 2024      ");
    formatMonth(800, 1);
    EXPECT_STREQ(monthHeading, "      Jan  800      ");
    formatMonth(1, 12);
    EXPECT_STREQ(monthHeading, "      Dec    1      ");
}

TEST_F(MonthTest, RefusedMonthKeepsHeadingAndGrid) {
    ASSERT_EQ(formatMonth(2024, 3), 0);
    char heading[40];
    char grid[6][21];
    memcpy(heading, monthHeading, sizeof heading);
    memcpy(grid, monthGrid, sizeof grid);
    struct Case {
        int year, month;
    } refusals[] = {{0, 1}, {10000, 1}, {2024, 0}, {2024, 13}, {-5, 3}};
    for (const Case& c : refusals) {
        EXPECT_EQ(formatMonth(c.year, c.month), -1) << c.year << "-" << c.month;
        EXPECT_EQ(memcmp(heading, monthHeading, sizeof heading), 0) << c.year << "-" << c.month;
        EXPECT_EQ(memcmp(grid, monthGrid, sizeof grid), 0) << c.year << "-" << c.month;
    }
    EXPECT_EQ(formatMonth(9999, 12), 0);
}

TEST_F(MonthTest, DrawnCalendarOfTheChangeEndsOnTheThirtieth) {
    calendarDate = CalendarDate{1752, 9, 14};
    EXPECT_EQ(drawCalendar(0, 0, 1), 30);
    EXPECT_EQ(rowPart(0, 0, 20), "      Sep 1752      ");
    EXPECT_EQ(rowPart(1, 0, 20), "So Mo Tu We Th Fr Sa");
    EXPECT_EQ(rowPart(2, 0, 21), "       1  2 14 15 16 ");
    EXPECT_EQ(attributeAt(2, 12), 0x70);
    EXPECT_EQ(attributeAt(2, 13), 0x70);
    EXPECT_EQ(attributeAt(2, 14), 7);
    EXPECT_EQ(attributeAt(2, 9), 7);
}

TEST_F(MonthTest, DayMissingFromTheGridLeavesNoLastDay) {
    calendarDate = CalendarDate{2023, 2, 31};
    EXPECT_EQ(drawCalendar(0, 0, 1), 0);
    calendarDate = CalendarDate{2023, 2, 28};
    EXPECT_EQ(drawCalendar(0, 0, 1), 28);
}

}  // namespace

namespace {

struct LogDateCase {
    int16_t day, month;
    const char* monthName;
    int16_t year;
    size_t size;
    const char* expected;
};

// The widths' rules of the date forms: two positions for day, month and a short year,
// the lowest digits kept, a negative value its '-' and last digit; texts cut to size.
TEST(LogDate, WrittenInTheDateFormsOfTheLog) {
    const LogDateCase cases[] = {
        {5, 3, nullptr, 1993, 12, "05/03/1993"},  {5, 3, "Mar", 93, 12, "05-Mar-93"},
        {7, 1, nullptr, 0, 12, "07/01/00"},       {123, 45, nullptr, 1900, 12, "23/45/1900"},
        {-5, -15, nullptr, -100, 16, "-5/-5/-0"}, {1, 1, nullptr, 12345, 16, "01/01/12345"},
        {31, 12, "", 2024, 12, "31--2024"},       {5, 3, "Mar", 1993, 8, "05-Mar-"},
    };
    for (const LogDateCase& c : cases) {
        char text[16];
        writeLogDate(text, c.size, c.day, c.month, c.monthName, c.year);
        EXPECT_STREQ(text, c.expected) << c.day << " " << c.month << " " << c.year;
    }
}

}  // namespace

namespace {

struct CalendarDayCase {
    int year, month, day;
    bool exists;
};

TEST_F(MonthTest, CalendarDaysAndTheMonthLayoutLeftAsItWas) {
    const CalendarDayCase cases[] = {
        {2024, 2, 29, true},  {2023, 2, 29, false}, {1900, 2, 29, false},  {2000, 2, 29, true},
        {2026, 4, 31, false}, {2026, 12, 31, true}, {2026, 11, 31, false}, {2026, 13, 1, false},
        {2026, 0, 1, false},  {2026, 1, 0, false},  {1752, 9, 2, true},    {1752, 9, 5, false},
        {1752, 9, 14, true},  {1752, 9, 30, true},  {1700, 2, 29, true},   {2100, 2, 29, false},
        {2400, 2, 29, true},  {9999, 12, 31, true}, {9996, 2, 29, true},   {1753, 9, 30, true},
    };
    setupMonth(2026, 3);
    for (const CalendarDayCase& c : cases) {
        EXPECT_EQ(isCalendarDay(c.year, c.month, c.day), c.exists)
            << c.day << "/" << c.month << "/" << c.year;
    }
    EXPECT_EQ(monthLayout.month, 3);
    EXPECT_EQ(monthLayout.daysInMonth, 31);
}

}  // namespace

namespace {

// The Gregorian shortcut after 1752 against the round trip through the day numbers.
TEST(CalendarDayShortcut, AgreesWithTheDayNumbersOnEveryDayFrom1740To2500) {
    for (int year = 1740; year <= 2500; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                int backYear = 0, backMonth = 0, backDay = 0;
                calendarDateOfDay(calendarDayNumber(year, month, day), backYear, backMonth,
                                  backDay);
                bool roundTrip = backYear == year && backMonth == month && backDay == day;
                ASSERT_EQ(isCalendarDay(year, month, day), roundTrip)
                    << day << "/" << month << "/" << year;
            }
        }
    }
}

}  // namespace
