// The installer's console line editor: every key, the full-field rules and the cursor shape.
#include "installer/console_line_editor.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/scripted.h"
#include "platform/video.h"
#include "tests/installer/installer_fixture.h"

using exminst::editConsoleLine;

namespace {

// The case table keeps c_str() pointers into this string and the next one, so both must be defined
// before the table and stay unchanged while the tests run.
const std::string full63(63, 'a');
// Also 63 characters long: in a full field the X takes the place of the first a instead of pushing
// the text along.
const std::string full63X = "X" + std::string(62, 'a');

// One editing session: the keys are played on the initial text, then the buffer must equal
// expected. An empty allowed set lets any typed character in, while the digit set drops the 'a'
// and the space and leaves "12". The result is 13 for Enter, Up and Down, and 27 for Esc, which
// still leaves the edited text in the buffer.
struct EditCase {
    const char* name;
    const char* initial;
    // Counts characters without the terminator, so a maximum of 63 needs a buffer of at least 64.
    int maximum;
    const char* allowed;
    std::vector<uint16_t> keys;
    const char* expected;
    int result;
};

// Each key list must end with a key that closes the editor, or the script runs dry and the call
// throws. As a worked case, "ab" with maximum 3: X typed at the start gives "Xab", which is full,
// so Y replaces the a under the cursor and the result is "XYb".
const EditCase editCases[] = {
    {"typed text", "", 63, "", {'a', 'b', 'c', keys::enter}, "abc", 13},
    {"insert at home", "bc", 63, "", {keys::home, 'a', keys::enter}, "abc", 13},
    {"insert after left", "ac", 63, "", {keys::left, 'b', keys::enter}, "abc", 13},
    {"left stops at the start",
     "bc",
     63,
     "",
     {keys::home, keys::left, 'a', keys::enter},
     "abc",
     13},
    {"right stops at the end",
     "ab",
     63,
     "",
     {keys::home, keys::right, keys::right, keys::right, 'c', keys::enter},
     "abc",
     13},
    {"end after home", "ab", 63, "", {keys::home, keys::end, 'c', keys::enter}, "abc", 13},
    {"backspace", "abcd", 63, "", {keys::backspace, keys::enter}, "abc", 13},
    {"backspace in the middle",
     "abxc",
     63,
     "",
     {keys::left, keys::backspace, keys::enter},
     "abc",
     13},
    {"backspace at the start",
     "abc",
     63,
     "",
     {keys::home, keys::backspace, keys::enter},
     "abc",
     13},
    {"delete under the cursor", "xabc", 63, "", {keys::home, keys::del, keys::enter}, "abc", 13},
    {"delete at the end", "abc", 63, "", {keys::del, keys::enter}, "abc", 13},
    {"overwrite mode", "abx", 63, "", {keys::ins, keys::left, 'c', keys::enter}, "abc", 13},
    {"overwrite at the end appends", "ab", 63, "", {keys::ins, 'c', keys::enter}, "abc", 13},
    {"ins twice inserts again",
     "ac",
     63,
     "",
     {keys::ins, keys::ins, keys::left, 'b', keys::enter},
     "abc",
     13},
    {"ctrl-u empties", "abcd", 63, "", {keys::left, keys::ctrlU, 'x', keys::enter}, "x", 13},
    {"ctrl-k cuts at the cursor",
     "abcd",
     63,
     "",
     {keys::home, keys::right, keys::ctrlK, 'b', keys::enter},
     "ab",
     13},
    {"esc", "ab", 63, "", {'c', keys::esc}, "abc", 27},
    {"up accepts", "ab", 63, "", {'c', keys::up}, "abc", 13},
    {"down accepts", "ab", 63, "", {'c', keys::down}, "abc", 13},
    {"allowed set", "", 63, "0123456789", {'1', 'a', '2', ' ', keys::enter}, "12", 13},
    {"control, foreign and unknown keys ignored",
     "ab",
     63,
     "",
     {keys::tab, keys::ctrlC, 0x0084, keys::f1, keys::ctrlBreak, 'c', keys::enter},
     "abc",
     13},
    {"typing stops at the maximum", "", 3, "", {'a', 'b', 'c', 'd', keys::enter}, "abc", 13},
    {"full text overwritten in insert mode",
     "ab",
     3,
     "",
     {keys::home, 'X', 'Y', keys::enter},
     "XYb",
     13},
    {"63 typed: insert replaces",
     full63.c_str(),
     63,
     "",
     {keys::home, 'X', keys::enter},
     full63X.c_str(),
     13},
    {"63 typed: end ignores", full63.c_str(), 63, "", {'Y', keys::enter}, full63.c_str(), 13},
};

class ConsoleLineEditorTest : public InstallerTest {};

TEST_F(ConsoleLineEditorTest, Keys) {
    for (const EditCase& c : editCases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case drew, so anything left in the row comes from this case
        // alone.
        consoleClear();
        char text[80];
        std::strcpy(text, c.initial);
        pressKeys(c.keys);
        // The position is column 2, row 5, whereas scriptScreenText below takes the row first.
        EXPECT_EQ(editConsoleLine(text, c.allowed, c.maximum, 2, 5), c.result);
        EXPECT_STREQ(text, c.expected);
        // Keys left over would mean that the editor returned before the closing key.
        EXPECT_EQ(scriptKeysLeft(), 0);
        // The 63-character texts do not fit in the 38 cells from column 2 to the right edge, so
        // the row is compared for short results alone. "abc" is expected with 35 spaces after it.
        if (std::strlen(c.expected) < 30) {
            // The row shows the text and nothing of a longer text before it.
            std::string shown = c.expected + std::string(38 - std::strlen(c.expected), ' ') + "\n";
            EXPECT_EQ(scriptScreenText(5, 2, 1, 38), shown);
        }
    }
}

// Solid cursor while inserting, normal while overwriting, the caller's shape afterwards.
TEST_F(ConsoleLineEditorTest, CursorShapeFollowsTheMode) {
    // Hidden differs from both shapes the editor sets, so a shape that was not set or not restored
    // shows up.
    videoSetCursorShape(cursorShapeHidden);
    char text[80] = "";
    // With no key queued the wait throws, which stops the editor in mid-edit and lets the test see
    // the cursor shape it was using.
    EXPECT_THROW(editConsoleLine(text, "", 63, 0, 0), ScriptExhausted);
    EXPECT_EQ(videoCursorShape(), cursorShapeBlock);
    pressKeys({keys::ins});
    EXPECT_THROW(editConsoleLine(text, "", 63, 0, 0), ScriptExhausted);
    EXPECT_EQ(videoCursorShape(), cursorShapeUnderline);
    // The interrupted call above left the underline shape behind, so the starting shape is set
    // again before a session that ends normally.
    videoSetCursorShape(cursorShapeHidden);
    pressKeys({keys::ins, keys::enter});
    EXPECT_EQ(editConsoleLine(text, "", 63, 0, 0), 13);
    EXPECT_EQ(videoCursorShape(), cursorShapeHidden);
}

// A description that wraps on the bottom row would scroll the screen at every key.
TEST_F(ConsoleLineEditorTest, BottomRowMakesRoomForAWrappedText) {
    // The text grows to 46 characters, which needs two rows of 40. Starting on the bottom row 15,
    // the editor has to move the screen up once, so "above" goes from row 14 to row 13 and the
    // text fills row 14 and six cells of row 15.
    consoleClear();
    consoleSetCursor(0, 14);
    consolePrint("above");
    char text[80] = "";
    scriptTypeText(std::string(45, 'x').c_str());
    // Left puts the cursor before the last of the 45 x, at index 44. The y goes in there, which is
    // column 4 of the second row, and the cursor ends one further, at column 5.
    pressKeys({keys::left, 'y', keys::enter});
    EXPECT_EQ(editConsoleLine(text, "", 63, 0, 15), 13);
    EXPECT_EQ(scriptRow(13), "above" + std::string(35, ' ')) << screenText();
    EXPECT_EQ(scriptRow(14), std::string(40, 'x')) << screenText();
    EXPECT_EQ(scriptRow(15), std::string(4, 'x') + "yx" + std::string(34, ' ')) << screenText();
    int row = 0;
    int column = 0;
    videoGetCursor(&row, &column);
    EXPECT_EQ(row, 15);
    EXPECT_EQ(column, 5);
}

}  // namespace
