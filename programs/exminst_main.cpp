// exminst on the terminal.
#include "installer/exminst.h"
#include "platform/host.h"

int main() {
    if (hostOpenTerminal() != 0) return 2;
    int status = exminst::runInstaller();
    hostClose();
    return status;
}
