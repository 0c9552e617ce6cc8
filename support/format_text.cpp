// The program's own text formatter: integer conversions with fixed widths, texts and escapes.
#include "support/format_text.h"

#include <cassert>
#include <cstring>

namespace {

// Where the output goes on and where its room ends, passed and returned by value: kept in
// registers, the text's stores cannot alias them. The byte at end stays free for the
// closing NUL.
struct FormatOutput {
    char* at;
    char* end;
};

FormatOutput putCharacter(FormatOutput output, char character) {
    if (output.at < output.end) *output.at++ = character;
    return output;
}

FormatOutput putRepeated(FormatOutput output, char character, long count) {
    for (long i = 0; i < count && output.at < output.end; ++i)
        *output.at++ = character;
    return output;
}

// Texts and digits are a few characters long: copied by a loop of their own, in one
// scan, cut where the room ends.
FormatOutput putBytes(FormatOutput output, const char* bytes, const char* bytesEnd) {
    while (bytes < bytesEnd && output.at < output.end)
        *output.at++ = *bytes++;
    return output;
}

FormatOutput putText(FormatOutput output, const char* text) {
    if (!text) return output;
    while (*text && output.at < output.end)
        *output.at++ = *text++;
    return output;
}

// Two decimal digits at a time: half the divisions of a year.
constexpr char digitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Digits of value in base, ending at end, most significant first; returns where they
// begin (at least one digit).
char* produceDigits(uint32_t value, unsigned base, char* end) {
    static const char letters[] = "0123456789abcdef";
    if (base != 10) {
        do {
            *--end = letters[value % base];
            value /= base;
        } while (value != 0);
        return end;
    }
    while (value >= 100) {
        const char* pair = digitPairs + 2 * (value % 100u);
        *--end = pair[1];
        *--end = pair[0];
        value /= 100u;
    }
    if (value >= 10) {
        *--end = digitPairs[2 * value + 1];
        *--end = digitPairs[2 * value];
        return end;
    }
    *--end = static_cast<char>('0' + value);
    return end;
}

// The lowest count digits of value in base, most significant first, as repeated
// division fills them from the lowest upward (leading zeros included).
void fillPositions(char* digits, long count, uint32_t value, unsigned base) {
    static const char letters[] = "0123456789abcdef";
    if (base == 10) {
        for (long i = count - 1; i >= 0; --i, value /= 10u)
            digits[i] = static_cast<char>('0' + value % 10u);
        return;
    }
    for (long i = count - 1; i >= 0; --i, value /= base)
        digits[i] = letters[value % base];
}

// Every '0' before the first other digit as the fill: decided per position without a
// jump, since numbers of one and of two digits alternate in a column.
FormatOutput putFilled(FormatOutput output, const char* digits, long count, char fill) {
    bool leading = true;
    for (long i = 0; i < count; ++i) {
        leading = leading && digits[i] == '0';
        output = putCharacter(output, leading ? fill : digits[i]);
    }
    return output;
}

// A number in exactly width positions: only the lowest digits are kept, and every
// leading '0' becomes the fill. A negative number (d and l only) writes the digits of
// its magnitude with a '-' in the last fill position before them (the leftmost
// position with the '0' fill, or the leftmost digit when no fill position is left), so
// the column stays exactly width wide.
FormatOutput putWidthNumber(FormatOutput output, uint32_t magnitude, bool negative, unsigned base,
                            long width, char fill) {
    char digits[32];
    const long positions = width < 32 ? width : 32;  // higher positions only ever hold 0
    fillPositions(digits, positions, magnitude, base);
    if (!negative)
        return putFilled(putRepeated(output, fill, width - positions), digits, positions, fill);
    long significant = 0;
    while (significant < positions && digits[significant] == '0')
        ++significant;
    long fillCount = width - (positions - significant);
    if (fill == '0' && fillCount > 0) {
        output = putRepeated(putCharacter(output, '-'), fill, fillCount - 1);
    } else if (fillCount > 0) {
        output = putCharacter(putRepeated(output, fill, fillCount - 1), '-');
    } else {
        output = putCharacter(output, '-');
        ++significant;
    }
    return putBytes(output, digits + significant, digits + positions);
}

FormatOutput putNumber(FormatOutput output, uint32_t magnitude, bool negative, unsigned base,
                       long width, char fill) {
    if (width > 0) return putWidthNumber(output, magnitude, negative, base, width, fill);
    char digits[32];
    char* const end = digits + sizeof digits;
    const char* first = produceDigits(magnitude, base, end);
    if (negative) output = putCharacter(output, '-');
    return putBytes(output, first, end);
}

FormatOutput putSigned(FormatOutput output, int32_t value, long width, char fill) {
    bool negative = value < 0;
    uint32_t magnitude =
        negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    return putNumber(output, magnitude, negative, 10, width, fill);
}

// The number conversions with their argument already checked for kind.
FormatOutput putNumberConversion(FormatOutput output, char letter, int32_t number, long width,
                                 char fill) {
    uint16_t low16 = static_cast<uint16_t>(number);
    if (letter == 'd') return putSigned(output, static_cast<int16_t>(low16), width, fill);
    if (letter == 'l') return putSigned(output, number, width, fill);
    if (letter == 'u') return putNumber(output, low16, false, 10, width, fill);
    if (letter == 'x') return putNumber(output, low16, false, 16, width, fill);
    if (letter == 'o') return putNumber(output, low16, false, 8, width, fill);
    if (letter == 'b') {
        auto widened = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(low16)));
        return putNumber(output, widened, false, 2, width, fill);
    }
    // c: a NUL character would end the text early; it is left out.
    if (static_cast<char>(low16 & 0xFF) == '\0') return output;
    return putCharacter(output, static_cast<char>(low16 & 0xFF));
}

bool isNumberConversion(char letter) {
    return letter == 'd' || letter == 'l' || letter == 'u' || letter == 'x' || letter == 'o' ||
           letter == 'b' || letter == 'c';
}

// The argument at index of the kind the letter takes, or nullptr (a conversion without
// its argument writes nothing).
const FormatArg* argumentFor(FormatArgKind kind, const FormatArg* args, int count, int index) {
    bool fits = args && index < count && args[index].kind == kind;
    assert(fits && "formatText: missing or mismatched argument");
    return fits ? &args[index] : nullptr;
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

// The pair at format, just after a '\\'; format moves past it.
FormatOutput putEscape(FormatOutput output, const char*& format) {
    char letter = *format;
    if (!letter) return output;
    ++format;
    if (letter == 'n') return putText(output, "\\012");
    if (letter == 't') return putText(output, "\\011");
    // No other pair is defined: the backslash and the character stand as written.
    return putCharacter(putCharacter(output, '\\'), letter);
}

// The conversion at format, just after a '%'; format moves past it. Any other letter
// writes nothing and takes no argument.
FormatOutput putFormatted(FormatOutput output, const char*& format, const FormatArg* args,
                          int count, int& next) {
    char fill;
    long width;
    const char* at = readWidth(format, fill, width);
    char letter = *at;
    format = letter ? at + 1 : at;
    if (letter == 's') {
        if (const FormatArg* arg = argumentFor(FormatArgKind::Text, args, count, next++))
            output = putText(output, arg->text);
    } else if (isNumberConversion(letter)) {
        if (const FormatArg* arg = argumentFor(FormatArgKind::Number, args, count, next++))
            output = putNumberConversion(output, letter, arg->number, width, fill);
    }
    return output;
}

}  // namespace

int16_t formatTextArgs(char* out, size_t capacity, const char* format, const FormatArg* args,
                       int count) {
    if (!out || capacity == 0) return 0;
    FormatOutput output{out, out + capacity - 1};
    int next = 0;
    const char* at = format ? format : "";
    while (char character = *at++) {
        if (character == '%')
            output = putFormatted(output, at, args, count, next);
        else if (character == '\\')
            output = putEscape(output, at);
        else
            output = putCharacter(output, character);
    }
    *output.at = '\0';
    return static_cast<int16_t>(output.at - out);
}
