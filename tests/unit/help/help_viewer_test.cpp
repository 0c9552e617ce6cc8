// The help reader and topic display on small files: topic format, limits, rows.
#include "help/help_viewer.h"

#include <gtest/gtest.h>

#include <string>

#include "core/main_loop.h"
#include "help/help_location.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "support/file_utils.h"
#include "tests/support/test_support.h"

namespace {

class HelpReader : public ::testing::Test {
   protected:
    void SetUp() override {
        freshProgram();
        copyText(helpFilePath, "TEST.HLP");
    }
    // One search as the viewer starts it; the keys answer the topic menu.
    int16_t search(const std::string& file, const char* subject,
                   std::initializer_list<uint16_t> keys = {keyEsc}) {
        directory.write("TEST.HLP", file);
        scriptPressKeys(keys);
        helpState = 1;
        return searchHelpFile(subject);
    }
    TempDirectory directory;
};

const char fiveLines[] = "@1\r\nFirst topic\r\n@2\r\nSecond topic\r\n@\r\n";

TEST_F(HelpReader, FiveLineFileHasTwoTopicsFoundRegardlessOfCase) {
    EXPECT_EQ(search(fiveLines, "SECOND"), 2);
    EXPECT_EQ(trimmedRow(0), "Second topic");
    EXPECT_EQ(trimmedRow(1), "");
    EXPECT_EQ(scriptKeysLeft(), 0);
}

TEST_F(HelpReader, EmptySubjectShowsTheFirstTopicAfterThePreamble) {
    EXPECT_EQ(search(std::string("Not shown\r\n") + fiveLines, ""), 2);
    EXPECT_EQ(trimmedRow(0), "First topic");
}

TEST_F(HelpReader, CharacterAfterTheNumberIsAlwaysDropped) {
    EXPECT_EQ(search("@Index\r\nof all\r\n@", "of all"), 2);
    EXPECT_EQ(trimmedRow(0), "ndex");
    EXPECT_EQ(trimmedRow(1), "of all");
}

TEST_F(HelpReader, TopicMenuChoicesBecomeTheState) {
    EXPECT_EQ(search(fiveLines, "topic", {'t'}), 0);
    EXPECT_EQ(search(fiveLines, "topic", {keyLeft, keyLeft, keyEnter}), 2);
    EXPECT_EQ(search(fiveLines, "topic", {keyEnter, keyEsc}), 2);  // Next occurence, then Return
    EXPECT_EQ(trimmedRow(0), "Second topic");
    EXPECT_EQ(scriptKeysLeft(), 0);
}

TEST_F(HelpReader, EndOfFileAfterAMatchKeepsSearching) {
    EXPECT_EQ(search(fiveLines, "second", {keyEnter}), 1);
}

TEST_F(HelpReader, LastTopicWithoutClosingAtIsNeverShown) {
    EXPECT_EQ(search("@1\r\nOnly topic\r\n", "only", {}), 0);
    EXPECT_GE(scriptElapsedMilliseconds(), 1000);  // "No HELP on only" stood for its time
    EXPECT_EQ(search("@1\r\nFirst\r\n@2\r\nSecond\r\n", "", {keyEnter}), 1);
    EXPECT_EQ(trimmedRow(0), "First");
}

TEST_F(HelpReader, NoMatchOrNoTopicGivesStateZero) {
    EXPECT_EQ(search(fiveLines, "third", {}), 0);
    EXPECT_EQ(search("plain text without topics\r\n", "", {}), 0);
    EXPECT_EQ(search("", "", {}), 0);
    EXPECT_EQ(search("@", "", {}), 0);
    EXPECT_EQ(search("@12", "", {}), 0);
}

TEST_F(HelpReader, MissingFileEndsTheViewer) {
    helpState = 1;
    EXPECT_EQ(searchHelpFile("x"), 2);
    EXPECT_GE(scriptElapsedMilliseconds(), 1000);
}

TEST_F(HelpReader, TopicOf768CharactersIsSkippedWhole) {
    std::string longest(767, 'a');
    EXPECT_EQ(search("@1\n" + longest + "@", "aaa"), 2);
    EXPECT_EQ(trimmedRow(0), std::string(40, 'a'));
    std::string overlong(768, 'a');
    EXPECT_EQ(search("@1\n" + overlong + "@2\nbbb aaa\n@", "aaa"), 2);
    EXPECT_EQ(trimmedRow(0), "bbb aaa");
    // An '@' after the cut-off point still starts the next topic.
    EXPECT_EQ(search("@1\n" + overlong + "tail@2\nnext\n@", "", {keyEsc}), 2);
    EXPECT_EQ(trimmedRow(0), "next");
}

TEST_F(HelpReader, CountsCharactersAfterDroppingCarriageReturns) {
    std::string lines;
    for (int i = 0; i < 20; ++i)
        lines += std::string(37, 'c') + "\r\n";  // 760 without CRs
    EXPECT_EQ(search("@1\r\n" + lines + "@", "ccc"), 2);
    EXPECT_EQ(trimmedRow(12), std::string(37, 'c'));
}

TEST(HelpTopic, RowsWrapAtFortyAndStopAfterThirteen) {
    freshProgram();
    std::string text = std::string(50, 'x') + "\n";
    for (int row = 1; row <= 14; ++row)
        text += "row " + std::to_string(row) + "\n";
    showHelpTopic(text.c_str());
    EXPECT_EQ(trimmedRow(0), std::string(40, 'x'));
    EXPECT_EQ(trimmedRow(1), std::string(10, 'x'));
    EXPECT_EQ(trimmedRow(2), "row 1");
    EXPECT_EQ(trimmedRow(12), "row 11");
    EXPECT_EQ(trimmedRow(-3), "");  // the menu rows are blank, the rest is cut
}

TEST(HelpTopic, CharactersOutsidePrintableAsciiShowAsBlanks) {
    freshProgram();
    showHelpTopic(
        "\x01"
        "A\x7f"
        "B\xe9"
        "C\tD\rE~");
    EXPECT_EQ(trimmedRow(0), " A B C D E~");
}

}  // namespace
