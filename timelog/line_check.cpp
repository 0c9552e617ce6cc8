// Log lines that are not counted but look as if they were meant to be.
#include "timelog/line_check.h"

#include <cctype>
#include <cstring>

#include "calendar/month.h"
#include "config/config_file.h"
#include "config/settings.h"
#include "platform/host_clock.h"
#include "timelog/conflict_line.h"
#include "timelog/duration.h"
#include "timelog/time_text.h"

int32_t uncountedLines = 0;
int32_t firstUncountedLine = 0;
int32_t periodUncountedLines = 0;
int32_t periodFirstUncountedLine = 0;

namespace {

bool isDigit(char character) {
    return character >= '0' && character <= '9';
}

bool isBlank(char character) {
    return character == ' ' || character == '\t' || character == '\v' || character == '\f';
}

bool endsLine(char character) {
    return character == '\0' || character == '\r' || character == '\n';
}

size_t wordLength(const char* text) {
    size_t length = 0;
    while (!endsLine(text[length]) && !isBlank(text[length]))
        ++length;
    return length;
}

// The digits from text to its end (count characters), and at least one.
bool allDigits(const char* text, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (!isDigit(text[i])) return false;
    }
    return count > 0;
}

// A first word in one of the four layouts of a date, its day, month and year read whether or
// not the calendar has that day: 31-Feb-2026 has the shape of a date.
struct ShapedDate {
    bool shaped;
    int day, month, year;
};

ShapedDate readDateShape(const char* word, size_t length) {
    ShapedDate date{false, 0, 0, 0};
    if (length < 8 || length > 11) return date;
    bool named = length == 9 || length == 11;
    size_t yearAt = named ? 7 : 6;
    if (!allDigits(word, 2) || isDigit(word[2]) || !allDigits(word + yearAt, length - yearAt))
        return date;
    date.month = named                    ? monthFromName(word + 3)
                 : allDigits(word + 3, 2) ? valueOfDigits(word + 3, 2)
                                          : 0;
    if (date.month == 0 || (!named && isDigit(word[5]))) return date;
    date.day = valueOfDigits(word, 2);
    date.year = valueOfDigits(word + yearAt, length - yearAt);
    if (date.year < 100) date.year += activeSlot().century * 100;
    date.shaped = true;
    return date;
}

// A time, or what someone meant as one: digits with at most one mark between them, as in
// 8.00, 8:0, 8h00 or 1700.
bool looksLikeTime(const char* text, size_t length) {
    if (length < 1 || length > 6 || !isDigit(text[0])) return false;
    int marks = 0;
    for (size_t i = 0; i < length; ++i) {
        if (!isDigit(text[i])) ++marks;
    }
    return marks == 0 ? length <= 4 : marks == 1 && isDigit(text[length - 1]);
}

// A time read by the log's own reader, the text cut at its field's end.
bool readableTime(const char* text, size_t length) {
    char field[8] = {};
    if (length >= sizeof field) return false;
    std::memcpy(field, text, length);
    HandTime time{};
    return readHandTime(field, time);
}

// The times after the date as fields between TABs; a blank inside one, with more after it,
// is where a TAB was.
bool tabsTurnedIntoBlanks(const char* times) {
    for (int field = 0; field < 3; ++field) {
        while (*times == ' ')
            ++times;
        size_t length = wordLength(times);
        if (length == 0) return false;
        const char* after = times + length;
        while (*after == ' ')
            ++after;
        if (*after != '\t' && !endsLine(*after)) return true;
        if (*after != '\t') return false;
        times = after + 1;
    }
    return false;
}

// The first of the start, pause and end fields that the time reader cannot read.
bool unreadableTimeField(const char* times) {
    for (int field = 0; field < 3; ++field) {
        size_t length = 0;
        while (times[length] != '\t' && !endsLine(times[length]))
            ++length;
        if (length > 0 && !readableTime(times, length)) return true;
        if (times[length] != '\t') return false;
        times += length + 1;
    }
    return false;
}

}  // namespace

bool keyWordLineWithoutValue(const char* line) {
    if (!startsLikeSettingLine(line)) return false;
    const char* key = settingKeyText(line);
    size_t length = 0;
    while (std::isalnum(static_cast<unsigned char>(line[length])) || line[length] == '_')
        ++length;
    const char* after = line + length;
    while (*after == ' ' || *after == '\t')
        ++after;
    // "WAGES=60" was meant as a setting; "WAGE 60" too, but "Pause for lunch" is a note.
    bool digits = std::strpbrk(line, "0123456789") != nullptr;
    return *after == '=' || (key && std::strlen(key) == length && digits);
}

bool mergeConflictMarkLine(const char* line) {
    return isMergeConflictLine(line);
}

const char* uncountedLineReason(const char* line) {
    if (mergeConflictMarkLine(line)) return "one version of a merge conflict";
    if (keyWordLineWithoutValue(line)) return "not a KEY=value setting";
    size_t length = wordLength(line);
    ShapedDate date = readDateShape(line, length);
    if (!date.shaped || endsLine(line[length])) return nullptr;
    const char* times = line + length + 1;
    const char* first = times;
    while (*first == ' ')
        ++first;
    if (!looksLikeTime(first, wordLength(first))) return nullptr;
    if (!isCalendarDay(date.year, date.month, date.day)) return "no such date";
    if (tabsTurnedIntoBlanks(times)) return "TABs turned into blanks";
    if (unreadableTimeField(times)) return "a time that cannot be read";
    return "not read as an entry";
}

const char* uncountedEntryReason(const EntryFields& fields, int year, int month, int day) {
    if (fields.start[0] == '\0') return nullptr;
    if (fields.end[0] != '\0') {
        EntryFields copy = fields;
        return entryDuration(copy) == 0 ? "end not after start" : nullptr;
    }
    int16_t lineDay = 0, lineMonth = 0, lineYear = 0;
    if (readEntryDate(fields.date, lineDay, lineMonth, lineYear) != 0) return nullptr;
    return dayOrder(lineYear, lineMonth, lineDay) < dayOrder(year, month, day)
               ? "no end, from an earlier day"
               : nullptr;
}

const char* impossibleDateReason(const EntryFields& fields) {
    int16_t day = 0, month = 0, year = 0;
    if (readEntryDate(fields.date, day, month, year) != 0) return nullptr;
    return isCalendarDay(year, month, day) ? nullptr
                                           : "no such date, counted but exported without one";
}

const char* uncountedReason(const char* line, const EntryFields& fields, bool isEntry) {
    if (!isEntry) return uncountedLineReason(line);
    if (fields.end[0] != '\0') return uncountedEntryReason(fields, 0, 0, 0);
    HostDateTime now{};
    hostNow(&now);
    return uncountedEntryReason(fields, now.year, now.month, now.day);
}

bool shapedDateOf(const char* line, int& year, int& month, int& day) {
    ShapedDate date = readDateShape(line, wordLength(line));
    year = date.year;
    month = date.month;
    day = date.day;
    return date.shaped;
}

void countUncountedLine(const char* line, const EntryFields& fields, bool isEntry, int32_t number) {
    if (uncountedReason(line, fields, isEntry)) countLineLeftOut(number);
}

void countLineLeftOut(int32_t number) {
    if (uncountedLines == 0) firstUncountedLine = number;
    if (uncountedLines < INT32_MAX) ++uncountedLines;
    if (periodUncountedLines == 0) periodFirstUncountedLine = number;
    if (periodUncountedLines < INT32_MAX) ++periodUncountedLines;
}

void resetLineCheckState() {
    uncountedLines = 0;
    firstUncountedLine = 0;
    periodUncountedLines = 0;
    periodFirstUncountedLine = 0;
}
