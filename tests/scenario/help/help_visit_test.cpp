// A visit of the help viewer from the Subject prompt to the way back.
#include <gtest/gtest.h>

#include <string>

#include "core/main_loop.h"
#include "help/help_location.h"
#include "help/help_viewer.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "support/file_utils.h"
#include "tests/support/test_support.h"

namespace {

class HelpVisit : public ::testing::Test {
   protected:
    void SetUp() override {
        freshProgram();
        directory.write("ZORBEL.HLP", "@1\r\nFirst topic\r\n@2\r\nSecond topic\r\n@\r\n");
        copyText(helpFilePath, "ZORBEL.HLP");
    }
    // Runs the viewer until it waits for a key the script does not have.
    void visitUntilWaiting() { EXPECT_THROW(showHelp(), ScriptExhausted); }
    TempDirectory directory;
};

TEST_F(HelpVisit, EscAtTheSubjectPromptLeavesABlankScreen) {
    scriptPressKeys({keyEsc});
    showHelp();
    EXPECT_EQ(helpState, 0);
    for (int row = -3; row <= 12; ++row)
        EXPECT_EQ(trimmedRow(row), "") << "row " << row;
}

TEST_F(HelpVisit, ReturnAndEscInTheTopicMenuBothLeave) {
    scriptTypeText("first");
    scriptPressKeys({keyEnter, 'r'});
    showHelp();
    EXPECT_EQ(helpState, 2);
    scriptTypeText("first");
    scriptPressKeys({keyEnter, keyEsc});
    showHelp();
    EXPECT_EQ(helpState, 2);
    EXPECT_EQ(scriptKeysLeft(), 0);
    EXPECT_EQ(trimmedRow(0), "");
}

TEST_F(HelpVisit, TopicAsksAgainWithTheLastSubject) {
    scriptTypeText("second");
    scriptPressKeys({keyEnter, 't'});
    visitUntilWaiting();
    EXPECT_NE(trimmedRow(1).find("second"), std::string::npos) << trimmedRow(1);
}

TEST_F(HelpVisit, NoMatchBringsThePromptBackWithTheSubject) {
    scriptTypeText("third");
    scriptPressKeys({keyEnter});
    visitUntilWaiting();
    EXPECT_NE(trimmedRow(1).find("third"), std::string::npos) << trimmedRow(1);
}

TEST_F(HelpVisit, NextAfterTheLastMatchStartsAtTheTopWithEveryTopic) {
    scriptTypeText("second");
    scriptPressKeys({keyEnter, keyEnter});  // Second topic, then Next occurence
    visitUntilWaiting();
    EXPECT_EQ(trimmedRow(0), "First topic");
    EXPECT_EQ(trimmedRow(-3), "Topic  Next occurence  Return");
    scriptTypeText("second");
    scriptPressKeys({keyEnter, keyEnter, keyEnter});  // ... and the one after it
    visitUntilWaiting();
    EXPECT_EQ(trimmedRow(0), "Second topic");
}

TEST_F(HelpVisit, MissingHelpFileEndsTheVisit) {
    copyText(helpFilePath, "NOWHERE\\ZORBEL.HLP");
    scriptTypeText("x");
    scriptPressKeys({keyEnter});
    showHelp();
    EXPECT_EQ(helpState, 2);
    EXPECT_EQ(scriptKeysLeft(), 0);
}

}  // namespace
