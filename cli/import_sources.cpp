// The periods of another tool's file, read for import: Timewarrior's export, Watson's
// frames and timeclock, in local time.
#include "cli/import_sources.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "calendar/day_steps.h"
#include "calendar/month.h"
#include "cli/json_reader.h"
#include "platform/host_clock.h"

namespace {

// Days from 1970-01-01 as UTC counts them: the calendar's own day numbers, which are
// Gregorian from 1752 on (a stamp before then is refused by its reader).
long long unixDays(int year, int month, int day) {
    return calendarDayNumber(year, month, day) - calendarDayNumber(1970, 1, 1);
}

// The local minute of a moment in UTC seconds: the nearest whole minute.
LocalMinute localMinuteOf(long long seconds) {
    HostDateTime local{};
    hostLocalOfUtc(seconds + 30, &local);
    return LocalMinute{
        CalendarDate{static_cast<int16_t>(local.year), static_cast<int16_t>(local.month),
                     static_cast<int16_t>(local.day)},
        local.hour * 60 + local.minute};
}

int digits(const std::string& text, size_t at, size_t count) {
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Timewarrior's moments: 20261222T083000Z, in UTC.
bool readUtcStamp(const std::string& text, long long& seconds) {
    if (text.size() != 16 || text[8] != 'T' || text[15] != 'Z') return false;
    int year = digits(text, 0, 4), month = digits(text, 4, 2), day = digits(text, 6, 2);
    int hour = digits(text, 9, 2), minute = digits(text, 11, 2), second = digits(text, 13, 2);
    if (year < 1753 || !isCalendarDay(year, month, day) || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 60)
        return false;
    seconds = unixDays(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return true;
}

bool refuse(ImportSource& source, long number, const std::string& fault) {
    source.faultNumber = number;
    source.fault = fault;
    return false;
}

bool readWholeJson(const std::string& text, JsonValue& value, ImportSource& source) {
    size_t at = 0;
    std::string fault;
    if (!readJson(text, value, at, fault))
        return refuse(source, 0,
                      "no JSON at line " + std::to_string(lineOfOffset(text, at)) + ": " + fault);
    if (value.kind != JsonKind::Array) return refuse(source, 0, "no JSON array");
    return true;
}

// The strings of an array member (tags); false when it is there and is no such array.
bool readStrings(const JsonValue* value, std::vector<std::string>& out) {
    if (!value || value->kind == JsonKind::Null) return true;
    if (value->kind != JsonKind::Array) return false;
    for (const JsonValue& item : value->items) {
        if (item.kind != JsonKind::String) return false;
        out.push_back(item.text);
    }
    return true;
}

bool readInterval(const JsonValue& item, ImportedPeriod& period, std::string& fault) {
    if (item.kind != JsonKind::Object) return fault = "no JSON object", false;
    const JsonValue* start = jsonMember(item, "start");
    const JsonValue* end = jsonMember(item, "end");
    long long from = 0, to = 0;
    if (!start || start->kind != JsonKind::String || !readUtcStamp(start->text, from))
        return fault = "no start of the form 20261222T083000Z", false;
    period.running = !end;
    if (end && (end->kind != JsonKind::String || !readUtcStamp(end->text, to)))
        return fault = "an end not of the form 20261222T083000Z", false;
    if (!readStrings(jsonMember(item, "tags"), period.keys))
        return fault = "tags that are no list of texts", false;
    period.words = period.keys;
    const JsonValue* note = jsonMember(item, "annotation");
    if (note && note->kind == JsonKind::String) period.note = note->text;
    period.start = localMinuteOf(from);
    period.end = localMinuteOf(period.running ? from : to);
    period.realMinutes = static_cast<long>((to + 30) / 60 - (from + 30) / 60);
    if (!period.running && to < from) return fault = "an end before its start", false;
    return true;
}

// A Watson moment: seconds since 1970 in UTC, whole or not.
bool readEpoch(const JsonValue& value, long long& seconds) {
    // Years 1 to 9999 at most: a number beyond is no moment (and no whole number of seconds).
    if (value.kind != JsonKind::Number || !(std::fabs(value.number) < 3e11)) return false;
    seconds = static_cast<long long>(std::floor(value.number + 0.5));
    return true;
}

// [start, stop, project, id, tags, updated_at], a note after them in some versions.
bool readFrame(const JsonValue& item, ImportedPeriod& period, std::string& fault) {
    if (item.kind != JsonKind::Array || item.items.size() < 3)
        return fault = "no frame [start, stop, project, ...]", false;
    long long from = 0, to = 0;
    if (!readEpoch(item.items[0], from) || !readEpoch(item.items[1], to))
        return fault = "a start or stop that is no number of seconds", false;
    if (item.items[2].kind != JsonKind::String) return fault = "a project that is no text", false;
    if (to < from) return fault = "a stop before its start", false;
    period.keys.push_back(item.items[2].text);
    period.words.push_back(item.items[2].text);
    if (item.items.size() > 4 && !readStrings(&item.items[4], period.words))
        return fault = "tags that are no list of texts", false;
    if (item.items.size() > 6 && item.items[6].kind == JsonKind::String)
        period.note = item.items[6].text;
    period.start = localMinuteOf(from);
    period.end = localMinuteOf(to);
    period.realMinutes = static_cast<long>((to + 30) / 60 - (from + 30) / 60);
    return true;
}

}  // namespace

namespace {

// Every item of a JSON array read as a period by readItem, numbered from 1 as "what".
bool readJsonPeriods(const std::string& text, ImportSource& source, const char* what,
                     bool (*readItem)(const JsonValue&, ImportedPeriod&, std::string&)) {
    source = ImportSource{{}, what, 0, ""};
    JsonValue all;
    if (!readWholeJson(text, all, source)) return false;
    for (size_t index = 0; index < all.items.size(); ++index) {
        ImportedPeriod period{};
        period.number = static_cast<long>(index + 1);
        std::string fault;
        if (!readItem(all.items[index], period, fault)) return refuse(source, period.number, fault);
        source.periods.push_back(period);
    }
    return true;
}

}  // namespace

bool readTimewarriorExport(const std::string& text, ImportSource& source) {
    return readJsonPeriods(text, source, "interval", readInterval);
}

bool readWatsonFrames(const std::string& text, ImportSource& source) {
    return readJsonPeriods(text, source, "frame", readFrame);
}

namespace {

// YYYY/MM/DD HH:MM[:SS] (or with '-' in the date) at the start of text, local time.
bool readLocalStamp(const std::string& text, LocalMinute& moment, size_t& after) {
    int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    if (year < 0 || month < 0 || day < 0 || text.size() < 16 || !std::strchr("/-", text[4]) ||
        text[7] != text[4] || text[10] != ' ')
        return false;
    int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = 0;
    after = 16;
    if (text.size() >= 19 && text[16] == ':') {
        second = digits(text, 17, 2);
        after = 19;
    }
    if (hour < 0 || hour > 23 || text[13] != ':' || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || !isCalendarDay(year, month, day))
        return false;
    moment = LocalMinute{CalendarDate{static_cast<int16_t>(year), static_cast<int16_t>(month),
                                      static_cast<int16_t>(day)},
                         hour * 60 + minute + (second >= 30)};
    if (moment.minute == 1440) moment = LocalMinute{nextCalendarDay(moment.date), 0};
    return true;
}

std::string trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The account and the description after two blanks (or a TAB) of a check-in.
void readAccount(const std::string& rest, ImportedPeriod& period) {
    size_t gap = rest.find("  ");
    size_t tab = rest.find('\t');
    if (tab < gap) gap = tab;
    std::string account = trimmed(rest.substr(0, gap));
    if (gap != std::string::npos) period.note = trimmed(rest.substr(gap));
    period.keys.push_back(account);
    period.keys.push_back(account.substr(0, account.find(':')));
    size_t from = 0;
    while (from <= account.size()) {
        size_t colon = account.find(':', from);
        if (colon == std::string::npos) colon = account.size();
        if (colon > from) period.words.push_back(account.substr(from, colon - from));
        from = colon + 1;
    }
}

struct ClockLines {
    ImportSource& source;
    bool checkedIn;
    ImportedPeriod open;
};

bool readClockLine(ClockLines& clock, const std::string& line, long number) {
    char kind = line[0];
    LocalMinute moment{};
    size_t after = 0;
    if (line.size() < 2 || line[1] != ' ' || !readLocalStamp(line.substr(2), moment, after))
        return refuse(clock.source, number, "no timeclock line (i or o, YYYY/MM/DD HH:MM:SS)");
    if (kind == 'i') {
        if (clock.checkedIn)
            return refuse(
                clock.source, number,
                "a check-in while line " + std::to_string(clock.open.number) + " is checked in");
        clock.open = ImportedPeriod{};
        clock.open.number = number;
        clock.open.realMinutes = -1;
        clock.open.start = moment;
        readAccount(line.substr(2 + after), clock.open);
        clock.checkedIn = true;
        return true;
    }
    if (!clock.checkedIn) return refuse(clock.source, number, "a check-out without a check-in");
    clock.open.end = moment;
    if (daysBetween(clock.open.start.date, moment.date) * 1440L + moment.minute <
        clock.open.start.minute)
        return refuse(clock.source, number, "a check-out before its check-in");
    clock.source.periods.push_back(clock.open);
    clock.checkedIn = false;
    return true;
}

}  // namespace

// i and o (I and O too: the clearing mark does not matter here); blank lines and those of
// ';', '#' and '*' are comments.
bool readTimeclock(const std::string& text, ImportSource& source) {
    source = ImportSource{{}, "line", 0, ""};
    ClockLines clock{source, false, {}};
    long number = 0;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        from = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (trimmed(line).empty() || std::strchr(";#*", line[0])) continue;
        std::string lowered = line;
        lowered[0] = static_cast<char>(line[0] == 'I' ? 'i' : line[0] == 'O' ? 'o' : line[0]);
        if (lowered[0] != 'i' && lowered[0] != 'o')
            return refuse(source, number, "no timeclock line (i or o, YYYY/MM/DD HH:MM:SS)");
        if (!readClockLine(clock, lowered, number)) return false;
    }
    if (clock.checkedIn) {
        clock.open.running = true;
        clock.open.end = clock.open.start;
        source.periods.push_back(clock.open);
    }
    return true;
}
