// Recognising a log line already in normal form: its fields read straight out of it, its
// bytes kept as they are.
#include "timelog/normal_line.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "calendar/month.h"
#include "config/settings.h"
#include "platform/portable.h"
#include "timelog/time_text.h"

namespace {

// Where the TABs, the characters below a blank, the blanks, the digits and the time
// separators ('.' and ':') stand among the first 32 characters of a line: bit i for
// character i.
struct HeadMarks {
    uint32_t tabs, controls, spaces, digits, timeSeparators;
};

// The first 32 bytes of a line's buffer are there whatever the line's length; the
// caller ignores the marks past the line's end.
constexpr size_t headLength = 32;
// A description's blocks of sixteen start in the head and read at most 48 bytes.
static_assert(LineBuffer::size >= headLength + 48, "every block read lies within the buffer");

HeadMarks markHead(const LineBuffer& buffer) {
    const char* line = buffer.text;
    HeadMarks marks{0, 0, 0, 0, 0};
    const ByteBlock tab = blockOf('\t'), blank = blockOf(' '), belowBlank = blockOf(' ' - 1);
    const ByteBlock zero = blockOf('0'), nine = blockOf(9), dot = blockOf('.'),
                    colon = blockOf(':');
    for (int half = 0; half < 2; ++half) {
        ByteBlock bytes = loadBlock(line + 16 * half);
        auto bits = [half](ByteBlock marked) { return markedBytes(marked) << (16 * half); };
        ByteBlock digitValues = bytesLess(bytes, zero);
        marks.tabs |= bits(equalBytes(bytes, tab));
        marks.controls |= bits(bytesAtMost(bytes, belowBlank));
        marks.spaces |= bits(equalBytes(bytes, blank));
        marks.digits |= bits(bytesAtMost(digitValues, nine));
        marks.timeSeparators |= bits(eitherBytes(equalBytes(bytes, dot), equalBytes(bytes, colon)));
    }
    return marks;
}

// Whether the text of the given length, inside a line's buffer, holds a line end or a
// NUL; the blocks read past its end lie within the buffer.
bool holdsLineEndWithin(const char* text, size_t length) {
    const ByteBlock lineFeed = blockOf('\n'), carriageReturn = blockOf('\r'), nul = blockOf('\0');
    for (size_t i = 0; i < length; i += 16) {
        ByteBlock bytes = loadBlock(text + i);
        uint32_t marked = markedBytes(
            eitherBytes(eitherBytes(equalBytes(bytes, lineFeed), equalBytes(bytes, carriageReturn)),
                        equalBytes(bytes, nul)));
        if (length - i < 16) marked &= (1u << (length - i)) - 1;
        if (marked != 0) return true;
    }
    return false;
}

// Bits 0, 1, 3 and 4: the digits of a time "HH.MM"; bit 2 its separator.
constexpr uint32_t timeDigitPlaces = 0x1B, timeSeparatorPlace = 0x04;

// Whether the five characters at bit place of the head are a time "HH.MM" or "HH:MM".
bool isTimeAt(const HeadMarks& marks, unsigned place) {
    return (marks.digits >> place & timeDigitPlaces) == timeDigitPlaces &&
           (marks.timeSeparators >> place & timeSeparatorPlace) != 0;
}

// The date of a line when its text is exactly what the active date form writes for it
// (so reading it and writing it back changes nothing); false for any other text.
bool readDateInActiveForm(const char* date, size_t length, uint32_t digits, EntryDate& read) {
    const ProjectSlot& slot = activeSlot();
    bool named = slot.dateForm >= 2, twoDigitYear = slot.twoDigitYear == 1;
    unsigned yearAt = named ? 7 : 6, yearDigits = twoDigitYear ? 2 : 4;
    if (length != yearAt + yearDigits) return false;
    char separator = named ? '-' : '/';
    if (date[2] != separator || date[yearAt - 1] != separator) return false;
    uint32_t places = 0x3 | ((1u << yearDigits) - 1) << yearAt | (named ? 0 : 0x3u << 3);
    if ((digits & places) != places) return false;
    int day = twoDigitValue(date);
    int month = named ? monthFromName(date + 3) : twoDigitValue(date + 3);
    int high = twoDigitValue(date + yearAt);
    if (day == 0 || month == 0) return false;
    if (twoDigitYear) {
        auto fullYear = static_cast<int16_t>(high + slot.century * 100);
        if (fullYear <= 0 || fullYear % 100 != high) return false;
        read = EntryDate{static_cast<int16_t>(day), static_cast<int16_t>(month), fullYear};
        return true;
    }
    // A year below 100 written with four digits gets its century when read.
    auto year = static_cast<int16_t>(high * 100 + twoDigitValue(date + yearAt + 2));
    if (year < 100) return false;
    read = EntryDate{static_cast<int16_t>(day), static_cast<int16_t>(month), year};
    return true;
}

// The places of the four TABs that end date, start, pause and end; false when the head
// holds fewer, another character below a blank before the description, or a blank in
// the date.
bool findFieldTabs(const HeadMarks& marks, size_t length, unsigned (&tab)[4]) {
    uint32_t inLine = length >= 32 ? ~uint32_t{0} : (uint32_t{1} << length) - 1;
    uint32_t tabs = marks.tabs & inLine;
    for (unsigned& at : tab) {
        if (tabs == 0) return false;
        at = lowestSetBit(tabs);
        tabs &= tabs - 1;
    }
    uint32_t beforeDescription = (uint32_t{1} << tab[3]) - 1;
    if ((marks.controls & beforeDescription) != (marks.tabs & beforeDescription)) return false;
    return (marks.spaces & ((uint32_t{1} << tab[0]) - 1)) == 0;
}

// The width of a time between the TAB at from and the next: 0, or a time's 5.
unsigned timeWidth(const unsigned (&tab)[4], int from) {
    return tab[from + 1] - tab[from] - 1;
}

// A start of the active time form, and a pause and an end that are times or empty.
bool holdsNormalTimes(const char* line, const HeadMarks& marks, const unsigned (&tab)[4]) {
    if (timeWidth(tab, 0) != timeFieldLength || !isTimeAt(marks, tab[0] + 1) ||
        startInOtherTimeForm(line + tab[0] + 1))
        return false;
    for (int from : {1, 2}) {
        unsigned width = timeWidth(tab, from);
        if (width != 0 && (width != timeFieldLength || !isTimeAt(marks, tab[from] + 1)))
            return false;
    }
    return true;
}

// Copies the fields of a line in normal form into the clear record.
void copyNormalFields(const char* line, const unsigned (&tab)[4], size_t descriptionLength,
                      EntryFields& fields) {
    std::memcpy(fields.date, line, tab[0]);
    std::memcpy(fields.start, line + tab[0] + 1, timeFieldLength);
    if (timeWidth(tab, 1) != 0) std::memcpy(fields.pause, line + tab[1] + 1, timeFieldLength);
    if (timeWidth(tab, 2) != 0) std::memcpy(fields.end, line + tab[2] + 1, timeFieldLength);
    std::memcpy(fields.description, line + tab[3] + 1, descriptionLength);
}

// The hours and fraction of the time "HH.MM" after TAB from, or of an empty field.
TimeParts timePartsAfter(const char* line, const unsigned (&tab)[4], int from) {
    if (timeWidth(tab, from) == 0) return TimeParts{0, 0};
    const char* time = line + tab[from] + 1;
    return TimeParts{twoDigitValue(time), twoDigitValue(time + 3)};
}

}  // namespace

bool readNormalLine(const LineBuffer& buffer, EntryFields& fields, EntryDate& date,
                    EntryTimes& times) {
    const char* line = buffer.text;
    size_t length = buffer.length;
    HeadMarks marks = markHead(buffer);
    unsigned tab[4];
    if (!findFieldTabs(marks, length, tab) || !holdsNormalTimes(line, marks, tab)) return false;
    size_t descriptionLength = length - (tab[3] + 1) - (line[length - 1] == '\n' ? 1 : 0);
    if (descriptionLength > descriptionFromLine ||
        holdsLineEndWithin(line + tab[3] + 1, descriptionLength))
        return false;
    if (!readDateInActiveForm(line, tab[0], marks.digits, date)) return false;
    copyNormalFields(line, tab, descriptionLength, fields);
    times =
        EntryTimes{timePartsAfter(line, tab, 0), timePartsAfter(line, tab, 1),
                   timePartsAfter(line, tab, 2), timeWidth(tab, 1) != 0 && timeWidth(tab, 2) != 0};
    return true;
}
