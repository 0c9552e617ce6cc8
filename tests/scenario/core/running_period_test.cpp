// The running period on the main screen: the last incomplete entry, found from the end of
// the log whatever its date, its time so far following the clock, gone once it is complete.
#include <cstdio>

#include "platform/dos_files.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "screen/main_screen.h"
#include "tests/scenario/core/pass_fixture.h"
#include "timelog/running_entry.h"

namespace {

class RunningPeriodTest : public PassTest {
   protected:
    // The main screen as the main loop draws it on 22 December 2026 at the time given.
    void drawAt(int hour, int minute) {
        scriptSetClock(2026, 12, 22, hour, minute, 0);
        drawMainScreen();
    }
};

TEST_F(RunningPeriodTest, ShowsTheLastIncompleteEntryFollowsTheClockAndGoesWhenCompleted) {
    configure("PROJECT=PRJ\nOWNER=Acme\nTIME_FORM=HH:MM\n");
    writeLog({logHeader, "21/12/2026\t08:00\t00:00\t\tyesterday, never ended",
              "22/12/2026\t09:00\t00:00\t\t", "23/12/2026\t08:00\t00:00\t09:00\tplanned"});
    drawAt(10, 15);
    EXPECT_EQ(trimmedRow(10), "  Running since 09:00  (1:15)");
    scriptSetClock(2026, 12, 22, 10, 16, 0);
    drawClock();
    EXPECT_EQ(trimmedRow(10), "  Running since 09:00  (1:16)");

    // Record today: the form opens at the pause; Down to the end, which takes the clock. The
    // period left running yesterday is then the running one, named with its day.
    scriptPressKeys({keyEnter, keyDown, keyEnter});
    ASSERT_EQ(runPass(Record), 0);
    drawAt(10, 16);
    EXPECT_EQ(trimmedRow(10), "  Running since Mon 21/12 08:00 (26:16)");
}

// A period stopped or started by another zorbel (the command line) while the main menu waits
// shows within five seconds of the clock.
TEST_F(RunningPeriodTest, FollowsALogChangedWhileTheMainMenuWaits) {
    configure("PROJECT=PRJ\nOWNER=Acme\nTIME_FORM=HH:MM\n");
    writeLog({logHeader, "22/12/2026\t09:00\t00:00\t\t"});
    drawAt(10, 15);
    EXPECT_EQ(trimmedRow(10), "  Running since 09:00  (1:15)");
    writeLog({logHeader, "22/12/2026\t09:00\t00:00\t10:15\t"});
    scriptSetClock(2026, 12, 22, 10, 15, 5);
    drawClock();
    EXPECT_EQ(trimmedRow(10), "");
    writeLog({logHeader, "22/12/2026\t09:00\t00:00\t10:15\t", "22/12/2026\t10:30\t00:00\t\t"});
    scriptSetClock(2026, 12, 22, 10, 30, 10);
    drawClock();
    EXPECT_EQ(trimmedRow(10), "  Running since 10:30  (0:00)");
}

// A period left running yesterday evening is seen the next morning, with its day; an entry
// without end planned for a later day than tomorrow is not running.
TEST_F(RunningPeriodTest, APeriodFromYesterdayShowsWithItsDay) {
    configure();
    writeLog(
        {logHeader, "21/12/2026\t21.00\t00.00\t\tLate", "22/12/2026\t08.00\t00.00\t09.00\tdone"});
    drawAt(9, 0);
    EXPECT_EQ(trimmedRow(10), "  Running since Mon 21/12 21:00 (12:00)");
    // Days and weeks on, the line still fits the screen.
    writeLog({logHeader, "17/12/2026\t21.00\t00.00\t\tLate"});
    drawAt(9, 0);
    EXPECT_EQ(trimmedRow(10), "  Running since Thu 17/12 21:00 (108:00)");
    writeLog({logHeader, "01/11/2026\t21.00\t00.00\t\tLate"});
    drawAt(9, 0);
    EXPECT_EQ(trimmedRow(10), "  Since Sun 01/11 21:00 (1212:00)");
    writeLog(
        {logHeader, "21/12/2026\t21.00\t00.00\t23.00\tLate", "24/12/2026\t08.00\t00.00\t\tplan"});
    drawAt(9, 0);
    EXPECT_EQ(trimmedRow(10), "");
}

// A long log whose running entry is its last line: the main screen reads its end only.
TEST_F(RunningPeriodTest, AMillionEntryLogIsNotReadWhole) {
    configure();
    std::FILE* out = std::fopen("ZBDATA.PRJ", "wb");
    std::fprintf(out, "%s\r\n", logHeader);
    for (long i = 0; i < 1000000; ++i)
        std::fprintf(out, "%02ld/%02ld/%ld\t08.00\t00.50\t17.00\tWork\r\n", i % 28 + 1,
                     i / 28 % 12 + 1, 1990 + i / 336 % 30);
    std::fprintf(out, "22/12/2026\t09.25\t00.00\t\tLong log\r\n");
    std::fclose(out);
    long long before = dosBytesRead;
    drawAt(11, 0);
    EXPECT_EQ(trimmedRow(10), "  Running since 09:15  (1:45)");
    EXPECT_LT(dosBytesRead - before, 16 * 1024);
}

// The search is bounded in bytes, not in lines: a running entry 1,000 lines back is found, one
// more than runningSearchBytes back is not, and no more than that is read.
TEST_F(RunningPeriodTest, TheSearchIsBoundedInBytes) {
    configure();
    for (long lines : {1000L, runningSearchBytes / 30 + 1000}) {
        std::FILE* out = std::fopen("ZBDATA.PRJ", "wb");
        std::fprintf(out, "%s\r\n20/12/2026\t09.00\t00.00\t\tLong\r\n", logHeader);
        for (long i = 0; i < lines; ++i)
            std::fprintf(out, "21/12/2026\t08.00\t00.50\t17.00\tWork\r\n");
        std::fclose(out);
        long long before = dosBytesRead;
        drawAt(9, 0);
        bool near = lines == 1000;
        EXPECT_EQ(trimmedRow(10), near ? "  Running since Sun 20/12 09:00 (48:00)" : "") << lines;
        EXPECT_LE(dosBytesRead - before, runningSearchBytes + 4096);
    }
}

}  // namespace
