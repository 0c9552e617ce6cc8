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
