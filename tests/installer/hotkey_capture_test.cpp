// The hotkey prompt: echo of every key, Enter, Esc and a failed list update.
#include "installer/hotkey_capture.h"

#include <string>
#include <vector>

#include "platform/scripted.h"
#include "tests/installer/installer_fixture.h"

using exminst::captureHotkey;

namespace {

const char* const calc = "C:\\_DAT\\CALC.EXM";

// The rows are joined by line feeds, so a text that is broken over two rows is not found.
bool onScreen(const std::string& text) {
    return screenText().find(text) != std::string::npos;
}

class HotkeyCaptureTest : public InstallerTest {};

// Each key is echoed over the one before it; the prompt keeps waiting until Enter.
TEST_F(HotkeyCaptureTest, EveryKeyIsEchoed) {
    // The last prompt line expected after the keys have been pressed without Enter.
    struct Echo {
        std::vector<uint16_t> keys;
        const char* shown;
    };
    // A character without a code page 437 form (0xFF00) is no key the palmtop can give.
    const Echo echoes[] = {{{}, "Hotkey:"},
                           {{keys::f1}, "Hotkey: 3B00"},
                           {{keys::f1, keys::altA}, "Hotkey: 1E00"},
                           {{keys::f1, 0xFF00}, "Hotkey: 3B00"}};
    for (const Echo& echo : echoes) {
        SCOPED_TRACE(echo.shown);
        pressKeys(echo.keys);
        // Without Enter the prompt goes on waiting until the script is empty. The exception then
        // leaves the screen as the user would see it during the wait.
        EXPECT_THROW(captureHotkey(calc), ScriptExhausted);
        // The five spaces prove that nothing follows the code, and in the case without keys that
        // no code is shown yet.
        EXPECT_TRUE(onScreen(std::string(echo.shown) + "     ")) << screenText();
        EXPECT_TRUE(onScreen("to activate  C:\\_DAT\\CALC.EXM")) << screenText();
    }
}

// F1 is replaced by Alt-A, so the list gets 1E00 and not 3B00. Keys and description are queued
// together: the prompt takes them up to the first Enter, the description editor takes the rest.
TEST_F(HotkeyCaptureTest, LastKeyBeforeEnterIsTheHotkey) {
    makeFolder("C/_DAT");
    pressKeys({keys::f1, keys::altA, keys::enter});
    typeLine("Pocket calculator");
    EXPECT_EQ(captureHotkey(calc), 0);
    EXPECT_TRUE(onScreen("1E00 will activate C:\\_DAT\\CALC.EXM")) << screenText();
    EXPECT_EQ(readText("C/_DAT/APNAME.LST"), "C:\\_DAT\\CALC.EXM,1E00,Pocket calculator\n");
}

// Without a key before Enter the code stays 0000, and the file is still listed.
TEST_F(HotkeyCaptureTest, EnterFirstGivesHotkeyZero) {
    makeFolder("C/_DAT");
    pressKeys({keys::enter});
    typeLine("x");
    EXPECT_EQ(captureHotkey(calc), 0);
    EXPECT_EQ(readText("C/_DAT/APNAME.LST"), "C:\\_DAT\\CALC.EXM,0000,x\n");
}

// The folder for the list exists here, so the missing list comes from the skip and not from a
// failed open. The return value 1 sets a skip apart from an accepted hotkey.
TEST_F(HotkeyCaptureTest, EscSkipsTheFile) {
    makeFolder("C/_DAT");
    pressKeys({keys::altA, keys::esc});
    EXPECT_EQ(captureHotkey(calc), 1);
    EXPECT_TRUE(onScreen("skipping C:\\_DAT\\CALC.EXM")) << screenText();
    EXPECT_FALSE(exists("C/_DAT/APNAME.LST"));
}

// The folder _DAT is left out on purpose, so the list cannot be opened. The call still returns 0,
// and the failure shows on the screen and on standard error.
TEST_F(HotkeyCaptureTest, FailedUpdateIsShown) {
    pressKeys({keys::altA, keys::enter});
    typeLine("x");
    EXPECT_EQ(captureHotkey(calc), 0);
    EXPECT_TRUE(onScreen("APNAME.LST not updated")) << screenText();
    EXPECT_EQ(scriptStandardError(), "\nCannot open C:\\_DAT\\APNAME.LST\n");
}

}  // namespace
