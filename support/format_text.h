// The program's own text formatter: 16- and 32-bit integers, texts, fixed widths.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

enum class FormatArgKind : uint8_t { Number, Text };

struct FormatArg {
    FormatArgKind kind;
    int32_t number;
    const char* text;
};

// Integers of any width are accepted: d, u, x, o, b and c use the low 16 bits
// as the 16-bit argument would carry them, l all 32. Texts only for s.
template <class T>
FormatArg formatArg(T value) {
    if constexpr (std::is_pointer_v<T> || std::is_array_v<T>) {
        static_assert(
            std::is_same_v<std::remove_cv_t<std::remove_pointer_t<std::decay_t<T>>>, char>,
            "formatText takes char texts only");
        return FormatArg{FormatArgKind::Text, 0, value};
    } else {
        static_assert(std::is_integral_v<T> || std::is_enum_v<T>,
                      "formatText takes integers and texts only");
        return FormatArg{FormatArgKind::Number, static_cast<int32_t>(value), nullptr};
    }
}

// Formats into out, never past capacity bytes (the result is cut and closed by a
// NUL). Returns the length written. A conversion whose argument is missing or of
// the wrong kind writes nothing (and fails an assertion in debug builds).
int16_t formatTextArgs(char* out, size_t capacity, const char* format, const FormatArg* args,
                       int count);

template <class... A>
int16_t formatText(char* out, size_t capacity, const char* format, A... args) {
    if constexpr (sizeof...(A) == 0) {
        return formatTextArgs(out, capacity, format, nullptr, 0);
    } else {
        // Every element given: no zeroing of the list before it is filled.
        const FormatArg list[] = {formatArg(args)...};
        return formatTextArgs(out, capacity, format, list, static_cast<int>(sizeof...(A)));
    }
}

template <size_t N, class... A>
int16_t formatText(char (&out)[N], const char* format, A... args) {
    return formatText(static_cast<char*>(out), N, format, args...);
}

// The decimal digits of value, with leading zeros to at least width (up to 10) of them,
// as "%0Nl" writes a number that is not negative and has no more than N digits, without
// reading a format: for the columns of the long outputs, written for every record.
// Nothing when the digits would pass capacity; returns the count written (no NUL).
inline size_t formatDigits(char* out, size_t capacity, uint32_t value, size_t width) {
    char digits[10];  // the most a 32-bit value has
    if (width > sizeof digits) width = sizeof digits;
    size_t count = 0;
    do {
        digits[sizeof digits - 1 - count++] = static_cast<char>('0' + value % 10u);
        value /= 10u;
    } while (value != 0 || count < width);
    if (count > capacity) return 0;
    for (size_t i = 0; i < count; ++i)
        out[i] = digits[sizeof digits - count + i];
    return count;
}

// The lowest two decimal digits of value, as "%02l" writes a number that is not
// negative: the columns of the dates and times of the long outputs. Nothing when
// capacity is below two; returns the count written (no NUL).
inline size_t formatTwoDigits(char* out, size_t capacity, uint32_t value) {
    if (capacity < 2) return 0;
    out[0] = static_cast<char>('0' + value / 10u % 10u);
    out[1] = static_cast<char>('0' + value % 10u);
    return 2;
}
