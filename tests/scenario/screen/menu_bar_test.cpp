// The menu bar on the scripted keyboard: layouts, arrow keys, hot letters and Esc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/keys.h"
#include "tests/unit/screen/fresh_screen.h"

namespace {

const char mainItems[] = "Record\0Total\0Search\0Delete\0Project\0rEport\0Help\0Quit";
const char billItems[] = "Bill\0Return";

std::string padded(const std::string& text) {
    return text + std::string(40 - text.size(), ' ');
}

// The columns of a text row whose attribute is HILITE, as text.
std::string highlighted(int row) {
    std::string text;
    for (int column = 0; column < 40; ++column)
        if (attributeAt(row, column) == 0x70)
            text += static_cast<char>(logicalCell(row, column).character);
    return text;
}

std::vector<KeyCode> lettersOf(const char* text) {
    std::vector<KeyCode> keys;
    for (; *text; ++text)
        keys.push_back(static_cast<KeyCode>(static_cast<uint8_t>(*text)));
    return keys;
}

int runMenu(const char* labels, int count, int initial, const std::vector<KeyCode>& keys) {
    for (KeyCode key : keys)
        scriptPressKeys({key});
    return menuBar(labels, count, initial);
}

TEST(MenuBar, MainMenuLayout) {
    freshScreen();
    EXPECT_EQ(runMenu(mainItems, 8, 2, {keyEnter}), 2);
    EXPECT_EQ(shownRow(-3), padded("Record  Total  Search  Delete  Project"));
    EXPECT_EQ(shownRow(-2), padded("rEport  Help  Quit"));
    EXPECT_EQ(shownRow(-1), repeated("═", 40));
    EXPECT_EQ(menuRowLength, 5);
    EXPECT_EQ(menuWrapColumn, 33);
    EXPECT_EQ(highlighted(-3), "Search");
    EXPECT_EQ(highlighted(-2), "");
}

TEST(MenuBar, MainMenuKeys) {
    struct Case {
        const char* name;
        int initial;
        std::vector<KeyCode> keys;
        int chosen;
    } cases[] = {
        {"down from Search", 2, {keyDown, keyEnter}, 7},
        {"down from Delete overshoots to the first", 3, {keyDown, keyEnter}, 0},
        {"up from Record overshoots to the last", 0, {keyUp, keyEnter}, 7},
        {"up from Help", 6, {keyUp, keyEnter}, 1},
        {"left from the first", 0, {keyLeft, keyEnter}, 7},
        {"right from the last", 7, {keyRight, keyEnter}, 0},
        {"esc", 4, {keyRight, keyEsc}, 7},
        {"enter on rEport", 5, {keyEnter}, 5},
        {"hot letter h", 0, lettersOf("h"), 6},
        {"hot letter E of rEport", 0, lettersOf("e"), 5},
        {"hot letter with top bit", 0, {0x00E8}, 6},
        {"misses and extended keys ignored", 1, {'z', keyPgUp, keyHome, '1', keyEnter}, 1},
        {"F1 is Help", 2, {keyF1}, 6},
    };
    for (const Case& c : cases) {
        freshScreen();
        EXPECT_EQ(runMenu(mainItems, 8, c.initial, c.keys), c.chosen) << c.name;
        EXPECT_EQ(scriptKeysLeft(), 0) << c.name;
        std::string chosenRow = highlighted(-3) + highlighted(-2);
        const char* label = mainItems;
        for (int k = 0; k < c.chosen; ++k)
            label += std::string(label).size() + 1;
        EXPECT_EQ(chosenRow, label) << c.name << ": only the chosen item is highlighted";
    }
}

TEST(MenuBar, TwoItemMenu) {
    struct Case {
        std::vector<KeyCode> keys;
        int chosen;
    } cases[] = {
        {lettersOf("b"), 0},       {lettersOf("r"), 1},    {{keyEsc}, 1},
        {{keyRight, keyEnter}, 1}, {{keyF1, keyEnter}, 0},  // a menu without Help ignores F1
    };
    for (const Case& c : cases) {
        freshScreen();
        EXPECT_EQ(runMenu(billItems, 2, 0, c.keys), c.chosen);
        EXPECT_EQ(shownRow(-3), padded("Bill  Return"));
        EXPECT_EQ(shownRow(-2), padded(""));
    }
}

// Up and Down step by the row length the last wrapping menu left behind.
TEST(MenuBar, TwoItemMenuUpAndDownUseTheLastRowLength) {
    freshScreen();
    EXPECT_EQ(runMenu(billItems, 2, 0, {keyDown, keyUp, keyEnter}), 0) << "no menu wrapped yet";
    runMenu(mainItems, 8, 0, {keyEnter});
    EXPECT_EQ(runMenu(billItems, 2, 1, {keyDown, keyEnter}), 0);
    EXPECT_EQ(runMenu(billItems, 2, 0, {keyUp, keyEnter}), 1);
}

std::string projectMenu(int codes) {
    std::string labels;
    for (int k = 0; k < codes; ++k)
        labels += std::string("P") + static_cast<char>('A' + k) + "J" + '\0';
    return labels + "Return" + '\0';
}

TEST(MenuBar, ProjectMenus) {
    struct Case {
        int codes;
        const char* firstRow;
        const char* secondRow;
        int rowLength;
    } cases[] = {
        {1, "PAJ  Return", "", 0},
        {7, "PAJ  PBJ  PCJ  PDJ  PEJ  PFJ  PGJ", "Return", 7},
        {8, "PAJ  PBJ  PCJ  PDJ  PEJ  PFJ  PGJ", "PHJ  Return", 7},
    };
    for (const Case& c : cases) {
        freshScreen();
        std::string labels = projectMenu(c.codes);
        EXPECT_EQ(runMenu(labels.c_str(), c.codes + 1, 0, {keyEsc}), c.codes);
        EXPECT_EQ(shownRow(-3), padded(c.firstRow)) << c.codes << " codes";
        EXPECT_EQ(shownRow(-2), padded(c.secondRow)) << c.codes << " codes";
        EXPECT_EQ(menuRowLength, c.rowLength) << c.codes << " codes";
    }
}

TEST(MenuBar, LetterOfACodeComesBeforeReturn) {
    freshScreen();
    const char labels[] = "ABC\0PRJ\0Return";
    EXPECT_EQ(runMenu(labels, 3, 0, lettersOf("r")), 1);
    EXPECT_EQ(runMenu(labels, 3, 0, lettersOf("c")), 0);
    EXPECT_EQ(runMenu(labels, 3, 0, {'t', keyEsc}), 2)
        << "a lower-case letter of a label is no hot letter";
}

TEST(MenuBar, SpaceMatchesALabelWithASpace) {
    freshScreen();
    const char labels[] = "Topic\0Next occurence\0Return";
    EXPECT_EQ(runMenu(labels, 3, 0, {0x3920}), 1);
}

}  // namespace
