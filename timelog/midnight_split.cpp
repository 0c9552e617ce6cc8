// A period over midnight kept whole: the log has one date for each entry, so a period that
// goes on past midnight becomes an entry on each date, and no hour of it is lost.
#include "timelog/midnight_split.h"

#include "calendar/day_steps.h"
#include "config/settings.h"
#include "support/file_utils.h"
#include "support/format_text.h"
#include "timelog/duration.h"
#include "timelog/time_spinner.h"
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

int32_t roundedUnits(int hours, int minutes) {
    char field[10];
    writeRoundedTime(field, sizeof field, hours, minutes);
    return timeUnits(field);
}

int32_t dayUnits() {
    return 24 * static_cast<int32_t>(unitsPerHour());
}

int splitPeriod(const DayPeriod& period, const char* description,
                DatedEntry parts[mostPeriodParts]) {
    const int32_t day = dayUnits();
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

bool passesMidnight(const EntryFields& fields) {
    if (fields.start[0] == '\0') return false;
    int32_t start = timeUnits(fields.start);
    if (start >= dayUnits()) return true;
    return fields.end[0] != '\0' && timeUnits(fields.end) < start;
}

DayPeriod periodOfFields(const CalendarDate& date, const EntryFields& fields) {
    DayPeriod period{date, timeUnits(fields.start), timeUnits(fields.pause), -1};
    if (fields.end[0] == '\0') return period;
    period.end = timeUnits(fields.end);
    if (period.end < period.start) period.end += dayUnits();
    return period;
}

int16_t entryDurationOverMidnight(const EntryFields& fields) {
    if (!passesMidnight(fields)) return entryDuration(fields);
    // Any date will do: only the lengths of the parts count here.
    DatedEntry parts[mostPeriodParts];
    int count = splitPeriod(periodOfFields(CalendarDate{2000, 1, 1}, fields), "", parts);
    // A duration is hours x 100 + the fraction: the parts are added in units of the fraction.
    int32_t perHour = unitsPerHour(), units = 0;
    for (int index = 0; index < count; ++index) {
        int16_t duration = entryDuration(parts[index].fields);
        units += duration / 100 * perHour + duration % 100;
    }
    return static_cast<int16_t>(units / perHour * 100 + units % perHour);
}
