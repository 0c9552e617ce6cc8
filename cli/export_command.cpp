// export: every entry the pass selects, as CSV (RFC 4180, a header row) or a JSON array.
#include <cstring>
#include <string>

#include "cli/command_state.h"
#include "config/settings.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "platform/dos_files.h"
#include "platform/standard_output.h"
#include "support/file_utils.h"
#include "timelog/duration.h"
#include "timelog/log_line.h"

namespace {

const char csvHeader[] = "project,date,start,pause,end,hours,description,rate,vat\r\n";
bool asJson = false;
long entriesWritten = 0;
std::string record;  // one entry at a time, reused

void appendDigits(std::string& out, long value, int digits) {
    char text[24];
    int length = 0;
    bool negative = value < 0;
    unsigned long magnitude =
        negative ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        text[length++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0 || length < digits);
    if (negative) out += '-';
    while (length > 0)
        out += text[--length];
}

// whole.fraction with the fraction in the given number of digits.
void appendDecimal(std::string& out, long whole, long fraction, int digits) {
    appendDigits(out, whole, 1);
    out += '.';
    appendDigits(out, fraction, digits);
}

void appendIsoDate(std::string& out, const char* date) {
    int16_t day = 0, month = 0, year = 0;
    readEntryDate(date, day, month, year);
    appendDigits(out, year, 4);
    out += '-';
    appendDigits(out, month, 2);
    out += '-';
    appendDigits(out, day, 2);
}

// Hours of the entry as a decimal: hundredths of an hour, minutes cut to hundredths
// as the bill does.
void appendHours(std::string& out, EntryFields& fields) {
    int32_t duration = entryDuration(fields);
    int32_t fraction = duration % 100;
    if (activeSlot().timeForm == 1) fraction = fraction * 100 / 60;
    appendDecimal(out, duration / 100, fraction, 2);
}

void appendCsvText(std::string& out, const char* text) {
    if (!std::strpbrk(text, ",\"\r\n")) {
        hostAppendUtf8OfCp437(out, text, std::strlen(text));
        return;
    }
    out += '"';
    for (const char* at = text; *at; ++at) {
        if (*at == '"') out += '"';
        hostAppendUtf8OfCp437(out, at, 1);
    }
    out += '"';
}

void appendJsonText(std::string& out, const char* text) {
    out += '"';
    for (const char* at = text; *at; ++at) {
        auto byte = static_cast<unsigned char>(*at);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte < 0x20) {
            const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            hostAppendUtf8OfCp437(out, at, 1);
        }
    }
    out += '"';
}

void appendText(std::string& out, const char* name, const char* text) {
    if (!asJson) {
        appendCsvText(out, text);
        out += ',';
        return;
    }
    out += '"';
    out += name;
    out += "\":";
    appendJsonText(out, text);
    out += ',';
}

void appendName(std::string& out, const char* name) {
    if (!asJson) return;
    out += '"';
    out += name;
    out += "\":";
}

void appendFields(std::string& out, EntryFields& fields) {
    const ProjectSlot& slot = activeSlot();
    appendText(out, "project", activeCode);
    appendName(out, "date");
    if (asJson) out += '"';
    appendIsoDate(out, fields.date);
    out += asJson ? "\"," : ",";
    appendText(out, "start", fields.start);
    appendText(out, "pause", fields.pause);
    appendText(out, "end", fields.end);
    appendName(out, "hours");
    appendHours(out, fields);
    out += ',';
    appendText(out, "description", fields.description);
    appendName(out, "rate");
    appendDecimal(out, slot.wage, slot.wageCents, 2);
    out += ',';
    appendName(out, "vat");
    appendDecimal(out, slot.vat, slot.vatTenths, 1);
}

}  // namespace

void exportEntry(const EntryFields& entry) {
    EntryFields fields = entry;
    record.clear();
    if (asJson) record += entriesWritten == 0 ? "[\n{" : ",\n{";
    appendFields(record, fields);
    record += asJson ? "}" : "\r\n";
    hostWriteStandardOutput(record);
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
    currentMode = Command;
    beginPass();
    copyText(findText, find.c_str());
    searchState = findText[0] == '\0' ? 2 : 1;
    int lock = -1;
    if (lockForCommand(lock) != exitDone) return exitRefused;
    if (!asJson) hostWriteStandardOutput(csvHeader, sizeof csvHeader - 1);
    int read = -1;
    try {
        read = readLog();
    } catch (...) {
        dosUnlock(lock);
        throw;
    }
    dosUnlock(lock);
    if (asJson) hostWriteStandardOutput(std::string(entriesWritten ? "\n]\n" : "[]\n"));
    if (read < 0) return passNoticeError();
    return exitDone;
}
