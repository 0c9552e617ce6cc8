// export: every entry the pass selects, as CSV (RFC 4180, a header row) or a JSON array.
#include "cli/export_command.h"

#include <cstring>
#include <string>

#include "calendar/month.h"
#include "cli/command_line.h"
#include "cli/command_state.h"
#include "cli/command_support.h"
#include "config/settings.h"
#include "core/billed_periods.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "platform/dos_files.h"
#include "platform/standard_output.h"
#include "support/file_utils.h"
#include "timelog/duration.h"
#include "timelog/log_line.h"

namespace {

const char csvHeader[] =
    "project,date,start,pause,end,hours,description,rate,vat,minutes,invoice\r\n";
bool asJson = false;
long entriesWritten = 0;

// The entries are written in place, many at a time; one entry's texts are far below
// the room kept free at the end.
constexpr size_t recordsSize = 64 * 1024;
constexpr size_t entryRoom = 2048;
char records[recordsSize];
char* recordsEnd = records;
// The UTF-8 form of every code page 437 byte, worked out once.
char utf8Of[256][4];
unsigned char utf8Length[256];

void prepareUtf8Table() {
    for (int byte = 0; byte < 256; ++byte) {
        std::string text;
        char character = static_cast<char>(byte);
        hostAppendUtf8OfCp437(text, &character, 1);
        utf8Length[byte] = static_cast<unsigned char>(text.size());
        std::memcpy(utf8Of[byte], text.data(), text.size());
    }
}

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
    std::memcpy(at, utf8Of[byte], utf8Length[byte]);
    at += utf8Length[byte];
}

void putDigits(char*& at, long value, int digits) {
    char text[24];
    int length = 0;
    if (value < 0) put(at, '-');
    unsigned long magnitude =
        value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        text[length++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0 || length < digits);
    char* to = at;
    while (length > 0)
        *to++ = text[--length];
    at = to;
}

// whole.fraction with the fraction in the given number of digits.
void putDecimal(char*& at, long whole, long fraction, int digits) {
    putDigits(at, whole, 1);
    put(at, '.');
    putDigits(at, fraction, digits);
}

inline void putTwoDigits(char*& at, int value) {
    at[0] = static_cast<char>('0' + value / 10 % 10);
    at[1] = static_cast<char>('0' + value % 10);
    at += 2;
}

void putName(char*& at, const char* name);

// The date of the line the pass has just split, read there once: YYYY-MM-DD of a day of
// the calendar. A date the calendar has not (31/02, 45/13, a year of five digits) is no
// date: empty in CSV, null in JSON; the entry's hours still go out, as total counts them.
void putIsoDate(char*& at) {
    putName(at, "date");
    int year = lineDate.fullYear;
    if (!isCalendarDay(year, lineDate.month, lineDate.day)) {
        putText(at, asJson ? "null," : ",");
        return;
    }
    if (asJson) put(at, '"');
    putTwoDigits(at, year / 100);
    putTwoDigits(at, year % 100);
    put(at, '-');
    putTwoDigits(at, lineDate.month);
    put(at, '-');
    putTwoDigits(at, lineDate.day);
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
        putName(to, "rate");
        putDecimal(to, slot.wage, slot.wageCents, 2);
        put(to, ',');
        putName(to, "vat");
        putDecimal(to, slot.vat, slot.vatTenths, 1);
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
        putDecimal(at, hours, fraction, 2);
        return;
    }
    putDecimal(at, hours, (fraction * 10000 + 30) / 60, 4);
}

// The whole minutes of an HH:MM project's entry; no figure in an HH.MM project, whose
// hundredths are no whole minutes.
void putMinutes(char*& at, int32_t duration) {
    putName(at, "minutes");
    if (activeSlot().timeForm != 1) {
        if (asJson) putText(at, "null");
        return;
    }
    putDigits(at, duration / 100 * 60 + duration % 100, 1);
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
    static const char hex[] = "0123456789abcdef";
    put(at, '"');
    for (; *text; ++text) {
        auto byte = static_cast<unsigned char>(*text);
        if (byte == '"' || byte == '\\') put(at, '\\');
        if (byte < 0x20) {
            putText(at, "\\u00");
            put(at, hex[byte >> 4]);
            put(at, hex[byte & 15]);
        } else {
            putUtf8(at, byte);
        }
    }
    put(at, '"');
}

// The name of a JSON member; nothing in CSV, where the header names the columns.
void putName(char*& at, const char* name) {
    if (!asJson) return;
    put(at, '"');
    putText(at, name);
    putText(at, "\":");
}

void putTextField(char*& at, const char* name, const char* text) {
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

// The description as the log line holds it: all after the fourth TAB, without its line
// end (a pass keeps only the first characters of a long one in its fields).
const char* descriptionAsWritten(const EntryFields& fields) {
    char* text = descriptionOfLine(lineAsRead);
    if (!text) return fields.description;
    size_t length = std::strlen(text);
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r'))
        text[--length] = '\0';
    return text;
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

void putFields(char*& at, const EntryFields& fields) {
    const ProjectSlot& slot = activeSlot();
    int32_t duration = entryDuration(fields);
    putTextField(at, "project", activeCode);
    putIsoDate(at);
    putTextField(at, "start", fields.start);
    putTextField(at, "pause", fields.pause);
    putTextField(at, "end", fields.end);
    putName(at, "hours");
    putHours(at, duration);
    put(at, ',');
    putTextField(at, "description", descriptionAsWritten(fields));
    putRates(at, slot);
    put(at, ',');
    putMinutes(at, duration);
    put(at, ',');
    putInvoice(at);
}

void writeRecords() {
    hostWriteStandardOutput(records, static_cast<size_t>(recordsEnd - records));
    recordsEnd = records;
}

}  // namespace

void exportEntry(const EntryFields& fields) {
    char* at = recordsEnd;
    if (asJson) putText(at, entriesWritten == 0 ? "[\n{" : ",\n{");
    putFields(at, fields);
    putText(at, asJson ? "}" : "\r\n");
    recordsEnd = at;
    if (recordsEnd > records + recordsSize - entryRoom) writeRecords();
    ++entriesWritten;
}

int runExport() {
    if (onlyOptions(OptionProject | OptionCsv | OptionJson) != exitDone) return exitUsage;
    if ((arguments.options & OptionCsv) && (arguments.options & OptionJson))
        return commandError(exitUsage, "--csv and --json: only one of them");
    std::string find;
    if (joinedWords(0, find, "FIND") != exitDone) return exitUsage;
    if (find.size() > sizeof findText - 1)
        return commandError(exitUsage, "FIND " + find + ": longer than 16 characters");
    asJson = (arguments.options & OptionJson) != 0;
    entriesWritten = 0;
    prepareUtf8Table();
    preparePlainBytes();
    recordsEnd = records;
    knownRates = KnownRates{};
    currentMode = Command;
    beginPass();
    copyText(findText, find.c_str());
    searchState = findText[0] == '\0' ? SearchAll : SearchText;
    int lock = -1;
    if (lockForCommand(lock) != exitDone) return exitRefused;
    if (refuseLosingLog() != 0) {
        HeldDirectoryLock held{lock};
        return passNoticeError();
    }
    if (!asJson) hostWriteStandardOutput(csvHeader, sizeof csvHeader - 1);
    findBilledPeriods();
    int read = readLogAndUnlock(lock);
    writeRecords();
    if (asJson) hostWriteStandardOutput(std::string(entriesWritten ? "\n]\n" : "[]\n"));
    if (read < 0) return passNoticeError();
    warnUncountedLines();
    return exitDone;
}
