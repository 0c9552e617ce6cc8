// The log entry line: the shared entry record, splitting a line into it and
// rewriting the line in the active project's date and time forms.
#include "timelog/log_line.h"

#include <cstring>
#include <initializer_list>

#include "calendar/date_picker.h"
#include "calendar/month.h"
#include "config/settings.h"
#include "platform/portable.h"
#include "support/file_utils.h"
#include "support/format_text.h"
#include "timelog/duration.h"
#include "timelog/normal_line.h"
#include "timelog/time_text.h"

EntryFields entryFields;
EntryDate lineDate;
EntryTimes lineTimes;
char lineCopy[logLineSize];
char durationText[10];

namespace {

constexpr int dateLength = 11;

// Where a field copied from a line ends, besides its length and the end of the text.
enum class FieldEnd { TextEnd, LineEnd, TabOrLineEnd, Separator };

// The characters that end a field are all below 14, or the blank of the first word: one
// comparison for the common character, and a bit of a mask, known when compiled, for the
// others.
template <FieldEnd End>
bool endsField(char character) {
    constexpr uint64_t textEnd = 1u << '\0';
    constexpr uint64_t lineEnd = textEnd | 1u << '\r' | 1u << '\n';
    constexpr uint64_t blanks = textEnd | uint64_t{1} << ' ' | 1u << '\t' | 1u << '\n' |
                                1u << '\v' | 1u << '\f' | 1u << '\r';
    constexpr uint64_t mask = End == FieldEnd::TextEnd     ? textEnd
                              : End == FieldEnd::LineEnd   ? lineEnd
                              : End == FieldEnd::Separator ? blanks
                                                           : lineEnd | 1u << '\t';
    auto code = static_cast<unsigned char>(character);
    return code <= ' ' && (mask >> code & 1u) != 0;
}

// The offset of the first character of from[0..count) that ends the field, or count.
template <FieldEnd End>
size_t fieldLength(const char* from, size_t count) {
    size_t i = 0;
    while (i < count && !endsField<End>(from[i]))
        ++i;
    return i;
}

// Copies the field at source, at most limit characters and none of the text at or after
// end, into field, which is clear. Returns the number copied.
template <FieldEnd End, size_t N>
size_t takeField(char (&field)[N], const char* source, size_t limit, const char* end) {
    size_t most = limit < N - 1 ? limit : N - 1;
    auto left = static_cast<size_t>(end - source);
    size_t length = fieldLength<End>(source, most < left ? most : left);
    std::memcpy(field, source, length);
    return length;
}

// Copies at most limit characters of source, stopping where the field ends; the rest
// of the field is cleared. Returns the number copied.
template <FieldEnd End, size_t N>
size_t copyFieldText(char (&field)[N], const char* source, size_t limit) {
    size_t most = limit < N - 1 ? limit : N - 1;
    std::memset(field, 0, N);
    size_t i = 0;
    for (; i < most && !endsField<End>(source[i]); ++i)
        field[i] = source[i];
    return i;
}

// The position just after the next TAB in from..end, or nullptr.
const char* afterNextTab(const char* from, const char* end) {
    if (!from) return nullptr;
    if (from < end && *from == '\t') return from + 1;  // a field that ended at its TAB
    const void* tab = std::memchr(from, '\t', static_cast<size_t>(end - from));
    return tab ? static_cast<const char*>(tab) + 1 : nullptr;
}

void convertTimes(EntryFields& fields, void (*convert)(char*)) {
    convert(fields.start);
    convert(fields.pause);
    convert(fields.end);
}

// Only the start decides which form the line's times are in; true when they were converted.
bool normaliseTimes(EntryFields& fields) {
    if (!startInOtherTimeForm(fields.start)) return false;
    convertTimes(fields, activeSlot().timeForm == 1 ? toMinutes : toHundredths);
    return true;
}

struct LineDate {
    int16_t day, month, year;
    int16_t fullYear;  // with the century, before a two-digit form drops it
};

// The decimal that starts at at, inside the text: what decimalAtPosition reads there.
int16_t decimalAt(const char* at) {
    if (*at < '0' || *at > '9') return readDecimal(at);
    uint16_t value = 0;
    for (; *at >= '0' && *at <= '9'; ++at)
        value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(*at - '0'));
    return static_cast<int16_t>(value);
}

// decimalAt of a place whose third character is no digit: at most two digits to read.
int16_t twoPlaceDecimal(const char* at) {
    if (*at < '0' || *at > '9') return readDecimal(at);
    int16_t value = static_cast<int16_t>(at[0] - '0');
    if (at[1] >= '0' && at[1] <= '9') value = static_cast<int16_t>(value * 10 + (at[1] - '0'));
    return value;
}

// Every position read lies within the date's at least 8 characters.
bool isDigitAt(const char* text, size_t position) {
    return text[position] >= '0' && text[position] <= '9';
}

LineDate readFieldDate(const char* date) {
    LineDate result{0, 0, 0, 0};
    size_t length = std::strlen(date);
    if (length < 8 || length > 11) return result;
    const ProjectSlot& slot = activeSlot();
    bool named = length == 9 || length == 11;
    // A day or month of more digits than its two places reads into the next part: written
    // back in two places it would no longer be the same date, nor any date.
    if (isDigitAt(date, 2) || (!named && isDigitAt(date, 5))) return result;
    result.day = twoPlaceDecimal(date);
    result.month = named ? monthFromName(date + 3) : twoPlaceDecimal(date + 3);
    result.year = decimalAt(date + (named ? 7 : 6));
    if (result.year < 100) result.year = static_cast<int16_t>(result.year + slot.century * 100);
    result.fullYear = result.year;
    // The year 2000 written with two digits is 00: still a year.
    if (slot.twoDigitYear == 1) result.year = static_cast<int16_t>(result.year % 100);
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

// The length of the line in normal form (the date in the active date form), -1 when a
// month cannot be named. The description is the whole one of the line, not the part of it
// that the fields keep: a rewrite brings the date and the times into form and loses no text.
int writeNormalLine(char* line, const LineDate& date, const EntryFields& fields,
                    const char* description) {
    char dateText[16] = {};
    if (!writeNormalDate(dateText, sizeof dateText, date)) return -1;
    char whole[logLineSize] = {};
    copyFieldText<FieldEnd::LineEnd>(whole, description, logLineSize - 1);
    return formatText(line, logLineSize, "%s\t%s\t%s\t%s\t%s\n", dateText, fields.start,
                      fields.pause, fields.end, whole);
}

// Fills date and start from the first word of the line, which ends at end; -1 when the
// first word is too long. rest is where the copy of start stopped (the next TAB is
// searched from there on, the characters copied hold none). The fields are clear.
int splitDateAndStart(const char* line, const char* end, EntryFields& fields, const char** rest) {
    auto length = static_cast<size_t>(end - line);
    const char* separator = line + fieldLength<FieldEnd::Separator>(line, length);
    if (separator == end) separator = static_cast<const char*>(std::memchr(line, '=', length));
    *rest = nullptr;
    if (!separator) return 0;
    size_t wordLength = static_cast<size_t>(separator - line);
    if (wordLength > dateLength) return -1;
    std::memcpy(fields.date, line, wordLength);
    *rest = separator + 1 +
            takeField<FieldEnd::TabOrLineEnd>(fields.start, separator + 1, timeFieldLength, end);
    return 0;
}

// Copies the time after the next TAB at or after from into field; returns where the copy
// stopped, or nullptr when there is no TAB.
template <size_t N>
const char* splitTime(const char* from, const char* end, char (&field)[N]) {
    const char* time = afterNextTab(from, end);
    if (!time) return nullptr;
    // A field that had a value before (the pause of the settings) is cleared first.
    std::memset(field, 0, N);
    return time + takeField<FieldEnd::TabOrLineEnd>(field, time, timeFieldLength, end);
}

// A blank right after a time: the TABs of the line have become blanks, and the fields read
// from it would be a running entry that drops the rest of the line.
bool blankAfterTime(const char* stop, const char* end) {
    if (!stop || stop >= end || *stop != ' ') return false;
    while (stop < end && *stop == ' ')
        ++stop;
    return stop < end && *stop != '\t' && *stop != '\r' && *stop != '\n';
}

// Fills pause, end and description from the TABs after rest; returns where the description
// starts in the line (nullptr when it has none), or the blank after a time as blankAfter.
const char* splitTimesAndDescription(const char* rest, const char* end, EntryFields& fields,
                                     bool& blankAfter) {
    blankAfter = blankAfterTime(rest, end);
    const char* afterPause = splitTime(rest, end, fields.pause);
    const char* afterEnd = afterPause ? splitTime(afterPause, end, fields.end) : nullptr;
    blankAfter = blankAfter || blankAfterTime(afterPause, end) || blankAfterTime(afterEnd, end);
    const char* description = afterNextTab(afterEnd, end);
    if (!description) return nullptr;
    takeField<FieldEnd::LineEnd>(fields.description, description, descriptionFromLine, end);
    return description;
}

// Clears the record in blocks of sixteen: the compiler makes a memset of its 82 bytes a
// string instruction, whose start alone costs more than the rest of a line's split.
void clearFields(EntryFields& fields) {
    static_assert(sizeof(EntryFields) >= 16, "the last block ends at the record's end");
    auto* bytes = reinterpret_cast<unsigned char*>(&fields);
    for (size_t at = 0; at + 16 <= sizeof fields; at += 16)
        clearBlock(bytes + at);
    clearBlock(bytes + sizeof fields - 16);
}

// The line of the given length as lineCopy holds it: cut to its size.
void copyToLineCopy(const char* line, size_t length) {
    size_t kept = length < logLineSize ? length : logLineSize - 1;
    // Sixteen bytes at a time, both buffers holding logLineSize bytes: a copy of a length
    // known to be short becomes a string instruction that costs more than the line.
    static_assert(logLineSize % 16 == 0, "whole pieces of sixteen");
    for (size_t at = 0; at < kept; at += 16)
        std::memcpy(lineCopy + at, line + at, 16);
    lineCopy[kept] = '\0';
}

// normaliseLogLine, told where the line ends and where in it the description starts
// (nullptr: none). Returns the length of the line in normal form, or -1.
int normaliseSplitLine(char* line, size_t length, EntryFields& fields, const char* description) {
    copyToLineCopy(line, length);
    LineDate date = readFieldDate(fields.date);
    lineDate = EntryDate{date.day, date.month, date.fullYear};
    normaliseTimes(fields);
    if (date.day == 0 || date.month == 0 || date.fullYear == 0) return -1;
    // The line is overwritten by its normal form: the description is read from its copy.
    const char* kept = description && static_cast<size_t>(description - line) < length
                           ? lineCopy + (description - line)
                           : "";
    return writeNormalLine(line, date, fields, kept);
}

bool entryTimesOf(const EntryFields& fields) {
    return isTimeText(fields.start) && (fields.pause[0] == '\0' || isTimeText(fields.pause)) &&
           (fields.end[0] == '\0' || isTimeText(fields.end));
}

// A time written by hand brought into the form of a time field ("8.00" is 08.00, "8" is 08
// hours with the separator given); a field that holds no time, or a time in form, stays.
template <size_t N>
void formHandTime(char (&field)[N], char bareSeparator) {
    if (field[0] == '\0' || isTimeText(field)) return;
    HandTime time{};
    if (!readHandTime(field, time)) return;
    char separator = time.separator ? time.separator : bareSeparator;
    char text[16];
    formatText(text, sizeof text, "%02d%c%02d", time.hours, separator, time.fraction);
    copyText(field, N, text);
}

// The separator that the first time of the line written with one has: a bare hour is in
// the form of the other times of its line, or in the active form when it has none.
char separatorOfTimes(const EntryFields& fields) {
    for (const char* time : {fields.start, fields.pause, fields.end}) {
        HandTime read{};
        if (readHandTime(time, read) && read.separator) return read.separator;
    }
    return activeSlot().timeForm == 1 ? ':' : '.';
}

void formHandTimes(EntryFields& fields) {
    if (entryTimesOf(fields)) return;
    char separator = separatorOfTimes(fields);
    formHandTime(fields.start, separator);
    formHandTime(fields.pause, separator);
    formHandTime(fields.end, separator);
}

// splitMeasuredLogLine of a line not in normal form, the fields clear, lineCopy holding
// the line. Kept out of the
// shortcut that nearly every line takes: inlined there, it made the pass over a log in
// normal form slower.
ZORBEL_OUT_OF_LINE int splitWholeLine(char* line, size_t& length, EntryFields& fields) {
    copyFieldText<FieldEnd::TextEnd>(fields.pause, activeSlot().pauseText, timeFieldLength);
    const char* end = line + length;
    const char* rest = nullptr;
    if (splitDateAndStart(line, end, fields, &rest) != 0) return -1;
    bool blankAfter = false;
    const char* description =
        rest ? splitTimesAndDescription(rest, end, fields, blankAfter) : nullptr;
    // Only the times of a line with a date can be an entry's: a rate line keeps its value.
    LineDate date = readFieldDate(fields.date);
    if (date.day != 0 && date.month != 0 && date.fullYear != 0) formHandTimes(fields);
    // A dated note ("05/03/2024 paid 45678") is no entry: rewritten as one it would lose
    // its text to the fields' widths. Nor is a line whose TABs have become blanks.
    if (blankAfter || !entryTimesOf(fields)) return -1;
    int normalLength = normaliseSplitLine(line, length, fields, description);
    if (normalLength < 0) {
        copyText(line, logLineSize, lineCopy);
        return -1;
    }
    length = static_cast<size_t>(normalLength);
    return 0;
}

}  // namespace

bool hasEntryTimes(const EntryFields& fields) {
    return entryTimesOf(fields);
}

int clearEntryFields(EntryFields& fields, int level) {
    if (level < 1 || level > 4) return 0;
    if (level <= 1) std::memset(fields.start, 0, sizeof fields.start);
    if (level <= 2) {
        std::memset(fields.pause, 0, sizeof fields.pause);
        copyFieldText<FieldEnd::TextEnd>(fields.pause, activeSlot().pauseText, timeFieldLength);
    }
    if (level <= 3) std::memset(fields.end, 0, sizeof fields.end);
    std::memset(fields.description, 0, sizeof fields.description);
    return 0;
}

int splitLogLine(char* line, EntryFields& fields) {
    LineBuffer buffer;
    buffer.length = std::strlen(line);
    std::memcpy(buffer.text, line, buffer.length);
    int split = splitMeasuredLogLine(buffer, fields);
    std::memcpy(line, buffer.text, buffer.length + 1);
    return split;
}

int splitMeasuredLogLine(LineBuffer& buffer, EntryFields& fields) {
    char* line = buffer.text;
    size_t length = buffer.length;
    clearFields(fields);
    // Nearly every line of a log is in normal form already: its bytes stay as they are. The
    // date is read straight into lineDate and the times into lineTimes, which any other
    // line leaves as they were.
    if (readNormalLine(buffer, fields, lineDate, lineTimes)) {
        copyToLineCopy(line, length);
        if (line[length - 1] != '\n') {
            line[length++] = '\n';
            line[length] = '\0';
        }
        buffer.length = length;
        return 0;
    }
    copyToLineCopy(line, length);
    if (splitWholeLine(line, length, fields) != 0) return -1;
    endLineAt(buffer, length);
    buffer.asRead = false;
    lineTimes = timesOfFields(fields);
    return 0;
}

int normaliseLogLine(char* line, EntryFields& fields) {
    return normaliseSplitLine(line, std::strlen(line), fields, descriptionOfLine(line)) < 0 ? -1
                                                                                            : 0;
}

char* descriptionOfLine(char* line) {
    char* text = line;
    for (int tab = 0; tab < 4; ++tab) {
        text = std::strchr(text, '\t');
        if (!text) return nullptr;
        ++text;
    }
    return text;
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
    lineTimes = EntryTimes{};
    std::memset(lineCopy, 0, sizeof lineCopy);
    std::memset(durationText, 0, sizeof durationText);
    resetDurationState();
}
