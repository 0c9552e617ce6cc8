// A period over midnight kept whole: the log has one date for each entry, so a period that
// goes on past midnight becomes an entry on each date, and no hour of it is lost.
#include "timelog/midnight_split.h"

#include "calendar/day_steps.h"
#include "config/settings.h"
#include "support/file_utils.h"
#include "support/format_text.h"
#include "timelog/duration.h"
#include "timelog/time_text.h"

namespace {

void writeUnits(char* field, size_t size, int32_t units) {
    int32_t perHour = unitsPerHour();
    formatText(field, size, timeFormat, static_cast<int>(units / perHour),
               static_cast<int>(units % perHour));
}

DatedEntry partOf(const CalendarDate& date, int32_t start, int32_t pause, int32_t end,
                  const char* description) {
    DatedEntry part{date, {}};
    EntryFields& fields = part.fields;
    writeUnits(fields.start, sizeof fields.start, start);
    writeUnits(fields.pause, sizeof fields.pause, pause);
    if (end >= 0) writeUnits(fields.end, sizeof fields.end, end);
    copyText(fields.description, description);
    return part;
}

}  // namespace

int32_t timeUnits(const char* time) {
    return static_cast<int32_t>(timeHours(time)) * unitsPerHour() + timeFraction(time);
}

int splitPeriod(const DayPeriod& period, const char* description,
                DatedEntry parts[mostPeriodParts]) {
    const int32_t day = 24 * static_cast<int32_t>(unitsPerHour());
    DayPeriod from = period;
    if (from.end >= 0 && from.end - from.start > day) return -1;
    if (from.start >= day) {  // a start rounded up to midnight begins the next date
        from.date = nextCalendarDay(from.date);
        from.start -= day;
        if (from.end >= 0) from.end -= day;
    }
    if (from.end <= day) {
        parts[0] = partOf(from.date, from.start, from.pause, from.end, description);
        return 1;
    }
    int32_t firstPause = from.pause < day - from.start ? from.pause : day - from.start;
    parts[0] = partOf(from.date, from.start, firstPause, day, description);
    parts[1] =
        partOf(nextCalendarDay(from.date), 0, from.pause - firstPause, from.end - day, description);
    return 2;
}
