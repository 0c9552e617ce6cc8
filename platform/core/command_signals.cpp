// The command line's signals: handlers set a flag, the safe points of the host layer end
// the program with its files cleaned up, as the terminal does at its own safe points.
#include "platform/command_signals.h"

#include <signal.h>
#include <unistd.h>

#include "platform/core/host_backend.h"
#include "platform/dos_files.h"

namespace {

volatile sig_atomic_t catching = 0;

void noteQuit(int signalNumber) {
    hostRequestQuit(signalNumber);
}

}  // namespace

void hostCatchCommandSignals() {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = noteQuit;
    for (int signalNumber : {SIGTERM, SIGHUP, SIGINT})
        sigaction(signalNumber, &action, nullptr);
    action.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &action, nullptr);
    catching = 1;
}

void hostQuitIfAsked() {
    int signalNumber = catching ? hostQuitSignal() : 0;
    if (signalNumber == 0) return;
    dosRemoveWorkFiles();
    dosReleaseReplaced();  // _exit runs no exit handlers
    _exit(128 + signalNumber);
}
