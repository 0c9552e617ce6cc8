// Steps between days: the next day over month, year and the 1752 change, days between two
// dates checked against the next day, weekdays.
#include "calendar/day_steps.h"

#include <gtest/gtest.h>

namespace {

struct NextDayCase {
    CalendarDate date, next;
};

TEST(DaySteps, NextDayOverMonthsYearsAndTheChangeOfCalendar) {
    const NextDayCase cases[] = {
        {{2026, 12, 22}, {2026, 12, 23}}, {{2026, 12, 31}, {2027, 1, 1}},
        {{2024, 2, 28}, {2024, 2, 29}},   {{2024, 2, 29}, {2024, 3, 1}},
        {{2026, 2, 28}, {2026, 3, 1}},    {{1900, 2, 28}, {1900, 3, 1}},
        {{1700, 2, 28}, {1700, 2, 29}},   {{1752, 9, 2}, {1752, 9, 14}},
        {{1752, 9, 30}, {1752, 10, 1}},   {{2026, 4, 30}, {2026, 5, 1}},
    };
    for (const NextDayCase& c : cases) {
        CalendarDate next = nextCalendarDay(c.date);
        EXPECT_EQ(compareDates(next, c.next), 0)
            << c.date.day << "/" << c.date.month << "/" << c.date.year << " gives " << next.day
            << "/" << next.month << "/" << next.year;
    }
}

// Days between agree with stepping day by day, across the 1752 change too.
TEST(DaySteps, DaysBetweenCountsTheSteps) {
    for (CalendarDate from : {CalendarDate{1751, 12, 20}, CalendarDate{2023, 11, 1}}) {
        CalendarDate to = from;
        for (long steps = 0; steps < 800; ++steps) {
            ASSERT_EQ(daysBetween(from, to), steps) << to.day << "/" << to.month << "/" << to.year;
            ASSERT_EQ(daysBetween(to, from), -steps);
            to = nextCalendarDay(to);
        }
    }
}

TEST(DaySteps, Weekdays) {
    EXPECT_EQ(weekdayOfDate({2027, 1, 6}), 3);    // a Wednesday
    EXPECT_EQ(weekdayOfDate({2026, 12, 22}), 2);  // a Tuesday
    EXPECT_EQ(weekdayOfDate({1752, 9, 2}), 3);    // Wednesday, followed by
    EXPECT_EQ(weekdayOfDate({1752, 9, 14}), 4);   // Thursday 14 September
}

}  // namespace
