// Recognising a log line already in normal form, which a pass keeps as it is.
#pragma once
#include <cstddef>

#include "config/settings.h"
#include "timelog/log_line.h"

// Whether the start of an entry (a time "HH.MM" or "HH:MM") holds the separator of the
// time form that is not the active one: the times of the line are then converted, so the
// line is not in normal form. Only the start decides.
inline bool startInOtherTimeForm(const char* start) {
    int16_t form = activeSlot().timeForm;
    char other = form == 1 ? '.' : form == 0 ? ':' : '\0';
    return other != '\0' && start[2] == other;
}

// True when the line is an entry in
// normal form: its date as the active date form writes it, its start a time of the active
// time form, pause and end times or empty, a description of at most 37 characters, the fields
// joined by TABs and no other character below a blank before the description. Its fields are
// then copied into fields, which are clear, date is its date and times its times. False for
// any other line, which the fields' own reading splits and rewrites; fields, date and times
// are then left as they were.
bool readNormalLine(const LineBuffer& line, EntryFields& fields, EntryDate& date,
                    EntryTimes& times);
