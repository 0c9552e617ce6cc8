// The message row: notices, questions and status lines, and the keyboard buffer before them.
#include <gtest/gtest.h>

#include <string>

#include "screen/keys.h"
#include "tests/unit/screen/fresh_screen.h"

namespace {

constexpr KeyCode keyLetterX = 0x2D78;
constexpr KeyCode keyLetterY = 0x1579;

class MessagesTest : public ::testing::Test {
   protected:
    void SetUp() override {
        freshScreen();
        copyOwner("Jo Owner");
    }
    static void copyOwner(const char* owner) {
        std::string text(owner);
        text.copy(activeSlot().owner, sizeof activeSlot().owner - 1);
        activeSlot().owner[text.size()] = '\0';
    }
    static std::string titleBar() { return "Zorbel v1.5 " + std::string(19, ' ') + "Jo Owner "; }
};

TEST_F(MessagesTest, KeyEndsNoticeAndStaysForTheNextWait) {
    scriptPressKeys({keyLetterX});
    showMessage("Saved", Notice);
    EXPECT_EQ(shownRow(12), titleBar());
    EXPECT_LT(scriptElapsedMilliseconds(), 100);
    EXPECT_EQ(waitKey(), keyLetterX);
}

TEST_F(MessagesTest, NoticeGoesAwayByItself) {
    showMessage("Saved", Notice);
    EXPECT_EQ(shownRow(12), titleBar());
    EXPECT_GE(scriptElapsedMilliseconds(), 1400);
    EXPECT_EQ(attributeAt(12, 39), 0x70);
}

TEST_F(MessagesTest, QuestionAnswers) {
    struct Case {
        const char* typed;
        int answer;
    } cases[] = {{"y", 1},     {"Y", 1},  {"n", 0},   {"N", 0},     {"\r", 0},
                 {"\x1b", 27}, {"qy", 1}, {"q n", 0}, {"x\x1b", 27}};
    for (const Case& c : cases) {
        freshScreen();
        copyOwner("Jo Owner");
        for (const char* key = c.typed; *key; ++key) {
            if (*key == '\r')
                scriptPressKeys({keyEnter});
            else if (*key == '\x1b')
                scriptPressKeys({keyEsc});
            else
                scriptTypeText(std::string(1, *key).c_str());
        }
        EXPECT_EQ(showMessage("Delete record ([n]/y) ?", Question), c.answer) << "keys " << c.typed;
        EXPECT_EQ(scriptKeysLeft(), 0) << "keys " << c.typed;
        EXPECT_EQ(shownRow(12), titleBar()) << "keys " << c.typed;
    }
}

TEST_F(MessagesTest, KeysTypedBeforeAQuestionDoNotAnswerIt) {
    scriptKeyAfterPolls(0, keyLetterY);
    scriptTypeText("n");
    EXPECT_EQ(showMessage("Quit ?", Question), 0);
}

TEST_F(MessagesTest, TextIsCentredOnTheMessageRow) {
    struct Case {
        std::string text;
        int column;
    } cases[] = {
        {std::string(21, 'm'), 9}, {std::string(40, 'm'), 0}, {"", 20}, {std::string(45, 'm'), 0}};
    for (const Case& c : cases) {
        freshScreen();
        showMessage(c.text.c_str(), Status);
        std::string shown = c.text.substr(0, 40);
        std::string expected = std::string(c.column, ' ') + shown;
        expected += std::string(40 - expected.size(), ' ');
        EXPECT_EQ(shownRow(12), expected) << "length " << c.text.size();
        EXPECT_EQ(attributeAt(12, 0), 0x70);
    }
}

TEST_F(MessagesTest, WaitWithTheClockShowsTheTime) {
    clockRunning = true;
    scriptPause(3000);
    scriptPressKeys({keyEnter});
    EXPECT_EQ(waitKey(), keyEnter);
    EXPECT_EQ(rowPart(0, 26, 7), "10:00:0");
    EXPECT_NE(rowPart(0, 26, 8), "10:00:00") << "the clock moved on while waiting";
}

TEST_F(MessagesTest, WaitWithoutTheClockDrawsNothing) {
    scriptPause(3000);
    scriptPressKeys({keyEnter});
    EXPECT_EQ(waitKey(), keyEnter);
    EXPECT_EQ(rowPart(0, 26, 8), std::string(8, ' '));
}

TEST_F(MessagesTest, BeepRingsOnce) {
    beep();
    EXPECT_EQ(scriptBeepCount(), 1);
}

}  // namespace
