// zorbel on the terminal, or one command of its command line when arguments follow.
#include "cli/command_line.h"
#include "core/main_loop.h"
#include "platform/command_signals.h"
#include "platform/host.h"

int main(int argc, char** argv) {
    if (argc > 1) {
        hostCatchCommandSignals();
        return zorbelCommand(argc, argv);
    }
    if (hostOpenTerminal() != 0) return 2;
    int status = zorbelMain(argc, argv);
    hostClose();
    return status;
}
