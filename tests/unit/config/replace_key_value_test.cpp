// Replacing the value of one key in a configuration line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "config/last_project.h"

namespace {

// One row of the table: a line before and after the call. Where both texts are equal, the key is
// not found and the line must come back unchanged.
struct ReplaceCase {
    const char* line;
    const char* expected;
};

class ReplaceKeyValue : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceKeyValue, ReplacesOnlyTheValueOfTheKey) {
    const ReplaceCase& c = GetParam();
    // The replacement happens in place, so the row's constant text is first copied into a writable
    // buffer.
    char line[256];
    strcpy(line, c.line);
    int16_t length = replaceKeyValue(line, sizeof line, "LASTPROJECT", "2");
    EXPECT_STREQ(line, c.expected) << "line \"" << c.line << "\"";
    EXPECT_EQ(length, static_cast<int16_t>(strlen(line)));
}

// The key is compared without regard to case, at the first character only, and as a prefix, so
// LASTPROJECTS counts too. Blanks and tabs after the '=' stay, the rest goes, and a missing line
// feed is added.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplaceKeyValue,
    ::testing::Values(ReplaceCase{"LASTPROJECT=0\n", "LASTPROJECT=2\n"},
                      ReplaceCase{"LastProject = 3\n", "LastProject = 2\n"},
                      ReplaceCase{"LASTPROJECT=\t 17 old\n", "LASTPROJECT=\t 2\n"},
                      ReplaceCase{"LASTPROJECTS=7\n", "LASTPROJECTS=2\n"},
                      ReplaceCase{"LASTPROJECT=0", "LASTPROJECT=2\n"},
                      ReplaceCase{"LASTPROJECT=\n", "LASTPROJECT=2\n"},
                      ReplaceCase{" LASTPROJECT=0\n", " LASTPROJECT=0\n"},
                      ReplaceCase{"LASTPROJECT 0\n", "LASTPROJECT 0\n"},
                      ReplaceCase{"LASTPROJ=0\n", "LASTPROJ=0\n"},
                      ReplaceCase{"PROJECT=LASTPROJECT=0\n", "PROJECT=LASTPROJECT=0\n"},
                      ReplaceCase{"", ""}));

TEST(ReplaceKeyValueBound, NeverWritesPastCapacity) {
    // The buffer is larger than the capacity passed, so a write beyond it shows up in the '#'
    // filling. Of 16 bytes, "LASTPROJECT=" takes 12, the line feed and the terminator one each,
    // which leaves two for "12".
    char line[20];
    memset(line, '#', sizeof line);
    strcpy(line, "LASTPROJECT=0");
    int16_t length = replaceKeyValue(line, 16, "LASTPROJECT", "123456789");
    EXPECT_STREQ(line, "LASTPROJECT=12\n");
    EXPECT_EQ(length, 15);
    EXPECT_EQ(line[16], '#');
}

}  // namespace
