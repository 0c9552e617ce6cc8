// The line editor on the scripted keyboard: key sequences, the resulting text, cursor and beeps.
#include "screen/line_editor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "screen/keys.h"
#include "tests/unit/screen/fresh_screen.h"

namespace {

// Feeds scripted keys to editLine and compares the text buffer, cursor, beeps and drawn box with
// what is expected. The table of key sequences goes through runUntilKeysRunOut, which stops the
// editor in mid-edit by letting the script run dry, so the state can be seen before the editor
// returns. The later tests end the edit with a real key, or draw without editing, and check what
// the caller gets back. In a key code the low byte is the character: 0x2D58 types X, 0x58.
constexpr KeyCode keyLetterX = 0x2D58;  // X
constexpr KeyCode keyCtrlA = 0x1E01;
constexpr KeyCode keyUmlautA = 0x0084;

struct EditCase {
    const char* name;
    const char* start;
    std::vector<KeyCode> keys;
    // When characters are listed here, one outside the list is refused with a beep.
    const char* allowed;
    const char* text;
    int cursorColumn;  // text column on text row 1, the text starting in column 2
    int beeps;
};

std::vector<KeyCode> typed(const char* text) {
    std::vector<KeyCode> keys;
    // The cast through uint8_t keeps a character above 0x7F from being sign-extended where char is
    // signed: 0x84 must become 0x0084, not 0xFF84.
    for (; *text; ++text)
        keys.push_back(static_cast<KeyCode>(static_cast<uint8_t>(*text)));
    return keys;
}

// Lets the table chain typed text and special keys. A braced list cannot be an operand of +, so
// single keys are wrapped in a vector there.
std::vector<KeyCode> operator+(std::vector<KeyCode> a, const std::vector<KeyCode>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Exactly as long as the 16-character field the table cases use, so an edit starting from it has
// no room left. The cases keep c_str() pointers into it, so it must outlive them and stay
// unchanged.
const std::string sixteen = "abcdefghijklmnop";

// Runs the edit until the script runs out, then looks at the state it was left in.
struct EditRun {
    char text[64];
    int cursorColumn = -1;
    uint16_t shape = 0;
};

// The keys must not include one that ends the edit, such as Enter or Esc, or editLine returns and
// the expected throw never comes.
EditRun runUntilKeysRunOut(const char* start, const std::vector<KeyCode>& keys,
                           const char* allowed) {
    EditRun run;
    strcpy(run.text, start);
    for (KeyCode key : keys)
        scriptPressKeys({key});
    EXPECT_THROW(editLine(run.text, allowed, 16, 3, 5, 1, "Find"), ScriptExhausted);
    int row = 0, column = 0;
    videoGetCursor(&row, &column);
    // The field's text is on text row 1. Text rows start at -3 on the screen row originRow, hence
    // the offset of 1 + 3.
    EXPECT_EQ(row, originRow + 1 + 3);
    // Turns the screen column into a text column, where the field starts at 2: after typing "abc"
    // into an empty field the cursor is at 2 + 3 = 5.
    run.cursorColumn = column - (originColumn - 1);
    run.shape = videoCursorShape();
    return run;
}

TEST(LineEditor, KeySequences) {
    // The cursor begins behind the existing text and typing inserts. In a full field there is
    // nothing to insert into: at the end the character is dropped without a beep, further left it
    // replaces the one under the cursor, so Z on the third letter gives "abZdef..." and column 5.
    const EditCase cases[] = {
        {"typing", "", typed("abc"), "", "abc", 5, 0},
        {"home then type", "", typed("abc") + std::vector<KeyCode>{keyHome} + typed("x"), "",
         "xabc", 3, 0},
        {"left stops at start", "ab", {keyLeft, keyLeft, keyLeft}, "", "ab", 2, 0},
        {"right stops at end", "ab", {keyHome, keyRight, keyRight, keyRight}, "", "ab", 4, 0},
        {"end", "abcd", {keyHome, keyEnd}, "", "abcd", 6, 0},
        {"overwrite", "abcd", {keyHome, keyRight, keyIns, keyLetterX}, "", "aXcd", 4, 0},
        {"overwrite appends at end", "ab", {keyIns, 'c'}, "", "abc", 5, 0},
        {"backspace", "abcd", {keyLeft, keyBackspace}, "", "abd", 4, 0},
        {"backspace at start", "abcd", {keyHome, keyBackspace}, "", "abcd", 2, 0},
        {"del under cursor", "abcd", {keyHome, keyRight, keyDel}, "", "acd", 3, 0},
        {"del at end", "abcd", {keyDel}, "", "abcd", 6, 0},
        {"full field drops silently", sixteen.c_str(), typed("z"), "", sixteen.c_str(), 18, 0},
        {"full field insert replaces",
         sixteen.c_str(),
         {keyHome, keyRight, keyRight, 'Z'},
         "",
         "abZdefghijklmnop",
         5,
         0},
        {"full field after backspace",
         sixteen.c_str(),
         {keyBackspace},
         "",
         "abcdefghijklmno",
         17,
         0},
        {"ctrl-u empties", "abcd", {keyLeft, keyCtrlU}, "", "", 2, 0},
        {"ctrl-u then typing", "-Nov-2026", std::vector<KeyCode>{keyCtrlU} + typed("Dec"), "",
         "Dec", 5, 0},
        {"ctrl-k cuts at the cursor", "abcd", {keyHome, keyRight, keyCtrlK}, "", "a", 3, 0},
        {"ctrl-k at the end", "abcd", {keyCtrlK}, "", "abcd", 6, 0},
        {"ctrl-k of a full field",
         sixteen.c_str(),
         {keyLeft, keyLeft, keyCtrlK},
         "",
         "abcdefghijklmn",
         16,
         0},
        {"pgup refused", "ab", {keyPgUp}, "", "ab", 4, 1},
        {"control key refused", "ab", {keyCtrlA}, "", "ab", 4, 1},
        {"ctrl-c ignored", "ab", {keyCtrlC}, "", "ab", 4, 0},
        {"tab accepted", "ab", {keyTab}, "", "ab\t", 5, 0},
        {"code page character accepted", "", {keyUmlautA}, "", "\x84", 3, 0},
        {"character without a code page form refused",
         "a",
         {keyForeignCharacter, keyUmlautA},
         "",
         "a\x84",
         4,
         1},
        {"outside allowed set", "1", typed("a2"), "0123456789", "12", 4, 1},
    };
    for (const EditCase& c : cases) {
        // Each case needs its own fresh screen, as the beep count and the row contents are
        // compared as absolute values.
        freshScreen();
        EditRun run = runUntilKeysRunOut(c.start, c.keys, c.allowed);
        EXPECT_STREQ(run.text, c.text) << c.name;
        EXPECT_EQ(run.cursorColumn, c.cursorColumn) << c.name;
        EXPECT_EQ(scriptBeepCount(), c.beeps) << c.name;
        // Padding to the full 16 columns also catches characters left on the screen after a
        // deletion. An expected text longer than 16 would make the subtraction wrap around.
        std::string shown = std::string(c.text) + std::string(16 - strlen(c.text), ' ');
        EXPECT_EQ(rowPart(1, 2, 16), shown) << c.name;
    }
}

TEST(LineEditor, InsertKeySwitchesTheCursorShape) {
    freshScreen();
    // One Ins switches from inserting to overwriting, shown by the block; a second Ins switches
    // back.
    EXPECT_EQ(runUntilKeysRunOut("ab", {keyIns}, "").shape, cursorShapeBlock);
    freshScreen();
    EXPECT_EQ(runUntilKeysRunOut("ab", {keyIns, keyIns}, "").shape, cursorShapeUnderline);
}

TEST(LineEditor, EndingKeysKeepTheChangedText) {
    // Esc keeps the edit as well, so a caller wanting to discard it must hold its own copy of the
    // old text and test the returned key.
    for (KeyCode end : {keyEsc, keyEnter, keyUp, keyDown}) {
        freshScreen();
        // Set to a shape the editor does not use while editing, so the last check proves that the
        // caller's shape is restored.
        videoSetCursorShape(cursorShapeHidden);
        char text[17] = "old";
        scriptTypeText("er");
        scriptPressKeys({end, keyEnter});
        EXPECT_EQ(editLine(text, "", 16, 3, 5, 1, "Find"), end);
        EXPECT_STREQ(text, "older");
        EXPECT_EQ(scriptKeysLeft(), 1) << "only the ending key is read";
        EXPECT_EQ(videoCursorShape(), cursorShapeHidden);
    }
}

TEST(LineEditor, BoxAroundTheField) {
    freshScreen();
    char text[17] = "abc";
    scriptPressKeys({keyEnter});
    editLine(text, "", 16, 3, 5, 1, "Find");
    EXPECT_EQ(shownRow(0), boxTop(19, "Find") + std::string(20, ' '));
    // The box is 20 columns wide: two borders, a leading blank, 16 for the text and one column for
    // the cursor behind a full text. With "abc" that leaves 13 + 1 = 14 blanks.
    EXPECT_EQ(shownRow(1), "│ abc" + std::string(14, ' ') + "│" + std::string(20, ' '));
    EXPECT_EQ(shownRow(2), boxBottom(19) + std::string(20, ' '));
    EXPECT_EQ(attributeAt(0, 2), 0x70);
}

TEST(LineEditor, DisplayOnlyReadsNoKey) {
    freshScreen();
    // Lies where the box will be drawn, so the row check below fails if the field is not padded
    // with blanks.
    putText(10, 5, "old text under the box", 22, 0);
    videoSetCursorShape(cursorShapeHidden);
    char text[37] = "Meeting";
    scriptPressKeys({keyEnter});
    // The sixth argument, 0 here and 1 in the editing tests, makes the call draw the field and
    // return at once.
    editLine(text, "", 36, 3, 14, 0, "Description");
    EXPECT_EQ(scriptKeysLeft(), 1);
    EXPECT_EQ(videoCursorShape(), cursorShapeHidden);
    EXPECT_EQ(shownRow(9), boxTop(39, "Description"));
    EXPECT_EQ(shownRow(10), "│ Meeting" + std::string(30, ' ') + "│");
    EXPECT_EQ(shownRow(11), boxBottom(39));
}

// An old log line may carry a description longer than the field: it is shown cut at the box.
TEST(LineEditor, LongDescriptionIsCutAtTheBox) {
    freshScreen();
    std::string long40(40, 'd');
    char text[64];
    strcpy(text, long40.c_str());
    editLine(text, "", 36, 3, 14, 0, "Description");
    EXPECT_EQ(shownRow(10), "│ " + std::string(36, 'd') + " │");

    freshScreen();
    strcpy(text, long40.c_str());
    // The text is already 4 characters over the field's 36, so x and y are both dropped silently.
    // The 4 hidden characters must survive the edit, or opening an old entry would shorten its
    // description.
    scriptTypeText("x");
    scriptPressKeys({keyEnd, 'y', keyEnter});
    EXPECT_EQ(editLine(text, "", 36, 3, 14, 1, "Description"), keyEnter);
    EXPECT_EQ(std::string(text), long40) << "typing at the box's end changes nothing";
    EXPECT_EQ(shownRow(10), "│ " + std::string(36, 'd') + " │");
    EXPECT_EQ(scriptBeepCount(), 0);
}

}  // namespace
