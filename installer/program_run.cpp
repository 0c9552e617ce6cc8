// The installer's run from the instructions to the closing banner.
#include "installer/program_run.h"

#include "installer/bios_services.h"
#include "installer/directory_scan.h"
#include "installer/installer_output.h"
#include "platform/console.h"
#include "platform/dos_files.h"

namespace exminst {

bool quitRequested = false;

void resetInstaller() {
    quitRequested = false;
    resetDirectoryScan();
}

void showBanner() {
    consoleClear();
    printConsole("EXMINST v%s - application installer\n\r\n\r", installerVersion);
}

namespace {

// Without a folder standing for drive C: there is nothing to scan and nowhere to write.
bool driveCMapped() {
    const char* folder = dosGetEnv("DOS_DRIVE_C");
    return folder != nullptr && folder[0] != '\0';
}

void showInstructions() {
    printConsole("This program updates your APNAME.LST\n\r");
    printConsole("with the hotkey you'd like to use to\n\r");
    printConsole("activate any .EXM files that are found.\n\n\r");
    printConsole("Press ESC at any time to ignore a file\n\r");
    printConsole("or CTRL-BREAK to quit\n\n\r");
    printConsole("Press any key to continue...");
}

}  // namespace

int runInstaller() {
    resetInstaller();
    if (!driveCMapped()) {
        printError("exminst: set DOS_DRIVE_C to the folder that stands for drive C:\n");
        return 2;
    }
    showBanner();
    showInstructions();
    readKey();
    scanDirectory("C:\\");
    if (!quitRequested && driveAPresent()) scanDirectory("A:\\");
    // Ctrl-Break has shown the banner already.
    if (!quitRequested) showBanner();
    return 0;
}

}  // namespace exminst
