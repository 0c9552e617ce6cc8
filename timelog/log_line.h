// A log entry line: date, start, pause, end and description separated by tabs.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/portable.h"

struct EntryFields {
    char date[12];
    char start[10];
    char pause[10];
    char end[10];
    char description[40];
};

constexpr int logLineSize = 256;

// A log line held for a pass: its text in logLineSize bytes, every byte after the text zero.
// The reader of lines in normal form looks at the head of a line in blocks, past the end
// of a short one: the bytes it finds there are set, and end no field.
struct LineBuffer {
    static constexpr size_t size = logLineSize;
    char text[size] = {};
    size_t length = 0;  // of the text, without its NUL
    // The text is the line's bytes as they were read, its line end aside (a pass copies
    // only a line that is not).
    bool asRead = false;
};
// The text now ends at length, its NUL written there: the bytes a longer text left
// after it are cleared, in blocks of sixteen (past the longer text they are zero already).
// Inline: a pass ends every line at least twice.
inline void endLineAt(LineBuffer& line, size_t length) {
    size_t at = length;
    for (; at < line.length && at + 16 <= LineBuffer::size; at += 16)
        clearBlock(line.text + at);
    for (; at < line.length; ++at)
        line.text[at] = '\0';
    line.length = length;
}
// A time field holds "HH.MM" or "HH:MM"; a line holds at most this much of a
// description.
constexpr int timeFieldLength = 5;
constexpr int descriptionFromLine = 37;
// A description as the entry form lets it be typed.
constexpr int descriptionWidth = 36;
// A line of the picked date at most this long is an entry begun and not yet ended.
constexpr size_t incompleteEntryLength = 26;

// Day, month and the year with its century of the date of the line last normalised.
struct EntryDate {
    int16_t day, month, fullYear;
};

// A date's place in the log's order of dates: later dates give larger numbers. A date the
// calendar has not (31/02) is ordered all the same, between its neighbours.
inline int32_t dayOrder(int year, int month, int day) {
    return (static_cast<int32_t>(year) * 13 + month) * 32 + day;
}

// The hours and the fraction of a time field ("08.25": 8 and 25); both 0 when it is empty.
struct TimeParts {
    int16_t hours, fraction;
};

// An entry's times as numbers. The fractions count only when all three are given.
struct EntryTimes {
    TimeParts start, pause, end;
    bool allGiven;
};

extern EntryFields entryFields;
extern EntryDate lineDate;
// The times of the entry line last split, read once with its fields (in the active time
// form, as the fields hold them).
extern EntryTimes lineTimes;
extern char lineCopy[logLineSize];
extern char durationText[10];

int clearEntryFields(EntryFields& fields, int level);
// The entry line of the fields under date with the description (the fields' own, or a
// line's whole one), ended by lineEnd, into line (logLineSize bytes); its length.
int formatEntryLine(char* line, const char* date, const EntryFields& fields,
                    const char* description, const char* lineEnd);
// line holds logLineSize bytes. 0 when it is an entry (now in normal form), else -1.
int splitLogLine(char* line, EntryFields& fields);
// splitLogLine of a line held for a pass: an entry leaves the line in normal form, its
// length that of the line in normal form; a line written anew is no longer as read. Any
// other line stays as it was. lineCopy holds the line as it was before.
int splitMeasuredLogLine(LineBuffer& line, EntryFields& fields);
int normaliseLogLine(char* line, EntryFields& fields);
// The whole description of an entry line, all after its fourth TAB (its line end
// included), or nullptr when it has fewer TABs.
char* descriptionOfLine(char* line);
// True when the start is a time "HH.MM" or "HH:MM" and the pause and the end are times
// of that shape or empty: the times of an entry line.
bool hasEntryTimes(const EntryFields& fields);
// Day, month and the year with its century of a date as a log line holds it; -1 when
// it is no date.
int readEntryDate(const char* date, int16_t& day, int16_t& month, int16_t& fullYear);
void toHundredths(char* time);
void toMinutes(char* time);
int takeLineDate(char* line);
// Puts every value of this folder (the entry record, lineTimes, lineCopy, durationText,
// durationValue) back as at program start (tests).
void resetLogLineState();
