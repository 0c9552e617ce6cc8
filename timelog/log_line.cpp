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

// The characters that end a field are all below 14: one comparison for the common
// character, and a bit of a mask, known when compiled, for the others.
template <FieldEnd End>
bool endsField(char character) {
    constexpr unsigned textEnd = 1u << '\0';
    constexpr unsigned lineEnd = textEnd | 1u << '\r' | 1u << '\n';
    constexpr unsigned mask = End == FieldEnd::TextEnd   ? textEnd
                              : End == FieldEnd::LineEnd ? lineEnd
                                                         : lineEnd | 1u << '\t';
    auto code = static_cast<unsigned char>(character);
    return code <= '\r' && (mask >> code & 1u) != 0;
}

// Copies at most limit characters of source, stopping where the field ends; the rest
// of the field is cleared. Returns the number copied. A loop of its own: the fields are
// a few characters long.
template <FieldEnd End, size_t N>
size_t copyFieldText(char (&field)[N], const char* source, size_t limit) {
    size_t most = limit < N - 1 ? limit : N - 1;
    std::memset(field, 0, N);
    size_t i = 0;
    for (; i < most && !endsField<End>(source[i]); ++i)
        field[i] = source[i];
    return i;
}

// The position just after the next TAB at or after from, or nullptr. The fields are
// short: a loop of its own, without a library call per field.
const char* afterNextTab(const char* from) {
    if (!from) return nullptr;
    for (; *from; ++from) {
        if (*from == '\t') return from + 1;
    }
    return nullptr;
}

// Whether the short text holds the character.
bool holdsCharacter(const char* text, char character) {
    for (; *text; ++text) {
        if (*text == character) return true;
    }
    return false;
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

// Only the start decides which form the line's times are in; true when they were converted.
bool normaliseTimes(EntryFields& fields) {
    if (activeSlot().timeForm == 1 && holdsCharacter(fields.start, '.')) {
        convertTimes(fields, toMinutes);
        return true;
    }
    if (activeSlot().timeForm == 0 && holdsCharacter(fields.start, ':')) {
        convertTimes(fields, toHundredths);
        return true;
    }
    return false;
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

// The date in the active date form; false when a month cannot be named.
bool writeNormalDate(char* text, size_t size, const LineDate& date) {
    if (activeSlot().dateForm < 2) {
        writeLogDate(text, size, date.day, date.month, nullptr, date.year);
        return true;
    }
    if (date.month < 1 || date.month > 12) return false;
    writeLogDate(text, size, date.day, date.month, monthShortNames[date.month], date.year);
    return true;
}

// 0 with the line in normal form (the date in the active date form), -1 when a month
// cannot be named. wholeEnd, when given, is the closing NUL of a line that is its fields
// joined by TABs: with its date already in the active form it keeps its bytes and only
// gets its LF.
int writeNormalLine(char* line, const LineDate& date, const EntryFields& fields, char* wholeEnd) {
    // At most 13 characters ("%02d-%s-%d" of the widest year), NULs after them: compared
    // with the date field whole.
    char dateText[16] = {};
    if (!writeNormalDate(dateText, sizeof dateText, date)) return -1;
    if (wholeEnd && std::memcmp(dateText, fields.date, sizeof fields.date) == 0) {
        if (wholeEnd[-1] != '\n') {
            wholeEnd[0] = '\n';
            wholeEnd[1] = '\0';
        }
        return 0;
    }
    formatText(line, logLineSize, "%s\t%s\t%s\t%s\t%s\n", dateText, fields.start, fields.pause,
               fields.end, fields.description);
    return 0;
}

// Fills date and start from the first word; -1 when the first word is too long. rest
// is where the copy of start stopped (the next TAB is searched from there on, the
// characters copied hold none); whole tells whether the word and start both end in a TAB.
int splitDateAndStart(const char* line, EntryFields& fields, const char** rest, bool& whole) {
    const char* separator = line;
    while (*separator && !isSeparatorCharacter(*separator))
        ++separator;
    if (!*separator) separator = std::strchr(line, '=');
    *rest = nullptr;
    whole = false;
    if (!separator) return 0;
    size_t wordLength = static_cast<size_t>(separator - line);
    if (wordLength > dateLength) return -1;
    copyFieldText<FieldEnd::TextEnd>(fields.date, line, wordLength);
    *rest = separator + 1 +
            copyFieldText<FieldEnd::TabOrLineEnd>(fields.start, separator + 1, timeLength);
    whole = *separator == '\t' && **rest == '\t';
    return 0;
}

// Copies the time after the next TAB at or after from into field; returns where the copy
// stopped, or nullptr when there is no TAB.
template <size_t N>
const char* splitTime(const char* from, char (&field)[N]) {
    const char* time = afterNextTab(from);
    return time ? time + copyFieldText<FieldEnd::TabOrLineEnd>(field, time, timeLength) : nullptr;
}

// Fills pause, end and description from the TABs after rest. Returns the closing NUL of
// the line when each time was taken up to the next TAB and the description up to the
// end of the line (or its last LF), else nullptr. The line is scanned once.
const char* splitTimesAndDescription(const char* rest, EntryFields& fields) {
    const char* afterPause = splitTime(rest, fields.pause);
    const char* afterEnd = afterPause ? splitTime(afterPause, fields.end) : nullptr;
    const char* description = afterNextTab(afterEnd);
    if (!description) return nullptr;
    bool whole = *afterPause == '\t' && *afterEnd == '\t';
    const char* tail = description + copyFieldText<FieldEnd::LineEnd>(
                                         fields.description, description, descriptionFromLine);
    if (*tail == '\n') ++tail;
    return whole && *tail == '\0' ? tail : nullptr;
}

// normaliseLogLine, told where a line that is its fields joined by TABs ends.
int normaliseSplitLine(char* line, EntryFields& fields, char* wholeEnd) {
    if (wholeEnd)
        std::memcpy(lineCopy, line, static_cast<size_t>(wholeEnd - line) + 1);
    else
        copyText(lineCopy, line);
    LineDate date = readFieldDate(fields.date);
    lineDate = EntryDate{date.day, date.month, date.fullYear};
    if (normaliseTimes(fields)) wholeEnd = nullptr;
    if (date.day == 0 || date.month == 0 || date.fullYear == 0) return -1;
    return writeNormalLine(line, date, fields, wholeEnd);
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
        copyFieldText<FieldEnd::TextEnd>(fields.pause, activeSlot().pauseText, timeLength);
    }
    if (level <= 3) std::memset(fields.end, 0, sizeof fields.end);
    std::memset(fields.description, 0, sizeof fields.description);
    return 0;
}

int splitLogLine(char* line, EntryFields& fields) {
    clearEntryFields(fields, 1);
    std::memset(fields.date, 0, sizeof fields.date);
    const char* rest = nullptr;
    bool startWhole = false;
    if (splitDateAndStart(line, fields, &rest, startWhole) != 0) return -1;
    const char* wholeEnd = rest ? splitTimesAndDescription(rest, fields) : nullptr;
    char* lineEnd = startWhole && wholeEnd ? line + (wholeEnd - line) : nullptr;
    // A dated note ("05/03/2024 paid 45678") is no entry: rewritten as one it would lose
    // its text to the fields' widths.
    if (!hasEntryTimes(fields)) {
        copyText(lineCopy, line);
        return -1;
    }
    if (normaliseSplitLine(line, fields, lineEnd) != 0) {
        copyText(line, logLineSize, lineCopy);
        return -1;
    }
    return 0;
}

int normaliseLogLine(char* line, EntryFields& fields) {
    return normaliseSplitLine(line, fields, nullptr);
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
