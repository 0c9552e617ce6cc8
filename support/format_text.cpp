// The program's own text formatter: integer conversions with fixed widths, texts and escapes.
#include "support/format_text.h"

#include <cassert>
#include <cstring>

namespace {

// Output bounded by the caller's capacity: characters past it are dropped, one byte
// always stays free for the closing NUL.
struct FormatOutput {
    char* text;
    size_t capacity;
    size_t length;
};

void putCharacter(FormatOutput& output, char character) {
    if (output.length + 1 < output.capacity) output.text[output.length++] = character;
}

void putRepeated(FormatOutput& output, char character, long count) {
    for (long i = 0; i < count && output.length + 1 < output.capacity; ++i)
        putCharacter(output, character);
}

// The text at once, cut where the capacity ends.
void putText(FormatOutput& output, const char* text) {
    if (!text) return;
    size_t length = strnlen(text, output.capacity - 1 - output.length);
    std::memcpy(output.text + output.length, text, length);
    output.length += length;
}

// Digits of value in base, most significant first; returns their number (at least one).
int produceDigits(uint32_t value, unsigned base, char* digits) {
    static const char letters[] = "0123456789abcdef";
    char reversed[32];
    int count = 0;
    while (count == 0 || value != 0) {
        reversed[count++] = letters[value % base];
        value /= base;
    }
    for (int i = 0; i < count; ++i)
        digits[i] = reversed[count - 1 - i];
    return count;
}

// A number in exactly width positions: only the lowest digits are kept, and every
// leading '0' becomes the fill. A negative number (d and l only) writes the digits of
// its magnitude with a '-' in the last fill position before them (the leftmost
// position with the '0' fill, or the leftmost digit when no fill position is left), so
// the column stays exactly width wide.
void putWidthNumber(FormatOutput& output, uint32_t magnitude, bool negative, unsigned base,
                    long width, char fill) {
    char digits[32];
    int count = produceDigits(magnitude, base, digits);
    int first = count > width ? count - static_cast<int>(width) : 0;
    int significant = first;
    while (significant < count && digits[significant] == '0')
        ++significant;
    long fillCount = width - (count - significant);
    if (negative && fill == '0' && fillCount > 0) {
        putCharacter(output, '-');
        putRepeated(output, fill, fillCount - 1);
    } else if (negative && fillCount > 0) {
        putRepeated(output, fill, fillCount - 1);
        putCharacter(output, '-');
    } else if (negative) {
        putCharacter(output, '-');
        ++significant;
    } else {
        putRepeated(output, fill, fillCount);
    }
    for (int i = significant; i < count; ++i)
        putCharacter(output, digits[i]);
}

void putNumber(FormatOutput& output, uint32_t magnitude, bool negative, unsigned base, long width,
               char fill) {
    if (width > 0) {
        putWidthNumber(output, magnitude, negative, base, width, fill);
        return;
    }
    char digits[32];
    int count = produceDigits(magnitude, base, digits);
    if (negative) putCharacter(output, '-');
    for (int i = 0; i < count; ++i)
        putCharacter(output, digits[i]);
}

bool isConversion(char letter) {
    switch (letter) {
        case 'd':
        case 'u':
        case 'l':
        case 'x':
        case 'o':
        case 'b':
        case 'c':
        case 's':
            return true;
        default:
            return false;
    }
}

void putSigned(FormatOutput& output, int32_t value, long width, char fill) {
    bool negative = value < 0;
    uint32_t magnitude =
        negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    putNumber(output, magnitude, negative, 10, width, fill);
}

// One conversion with its argument already checked for kind.
void putConversion(FormatOutput& output, char letter, const FormatArg& arg, long width, char fill) {
    uint16_t low16 = static_cast<uint16_t>(arg.number);
    switch (letter) {
        case 'd':
            putSigned(output, static_cast<int16_t>(low16), width, fill);
            break;
        case 'l':
            putSigned(output, arg.number, width, fill);
            break;
        case 'u':
            putNumber(output, low16, false, 10, width, fill);
            break;
        case 'x':
            putNumber(output, low16, false, 16, width, fill);
            break;
        case 'o':
            putNumber(output, low16, false, 8, width, fill);
            break;
        case 'b':
            putNumber(output,
                      static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(low16))),
                      false, 2, width, fill);
            break;
        case 'c':
            // A NUL character would end the text early; it is left out.
            if (static_cast<char>(low16 & 0xFF) != '\0')
                putCharacter(output, static_cast<char>(low16 & 0xFF));
            break;
        default:
            putText(output, arg.text);
            break;
    }
}

bool argumentFits(char letter, const FormatArg* args, int count, int index) {
    if (index >= count || !args) return false;
    FormatArgKind wanted = letter == 's' ? FormatArgKind::Text : FormatArgKind::Number;
    return args[index].kind == wanted;
}

// Reads the optional '0' and the width after a '%'; returns the position of the letter.
const char* readWidth(const char* at, char& fill, long& width) {
    fill = ' ';
    width = 0;
    if (*at == '0') {
        fill = '0';
        ++at;
    }
    if (*at >= '1' && *at <= '9') {
        while (*at >= '0' && *at <= '9') {
            if (width < 100000) width = width * 10 + (*at - '0');
            ++at;
        }
    }
    return at;
}

void putEscape(FormatOutput& output, char letter) {
    if (letter == 'n') {
        putText(output, "\\012");
    } else if (letter == 't') {
        putText(output, "\\011");
    } else {
        // No other pair is defined: the backslash and the character stand as written.
        putCharacter(output, '\\');
        putCharacter(output, letter);
    }
}

// The general conversion at at (just after a '%' or a '\\'); returns where the format goes on.
const char* putGeneral(FormatOutput& output, char character, const char* at, const FormatArg* args,
                       int count, int& next) {
    if (character == '\\') {
        if (!*at) return at;
        putEscape(output, *at);
        return at + 1;
    }
    char fill;
    long width;
    at = readWidth(at, fill, width);
    if (!*at) return at;
    char letter = *at++;
    if (!isConversion(letter)) return at;
    bool fits = argumentFits(letter, args, count, next);
    assert(fits && "formatText: missing or mismatched argument");
    if (fits) putConversion(output, letter, args[next], width, fill);
    ++next;
    return at;
}

// The text cut where the room ends; returns the new length.
size_t putTextAt(char* out, size_t length, size_t room, const char* text) {
    if (!text) return length;
    while (length < room && *text)
        out[length++] = *text++;
    return length;
}

// "%d" of any 16-bit value, written as putConversion writes it.
size_t putDecimalAt(char* out, size_t length, size_t room, int16_t value) {
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(static_cast<int32_t>(value))
                                   : static_cast<uint32_t>(value);
    if (value < 0 && length < room) out[length++] = '-';
    char reversed[8];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + magnitude % 10u);
        magnitude /= 10u;
    } while (magnitude != 0);
    while (count > 0 && length < room)
        out[length++] = reversed[--count];
    return length;
}

// "%s", "%d" and "%02d" of 0 to 99, the conversions of nearly every text the program
// builds, written at once; 0 when the conversion at at is none of them (or its
// argument does not fit), else the number of format characters it took.
int putCommon(char* out, size_t& length, size_t room, const char* at, const FormatArg& arg) {
    if (at[0] == 's') {
        if (arg.kind != FormatArgKind::Text) return 0;
        length = putTextAt(out, length, room, arg.text);
        return 1;
    }
    if (arg.kind != FormatArgKind::Number) return 0;
    auto value = static_cast<int16_t>(static_cast<uint16_t>(arg.number));
    if (at[0] == 'd') {
        length = putDecimalAt(out, length, room, value);
        return 1;
    }
    if (at[0] != '0' || at[1] != '2' || at[2] != 'd' || value < 0 || value > 99) return 0;
    if (length < room) out[length++] = static_cast<char>('0' + value / 10);
    if (length < room) out[length++] = static_cast<char>('0' + value % 10);
    return 3;
}

}  // namespace

// The length is kept in a local: the text's stores could otherwise alias it.
int16_t formatTextArgs(char* out, size_t capacity, const char* format, const FormatArg* args,
                       int count) {
    if (!out || capacity == 0) return 0;
    const size_t room = capacity - 1;
    size_t length = 0;
    int next = 0;
    const char* at = format ? format : "";
    while (char character = *at++) {
        if (character != '%' && character != '\\') {
            if (length < room) out[length++] = character;
            continue;
        }
        if (character == '%' && args && next < count) {
            int taken = putCommon(out, length, room, at, args[next]);
            if (taken > 0) {
                at += taken;
                ++next;
                continue;
            }
        }
        FormatOutput output{out, capacity, length};
        at = putGeneral(output, character, at, args, count, next);
        length = output.length;
    }
    out[length] = '\0';
    return static_cast<int16_t>(length);
}
