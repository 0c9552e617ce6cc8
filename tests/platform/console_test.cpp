// The teletype console of the installer on the text screen.
#include "platform/console.h"

#include <gtest/gtest.h>

#include "platform/scripted.h"
#include "platform/video.h"

namespace {

TEST(Console, LineFeedMovesDownWithoutReturningAndCarriageReturnReturns) {
    // A line feed keeps the column, so "cd" starts at column 2 under the end of "ab". The carriage
    // return then lets the second Hotkey text overwrite the first, and its twelve characters leave
    // the cursor at column 12.
    scriptReset(20, 4);
    consoleClear();
    consolePrint("ab\ncd\n\rHotkey:");
    consolePrint("\rHotkey: 1E00");
    EXPECT_EQ(scriptScreenText(0, 0, 3, 14), "ab            \n  cd          \nHotkey: 1E00  \n");
    int column, row;
    consoleGetCursor(&column, &row);
    EXPECT_EQ(column, 12);
    EXPECT_EQ(row, 2);
}

TEST(Console, ScrollsAtTheBottomAndWrapsAtTheRightEdge) {
    // The line feed after "three" pushes "one" off the three rows. "four5678" fills the eight
    // columns, and the 9 wraps, which scrolls "two" away as well.
    scriptReset(8, 3);
    consoleClear();
    consolePrint("one\n\rtwo\n\rthree\n\rfour56789");
    EXPECT_EQ(scriptScreenText(), "three   \nfour5678\n9       \n");
}

// A key whose low byte is 0 takes two reads, first 0 and then the high byte: 0x4B00 gives 0 and
// 0x4B. 0x1E61 has the low byte 'a' and takes one. Ctrl-Break, 0x0000, therefore reads as 0 twice.
TEST(Console, GetchSplitsExtendedKeysAndCursorShapesFollow) {
    scriptReset();
    scriptPressKeys({0x4B00, 0x1E61, 0x0000});
    EXPECT_EQ(consoleGetch(), 0);
    EXPECT_EQ(consoleGetch(), 0x4B);
    EXPECT_EQ(consoleGetch(), 'a');
    EXPECT_EQ(consoleGetch(), 0) << "Ctrl-Break";
    EXPECT_EQ(consoleGetch(), 0);
    consoleSolidCursor();
    EXPECT_EQ(videoCursorShape(), cursorShapeBlock);
    consoleNormalCursor();
    EXPECT_EQ(videoCursorShape(), cursorShapeUnderline);
    consoleSetCursor(5, 2);
    int column, row;
    consoleGetCursor(&column, &row);
    EXPECT_EQ(column, 5);
    EXPECT_EQ(row, 2);
}

}  // namespace
