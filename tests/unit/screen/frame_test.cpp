// The logical screen on the physical one: centring, frame, shadow, restore, text and wipes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/main_screen.h"
#include "screen/wipes.h"
#include "tests/unit/screen/fresh_screen.h"

namespace {

// Fills the physical screen with a pattern of characters and attributes to be restored.
void fillPattern() {
    for (int row = 0; row < videoHeight(); ++row)
        for (int column = 0; column < videoWidth(); ++column) {
            VideoCell cell{static_cast<uint8_t>('A' + (row + column) % 26),
                           static_cast<uint8_t>(0x10 + row % 7)};
            videoWriteCells(row, column, 1, 1, &cell);
        }
}

std::vector<VideoCell> wholeScreen() {
    std::vector<VideoCell> cells(static_cast<size_t>(videoWidth()) * videoHeight());
    videoReadCells(0, 0, videoHeight(), videoWidth(), cells.data());
    return cells;
}

// Physical cells counted from 1, as the frame's layout is given.
VideoCell physical(int row, int column) {
    return videoCellAt(row - 1, column - 1);
}

bool inShadow(int row, int column) {  // 1-based, 80 x 25 centred
    bool rightColumns = (column == 62 || column == 63) && row >= 5 && row <= 21;
    bool bottomRow = row == 22 && column >= 22 && column <= 63;
    return rightColumns || bottomRow;
}

TEST(ScreenFrame, CentredOnEightyByTwentyFiveWithFrameAndShadow) {
    freshScreen(80, 25);
    fillPattern();
    openScreen();
    EXPECT_EQ(originColumn, 21);
    EXPECT_EQ(originRow, 4);
    blankScreen();
    EXPECT_EQ(physical(5, 21).character, ' ');
    EXPECT_EQ(physical(20, 60).character, ' ');
    EXPECT_EQ(physical(4, 20).character, 0xDA);
    EXPECT_EQ(physical(4, 61).character, 0xBF);
    EXPECT_EQ(physical(21, 20).character, 0xC0);
    EXPECT_EQ(physical(21, 61).character, 0xD9);
    EXPECT_EQ(physical(4, 40).character, 0xC4);
    EXPECT_EQ(physical(12, 20).character, 0xB3);
    EXPECT_EQ(physical(12, 61).character, 0xB3);
    EXPECT_EQ(physical(21, 22).character, 0xC4);
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) {
            VideoCell cell = physical(row, column);
            bool inside = row >= 4 && row <= 21 && column >= 20 && column <= 61;
            if (inShadow(row, column)) {
                ASSERT_EQ(cell.attribute, 8) << "row " << row << " column " << column;
                ASSERT_EQ(cell.character, 'A' + (row - 1 + column - 1) % 26)
                    << "the shadow keeps the character, row " << row << " column " << column;
            } else if (!inside) {
                ASSERT_EQ(cell.attribute, 0x10 + (row - 1) % 7)
                    << "row " << row << " column " << column;
            }
        }
}

TEST(ScreenFrame, NoFrameWithoutRoom) {
    struct Case {
        int width, height, center, column, row;
    } cases[] = {{40, 16, 1, 1, 0}, {80, 25, 0, 1, 0}, {41, 25, 1, 1, 4}, {80, 17, 1, 21, 0}};
    for (const Case& c : cases) {
        freshScreen(c.width, c.height);
        settings.center = static_cast<int16_t>(c.center);
        fillPattern();
        std::vector<VideoCell> before = wholeScreen();
        openScreen();
        EXPECT_EQ(originColumn, c.column) << c.width << "x" << c.height << " center " << c.center;
        EXPECT_EQ(originRow, c.row) << c.width << "x" << c.height << " center " << c.center;
        std::vector<VideoCell> after = wholeScreen();
        bool unchanged = true;
        for (size_t i = 0; i < before.size(); ++i)
            unchanged = unchanged && before[i].character == after[i].character &&
                        before[i].attribute == after[i].attribute;
        EXPECT_TRUE(unchanged) << c.width << "x" << c.height << " center " << c.center;
    }
}

TEST(ScreenFrame, ShadowCellsOffTheScreenAreSkipped) {
    freshScreen(42, 18);
    openScreen();
    EXPECT_EQ(originColumn, 2);
    EXPECT_EQ(originRow, 1);
    EXPECT_EQ(physical(1, 1).character, 0xDA);
    EXPECT_EQ(physical(18, 42).character, 0xD9);
    EXPECT_EQ(physical(18, 42).attribute, 7);
}

// A picture with text in both emphases, a box and the cursor at text row 5, column 7.
void drawSomePicture() {
    blankScreen();
    putText(-3, 0, "Record", 6, 1);
    putText(12, 0, "Zorbel v1.5 ", 12, 1);
    drawBox(4, 11, 21, 39, "Project");
    placeCursor(5, 7);
}

struct Picture {
    std::vector<uint16_t> cells;  // character and attribute of every physical cell
    int cursorRow, cursorColumn;
    bool operator==(const Picture& other) const {
        return cells == other.cells && cursorRow == other.cursorRow &&
               cursorColumn == other.cursorColumn;
    }
};

Picture picture() {
    Picture shown;
    for (VideoCell cell : wholeScreen())
        shown.cells.push_back(static_cast<uint16_t>(cell.character << 8 | cell.attribute));
    videoGetCursor(&shown.cursorRow, &shown.cursorColumn);
    return shown;
}

TEST(ScreenFrame, AfterEveryResizeThePictureOfAFreshStartAtThatSize) {
    const int sizes[][2] = {{80, 25}, {45, 16}, {40, 16}, {42, 18}, {81, 26}, {80, 25}};
    for (int center : {1, 0}) {
        std::vector<Picture> fresh;
        for (const auto& size : sizes) {
            freshScreen(size[0], size[1]);
            settings.center = center;
            openScreen();
            drawSomePicture();
            fresh.push_back(picture());
        }
        freshScreen(80, 25);
        settings.center = center;
        openScreen();
        drawSomePicture();
        for (size_t i = 1; i < fresh.size(); ++i) {
            scriptResize(sizes[i][0], sizes[i][1]);
            videoFlush();
            EXPECT_TRUE(picture() == fresh[i])
                << sizes[i][0] << "x" << sizes[i][1] << " CENTER=" << center << "\n"
                << scriptScreenText();
        }
    }
}

TEST(ScreenFrame, ResizeDuringAWipeKeepsItInsideTheLogicalScreen) {
    freshScreen(80, 25);
    openScreen();
    drawSomePicture();
    scriptResize(45, 16);  // seen in the wipe's first pause, its window set
    scrollClear(0, 0, 12, 40, 12);
    Picture wiped = picture();
    freshScreen(45, 16);
    openScreen();
    drawSomePicture();
    scrollClear(0, 0, 12, 40, 12);
    EXPECT_TRUE(wiped == picture()) << scriptScreenText();
}

TEST(ScreenFrame, CloseRestoresScreenCursorShapeAndPosition) {
    freshScreen(80, 25);
    fillPattern();
    videoSetCursor(7, 9);
    videoSetCursorShape(cursorShapeBlock);
    std::vector<VideoCell> before = wholeScreen();
    openScreen();
    EXPECT_EQ(videoCursorShape(), cursorShapeHidden);
    blankScreen();
    putText(3, 3, "drawn", 5, 1);
    closeScreen();
    std::vector<VideoCell> after = wholeScreen();
    for (size_t i = 0; i < before.size(); ++i) {
        ASSERT_EQ(after[i].character, before[i].character) << "cell " << i;
        ASSERT_EQ(after[i].attribute, before[i].attribute) << "cell " << i;
    }
    EXPECT_EQ(videoCursorShape(), cursorShapeBlock);
    int row = 0, column = 0;
    videoGetCursor(&row, &column);
    EXPECT_EQ(row, 7);
    EXPECT_EQ(column, 9);
}

TEST(ScreenFrame, CloseWithoutOpenTouchesNothing) {
    freshScreen();
    videoSetCursorShape(cursorShapeUnderline);
    putText(0, 0, "kept", 4, 0);
    videoSetCursor(2, 3);
    closeScreen();
    EXPECT_EQ(videoCursorShape(), cursorShapeUnderline);
    int row = 0, column = 0;
    videoGetCursor(&row, &column);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 3);
    EXPECT_EQ(rowPart(0, 0, 4), "kept");
}

TEST(ScreenText, EmphasisSelectsTheAttribute) {
    struct Case {
        int emphasis, attribute;
    } cases[] = {{0, 0x07}, {1, 0x70}, {2, 0xF0}, {9, 0xF0}, {-1, 0xF0}};
    for (const Case& c : cases) {
        freshScreen();
        EXPECT_EQ(putText(5, 10, "ab", 2, c.emphasis), 2);
        EXPECT_EQ(attributeAt(5, 10), c.attribute) << "emphasis " << c.emphasis;
        EXPECT_EQ(attributeAt(5, 11), c.attribute) << "emphasis " << c.emphasis;
        EXPECT_EQ(rowPart(5, 10, 2), "ab");
    }
}

TEST(ScreenText, WithoutColoursTheEmphasesArePlainReverseAndBlinking) {
    struct Case {
        int normal, hilite;
    } cases[] = {{0x17, 0x70}, {0x70, 0x07}, {0x07, 0x07}, {0x1F, 0x4E}};
    for (const Case& c : cases) {
        freshScreen();
        scriptSetMonochrome(true);
        settings.normal = c.normal;
        settings.hilite = c.hilite;
        putText(5, 10, "a", 1, 0);
        putText(5, 11, "b", 1, 1);
        putText(5, 12, "c", 1, 9);
        EXPECT_EQ(attributeAt(5, 10), 0x07) << c.normal << " " << c.hilite;
        EXPECT_EQ(attributeAt(5, 11), 0x70) << c.normal << " " << c.hilite;
        EXPECT_EQ(attributeAt(5, 12), 0xF0) << c.normal << " " << c.hilite;
    }
}

TEST(ScreenText, PutTextWritesThePassedLengthAndStopsAtTheScreenEdge) {
    freshScreen();
    putText(-3, 0, "abc\0def", 7, 0);
    EXPECT_EQ(logicalCell(-3, 3).character, 0);
    EXPECT_EQ(rowPart(-3, 4, 3), "def");
    EXPECT_EQ(putText(12, 38, "xyz", 3, 0), 2);
    EXPECT_EQ(rowPart(12, 38, 2), "xy");
    EXPECT_EQ(rowPart(-3, 0, 3), "abc") << "nothing wrapped to the top";
}

TEST(ScreenText, TitleBarOwnerEndsInColumnThirtyEight) {
    freshScreen();
    blankRow(12, 1);
    putText(12, 39, "Q", 1, 0);
    drawTitleBar("Owner of twenty-four ch.");
    EXPECT_EQ(shownRow(12), "Zorbel v1.5    Owner of twenty-four ch.Q");
    EXPECT_EQ(attributeAt(12, 38), 0x70);
    EXPECT_EQ(attributeAt(12, 39), 7);
}

TEST(ScreenText, BoxEdgesAndTitle) {
    freshScreen();
    drawBox(3, 5, 0, 19, "Find");
    EXPECT_EQ(shownRow(0), boxTop(19, "Find") + std::string(20, ' '));
    EXPECT_EQ(shownRow(1), "│" + std::string(18, ' ') + "│" + std::string(20, ' '));
    EXPECT_EQ(shownRow(2), boxBottom(19) + std::string(20, ' '));
    EXPECT_EQ(attributeAt(0, 2), 0x70);
    EXPECT_EQ(attributeAt(0, 6), 7);
}

// The face turns with every line, but the grid changes only when the screen is sent.
TEST(ScreenText, SpinnerDrawsOnlyTheFacesSent) {
    freshScreen();
    long sent = scriptFlushCount();
    std::string faces;
    for (int i = 0; i < 66; ++i) {
        spinStep();
        faces += static_cast<char>(logicalCell(-3, 39).character);
    }
    EXPECT_EQ(scriptFlushCount(), sent + 1);
    EXPECT_EQ(faces, std::string(64, faces[0]) + "//");
}

// The terminal sees the spinner only when the screen is sent: those faces must turn too.
TEST(ScreenText, SpinnerTurnsAsTheTerminalSeesIt) {
    freshScreen();
    std::string shown;
    for (long sent = scriptFlushCount(); shown.size() < 4;) {
        spinStep();
        if (scriptFlushCount() == sent) continue;
        sent = scriptFlushCount();
        shown += static_cast<char>(logicalCell(-3, 39).character);
    }
    EXPECT_EQ(shown, "/-\\|");
}

// Marks every row with its own letter so that pushed-down lines can be told apart.
void markRows() {
    for (int row = -3; row <= 12; ++row)
        putText(row, 0, std::string(40, 'a' + row + 3).c_str(), 40, 0);
}

TEST(ScrollClear, FullStepsBlankTheAreaAndLeaveTheMenuRows) {
    freshScreen(80, 25);
    openScreen();
    markRows();
    scrollClear(0, 0, 12, 40, 12);
    for (int row = -3; row <= -1; ++row)
        EXPECT_EQ(shownRow(row), std::string(40, 'a' + row + 3));
    for (int row = 0; row <= 12; ++row)
        EXPECT_EQ(shownRow(row), std::string(40, ' ')) << row;
    EXPECT_EQ(physical(21, 40).character, 0xC4) << "the frame below stays";
}

TEST(ScrollClear, OneStepPushesTheLinesDown) {
    freshScreen(80, 25);
    openScreen();
    markRows();
    scrollClear(1, 10, 2, 5, 1);
    EXPECT_EQ(rowPart(1, 9, 7), "e     e");
    EXPECT_EQ(rowPart(2, 9, 7), "f     f");
    EXPECT_EQ(rowPart(3, 9, 7), "gfffffg");
    EXPECT_EQ(rowPart(4, 9, 7), "hhhhhhh");
}

TEST(ScrollClear, WipeAfterPassKeepsTheCalendar) {
    freshScreen();
    markRows();
    EXPECT_EQ(wipeAfterPass(), 0);
    for (int row = 1; row <= 12; ++row) {
        EXPECT_EQ(rowPart(row, 21, 19), std::string(19, ' ')) << row;
        if (row <= 8) {
            EXPECT_EQ(rowPart(row, 0, 21), std::string(21, 'a' + row + 3)) << row;
        }
    }
    for (int row = 9; row <= 12; ++row)
        EXPECT_EQ(shownRow(row), std::string(40, ' ')) << row;
    EXPECT_EQ(shownRow(0), std::string(40, 'd'));
    wipeWorkArea();
    for (int row = 0; row <= 12; ++row)
        EXPECT_EQ(shownRow(row), std::string(40, ' ')) << row;
    EXPECT_EQ(shownRow(-1), std::string(40, 'c'));
}

// A key cuts every animation short: its last picture at once, the key left for what follows.
TEST(ScrollClear, AKeyEndsEachAnimationAtOnce) {
    struct {
        const char* name;
        void (*play)();
        long wholeMilliseconds;
    } const animations[] = {
        {"wipe after a pass", [] { wipeAfterPass(); }, 1050},
        {"wipe of the work area", [] { wipeWorkArea(); }, 750},
        {"clear of the midnight redraw", [] { scrollClear(0, 0, 12, 40, 12); }, 300},
    };
    for (const auto& animation : animations) {
        freshScreen();
        markRows();
        animation.play();
        EXPECT_GE(scriptElapsedMilliseconds(), animation.wholeMilliseconds) << animation.name;
        std::string whole = logicalScreen();

        freshScreen();
        markRows();
        scriptPause(60);
        scriptPressKeys({keyEnter});
        animation.play();
        EXPECT_LT(scriptElapsedMilliseconds(), 60 + 40) << animation.name;
        EXPECT_EQ(logicalScreen(), whole) << animation.name;
        EXPECT_EQ(scriptKeysLeft(), 1) << animation.name;
        EXPECT_EQ(waitKey(), keyEnter);
    }
}

}  // namespace
