// File and string utilities: line reading, copies under failing writes, safe replacement.
#include "support/file_utils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/scripted.h"
#include "screen/keys.h"
#include "tests/support/test_support.h"

namespace {

class FileUtils : public ::testing::Test {
   protected:
    void SetUp() override { freshProgram(); }
    void TearDown() override {
        scriptFailWritesAfter(-1);
        scriptSetReplaceHook(nullptr);
    }
    TempDirectory directory;
};

using Piece = std::pair<int, std::string>;

std::vector<Piece> readPieces(const char* name, int size) {
    std::vector<Piece> pieces;
    DosFile* file = openForReading(name);
    if (!file) return pieces;
    std::vector<char> buffer(static_cast<size_t>(size));
    for (int guard = 0; guard < 100; ++guard) {
        int result = readLine(file, buffer.data(), size);
        pieces.emplace_back(result, std::string(buffer.data()));
        if (result == -1) break;
    }
    closeFile(file);
    return pieces;
}

struct LineCase {
    const char* label;
    std::string bytes;
    int size;
    std::vector<Piece> pieces;
};

TEST_F(FileUtils, ReadLineGivesPiecesAsStored) {
    const std::vector<LineCase> cases = {
        {"CR LF and a last line without end",
         "abc\r\nde",
         256,
         {{10, "abc\n"}, {10, "de"}, {-1, ""}}},
        {"empty file", "", 256, {{-1, ""}}},
        {"lone CR inside a CR LF line dropped", "a\rb\r\n", 256, {{10, "ab\n"}, {-1, ""}}},
        {"CR-only line ends", "a\rb\rc\r", 256, {{10, "a\n"}, {10, "b\n"}, {10, "c\n"}, {-1, ""}}},
        {"lone CR as the last byte of a cut piece",
         "abc\rd",
         4,
         {{'c', "abc"}, {10, "\n"}, {10, "d"}, {-1, ""}}},
        {"mixed line ends", "a\nb\r\nc", 256, {{10, "a\n"}, {10, "b\n"}, {10, "c"}, {-1, ""}}},
        {"long line in pieces",
         "abcdefg\n",
         4,
         {{'c', "abc"}, {'f', "def"}, {10, "g\n"}, {-1, ""}}},
        {"line of exactly size - 1", "abc\r\n", 4, {{'c', "abc"}, {10, "\n"}, {-1, ""}}},
        {"Ctrl-Z ends the file",
         "ab\x1a"
         "cd\n",
         256,
         {{10, "ab"}, {-1, ""}}},
        {"high bytes stay", "\x81\xfe\n", 256, {{10, "\x81\xfe\n"}, {-1, ""}}},
    };
    for (const LineCase& c : cases) {
        directory.write("LINES.TXT", c.bytes);
        EXPECT_EQ(readPieces("LINES.TXT", c.size), c.pieces) << c.label;
    }
}

TEST_F(FileUtils, ReadLineWithoutRoomReadsNothing) {
    directory.write("ONE.TXT", "x\n");
    DosFile* file = openForReading("ONE.TXT");
    ASSERT_NE(file, nullptr);
    char one[1] = {'#'};
    EXPECT_EQ(readLine(file, one, 1), -1);
    EXPECT_EQ(one[0], '\0');
    char buffer[8];
    EXPECT_EQ(readLine(file, buffer, sizeof buffer), 10);
    EXPECT_STREQ(buffer, "x\n");
    closeFile(file);
}

TEST(TextUtils, CutLineEndStopsAtTheFirstLineEnd) {
    struct Case {
        const char* text;
        const char* left;
    };
    for (Case c : {Case{"abc\r\n", "abc"}, Case{"a\rb", "a"}, Case{"ab\ncd\r", "ab"},
                   Case{"plain", "plain"}}) {
        char text[16];
        copyText(text, c.text);
        EXPECT_EQ(cutAtFirstLineEnd(text), std::strlen(c.left)) << c.text;
        EXPECT_STREQ(text, c.left) << c.text;
    }
}

TEST(TextUtils, BaseNameIsThePartAfterTheLastBackslash) {
    EXPECT_STREQ(baseName("C:\\TOOLS\\PROG.EXE"), "PROG.EXE");
    EXPECT_STREQ(baseName("PROG.EXE"), "PROG.EXE");
    EXPECT_STREQ(baseName("C:\\DIR\\"), "");
}

TEST(TextUtils, ToUpperTextChangesAsciiLettersOnly) {
    char text[] = "abz AZ 09 \x84\xe1{";
    EXPECT_EQ(toUpperText(text), 13);
    EXPECT_STREQ(text, "ABZ AZ 09 \x84\xe1{");
}

TEST(TextUtils, ContainsNoCaseComparesAsciiLettersRegardlessOfCase) {
    EXPECT_EQ(containsNoCase("Meeting with Client", "CLIENT"), 1);
    EXPECT_EQ(containsNoCase("Meeting with Client", "clientele"), 0);
    EXPECT_EQ(containsNoCase("anything", ""), 1);
    EXPECT_EQ(containsNoCase("", ""), 1);
    EXPECT_EQ(containsNoCase("", "a"), 0);
    EXPECT_EQ(containsNoCase("aaab", "AAB"), 1);
    EXPECT_EQ(containsNoCase("\x84rger", "\x84R"), 1);
    EXPECT_EQ(containsNoCase("\x84rger", "\x8eR"), 0);  // no case outside ASCII
    std::string longText(3000, 'x');
    longText += "Needle";
    EXPECT_EQ(containsNoCase(longText.c_str(), "NEEDLE"), 1);
}

// The pass's search in blocks of sixteen finds what the plain search finds: parts at
// every place of a line, across a block's end, in either case, and none past the length.
TEST(TextUtils, BlockContainsNoCaseFindsWhatContainsNoCaseFinds) {
    const std::string line = "15/03/1995\t08.25\t00.50\t13.75\tMeeting with Client /03";
    const char* parts[] = {"/03/1995", "/03/1994", "client", "CLIENT ", "m", "Meeting", "/03",
                           "75\tm", "x", "", "\x84", "1995\t08", "t /03",
                           // the first two characters on both sides of a block's end
                           "5\t00.50", "eting", "ETing w", "cLIent", "5/"};
    for (size_t cut = 0; cut <= line.size(); ++cut) {
        // The line's end is cut off by a NUL, the bytes after it left in the buffer.
        char buffer[128] = {};
        std::memcpy(buffer, line.data(), line.size());
        buffer[cut] = '\0';
        for (const char* part : parts) {
            SCOPED_TRACE(std::string(part) + " in " + std::to_string(cut) + " characters");
            EXPECT_EQ(blockContainsNoCase(buffer, cut, part), containsNoCase(buffer, part) != 0);
        }
    }
}

TEST(TextUtils, CopyTextCutsAtCapacity) {
    char small[4];
    copyText(small, "abcdef");
    EXPECT_STREQ(small, "abc");
    copyText(small, nullptr);
    EXPECT_STREQ(small, "");
}

TEST_F(FileUtils, FileExistsFindsNormalFilesOnly) {
    directory.write("DATA.TXT", "x");
    mkdir(directory.file("SUBDIR").c_str(), 0755);
    EXPECT_NE(fileExists("DATA.TXT"), 0);
    EXPECT_NE(fileExists("data.txt"), 0);
    EXPECT_EQ(fileExists("MISSING.TXT"), 0);
    EXPECT_EQ(fileExists("SUBDIR"), 0);
    EXPECT_EQ(fileExists(""), 0);
}

TEST_F(FileUtils, CopyTextFileKeepsEveryLine) {
    std::string longLine(600, 'L');
    directory.write("SOURCE.TXT", "one\r\n" + longLine + "\r\nlast");
    EXPECT_EQ(copyTextFile("SOURCE.TXT", "COPY.TXT"), 0);
    EXPECT_EQ(directory.read("COPY.TXT"), "one\r\n" + longLine + "\r\nlast");
}

TEST_F(FileUtils, CopyTextFileFailsWhenAFileCannotBeOpened) {
    EXPECT_EQ(copyTextFile("MISSING.TXT", "COPY.TXT"), -1);
    EXPECT_FALSE(directory.exists("COPY.TXT"));
    directory.write("SOURCE.TXT", "x\n");
    EXPECT_EQ(copyTextFile("SOURCE.TXT", "NODIR\\COPY.TXT"), -1);
}

TEST_F(FileUtils, CopyTextFileReportsFailedWritesAndLeavesNoPartialCopy) {
    const std::string content = "first line\r\nsecond line\r\nthird\r\n";
    directory.write("SOURCE.TXT", content);
    const long logicalSize = static_cast<long>(content.size()) - 3;  // LF stands for CR LF
    for (long budget = 0; budget <= logicalSize; ++budget) {
        scriptFailWritesAfter(budget);
        int result = copyTextFile("SOURCE.TXT", "COPY.TXT");
        scriptFailWritesAfter(-1);
        if (result == 0) {
            EXPECT_EQ(directory.read("COPY.TXT"), content) << "writes fail after " << budget;
        } else {
            EXPECT_FALSE(directory.exists("COPY.TXT")) << "writes fail after " << budget;
        }
        if (budget < logicalSize) {
            EXPECT_EQ(result, -2) << "writes fail after " << budget;
        }
    }
    EXPECT_EQ(directory.read("SOURCE.TXT"), content);
}

TEST_F(FileUtils, ReplaceFileGivesTheNewFileTheOldName) {
    directory.write("ZBDATA.PRJ", "old\r\n");
    directory.write("ZBDATA.BAK", "new\r\n");
    EXPECT_EQ(replaceFile("ZBDATA.BAK", "ZBDATA.PRJ"), 0);
    EXPECT_EQ(directory.read("ZBDATA.PRJ"), "new\r\n");
    EXPECT_FALSE(directory.exists("ZBDATA.BAK"));

    directory.write("FRESH.BAK", "fresh\r\n");
    EXPECT_EQ(replaceFile("FRESH.BAK", "FRESH.PRJ"), 0);  // no old file to replace
    EXPECT_EQ(directory.read("FRESH.PRJ"), "fresh\r\n");
}

// The screen at the moment the program waits for the next unscripted key.
template <class Action>
std::string screenWhenWaiting(Action action) {
    try {
        action();
    } catch (const ScriptExhausted& waiting) {
        return waiting.what();
    }
    return "(the program did not wait for a key)";
}

TEST_F(FileUtils, ReplaceFileOfAReadOnlyFileAsksTwiceAndKeepsBoth) {
    directory.write("ZBDATA.PRJ", "old\r\n");
    directory.write("ZBDATA.BAK", "new\r\n");
    chmod(directory.file("ZBDATA.PRJ").c_str(), 0444);
    auto replace = [] { replaceFile("ZBDATA.BAK", "ZBDATA.PRJ"); };
    EXPECT_NE(screenWhenWaiting(replace).find("Delete ERROR"), std::string::npos);
    scriptPressKeys({keyEnter});
    EXPECT_NE(screenWhenWaiting(replace).find("Rename ERROR"), std::string::npos);
    scriptPressKeys({keyEnter, keyEnter});
    EXPECT_NE(replaceFile("ZBDATA.BAK", "ZBDATA.PRJ"), 0);
    EXPECT_EQ(scriptKeysLeft(), 0);
    EXPECT_EQ(directory.read("ZBDATA.PRJ"), "old\r\n");
    EXPECT_EQ(directory.read("ZBDATA.BAK"), "new\r\n");
}

TEST_F(FileUtils, ReplaceFileWithoutTheNewFileAsksOnce) {
    directory.write("ZBDATA.PRJ", "old\r\n");
    auto replace = [] { replaceFile("ZBDATA.BAK", "ZBDATA.PRJ"); };
    EXPECT_NE(screenWhenWaiting(replace).find("Rename ERROR"), std::string::npos);
    scriptPressKeys({keyEnter});
    EXPECT_NE(replaceFile("ZBDATA.BAK", "ZBDATA.PRJ"), 0);
    EXPECT_EQ(directory.read("ZBDATA.PRJ"), "old\r\n");
}

struct SimulatedCrash {
    int step;
};
int crashAtStep = 0;
void crashHook(int step) {
    if (step == crashAtStep) throw SimulatedCrash{step};
}

TEST_F(FileUtils, ReplaceFileLeavesOldOrNewContentAtEveryCrashPoint) {
    int crashes = 0;
    for (crashAtStep = 1; crashAtStep <= 8; ++crashAtStep) {
        directory.write("ZBDATA.PRJ", "old content\r\n");
        directory.write("ZBDATA.BAK", "new content\r\n");
        scriptSetReplaceHook(crashHook);
        bool crashed = false;
        try {
            replaceFile("ZBDATA.BAK", "ZBDATA.PRJ");
        } catch (const SimulatedCrash&) {
            crashed = true;
            ++crashes;
        }
        scriptSetReplaceHook(nullptr);
        ASSERT_TRUE(directory.exists("ZBDATA.PRJ")) << "crash at step " << crashAtStep;
        std::string log = directory.read("ZBDATA.PRJ");
        EXPECT_TRUE(log == "old content\r\n" || log == "new content\r\n")
            << "crash at step " << crashAtStep << ": " << log;
        if (!crashed) {
            EXPECT_EQ(log, "new content\r\n");
        }
        if (log == "old content\r\n") {
            EXPECT_EQ(directory.read("ZBDATA.BAK"), "new content\r\n");
        }
    }
    EXPECT_GE(crashes, 2);  // the replacement has steps a crash can fall between
}

}  // namespace
