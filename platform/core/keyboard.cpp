// BIOS keyboard services, passed to the installed backend.
#include "platform/keyboard.h"

#include "platform/core/host_backend.h"

bool keyWaiting() {
    return hostBackend().keyWaiting();
}

bool keyPeek(uint16_t* key) {
    if (!hostBackend().keyWaiting()) return false;
    *key = hostBackend().peekKey();
    return true;
}

uint16_t readKey() {
    hostBackend().flush(true);
    return hostBackend().readKey();
}

bool keyWaitFor(int milliseconds) {
    hostBackend().flush(true);
    return hostBackend().waitForKey(milliseconds > 0 ? milliseconds * 1000L : 0);
}
