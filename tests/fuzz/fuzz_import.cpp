// Fuzzes import's readers: the same bytes as a Timewarrior export, Watson's frames and a
// timeclock file; every period read has its moments on days of the calendar.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calendar/month.h"
#include "cli/import_sources.h"

namespace {

void checkPeriods(const ImportSource& source) {
    for (const ImportedPeriod& period : source.periods) {
        const LocalMinute* moments[] = {&period.start, &period.end};
        for (const LocalMinute* moment : moments) {
            if (moment->minute < 0 || moment->minute >= 1440) std::abort();
        }
        if (period.number < 1) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool zoned = [] { return setenv("TZ", "Europe/Berlin", 1) == 0; }();
    (void)zoned;
    std::string text(reinterpret_cast<const char*>(data), size);
    ImportSource source;
    if (readTimewarriorExport(text, source)) checkPeriods(source);
    if (readWatsonFrames(text, source)) checkPeriods(source);
    if (readTimeclock(text, source)) checkPeriods(source);
    return 0;
}
