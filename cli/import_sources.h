// The periods of another tool's file, read for import: Timewarrior's export, Watson's
// frames and timeclock, in local time.
#pragma once
#include <string>
#include <vector>

#include "calendar/date_picker.h"

// A moment of local time to the minute (seconds rounded), as the import places it.
struct LocalMinute {
    CalendarDate date;
    int minute;  // of the day, 0 to 1439
};

struct ImportedPeriod {
    long number;  // interval, frame or line number in the file, from 1
    LocalMinute start, end;
    bool running;                    // no end yet
    long realMinutes;                // the time that passed, from UTC; -1 when unknown
    std::vector<std::string> keys;   // what may choose the project: tags, project, account
    std::vector<std::string> words;  // what the description is made of when no note is
    std::string note;                // annotation, note or timeclock description
};

struct ImportSource {
    std::vector<ImportedPeriod> periods;
    std::string what;  // "interval", "frame" or "line": how a fault names its place
    long faultNumber;  // the place of the first fault, 0 when none
    std::string fault;
};

// false with the fault set when the text cannot be read whole.
bool readTimewarriorExport(const std::string& text, ImportSource& source);
bool readWatsonFrames(const std::string& text, ImportSource& source);
bool readTimeclock(const std::string& text, ImportSource& source);
