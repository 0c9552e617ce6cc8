// Recognising a log line already in normal form: its fields read straight out of it, its
// bytes kept as they are.
#include "timelog/normal_line.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "calendar/month.h"
#include "config/settings.h"
#include "timelog/time_text.h"

namespace {

// Where the TABs, the characters below a blank, the blanks, the digits and the time
// separators ('.' and ':') stand among the first 32 characters of a line: bit i for
// character i.
struct HeadMarks {
    uint32_t tabs, controls, spaces, digits, timeSeparators;
};

// The line's buffer holds logLineSize bytes: its first 32 can be looked at whatever its
// length; the caller ignores the marks past the line's end.
HeadMarks markHead(const char* line) {
    HeadMarks marks{0, 0, 0, 0, 0};
#ifdef __SSE2__
    const __m128i tab = _mm_set1_epi8('\t'), blank = _mm_set1_epi8(' ');
    const __m128i belowBlank = _mm_set1_epi8(' ' - 1), zero = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8(9), dot = _mm_set1_epi8('.'), colon = _mm_set1_epi8(':');
    for (int half = 0; half < 2; ++half) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + 16 * half));
        auto bits = [half](__m128i marked) {
            return static_cast<uint32_t>(_mm_movemask_epi8(marked)) << (16 * half);
        };
        __m128i digitValues = _mm_sub_epi8(bytes, zero);
        marks.tabs |= bits(_mm_cmpeq_epi8(bytes, tab));
        marks.controls |= bits(_mm_cmpeq_epi8(_mm_min_epu8(bytes, belowBlank), bytes));
        marks.spaces |= bits(_mm_cmpeq_epi8(bytes, blank));
        marks.digits |= bits(_mm_cmpeq_epi8(_mm_min_epu8(digitValues, nine), digitValues));
        marks.timeSeparators |=
            bits(_mm_or_si128(_mm_cmpeq_epi8(bytes, dot), _mm_cmpeq_epi8(bytes, colon)));
    }
#else
    for (unsigned i = 0; i < 32; ++i) {
        auto code = static_cast<unsigned char>(line[i]);
        marks.tabs |= static_cast<uint32_t>(code == '\t') << i;
        marks.controls |= static_cast<uint32_t>(code < ' ') << i;
        marks.spaces |= static_cast<uint32_t>(code == ' ') << i;
        marks.digits |= static_cast<uint32_t>(code >= '0' && code <= '9') << i;
        marks.timeSeparators |= static_cast<uint32_t>(code == '.' || code == ':') << i;
    }
#endif
    return marks;
}

// Whether the text of the given length, inside a line's buffer of logLineSize bytes,
// holds a line end or a NUL.
bool holdsLineEndWithin(const char* text, size_t length) {
    size_t i = 0;
#ifdef __SSE2__
    const __m128i lineFeed = _mm_set1_epi8('\n'), carriageReturn = _mm_set1_epi8('\r');
    const __m128i nul = _mm_setzero_si128();
    for (; i < length; i += 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        __m128i ends = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, lineFeed), _mm_cmpeq_epi8(bytes, carriageReturn)),
            _mm_cmpeq_epi8(bytes, nul));
        auto marked = static_cast<unsigned>(_mm_movemask_epi8(ends));
        if (length - i < 16) marked &= (1u << (length - i)) - 1;
        if (marked != 0) return true;
    }
    return false;
#else
    for (; i < length; ++i) {
        if (text[i] == '\n' || text[i] == '\r' || text[i] == '\0') return true;
    }
    return false;
#endif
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
        at = static_cast<unsigned>(__builtin_ctz(tabs));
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

}  // namespace

bool readNormalLine(const char* line, size_t length, EntryFields& fields, EntryDate& date) {
    HeadMarks marks = markHead(line);
    unsigned tab[4];
    if (!findFieldTabs(marks, length, tab) || !holdsNormalTimes(line, marks, tab)) return false;
    size_t descriptionLength = length - (tab[3] + 1) - (line[length - 1] == '\n' ? 1 : 0);
    if (descriptionLength > descriptionFromLine ||
        holdsLineEndWithin(line + tab[3] + 1, descriptionLength))
        return false;
    if (!readDateInActiveForm(line, tab[0], marks.digits, date)) return false;
    copyNormalFields(line, tab, descriptionLength, fields);
    return true;
}
