// What differs between processors, compilers and C libraries, chosen in this one place:
// the rest of the program is written once, against these. A build with ZORBEL_PORTABLE
// defined (cmake -DZORBEL_PORTABLE=ON) takes the plain C++ path of every choice, as a
// processor without SSE2, a compiler without builtins and a C library without its own
// extensions would; the tests run on it as on the usual build.
#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#if !defined(ZORBEL_PORTABLE) && defined(__SSE2__)
#define ZORBEL_USES_SSE2 1
#include <emmintrin.h>
#endif

// Sixteen bytes looked at together: a comparison gives a block whose bytes are marked
// where it holds (their top bit set); markedBytes makes that bit i for byte i.
//
// The plain path, built everywhere: two 64-bit words, eight bytes handled in each
// operation without a carry from one byte into the next.
struct WordBlock {
    uint64_t low, high;  // bytes 0 to 7 and 8 to 15, byte 0 the lowest
};

constexpr uint64_t eachByteTop = 0x8080808080808080u, eachByteRest = 0x7F7F7F7F7F7F7F7Fu;

inline uint64_t littleEndianWord(const unsigned char* bytes) {
    uint64_t word = 0;
    for (int i = 0; i < 8; ++i)
        word |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    return word;
}
inline WordBlock loadWordBlock(const void* at) {
    const auto* bytes = static_cast<const unsigned char*>(at);
    return {littleEndianWord(bytes), littleEndianWord(bytes + 8)};
}
inline WordBlock wordBlockOf(char byte) {
    uint64_t word = 0x0101010101010101u * static_cast<unsigned char>(byte);
    return {word, word};
}
template <class Operation>
WordBlock eachWord(WordBlock a, WordBlock b, Operation operation) {
    return {operation(a.low, b.low), operation(a.high, b.high)};
}
inline WordBlock equalBytes(WordBlock a, WordBlock b) {
    return eachWord(a, b, [](uint64_t x, uint64_t y) {
        uint64_t differ = x ^ y;
        return ~(((differ & eachByteRest) + eachByteRest) | differ) & eachByteTop;
    });
}
inline WordBlock eitherBytes(WordBlock a, WordBlock b) {
    return eachWord(a, b, [](uint64_t x, uint64_t y) { return x | y; });
}
inline WordBlock bytesLess(WordBlock a, WordBlock b) {
    return eachWord(a, b, [](uint64_t x, uint64_t y) {
        return ((x | eachByteTop) - (y & eachByteRest)) ^ ((x ^ ~y) & eachByteTop);
    });
}
inline WordBlock bytesAtMost(WordBlock a, WordBlock limit) {
    return eachWord(a, limit, [](uint64_t x, uint64_t most) {
        uint64_t restAtMost = (most | eachByteTop) - (x & eachByteRest);
        return ((most & ~x) | (~(most ^ x) & restAtMost)) & eachByteTop;
    });
}
inline uint32_t markedWordBytes(uint64_t word) {
    uint64_t tops = (word >> 7) & 0x0101010101010101u;
    return static_cast<uint32_t>((tops * 0x0102040810204080u) >> 56);
}
inline uint32_t markedBytes(WordBlock marks) {
    return markedWordBytes(marks.low) | markedWordBytes(marks.high) << 8;
}

#ifdef ZORBEL_USES_SSE2
struct VectorBlock {
    __m128i bytes;
};

inline VectorBlock loadVectorBlock(const void* at) {
    return {_mm_loadu_si128(static_cast<const __m128i*>(at))};
}
inline VectorBlock vectorBlockOf(char byte) {
    return {_mm_set1_epi8(byte)};
}
inline VectorBlock equalBytes(VectorBlock a, VectorBlock b) {
    return {_mm_cmpeq_epi8(a.bytes, b.bytes)};
}
inline VectorBlock eitherBytes(VectorBlock a, VectorBlock b) {
    return {_mm_or_si128(a.bytes, b.bytes)};
}
// Each byte of a less each of b, wrapping as unsigned bytes do.
inline VectorBlock bytesLess(VectorBlock a, VectorBlock b) {
    return {_mm_sub_epi8(a.bytes, b.bytes)};
}
// Where the unsigned byte of a is at most that of limit.
inline VectorBlock bytesAtMost(VectorBlock a, VectorBlock limit) {
    return {_mm_cmpeq_epi8(_mm_min_epu8(a.bytes, limit.bytes), a.bytes)};
}
inline uint32_t markedBytes(VectorBlock marks) {
    return static_cast<uint32_t>(_mm_movemask_epi8(marks.bytes));
}

using ByteBlock = VectorBlock;
inline ByteBlock loadBlock(const void* at) {
    return loadVectorBlock(at);
}
inline ByteBlock blockOf(char byte) {
    return vectorBlockOf(byte);
}
// Sixteen zero bytes at at, in one store.
inline void clearBlock(void* at) {
    _mm_storeu_si128(static_cast<__m128i*>(at), _mm_setzero_si128());
}
#else
using ByteBlock = WordBlock;
inline ByteBlock loadBlock(const void* at) {
    return loadWordBlock(at);
}
inline ByteBlock blockOf(char byte) {
    return wordBlockOf(byte);
}
inline void clearBlock(void* at) {
    std::memset(at, 0, 16);
}
#endif

// The place of the lowest bit set; bits is not 0.
inline unsigned lowestSetBit(uint32_t bits) {
#if !defined(ZORBEL_PORTABLE) && defined(__GNUC__)
    return static_cast<unsigned>(__builtin_ctz(bits));
#else
    // The lowest bit alone, times a de Bruijn sequence: its top five bits name the place.
    static constexpr unsigned char placeOf[32] = {0,  1,  28, 2,  29, 14, 24, 3,  30, 22, 20,
                                                  15, 25, 17, 4,  8,  31, 27, 13, 23, 21, 19,
                                                  16, 7,  26, 12, 18, 6,  11, 5,  10, 9};
    return placeOf[((bits & (0u - bits)) * 0x077CB531u) >> 27];
#endif
}

// The first LF of the text, or its closing NUL: one scan finds both.
inline const char* lineEndOrTextEnd(const char* text) {
#if !defined(ZORBEL_PORTABLE) && defined(__GLIBC__)
    return strchrnul(text, '\n');
#else
    const char* end = text + std::strlen(text);
    const void* lineEnd = std::memchr(text, '\n', static_cast<size_t>(end - text));
    return lineEnd ? static_cast<const char*>(lineEnd) : end;
#endif
}

// A function the compiler keeps out of its callers (a rare path beside a hot one), and
// the printf-style arguments a compiler can check, where it knows how.
#if !defined(ZORBEL_PORTABLE) && defined(__GNUC__)
#define ZORBEL_OUT_OF_LINE [[gnu::noinline]]
#define ZORBEL_PRINTF_ARGUMENTS(formatPlace, firstPlace) \
    __attribute__((format(printf, formatPlace, firstPlace)))
#else
#define ZORBEL_OUT_OF_LINE
#define ZORBEL_PRINTF_ARGUMENTS(formatPlace, firstPlace)
#endif

// Whether the C library's wide characters are Unicode code points (glibc's are): only
// then do they tell which character a byte of the locale's 8-bit set is.
#if defined(__STDC_ISO_10646__)
constexpr bool wideCharactersAreUnicode = true;
#else
constexpr bool wideCharactersAreUnicode = false;
#endif

// Makes a file's content durable: its data alone where the host can tell data from the
// rest (its times), which then need not wait.
inline int syncFileData(int descriptor) {
#if !defined(ZORBEL_PORTABLE) && defined(__linux__)
    return fdatasync(descriptor);
#else
    return fsync(descriptor);
#endif
}
