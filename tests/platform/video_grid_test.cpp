// The emulated text screen: writing, the output window, inserted lines, the last cell.
#include <gtest/gtest.h>

#include "platform/scripted.h"
#include "platform/video.h"

namespace {

void putText(const char* text) {
    for (const char* c = text; *c; ++c)
        videoPutChar(static_cast<uint8_t>(*c));
}

TEST(VideoGrid, StartsBlankInAttributeSevenWithBoxCharactersShownAsUnicode) {
    scriptReset(40, 16);
    EXPECT_EQ(videoWidth(), 40);
    EXPECT_EQ(videoHeight(), 16);
    EXPECT_EQ(scriptRow(15), std::string(40, ' '));
    EXPECT_EQ(scriptScreenAttributes(0, 0, 1, 3), "07 07 07\n");
    const VideoCell box[] = {{0xDA, 7}, {0xC4, 7}, {0xBF, 7}, {0x84, 0x70}, {0, 7}};
    videoWriteCells(2, 1, 1, 5, box);
    EXPECT_EQ(scriptScreenText(2, 0, 1, 7), " ┌─┐ä  \n");
    EXPECT_EQ(scriptScreenAttributes(2, 3, 1, 2), "07 70\n");
}

TEST(VideoGrid, PutCharWrapsInsideTheWindowAndNeverScrollsAtTheLastCell) {
    scriptReset(10, 4);
    videoSetWindow(1, 2, 2, 5);
    videoSetCursor(1, 4);
    videoSetAttribute(0x70);
    putText("abcdefgh");
    EXPECT_EQ(scriptScreenText(), "          \n    ab    \n  cdeh    \n          \n");
    int row, column;
    videoGetCursor(&row, &column);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 5);

    videoResetWindow();
    videoSetCursor(3, 8);
    putText("yz");
    EXPECT_EQ(scriptRow(3), "        yz");
    EXPECT_EQ(scriptRow(0), "          ") << "the last cell must not scroll the screen";
}

TEST(VideoGrid, ClearToLineEndAndInsertLineStayInsideTheWindow) {
    scriptReset(8, 5);
    for (int row = 0; row < 5; ++row) {
        videoSetCursor(row, 0);
        putText(std::string(8, static_cast<char>('0' + row)).c_str());
    }
    videoSetWindow(1, 2, 3, 5);
    videoSetAttribute(0x70);
    videoSetCursor(1, 2);
    videoInsertLine();
    EXPECT_EQ(scriptScreenText(), "00000000\n11    11\n22111122\n33222233\n44444444\n");
    EXPECT_EQ(scriptScreenAttributes(1, 1, 1, 6), "07 70 70 70 70 07\n");
    videoSetCursor(3, 4);
    videoClearToLineEnd();
    EXPECT_EQ(scriptRow(3), "3322  33");
}

TEST(VideoGrid, CellsReadBackAndAttributeAloneChanges) {
    scriptReset();
    videoSetCursor(0, 0);
    putText("Hi");
    videoPutAttribute(0, 1, 0x08);
    VideoCell cells[3];
    videoReadCells(0, 0, 1, 3, cells);
    EXPECT_EQ(cells[1].character, 'i');
    EXPECT_EQ(cells[1].attribute, 0x08);
    EXPECT_EQ(cells[2].character, ' ');
    EXPECT_EQ(videoCellAt(99, 99).character, ' ') << "outside the screen reads as blank";
    videoSetCursorShape(cursorShapeHidden);
    EXPECT_EQ(videoCursorShape(), cursorShapeHidden);
    EXPECT_EQ(videoModeByte(), 3);
}

}  // namespace
