// zorbel on the terminal.
#include "core/main_loop.h"
#include "platform/host.h"

int main(int argc, char** argv) {
    if (hostOpenTerminal() != 0) return 2;
    int status = zorbelMain(argc, argv);
    hostClose();
    return status;
}
