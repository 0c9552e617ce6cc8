// The scripted keyboard and test clock: when queued keys arrive and when a script runs dry.
#include <gtest/gtest.h>

#include "platform/host_clock.h"
#include "platform/keyboard.h"
#include "platform/scripted.h"

namespace {

HostDateTime now() {
    HostDateTime time;
    hostNow(&time);
    return time;
}

TEST(ScriptedHost, PressedKeysArriveOnlyWhenTheProgramWaits) {
    // The script and its clock are shared by all tests, so each one resets them before queuing
    // anything.
    scriptReset();
    scriptPressKeys({0x1E61, 0x011B});
    EXPECT_FALSE(keyWaiting()) << "emptying the buffer must not swallow the script";
    EXPECT_TRUE(keyWaitFor(100));
    EXPECT_TRUE(keyWaiting());
    EXPECT_EQ(readKey(), 0x1E61);
    EXPECT_EQ(readKey(), 0x011B);
    EXPECT_EQ(scriptKeysLeft(), 0);
    EXPECT_EQ(scriptElapsedMilliseconds(), 0);
}

// One delay unit is half a millisecond, so 3000 units take the clock to 1500. The next wait may
// last 1000 but ends after 500, when the pause runs out at 2000. The last delay finds the key
// already there and adds nothing.
TEST(ScriptedHost, PauseHoldsTheNextKeyBackOnTheTestClock) {
    scriptReset();
    scriptPause(2000);
    scriptPressKeys({0x1C0D});
    EXPECT_FALSE(hostDelayUnitsOrKey(3000)) << "1.5 s of a 2 s pause";
    EXPECT_EQ(scriptElapsedMilliseconds(), 1500);
    EXPECT_TRUE(keyWaitFor(1000));
    EXPECT_EQ(scriptElapsedMilliseconds(), 2000);
    EXPECT_TRUE(hostDelayUnitsOrKey(3000)) << "a waiting key ends the delay at once";
    EXPECT_EQ(readKey(), 0x1C0D);
    EXPECT_EQ(scriptElapsedMilliseconds(), 2000);
}

TEST(ScriptedHost, KeyAfterPollsArrivesWithoutAWait) {
    scriptReset();
    // The count is the number of polls answered with false: with 2 the third poll sees the key,
    // with 0 the first does.
    scriptKeyAfterPolls(2, 0x011B);
    EXPECT_FALSE(keyWaiting());
    EXPECT_FALSE(keyWaiting());
    EXPECT_TRUE(keyWaiting());
    EXPECT_EQ(readKey(), 0x011B);
    scriptKeyAfterPolls(0, 0x3920);
    EXPECT_TRUE(keyWaiting());
    uint16_t peeked = 0;
    EXPECT_TRUE(keyPeek(&peeked));
    EXPECT_EQ(peeked, 0x3920);
    EXPECT_EQ(readKey(), 0x3920) << "a peeked key stays for readKey";
    EXPECT_FALSE(keyPeek(&peeked));
}

TEST(ScriptedHost, RunningDryThrowsWithTheScreen) {
    scriptReset();
    try {
        readKey();
        FAIL() << "readKey returned with no key scripted";
    } catch (const ScriptExhausted& error) {
        EXPECT_NE(std::string(error.what()).find("cursor at row 0, column 0"), std::string::npos);
    }
    // Only the exception can end this endless loop. Each empty wait moves the test clock on by up
    // to a minute until the idle limit is passed, so no real time needs to go by.
    EXPECT_THROW(
        {
            for (;;)
                keyWaitFor(60000);
        },
        ScriptExhausted);
    EXPECT_GT(scriptElapsedMilliseconds(), scriptIdleLimitSeconds * 1000);
}

TEST(ScriptedHost, TypedTextBecomesTheKeysTheTerminalGives) {
    scriptReset();
    // The newline must arrive as Enter, 0x1C0D, with a carriage return in its low byte, and the
    // multi-byte ä as a single key.
    scriptTypeText("aZ 1+-\nä");
    uint16_t expected[] = {0x1E61, 0x2C5A, 0x3920, 0x0231, 0x4E2B, 0x4A2D, 0x1C0D, 0x0084};
    for (uint16_t key : expected)
        EXPECT_EQ(readKey(), key);
}

TEST(ScriptedHost, ClockStartsAtTheFixedDateAndDelaysAdvanceIt) {
    scriptReset();
    HostDateTime start = now();
    EXPECT_EQ(start.year, 2024);
    EXPECT_EQ(start.month, 3);
    EXPECT_EQ(start.day, 15);
    EXPECT_EQ(start.hour, 10);
    scriptSetClock(2024, 2, 28, 23, 59, 59);
    // 2000 units are one second, just enough to carry 23:59:59 over midnight into the next day.
    hostDelayUnits(2000);
    HostDateTime later = now();
    EXPECT_EQ(later.month, 2);
    EXPECT_EQ(later.day, 29) << "2024 is a leap year";
    EXPECT_EQ(later.hour, 0);
    EXPECT_EQ(later.second, 0);
    hostBeep();
    EXPECT_EQ(scriptBeepCount(), 1);
}

}  // namespace
