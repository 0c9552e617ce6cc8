// A log entry line: date, start, pause, end and description separated by tabs.
#pragma once
#include <cstddef>
#include <cstdint>

struct EntryFields {
    char date[12];
    char start[10];
    char pause[10];
    char end[10];
    char description[40];
};

constexpr int logLineSize = 256;
// A time field holds "HH.MM" or "HH:MM"; a line keeps this much of a description.
constexpr int timeFieldLength = 5;
constexpr int descriptionFromLine = 37;
// A line of the picked date at most this long is an entry begun and not yet ended.
constexpr size_t incompleteEntryLength = 26;

// Day, month and the year with its century of the date of the line last normalised.
struct EntryDate {
    int16_t day, month, fullYear;
};

extern EntryFields entryFields;
extern EntryDate lineDate;
extern char lineCopy[logLineSize];
extern char durationText[10];

int clearEntryFields(EntryFields& fields, int level);
// line holds logLineSize bytes. 0 when it is an entry (now in normal form), else -1.
int splitLogLine(char* line, EntryFields& fields);
// splitLogLine of a line whose length (without its NUL) is known: an entry leaves length
// at the length of its line in normal form; any other line leaves it as it was.
int splitMeasuredLogLine(char* line, size_t& length, EntryFields& fields);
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
// Puts every value of this folder (the entry record, lineCopy, durationText,
// durationValue) back as at program start (tests).
void resetLogLineState();
