// exminst on the terminal.
#include <cstdio>
#include <cstdlib>

#include "installer/exminst.h"
#include "platform/host.h"

int main() {
    // Said before the terminal opens, so that the line stays on the user's screen.
    const char* driveC = std::getenv("DOS_DRIVE_C");
    if (driveC == nullptr || driveC[0] == '\0') {
        std::fputs("exminst: set DOS_DRIVE_C to the folder that stands for drive C:\n", stderr);
        return 2;
    }
    if (hostOpenTerminal() != 0) return 2;
    int status = exminst::runInstaller();
    hostClose();
    return status;
}
