// The text formatter: conversions, widths, fills, escapes and the capacity bound.
#include "support/format_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

struct NumberCase {
    const char* format;
    int32_t value;
    const char* expected;
};

class FormatNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormatNumber, WritesExpectedText) {
    const NumberCase& c = GetParam();
    char out[64];
    int16_t length = formatText(out, c.format, c.value);
    EXPECT_STREQ(out, c.expected) << "format \"" << c.format << "\" value " << c.value;
    EXPECT_EQ(length, static_cast<int16_t>(strlen(out)));
}

INSTANTIATE_TEST_SUITE_P(
    Conversions, FormatNumber,
    ::testing::Values(
        NumberCase{"%d", -5, "-5"}, NumberCase{"%u", -5, "65531"}, NumberCase{"%x", 255, "ff"},
        NumberCase{"%l", 100000, "100000"}, NumberCase{"%l", -100000, "-100000"},
        NumberCase{"%o", 8, "10"}, NumberCase{"%b", 5, "101"},
        NumberCase{"%b", -1, "11111111111111111111111111111111"},
        NumberCase{"%d", 70000, "4464"},  // only the low 16 bits reach a 16-bit conversion
        NumberCase{"%d", 0, "0"}, NumberCase{"%c", 37, "%"}, NumberCase{"%c", 0x141, "A"},
        NumberCase{"%5c", 'z', "z"},
        // Widths: exactly that many positions, lowest digits kept, leading zeros filled.
        NumberCase{"%02d", 7, "07"}, NumberCase{"%2d", 7, " 7"}, NumberCase{"%02d", 123, "23"},
        NumberCase{"P%03d", 1000, "P000"}, NumberCase{"%3d", 0, "   "}, NumberCase{"%01d", 15, "5"},
        NumberCase{"%5d", 12345, "12345"}, NumberCase{"%3d", 1005, "  5"},
        NumberCase{"%04x", 255, "00ff"}, NumberCase{"%4x", 4096, "1000"},
        NumberCase{"%8b", 5, "     101"}, NumberCase{"%04b", -1, "1111"},
        NumberCase{"%6u", -1, " 65535"}, NumberCase{"%10l", 1234567, "   1234567"},
        NumberCase{"%12d", 42, "          42"},
        // Negative values with a width keep the width and show the sign.
        NumberCase{"%4d", -5, "  -5"}, NumberCase{"%04d", -5, "-005"},
        NumberCase{"%2d", -123, "-3"}, NumberCase{"%6l", -70000, "-70000"},
        // Letters outside the table take no argument and write nothing.
        NumberCase{"%X%d", 9, "9"}, NumberCase{"%%%d", 9, "9"}, NumberCase{"%-%.%d", 3, "3"},
        NumberCase{"a%", 1, "a"}, NumberCase{"a\\", 1, "a"}, NumberCase{"%05", 1, ""}));

TEST(FormatText, CombinesConversionsInOrder) {
    char out[80];
    formatText(out, "%02d:%02d", 8, 5);
    EXPECT_STREQ(out, "08:05");
    formatText(out, "   Total Hours:      %9l.%02l", 12L, 5L);
    EXPECT_STREQ(out, "   Total Hours:             12.05");
    formatText(out, "Tax=%d%c%01d%c", 16, '.', 5, '%');
    EXPECT_STREQ(out, "Tax=16.5%");
    formatText(out, "[%s|%9s]", "abc", "de");
    EXPECT_STREQ(out, "[abc|de]");
}

TEST(FormatText, EscapesCountInTheLength) {
    char out[32];
    EXPECT_EQ(formatText(out, "a\\nb\\tc"), 11);
    EXPECT_STREQ(out, "a\\012b\\011c");
    formatText(out, "x\\qy");
    EXPECT_STREQ(out, "x\\qy");
}

TEST(FormatText, NeverWritesPastCapacity) {
    char out[12];
    memset(out, '#', sizeof out);
    int16_t length = formatText(out, 8, "%s-%05d", "abcdef", 42);
    EXPECT_EQ(length, 7);
    EXPECT_STREQ(out, "abcdef-");
    EXPECT_EQ(out[8], '#');

    memset(out, '#', sizeof out);
    EXPECT_EQ(formatText(out, 1, "%d", 123), 0);
    EXPECT_EQ(out[0], '\0');
    EXPECT_EQ(out[1], '#');
    EXPECT_EQ(formatText(out, size_t{0}, "%d", 123), 0);

    char wide[16];
    EXPECT_EQ(formatText(wide, "%99999d", 1), 15);  // a huge width is cut like any text
}

#ifdef NDEBUG
TEST(FormatText, MissingOrMismatchedArgumentWritesNothingForIt) {
    char out[32];
    formatText(out, "<%d|%s|%d>", 1, 2, "three");
    EXPECT_STREQ(out, "<1||>");
    formatText(out, "<%d|%d>", 7);
    EXPECT_STREQ(out, "<7|>");
}
#else
TEST(FormatTextDeathTest, MismatchedArgumentFailsTheAssertion) {
    char out[32];
    EXPECT_DEATH(formatText(out, "%s", 5), "mismatched");
    EXPECT_DEATH(formatText(out, "%d"), "mismatched");
}
#endif

}  // namespace

namespace {

// "%s", "%d" and "%02d" are written by a shortcut: over a table of values, formats and
// capacities they must read as the C library writes them, cut where the capacity ends.
TEST(FormatText, CommonConversionsReadAsTheLibraryWritesThem) {
    const int values[] = {0, 7, 9, 10, 42, 99, 100, 1995, 32767, -1, -42, -32768};
    const char* texts[] = {"", "x", "Client call", "a text of some forty characters, or so."};
    for (int value : values) {
        for (const char* text : texts) {
            for (size_t capacity : {size_t{1}, size_t{3}, size_t{8}, size_t{64}}) {
                char expected[128], out[128];
                std::snprintf(expected, capacity, "%02d/%d\t%s\t%d|", value < 0 ? 1 : value % 100,
                              value, text, value);
                formatText(out, capacity, "%02d/%d\t%s\t%d|", value < 0 ? 1 : value % 100, value,
                           text, value);
                EXPECT_STREQ(out, expected)
                    << "value " << value << " text \"" << text << "\" capacity " << capacity;
            }
        }
    }
}

// A "%02d" outside 0 to 99 keeps the width rules: the lowest digits, a sign in front.
TEST(FormatText, TwoDigitWidthOutsideItsRangeKeepsTheWidthRules) {
    char out[16];
    formatText(out, "%02d|%02d|%02d", 100, -5, 7);
    EXPECT_STREQ(out, "00|-5|07");
}

// The digit writers of the long outputs write what the formatter writes for the numbers
// they take, and nothing past their room.
TEST(FormatText, DigitWritersMatchTheFormatter) {
    const uint32_t values[] = {0, 7, 59, 99, 100, 9833, 16500, 2147483647u};
    for (uint32_t value : values) {
        for (size_t width : {size_t{1}, size_t{2}, size_t{4}}) {
            char expected[16];
            char format[] = "%0Nl";
            format[2] = static_cast<char>('0' + width);
            formatText(expected, format, static_cast<int32_t>(value));
            if (std::strlen(expected) < std::to_string(value).size())
                formatText(expected, "%l", static_cast<int32_t>(value));
            char out[16] = {};
            size_t count = formatDigits(out, sizeof out, value, width);
            EXPECT_EQ(std::string(out, count), expected) << value << " width " << width;
        }
        char pair[2];
        char two[4];
        formatText(two, "%02l", static_cast<int32_t>(value));
        EXPECT_EQ(std::string(pair, formatTwoDigits(pair, sizeof pair, value)), two) << value;
    }
    char small[3] = {'x', 'x', 'x'};
    EXPECT_EQ(formatDigits(small, 2, 123, 1), 0u);
    EXPECT_EQ(formatTwoDigits(small, 1, 12), 0u);
    EXPECT_EQ(std::string(small, 3), "xxx");
}

}  // namespace
