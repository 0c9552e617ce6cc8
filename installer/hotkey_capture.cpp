// The hotkey prompt shown for every application file the scan finds.
#include "installer/hotkey_capture.h"

#include "installer/application_list.h"
#include "installer/bios_services.h"
#include "installer/installer_output.h"
#include "installer/program_run.h"
#include "platform/key_codes.h"

namespace exminst {

namespace {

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
        if (key == biosKeyCtrlBreak) {
            showBanner();
            quitRequested = true;
            return 1;
        }
        if (key == biosKeyEsc) {
            printConsole("\n\rskipping %s\n\r", path);
            return 1;
        }
        if (key == biosKeyForeignCharacter) continue;
        if (key != biosKeyEnter) hotkey = key;
        printConsole("\rHotkey: %04X", hotkey);
        if (key == biosKeyEnter) break;
    }
    printConsole("\r%04X will activate %s\n\n\r", hotkey, path);
    if (updateApplicationList(hotkey, path) != 0) printConsole("\n\rAPNAME.LST not updated");
    return 0;
}

}  // namespace exminst
