// Dates and times typed on the command line, and the day numbers of report ranges.
#include "cli/command_dates.h"

#include <gtest/gtest.h>

#include "calendar/month.h"
#include "config/config_file.h"
#include "config/settings.h"
#include "platform/scripted.h"
#include "tests/support/test_support.h"

namespace {

struct TypedTime {
    const char* text;
    int status, hours, minutes;
};

TEST(CommandTimeTest, ReadsBothFormsAndRefusesWhatIsNoTime) {
    const TypedTime cases[] = {
        {"14:30", 0, 14, 30},
        {"9:05", 0, 9, 5},
        {"14.50", 0, 14, 30},
        {"8.25", 0, 8, 15},
        {"0:00", 0, 0, 0},
        {"23:59", 0, 23, 59},
        {"24:00", -1, 0, 0},
        {"14:60", -1, 0, 0},
        {"14:7", -1, 0, 0},
        {"1430", -1, 0, 0},
        {"", -1, 0, 0},
        {"123:00", -1, 0, 0},
        {"ab:cd", -1, 0, 0},
        {"14:30x", -1, 0, 0},
        {"9", 0, 9, 0},
        {"0", 0, 0, 0},
        {"23", 0, 23, 0},
        {"24", -1, 0, 0},
        {"123", -1, 0, 0},
        {"9x", -1, 0, 0},
        // One digit after a point is tenths of an hour, as the log reads it; 8h00 is no time.
        {"08.5", 0, 8, 30},
        {"8.5", 0, 8, 30},
        {"8h00", -1, 0, 0},
    };
    for (const TypedTime& given : cases) {
        int hours = 0, minutes = 0;
        EXPECT_EQ(readCommandTime(given.text, hours, minutes), given.status) << given.text;
        if (given.status == 0) {
            EXPECT_EQ(hours, given.hours) << given.text;
            EXPECT_EQ(minutes, given.minutes) << given.text;
        }
    }
}

struct TypedDate {
    const char* configuration;
    const char* text;
    int status;
    int year, month, day;
};

TEST(CommandDateTest, ReadsIsoTheProjectsFormTodayAndYesterday) {
    const TypedDate cases[] = {
        {"", "2026-12-22", 0, 2026, 12, 22},
        {"", "2024-02-29", 0, 2024, 2, 29},
        {"", "2026-02-29", -1, 0, 0, 0},
        {"", "2026-12-32", -1, 0, 0, 0},
        {"", "22/12/2026", 0, 2026, 12, 22},
        // A project that writes four-digit years takes no shorter one: it would be read
        // in some century the user did not mean.
        {"", "22/12/26", -1, 0, 0, 0},
        {"DATE_FORM=DD-MMM-YYYY\n", "05-Dec-26", -1, 0, 0, 0},
        {"DATE_FORM=DD/MM/YY\n", "22/12/26", 0, 1926, 12, 22},  // the default CENTURY is 19
        {"DATE_FORM=DD/MM/YY\nCENTURY=20\n", "22/12/26", 0, 2026, 12, 22},
        {"DATE_FORM=DD-MMM-YY\nCENTURY=20\n", "05-Dec-26", 0, 2026, 12, 5},
        // The whole range of the calendar: Julian up to 2 September 1752, whose next day
        // is 14 September.
        {"", "0001-01-01", 0, 1, 1, 1},
        {"", "0099-12-31", 0, 99, 12, 31},
        {"", "0100-02-29", 0, 100, 2, 29},
        {"", "1700-02-29", 0, 1700, 2, 29},
        {"", "1752-09-02", 0, 1752, 9, 2},
        {"", "1752-09-03", -1, 0, 0, 0},
        {"", "1752-09-13", -1, 0, 0, 0},
        {"", "1752-09-14", 0, 1752, 9, 14},
        {"", "1752-09-30", 0, 1752, 9, 30},
        {"", "1800-02-29", -1, 0, 0, 0},
        {"", "9999-12-31", 0, 9999, 12, 31},
        {"", "0000-12-31", -1, 0, 0, 0},
        {"DATE_FORM=DD-MMM-YYYY\n", "22-Dec-2026", 0, 2026, 12, 22},
        {"", "today", 0, 2026, 3, 1},
        {"", "yesterday", 0, 2024, 2, 29},
        {"", "tomorrow", -1, 0, 0, 0},
        {"", "2026-1-5", -1, 0, 0, 0},
    };
    for (const TypedDate& given : cases) {
        TempDirectory dir;
        dir.write("ZORBEL.CFG", std::string("PROJECT=PRJ\n") + given.configuration);
        setenv("ZORBEL", "ZORBEL.CFG", 1);
        freshProgram();
        readConfiguration();
        // today: 1 March 2026; yesterday comes from a day-number step back over February.
        scriptSetClock(given.text == std::string("yesterday") ? 2024 : 2026, 3, 1, 12, 0, 0);
        CalendarDate date{};
        EXPECT_EQ(readCommandDate(given.text, date), given.status) << given.text;
        if (given.status != 0) continue;
        EXPECT_EQ(date.year, given.year) << given.text;
        EXPECT_EQ(date.month, given.month) << given.text;
        EXPECT_EQ(date.day, given.day) << given.text;
    }
}

TEST(DayNumberTest, RunsThroughMonthsYearsAndWeekdays) {
    long day = dayNumberOf({2023, 12, 25});  // a Monday
    EXPECT_EQ(weekdayOf(day), 0);
    for (long step = 0; step < 3 * 366; ++step) {
        CalendarDate date = dateOfDayNumber(day + step);
        ASSERT_EQ(dayNumberOf(date), day + step)
            << date.year << "-" << date.month << "-" << date.day;
        ASSERT_EQ(weekdayOf(day + step), static_cast<int>(step % 7));
    }
    CalendarDate leap = dateOfDayNumber(dayNumberOf({2024, 2, 28}) + 1);
    EXPECT_EQ(leap.month, 2);
    EXPECT_EQ(leap.day, 29);
    // The change of calendar: 2 September 1752 (a Wednesday) is followed by the 14th.
    CalendarDate change = dateOfDayNumber(dayNumberOf({1752, 9, 2}) + 1);
    EXPECT_EQ(change.day, 14);
    EXPECT_EQ(weekdayOf(dayNumberOf({1752, 9, 2})), 2);
    EXPECT_EQ(weekdayOf(dayNumberOf({1752, 9, 14})), 3);
    // As the month grid shows them: 1 January 1700 a Monday, 1 January of the year 1 a
    // Saturday, 31 December 9999 a Friday.
    struct Weekday {
        CalendarDate date;
        int shown;  // 0 Monday
    };
    for (const Weekday& given : {Weekday{{1700, 1, 1}, 0}, Weekday{{1, 1, 1}, 5},
                                 Weekday{{9999, 12, 31}, 4}, Weekday{{100, 3, 1}, -1}}) {
        setupMonth(given.date.year, given.date.month);
        int gridDay = (monthLayout.firstWeekday + given.date.day - 1 + 6) % 7;
        EXPECT_EQ(weekdayOf(dayNumberOf(given.date)), gridDay) << given.date.year;
        if (given.shown >= 0) {
            EXPECT_EQ(gridDay, given.shown) << given.date.year;
        }
    }
    EXPECT_EQ(dayNumberOf({1, 1, 1}) + 1, dayNumberOf({1, 1, 2}));
    CalendarDate nextYear = dateOfDayNumber(dayNumberOf({2026, 12, 31}) + 1);
    EXPECT_EQ(nextYear.year, 2027);
    EXPECT_EQ(nextYear.month, 1);
    EXPECT_EQ(nextYear.day, 1);
}

}  // namespace
