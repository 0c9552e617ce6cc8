// Clock, delays and the speaker, passed to the installed backend.
#include "platform/host_clock.h"

#include "platform/core/host_backend.h"

namespace {
constexpr long microsecondsPerUnit = 500;
}

void hostNow(HostDateTime* now) {
    hostBackend().now(now);
}

void hostDelayUnits(long units) {
    if (units > 0) hostBackend().sleep(units * microsecondsPerUnit);
}

bool hostDelayUnitsOrKey(long units) {
    return hostBackend().waitForKey(units > 0 ? units * microsecondsPerUnit : 0);
}

void hostBeep() {
    hostBackend().beep();
}
