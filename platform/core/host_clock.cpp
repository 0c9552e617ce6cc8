// Clock, delays and the speaker, passed to the installed backend.
#include "platform/host_clock.h"

#include <ctime>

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

void hostLocalOfUtc(long long seconds, HostDateTime* local) {
    std::time_t moment = static_cast<std::time_t>(seconds);
    std::tm parts{};
    localtime_r(&moment, &parts);
    *local = HostDateTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                          parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

// A local time that the change to summer time skips is read as the zone reads it then.
int hostUtcOffsetMinutes(const HostDateTime& local) {
    std::tm parts{};
    parts.tm_year = local.year - 1900;
    parts.tm_mon = local.month - 1;
    parts.tm_mday = local.day;
    parts.tm_hour = local.hour;
    parts.tm_min = local.minute;
    parts.tm_sec = local.second;
    parts.tm_isdst = -1;
    if (std::mktime(&parts) == static_cast<std::time_t>(-1)) return 0;
    return static_cast<int>(parts.tm_gmtoff / 60);
}
