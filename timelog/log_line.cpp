// The log entry line: the shared entry record, splitting a line into it and
// rewriting the line in the active project's date and time forms.
#include "timelog/log_line.h"

#include <cstring>

#include "calendar/date_picker.h"
#include "calendar/month.h"
#include "config/settings.h"
#include "support/file_utils.h"
#include "support/format_text.h"
#include "timelog/duration.h"
#include "timelog/time_text.h"

EntryFields entryFields;
EntryDate lineDate;
char lineCopy[logLineSize];
char durationText[10];

namespace {

constexpr int timeLength = 5;
constexpr int dateLength = 11;
constexpr int descriptionFromLine = 37;

bool isSeparatorCharacter(char character) {
    return character == ' ' || (character >= '\t' && character <= '\r');
}

// Where a field copied from a line ends, besides its length and the end of the text.
enum class FieldEnd { TextEnd, LineEnd, TabOrLineEnd };

bool endsField(char character, FieldEnd end) {
    if (character == '\0') return true;
    if (end == FieldEnd::TextEnd) return false;
    return character == '\r' || character == '\n' ||
           (end == FieldEnd::TabOrLineEnd && character == '\t');
}

// Copies at most limit characters of source, stopping where the field ends; the rest
// of the field is cleared. A loop of its own: the fields are a few characters long.
template <size_t N>
void copyFieldText(char (&field)[N], const char* source, size_t limit, FieldEnd end) {
    size_t most = limit < N - 1 ? limit : N - 1;
    std::memset(field, 0, N);
    for (size_t i = 0; i < most && !endsField(source[i], end); ++i)
        field[i] = source[i];
}

// The position just after the next TAB at or after from, or nullptr.
const char* afterNextTab(const char* from) {
    if (!from) return nullptr;
    const char* tab = std::strchr(from, '\t');
    return tab ? tab + 1 : nullptr;
}

// Month 1..12 of the name at text, compared with case; 0 when none matches.
int16_t monthFromName(const char* text) {
    for (int16_t month = 1; month <= 12; ++month)
        if (std::strncmp(text, monthShortNames[month], 3) == 0) return month;
    return 0;
}

void convertTimes(EntryFields& fields, void (*convert)(char*)) {
    convert(fields.start);
    convert(fields.pause);
    convert(fields.end);
}

// Only the start decides which form the line's times are in.
void normaliseTimes(EntryFields& fields) {
    if (activeSlot().timeForm == 1 && std::strchr(fields.start, '.'))
        convertTimes(fields, toMinutes);
    else if (activeSlot().timeForm == 0 && std::strchr(fields.start, ':'))
        convertTimes(fields, toHundredths);
}

struct LineDate {
    int16_t day, month, year;
    int16_t fullYear;  // with the century, before a two-digit form drops it
};

LineDate readFieldDate(const char* date) {
    LineDate result{0, 0, 0, 0};
    size_t length = std::strlen(date);
    if (length < 8 || length > 11) return result;
    result.day = decimalAtPosition(date, 1);
    bool named = length == 9 || length == 11;
    result.month = named ? monthFromName(date + 3) : decimalAtPosition(date, 4);
    result.year = decimalAtPosition(date, named ? 8 : 7);
    if (result.year < 100)
        result.year = static_cast<int16_t>(result.year + activeSlot().century * 100);
    result.fullYear = result.year;
    // The year 2000 written with two digits is 00: still a year.
    if (activeSlot().twoDigitYear == 1) result.year = static_cast<int16_t>(result.year % 100);
    return result;
}

char* putTwoDigits(char* to, int value) {
    to[0] = static_cast<char>('0' + value / 10);
    to[1] = static_cast<char>('0' + value % 10);
    return to + 2;
}

// What the formatter writes for the dates of nearly every line (day and month of two
// digits, a year of two or of four), without it; false leaves any other to it.
bool writeDigitDate(char* text, const LineDate& date, char separator, const char* monthName) {
    bool twoDigitYear = date.year >= 0 && date.year < 100;
    if (date.day < 0 || date.day > 99 || date.month < 0 || date.month > 99) return false;
    if (!twoDigitYear && (date.year < 1000 || date.year > 9999)) return false;
    char* at = putTwoDigits(text, date.day);
    *at++ = separator;
    if (monthName) {
        for (; *monthName; ++monthName)
            *at++ = *monthName;
    } else {
        at = putTwoDigits(at, date.month);
    }
    *at++ = separator;
    if (!twoDigitYear) at = putTwoDigits(at, date.year / 100);
    at = putTwoDigits(at, date.year % 100);
    *at = '\0';
    return true;
}

// The date in the active date form; false when a month cannot be named. A full year keeps
// four digits: the date of a line is read back by its length.
bool writeNormalDate(char* text, size_t size, const LineDate& date) {
    bool twoDigits = date.year < 100;
    if (activeSlot().dateForm < 2) {
        if (writeDigitDate(text, date, '/', nullptr)) return true;
        formatText(text, size, twoDigits ? "%02d/%02d/%02d" : "%02d/%02d/%04d", date.day,
                   date.month, date.year);
        return true;
    }
    if (date.month < 1 || date.month > 12) return false;
    if (writeDigitDate(text, date, '-', monthShortNames[date.month])) return true;
    formatText(text, size, twoDigits ? "%02d-%s-%02d" : "%02d-%s-%04d", date.day,
               monthShortNames[date.month], date.year);
    return true;
}

// Where text stands at at, the position after it; nullptr when it does not.
const char* afterText(const char* at, const char* text) {
    for (; *text; ++at, ++text) {
        if (*at != *text) return nullptr;
    }
    return at;
}

// The length of the line when it already reads as the normal form would write it
// (without or with its LF), else -1.
int normalLength(const char* line, const char* dateText, const EntryFields& fields) {
    const char* at = afterText(line, dateText);
    for (const char* field : {fields.start, fields.pause, fields.end, fields.description}) {
        if (!at || *at != '\t') return -1;
        at = afterText(at + 1, field);
    }
    if (!at || (*at == '\n' && *++at != '\0') || *at != '\0') return -1;
    return static_cast<int>(at - line);
}

// 0 with the line in normal form (the date in the active date form), -1 when a month
// cannot be named. A pass writes one line per log line: a line already in normal form,
// the most common, only gets its LF.
int writeNormalLine(char* line, const LineDate& date, const EntryFields& fields) {
    char dateText[logLineSize];
    if (!writeNormalDate(dateText, sizeof dateText, date)) return -1;
    int length = normalLength(line, dateText, fields);
    if (length >= 0 && length < logLineSize - 1) {
        if (line[length - 1] != '\n') {
            line[length] = '\n';
            line[length + 1] = '\0';
        }
        return 0;
    }
    formatText(line, logLineSize, "%s\t%s\t%s\t%s\t%s\n", dateText, fields.start, fields.pause,
               fields.end, fields.description);
    return 0;
}

// Fills date and start from the first word; -1 when the first word is too long.
int splitDateAndStart(const char* line, EntryFields& fields, const char** rest) {
    const char* separator = line;
    while (*separator && !isSeparatorCharacter(*separator))
        ++separator;
    if (!*separator) separator = std::strchr(line, '=');
    *rest = nullptr;
    if (!separator) return 0;
    size_t wordLength = static_cast<size_t>(separator - line);
    if (wordLength > dateLength) return -1;
    copyFieldText(fields.date, line, wordLength, FieldEnd::TextEnd);
    copyFieldText(fields.start, separator + 1, timeLength, FieldEnd::TabOrLineEnd);
    *rest = separator + 1;
    return 0;
}

void splitTimesAndDescription(const char* rest, EntryFields& fields) {
    const char* pause = afterNextTab(rest);
    const char* end = afterNextTab(pause);
    const char* description = afterNextTab(end);
    if (pause) copyFieldText(fields.pause, pause, timeLength, FieldEnd::TabOrLineEnd);
    if (end) copyFieldText(fields.end, end, timeLength, FieldEnd::TabOrLineEnd);
    if (description)
        copyFieldText(fields.description, description, descriptionFromLine, FieldEnd::LineEnd);
}

bool isDigit(char character) {
    return character >= '0' && character <= '9';
}

bool isTimeText(const char* time) {
    return isDigit(time[0]) && isDigit(time[1]) && (time[2] == '.' || time[2] == ':') &&
           isDigit(time[3]) && isDigit(time[4]) && time[5] == '\0';
}

}  // namespace

bool hasEntryTimes(const EntryFields& fields) {
    return isTimeText(fields.start) && (fields.pause[0] == '\0' || isTimeText(fields.pause)) &&
           (fields.end[0] == '\0' || isTimeText(fields.end));
}

int clearEntryFields(EntryFields& fields, int level) {
    if (level < 1 || level > 4) return 0;
    if (level <= 1) std::memset(fields.start, 0, sizeof fields.start);
    if (level <= 2) {
        std::memset(fields.pause, 0, sizeof fields.pause);
        copyFieldText(fields.pause, activeSlot().pauseText, timeLength, FieldEnd::TextEnd);
    }
    if (level <= 3) std::memset(fields.end, 0, sizeof fields.end);
    std::memset(fields.description, 0, sizeof fields.description);
    return 0;
}

int splitLogLine(char* line, EntryFields& fields) {
    clearEntryFields(fields, 1);
    std::memset(fields.date, 0, sizeof fields.date);
    const char* rest = nullptr;
    if (splitDateAndStart(line, fields, &rest) != 0) return -1;
    if (rest) splitTimesAndDescription(rest, fields);
    if (normaliseLogLine(line, fields) != 0) {
        copyText(line, logLineSize, lineCopy);
        return -1;
    }
    return 0;
}

int normaliseLogLine(char* line, EntryFields& fields) {
    copyText(lineCopy, line);
    LineDate date = readFieldDate(fields.date);
    lineDate = EntryDate{date.day, date.month, date.fullYear};
    normaliseTimes(fields);
    if (date.day == 0 || date.month == 0 || date.fullYear == 0) return -1;
    return writeNormalLine(line, date, fields);
}

int readEntryDate(const char* date, int16_t& day, int16_t& month, int16_t& fullYear) {
    LineDate read = readFieldDate(date);
    day = read.day;
    month = read.month;
    fullYear = read.fullYear;
    return read.day == 0 || read.month == 0 || read.fullYear == 0 ? -1 : 0;
}

void toHundredths(char* time) {
    if (!*time) return;
    int16_t hours = timeHours(time);
    int16_t minutes = timeFraction(time);
    formatText(time, sizeof EntryFields::start, "%02d.%02d", hours, minutes * 100 / 60);
}

void toMinutes(char* time) {
    if (!*time) return;
    int16_t hours = timeHours(time);
    int16_t hundredths = timeFraction(time);
    formatText(time, sizeof EntryFields::start, "%02d:%02d", hours, hundredths * 60 / 100);
}

int takeLineDate(char* line) {
    bool named = activeSlot().dateForm >= 2;
    calendarDate.year = decimalAtPosition(line, named ? 8 : 7);
    expandYear();
    if (named)
        calendarDate.month = std::strlen(line) >= 6 ? monthFromName(line + 3) : 0;
    else
        calendarDate.month = decimalAtPosition(line, 4);
    calendarDate.day = decimalAtPosition(line, 1);
    if (calendarDate.day != 0 && calendarDate.month != 0) {
        drawCalendar(0, 0, 1);
        return 0;
    }
    copyText(line, logLineSize, lineCopy);
    return -1;
}

void resetLogLineState() {
    std::memset(&entryFields, 0, sizeof entryFields);
    std::memset(lineCopy, 0, sizeof lineCopy);
    std::memset(durationText, 0, sizeof durationText);
    resetDurationState();
}
