// export: the entries of the scope, as CSV (RFC 4180, a header row), a JSON array or timeclock.
#include "cli/export_command.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "calendar/day_steps.h"
#include "calendar/month.h"
#include "cli/command_line.h"
#include "cli/command_range.h"
#include "cli/command_state.h"
#include "cli/command_support.h"
#include "config/settings.h"
#include "core/billed_periods.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "platform/dos_files.h"
#include "platform/host_clock.h"
#include "platform/standard_output.h"
#include "support/file_utils.h"
#include "support/format_text.h"
#include "timelog/duration.h"
#include "timelog/log_line.h"
#include "timelog/time_text.h"

namespace {

const char csvHeader[] =
    "project,date,start,pause,end,hours,description,rate,vat,minutes,invoice,log_start,"
    "log_end\r\n";
bool asJson = false;
// The pass's copy of the line being written, as the log holds it (for a whole description).
char* entryLineAsRead = nullptr;
bool asTimeclock = false;
bool headerWritten = false;
long entriesWritten = 0;
EntryScope scope;
UncountedLines uncounted;

// The entries are written in place, many at a time. Before each record the room it may
// take at most is checked and what is held goes out first when it would not fit: every
// text byte becomes at most six (a control character's JSON escape), the rest of a record, its
// names, numbers and moments, takes less than recordFixedRoom.
constexpr size_t recordsSize = 512 * 1024;
constexpr size_t recordFixedRoom = 1024;
constexpr size_t textByteRoom = 6;
char records[recordsSize];
char* recordsEnd = records;
char* const recordsLimit = records + recordsSize;

// The time fields (each written twice, as a moment and as the log has it), the code and
// the bill number stay below this; the description below a log line.
constexpr size_t shortTextsRoom = 2 * (sizeof(EntryFields::start) + sizeof(EntryFields::end)) +
                                  sizeof(EntryFields::pause) + sizeof activeCode + invoiceSize;
static_assert(recordFixedRoom + textByteRoom * (logLineSize + shortTextsRoom) <= recordsSize,
              "a record of the longest line must fit the buffer");

// Every writer takes the write position by reference and loops on a copy of it: one in
// memory would be read again after every character stored.
inline void put(char*& at, char character) {
    *at++ = character;
}

void putText(char*& at, const char* text) {
    char* to = at;
    for (; *text; ++text)
        *to++ = *text;
    at = to;
}

void putUtf8(char*& at, unsigned char byte) {
    if (byte < 0x80) {
        put(at, static_cast<char>(byte));
        return;
    }
    size_t length = 0;
    const char* form = hostUtf8OfCp437Byte(byte, length);
    std::memcpy(at, form, length);
    at += length;
}

// Numbers go through the program's formatter, never past the given end.
template <class... A>
inline void putFormatted(char*& at, const char* end, const char* format, A... args) {
    at += formatText(at, static_cast<size_t>(end - at), format, args...);
}

// A number in at least width digits, as the formatter's digits write it, after a '-'
// when it is negative: written for every record, without a format to read.
void putNumber(char*& at, const char* end, int32_t value, size_t width) {
    if (value < 0 && at < end) *at++ = '-';
    uint32_t magnitude =
        value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    at += formatDigits(at, static_cast<size_t>(end - at), magnitude, width);
}

// whole.fraction with the fraction in at least the given number of digits; a negative
// fraction after its own '-', as the hours of an entry ending before its start have it.
void putDecimal(char*& at, const char* end, int32_t whole, int32_t fraction, size_t digits) {
    putNumber(at, end, whole, 1);
    if (at < end) *at++ = '.';
    if (digits == 2 && fraction >= 0 && fraction < 100)  // the hundredths of nearly every entry
        at += formatTwoDigits(at, static_cast<size_t>(end - at), static_cast<uint32_t>(fraction));
    else
        putNumber(at, end, fraction, digits);
}

// A text of known length, as the names of the members are.
template <size_t size>
inline void putLiteral(char*& at, const char (&text)[size]) {
    std::memcpy(at, text, size - 1);
    at += size - 1;
}

// The name of a JSON member; nothing in CSV, where the header names the columns.
template <size_t size>
inline void putName(char*& at, const char (&name)[size]) {
    if (!asJson) return;
    put(at, '"');
    putLiteral(at, name);
    putLiteral(at, "\":");
}

// Whether the date of the line just split is a day of the calendar, asked once for each
// entry and again only when the date changes.
bool lineHasCalendarDay = false;
EntryDate lastDateAsked{};
char lineIsoDay[11];  // YYYY-MM-DD of that day and the formatter's NUL
constexpr size_t isoDayLength = 10;

void putDateOf(char*& at, const char* end, const CalendarDate& date, char separator);

void askCalendarDay() {
    if (lineDate.day == lastDateAsked.day && lineDate.month == lastDateAsked.month &&
        lineDate.fullYear == lastDateAsked.fullYear)
        return;
    lastDateAsked = lineDate;
    lineHasCalendarDay = isCalendarDay(lineDate.fullYear, lineDate.month, lineDate.day);
    char* at = lineIsoDay;
    putDateOf(at, lineIsoDay + sizeof lineIsoDay,
              CalendarDate{lineDate.fullYear, lineDate.month, lineDate.day}, '-');
}

// The date of the line the pass has just split, read there once: YYYY-MM-DD of a day of
// the calendar. A date the calendar has not (31/02, 45/13, a year of five digits) is no
// date: empty in CSV, null in JSON; the entry's hours still go out, as total counts them.
void putIsoDate(char*& at) {
    putName(at, "date");
    if (!lineHasCalendarDay) {
        putText(at, asJson ? "null," : ",");
        return;
    }
    if (asJson) put(at, '"');
    std::memcpy(at, lineIsoDay, isoDayLength);
    at += isoDayLength;
    putText(at, asJson ? "\"," : ",");
}

// The seconds of a time field after the midnight of its date, in the project's form: an
// hour's hundredth is 36 seconds.
long timeSeconds(const char* time) {
    long fraction = timeFraction(time);
    return timeHours(time) * 3600L + fraction * (activeSlot().timeForm == 1 ? 60 : 36);
}

// The zone's offset in minutes at the midnight that begins each day of a month, the 32nd
// being a midnight of the next month; worked out once for each month a log names.
struct MonthOffsets {
    int midnight[33];
};

std::unordered_map<int32_t, MonthOffsets> knownMonths;

// The month asked last, which the next moment nearly always asks again.
int32_t lastMonthKey = -1;
const MonthOffsets* lastMonth = nullptr;

const MonthOffsets& offsetsOfMonth(const CalendarDate& date) {
    int32_t key = int32_t{date.year} * 13 + date.month;
    if (key == lastMonthKey) return *lastMonth;
    lastMonthKey = key;
    auto known = knownMonths.find(key);
    if (known != knownMonths.end()) return *(lastMonth = &known->second);
    MonthOffsets offsets{};
    for (int day = 1; day <= 32; ++day)  // the clock's own arithmetic carries day 32 over
        offsets.midnight[day] =
            hostUtcOffsetMinutes(HostDateTime{date.year, date.month, day, 0, 0, 0});
    return *(lastMonth = &knownMonths.emplace(key, offsets).first->second);
}

// A day whose midnight and the next have one offset keeps it all day: the zone changes
// at most once a day, and a day it changes on asks for each moment.
int offsetAt(const CalendarDate& date, long seconds) {
    const MonthOffsets& offsets = offsetsOfMonth(date);
    if (offsets.midnight[date.day] == offsets.midnight[date.day + 1])
        return offsets.midnight[date.day];
    return hostUtcOffsetMinutes(
        HostDateTime{date.year, date.month, date.day, static_cast<int>(seconds / 3600),
                     static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60)});
}

// The moment of a time of the line's date: 24:00 is 00:00 of the next day.
CalendarDate momentOf(const char* time, long& seconds) {
    CalendarDate date{lineDate.fullYear, lineDate.month, lineDate.day};
    seconds = timeSeconds(time);
    for (; seconds >= 86400; seconds -= 86400)
        date = nextCalendarDay(date);
    return date;
}

// Two digits of a date or a time, for every record: the formatter's digits without a
// format to read.
inline void putTwoDigits(char*& at, const char* end, long value) {
    at += formatTwoDigits(at, static_cast<size_t>(end - at), static_cast<uint32_t>(value));
}

inline void putTwoDigits(char*& at, long value) {
    putTwoDigits(at, recordsLimit, value);
}

void putDateOf(char*& at, const char* end, const CalendarDate& date, char separator) {
    putTwoDigits(at, end, date.year / 100);
    putTwoDigits(at, end, date.year % 100);
    if (at < end) *at++ = separator;
    putTwoDigits(at, end, date.month);
    if (at < end) *at++ = separator;
    putTwoDigits(at, end, date.day);
}

void putClockTime(char*& at, long seconds) {
    putTwoDigits(at, seconds / 3600);
    put(at, ':');
    putTwoDigits(at, seconds / 60 % 60);
    put(at, ':');
    putTwoDigits(at, seconds % 60);
}

// A time of the entry as an ISO 8601 local date-time with the zone's offset,
// 2026-12-22T09:30:00+01:00; none for an empty time or a date the calendar has not.
template <size_t size>
void putIsoMoment(char*& at, const char (&name)[size], const char* time) {
    putName(at, name);
    if (time[0] == '\0' || !lineHasCalendarDay) {
        putText(at, asJson ? "null," : ",");
        return;
    }
    long seconds = 0;
    CalendarDate date = momentOf(time, seconds);
    int offset = offsetAt(date, seconds);
    if (asJson) put(at, '"');
    if (date.day == lineDate.day && date.month == lineDate.month) {
        std::memcpy(at, lineIsoDay, isoDayLength);
        at += isoDayLength;
    } else {
        putDateOf(at, recordsLimit, date, '-');
    }
    int magnitude = offset < 0 ? -offset : offset;
    put(at, 'T');
    putClockTime(at, seconds);
    put(at, offset < 0 ? '-' : '+');
    putTwoDigits(at, magnitude / 60);
    put(at, ':');
    putTwoDigits(at, magnitude % 60);
    putText(at, asJson ? "\"," : ",");
}

// The rate and VAT columns change only at a rate line: kept as text until then.
struct KnownRates {
    int32_t wage, wageCents;
    int16_t vat, vatTenths;
    char text[64];
    size_t length;
};

KnownRates knownRates;

void putRates(char*& at, const ProjectSlot& slot) {
    KnownRates& known = knownRates;
    if (known.length == 0 || known.wage != slot.wage || known.wageCents != slot.wageCents ||
        known.vat != slot.vat || known.vatTenths != slot.vatTenths) {
        known = KnownRates{slot.wage, slot.wageCents, slot.vat, slot.vatTenths, {}, 0};
        char* to = known.text;
        const char* end = known.text + sizeof known.text;
        putName(to, "rate");
        putDecimal(to, end, slot.wage, slot.wageCents, 2);
        put(to, ',');
        putName(to, "vat");
        putDecimal(to, end, slot.vat, slot.vatTenths, 1);
        known.length = static_cast<size_t>(to - known.text);
    }
    std::memcpy(at, known.text, known.length);
    at += known.length;
}

// Hours of the entry as a decimal, as total sums them: hundredths of an hour exactly in
// an HH.MM project; in an HH:MM project the minutes / 60 to four places, the exact
// figure being the minutes column.
void putHours(char*& at, int32_t duration) {
    int32_t hours = duration / 100;
    int32_t fraction = duration % 100;
    if (activeSlot().timeForm != 1) {
        putDecimal(at, recordsLimit, hours, fraction, 2);
        return;
    }
    putDecimal(at, recordsLimit, hours, (fraction * 10000 + 30) / 60, 4);
}

// The whole minutes of an HH:MM project's entry; no figure in an HH.MM project, whose
// hundredths are no whole minutes.
void putMinutes(char*& at, int32_t duration) {
    putName(at, "minutes");
    if (activeSlot().timeForm != 1) {
        if (asJson) putText(at, "null");
        return;
    }
    putNumber(at, recordsLimit, duration / 100 * 60 + duration % 100, 1);
}

// The bytes that go out as they are in both forms: ASCII with nothing to quote.
bool plainByte[256];

void preparePlainBytes() {
    for (int byte = 0; byte < 256; ++byte)
        plainByte[byte] = byte >= 0x20 && byte < 0x80 && byte != ',' && byte != '"' && byte != '\\';
}

// The length of a text made of plain bytes only, else -1.
long plainLength(const char* text) {
    const char* end = text;
    for (; *end; ++end) {
        if (!plainByte[static_cast<unsigned char>(*end)]) return -1;
    }
    return end - text;
}

bool needsCsvQuotes(const char* text) {
    for (; *text; ++text) {
        if (*text == ',' || *text == '"' || *text == '\r' || *text == '\n') return true;
    }
    return false;
}

void putCsvText(char*& at, const char* text) {
    bool quoted = needsCsvQuotes(text);
    char* to = at;
    if (quoted) *to++ = '"';
    for (; *text; ++text) {
        if (*text == '"') *to++ = '"';
        putUtf8(to, static_cast<unsigned char>(*text));
    }
    if (quoted) *to++ = '"';
    at = to;
}

void putJsonText(char*& at, const char* text) {
    put(at, '"');
    for (; *text; ++text) {
        auto byte = static_cast<unsigned char>(*text);
        if (byte == '"' || byte == '\\') put(at, '\\');
        if (byte < 0x20) {
            putFormatted(at, recordsLimit, "\\u%04x", byte);
        } else {
            putUtf8(at, byte);
        }
    }
    put(at, '"');
}

template <size_t size>
void putTextField(char*& at, const char (&name)[size], const char* text) {
    putName(at, name);
    long length = plainLength(text);
    if (length >= 0) {
        if (asJson) put(at, '"');
        std::memcpy(at, text, static_cast<size_t>(length));
        at += length;
        if (asJson) put(at, '"');
        put(at, ',');
        return;
    }
    if (asJson)
        putJsonText(at, text);
    else
        putCsvText(at, text);
    put(at, ',');
}

// The number of the bill that holds the entry; empty (null) for one not billed.
void putInvoice(char*& at) {
    const char* number = billedInvoiceOfEntry();
    putName(at, "invoice");
    if (number[0] != '\0') {
        if (asJson) put(at, '"');
        putText(at, number);  // letters, digits and - / . _ only: nothing to quote
        if (asJson) put(at, '"');
    } else if (asJson) {
        putText(at, "null");
    }
}

void putFields(char*& at, const EntryFields& fields, const char* description) {
    const ProjectSlot& slot = activeSlot();
    int32_t duration = entryDuration(fields);
    putTextField(at, "project", activeCode);
    putIsoDate(at);
    putIsoMoment(at, "start", fields.start);
    putTextField(at, "pause", fields.pause);
    putIsoMoment(at, "end", fields.end);
    putName(at, "hours");
    putHours(at, duration);
    put(at, ',');
    putTextField(at, "description", description);
    putRates(at, slot);
    put(at, ',');
    putMinutes(at, duration);
    put(at, ',');
    putInvoice(at);
    put(at, ',');
    putTextField(at, "log_start", fields.start);
    putTextField(at, "log_end", fields.end);
    --at;  // no comma after the last field
}

// The account of an entry: the code and the description, its runs of white space one
// blank (two would end the account) and its colons points (they would open sub-accounts).
void putClockAccount(char*& at, const char* description) {
    putText(at, activeCode);
    bool blank = true;
    const char* text = description;
    while (*text && static_cast<unsigned char>(*text) <= ' ')
        ++text;
    if (*text) put(at, ':');
    for (; *text; ++text) {
        auto byte = static_cast<unsigned char>(*text);
        bool isBlank = byte <= ' ';
        if (isBlank && !blank) put(at, ' ');
        if (!isBlank) putUtf8(at, byte == ':' ? '.' : byte);
        blank = isBlank;
    }
    if (blank && at[-1] == ' ') --at;
}

void putClockLine(char*& at, char kind, const CalendarDate& date, long seconds) {
    put(at, kind);
    put(at, ' ');
    putDateOf(at, recordsLimit, date, '/');
    put(at, ' ');
    putClockTime(at, seconds);
}

void writeRecords() {
    hostWriteStandardOutput(records, static_cast<size_t>(recordsEnd - records));
    recordsEnd = records;
}

// What is held goes out first when the record of this description might not fit.
void makeRoomForRecord(const char* description) {
    size_t room = recordFixedRoom + textByteRoom * (std::strlen(description) + shortTextsRoom);
    if (static_cast<size_t>(recordsLimit - recordsEnd) < room) writeRecords();
}

// An i line at the start and an o line after the entry's hours before rounding (the end
// less the pause), for each entry that total counts; the description after two blanks.
void exportClockEntry(const EntryFields& fields) {
    if (!lineHasCalendarDay || entryDuration(fields) <= 0) return;
    long start = 0, end = 0;
    CalendarDate startDate = momentOf(fields.start, start);
    long exact = timeSeconds(fields.end) - timeSeconds(fields.pause) - timeSeconds(fields.start);
    if (exact <= 0) return;
    CalendarDate endDate = startDate;
    for (end = start + exact; end >= 86400; end -= 86400)
        endDate = nextCalendarDay(endDate);
    const char* description = entryDescriptionAsWritten(fields, entryLineAsRead);
    makeRoomForRecord(description);
    char* to = recordsEnd;
    putClockLine(to, 'i', startDate, start);
    put(to, ' ');
    putClockAccount(to, description);
    if (description[0]) {
        putText(to, "  ");
        for (const char* text = description; *text; ++text)
            putUtf8(to, static_cast<unsigned char>(*text) < ' '
                            ? ' '
                            : static_cast<unsigned char>(*text));
    }
    put(to, '\n');
    putClockLine(to, 'o', endDate, end);
    put(to, '\n');
    recordsEnd = to;
}

}  // namespace

namespace {

void exportUncountedLine(const char* line, const EntryFields& fields, bool matches) {
    countUncountedInScope(scope, line, fields, matches);
}

void exportEntry(const EntryFields& fields, bool matches) {
    if (!entryInScope(scope, matches)) return;
    askCalendarDay();
    if (asTimeclock) {
        exportClockEntry(fields);
        return;
    }
    const char* description = entryDescriptionAsWritten(fields, entryLineAsRead);
    makeRoomForRecord(description);
    char* at = recordsEnd;
    if (asJson) putText(at, entriesWritten == 0 ? "[\n{" : ",\n{");
    putFields(at, fields, description);
    putText(at, asJson ? "}" : "\r\n");
    recordsEnd = at;
    ++entriesWritten;
}

// The head of the CSV, or the JSON array's opening, once a log can be read: a log that
// would lose bytes is refused before anything is written.
void writeHead() {
    if (headerWritten) return;
    headerWritten = true;
    if (!asJson && !asTimeclock) hostWriteStandardOutput(csvHeader, sizeof csvHeader - 1);
}

void takeExportLine(void*, const PassLine& handed, DosFile*) {
    entryLineAsRead = handed.asRead;
    if (handed.isEntry) exportEntry(handed.fields, handed.matches);
    if (mayBeUncounted(handed)) exportUncountedLine(handed.line, handed.fields, handed.matches);
    // CSV and JSON give such a date's entry without a date; a timeclock line needs one.
    countLeftOutDateInScope(scope, handed, asTimeclock);
    entryLineAsRead = nullptr;
}

const PassClient exportClient{nullptr, takeExportLine, nullptr, nullptr};

int exportProject(int slot) {
    activateSlot(slot);
    knownRates = KnownRates{};
    currentMode = Command;
    beginPass();
    setPassScope(scope);
    int lock = -1;
    if (lockForCommand(lock) != exitDone) return exitRefused;
    if (refuseLosingLog() != 0) {
        HeldDirectoryLock held{lock};
        return passNoticeError();
    }
    writeHead();
    findBilledPeriods();
    int read = readLogAndUnlock(lock, exportClient);
    writeRecords();
    noteUncountedLines(uncounted);
    return read < 0 ? passNoticeError() : exitDone;
}

int chooseExportForm() {
    uint32_t forms = arguments.options & (OptionCsv | OptionJson | OptionTimeclock);
    if (forms & (forms - 1))
        return commandError(exitUsage, "--csv, --json and --timeclock: only one of them");
    if ((arguments.options & OptionProject) && (arguments.options & OptionAll))
        return commandError(exitUsage, "-p and --all: only one of them");
    asJson = (arguments.options & OptionJson) != 0;
    asTimeclock = (arguments.options & OptionTimeclock) != 0;
    return exitDone;
}

}  // namespace

int runExport() {
    if (onlyOptions(OptionProject | OptionAll | OptionCsv | OptionJson | OptionTimeclock |
                    OptionWeek | OptionMonth | OptionFrom | OptionTo) != exitDone)
        return exitUsage;
    if (chooseExportForm() != exitDone || readEntryScope(scope, true) != exitDone) return exitUsage;
    entriesWritten = 0;
    preparePlainBytes();
    recordsEnd = records;
    knownMonths.clear();
    lastMonthKey = -1;
    lastDateAsked = EntryDate{};
    lineHasCalendarDay = false;
    headerWritten = false;
    uncounted = UncountedLines{};
    // One project that cannot be read does not hide the others: it is named, the export of
    // the rest ends with exit 1.
    int status = exitDone;
    for (int slot = firstCommandSlot(); slot <= lastCommandSlot(); ++slot) {
        if (exportProject(slot) != exitDone) status = exitRefused;
    }
    if (asJson && headerWritten)
        hostWriteStandardOutput(std::string(entriesWritten ? "\n]\n" : "[]\n"));
    warnUncountedLines(uncounted.count, uncounted.firstFile, uncounted.firstLine);
    return status;
}
