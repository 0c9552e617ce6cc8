// The hotkey prompt shown for every application file the scan finds.
#include "installer/exminst.h"
#include "installer/installer_output.h"

namespace exminst {

namespace {

constexpr uint16_t keyCtrlBreak = 0x0000;
constexpr uint16_t keyEsc = 0x011B;
constexpr uint16_t keyEnter = 0x1C0D;
// A typed character the palmtop's keyboard cannot give (no code page 437 form).
constexpr uint16_t keyForeignCharacter = 0xFF00;

void showHotkeyPrompt(const char* path) {
    showBanner();
    printConsole("Press the hotkey you'd like to use\n\r");
    printConsole("to activate  %s\n\r", path);
    printConsole("and then press ENTER to accept\n\r");
    printConsole("or ESC to ignore a file\n\r");
    printConsole("or CTRL-BREAK to quit\n\n\r");
    printConsole("\rHotkey:");
}

}  // namespace

int captureHotkey(const char* path) {
    showHotkeyPrompt(path);
    uint16_t hotkey = 0;
    for (;;) {
        uint16_t key = readKey();
        if (key == keyCtrlBreak) {
            showBanner();
            quitRequested = true;
            return 1;
        }
        if (key == keyEsc) {
            printConsole("\n\rskipping %s\n\r", path);
            return 1;
        }
        if (key == keyForeignCharacter) continue;
        if (key != keyEnter) hotkey = key;
        printConsole("\rHotkey: %04X", hotkey);
        if (key == keyEnter) break;
    }
    printConsole("\r%04X will activate %s\n\n\r", hotkey, path);
    if (updateApplicationList(hotkey, path) != 0) printConsole("\n\rAPNAME.LST not updated");
    return 0;
}

}  // namespace exminst
