// The blocks of sixteen bytes: the plain words and, where built, the processor's vectors
// mark the same bytes as a byte-by-byte reading does, for every byte value.
#include "platform/portable.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

struct Sixteen {
    unsigned char bytes[16];
};

// Bit i when the test holds for byte i of a and b.
template <class Test>
uint32_t byteByByte(const Sixteen& a, const Sixteen& b, Test test) {
    uint32_t bits = 0;
    for (unsigned i = 0; i < 16; ++i)
        bits |= static_cast<uint32_t>(test(a.bytes[i], b.bytes[i])) << i;
    return bits;
}

// Every pair of byte values meets in some place of some block; random blocks beside them.
std::vector<Sixteen> blocksOfEveryValue() {
    std::vector<Sixteen> blocks;
    for (int value = 0; value < 256; value += 16) {
        Sixteen block{};
        for (int i = 0; i < 16; ++i)
            block.bytes[i] = static_cast<unsigned char>(value + i);
        blocks.push_back(block);
    }
    std::mt19937 random(23);
    for (int i = 0; i < 200; ++i) {
        Sixteen block{};
        for (unsigned char& byte : block.bytes)
            byte = static_cast<unsigned char>(random());
        blocks.push_back(block);
    }
    return blocks;
}

// The marks of each operation, a and b loaded as Block by load.
template <class Load>
void expectMarksOfEveryPair(Load load) {
    const std::vector<Sixteen> blocks = blocksOfEveryValue();
    for (const Sixteen& first : blocks) {
        for (int value = 0; value < 256; ++value) {
            Sixteen second{};
            for (unsigned char& byte : second.bytes)
                byte = static_cast<unsigned char>(value);
            auto a = load(first.bytes), b = load(second.bytes);
            ASSERT_EQ(markedBytes(equalBytes(a, b)),
                      byteByByte(first, second, [](unsigned x, unsigned y) { return x == y; }));
            ASSERT_EQ(markedBytes(bytesAtMost(a, b)),
                      byteByByte(first, second, [](unsigned x, unsigned y) { return x <= y; }));
            // A difference is marked by its top bit, as a byte of 128 or more.
            ASSERT_EQ(markedBytes(bytesLess(a, b)),
                      byteByByte(first, second,
                                 [](unsigned x, unsigned y) { return ((x - y) & 0xFFu) >= 128; }));
            ASSERT_EQ(markedBytes(eitherBytes(equalBytes(a, a), bytesAtMost(a, b))), 0xFFFFu);
        }
    }
}

TEST(Portable, PlainWordsMarkTheBytesAByteByByteReadingMarks) {
    expectMarksOfEveryPair([](const void* at) { return loadWordBlock(at); });
}

#ifdef ZORBEL_USES_SSE2
TEST(Portable, VectorsMarkTheBytesAByteByByteReadingMarks) {
    expectMarksOfEveryPair([](const void* at) { return loadVectorBlock(at); });
}
#endif

TEST(Portable, LowestSetBitAndLineEnds) {
    for (unsigned place = 0; place < 32; ++place) {
        EXPECT_EQ(lowestSetBit(uint32_t{1} << place), place);
        EXPECT_EQ(lowestSetBit(~uint32_t{0} << place), place);
    }
    const char text[] = "one\ntwo";
    EXPECT_EQ(lineEndOrTextEnd(text), text + 3);
    EXPECT_EQ(lineEndOrTextEnd(text + 4), text + 7);
    const char empty[] = "";
    EXPECT_EQ(lineEndOrTextEnd(empty), empty);
}

}  // namespace
