// DOS names, text streams, find-first/next, delete, rename and locks on host files.
#include "platform/dos_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/scripted.h"
#include "tests/platform/scratch_directory.h"

namespace {

class DosFiles : public ::testing::Test {
   protected:
    void SetUp() override { scriptReset(); }
    ScratchDirectory dir;

    std::string readText(const char* name) {
        DosFile* file = dosOpen(name, "r");
        if (!file) return "<cannot open>";
        std::string text;
        for (int c; (c = dosGetc(file)) != -1;)
            text += static_cast<char>(c);
        dosClose(file);
        return text;
    }
    int writeText(const char* name, const char* mode, const char* text) {
        DosFile* file = dosOpen(name, mode);
        if (!file) return -2;
        int written = dosWrite(file, text);
        return dosClose(file) == 0 ? written : -1;
    }
};

TEST_F(DosFiles, NamesTranslateDrivesBackslashesAndCase) {
    std::filesystem::create_directories(dir.file("C/_dat/Sub"));
    dir.write("C/_dat/Sub/apname.lst", "x");
    struct Case {
        const char* name;
        std::string host;
    } cases[] = {
        {"C:\\_DAT\\SUB\\APNAME.LST", dir.file("C/_dat/Sub/apname.lst")},
        {"c:\\_dat\\sub\\Apname.Lst", dir.file("C/_dat/Sub/apname.lst")},
        // A new file keeps the name as the program gives it, under the existing folders.
        {"C:\\_DAT\\SUB\\NEW.TXT", dir.file("C/_dat/Sub/NEW.TXT")},
        {"C:\\NOWHERE\\SUB\\X", dir.file("C/NOWHERE/SUB/X")},
        {"A:X.EXM", dir.file("A/X.EXM")},
        {"Q:\\X", ""},
        {"\\usr\\bin", "/usr/bin"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dosHostPath(c.name), c.host) << c.name;
    EXPECT_EQ(dosOpen("Q:\\X", "w"), nullptr);
    EXPECT_EQ(dosDriveType(0), 2);
    unsetenv("DOS_DRIVE_A");
    EXPECT_EQ(dosDriveType(0), 0);
}

TEST_F(DosFiles, ProgramPathIsTheExecutableInDosForm) {
    std::string path = dosProgramPath("ignored");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path[0], '\\');
    EXPECT_EQ(path.find('/'), std::string::npos);
    EXPECT_EQ(dosHostPath(path.c_str()), std::filesystem::read_symlink("/proc/self/exe").string());
}

TEST_F(DosFiles, TextStreamsUseCrLfOnDiskAndEndAtCtrlZ) {
    ASSERT_EQ(writeText("C:\\LOG.TXT", "w", "one\ntwo\n"), 0);
    EXPECT_EQ(dir.read("C/LOG.TXT"), "one\r\ntwo\r\n");
    dir.write("C/IN.TXT",
              "a\r\nb\rc\n\r\nd\x1A"
              "after");
    EXPECT_EQ(readText("C:\\IN.TXT"), "a\nb\rc\n\nd");
    dir.write("C/CR.TXT", "end\r");
    EXPECT_EQ(readText("C:\\CR.TXT"), "end\r");
}

TEST_F(DosFiles, AppendWritesAfterTheTextNotAfterItsCtrlZ) {
    dir.write("C/LOG.TXT", "old\r\n\x1A");
    ASSERT_EQ(writeText("C:\\log.txt", "a", "new\n"), 0);
    EXPECT_EQ(dir.read("C/LOG.TXT"), "old\r\nnew\r\n");
    EXPECT_EQ(readText("C:\\LOG.TXT"), "old\nnew\n");
}

TEST_F(DosFiles, RewindReadsAgainFromTheStart) {
    dir.write("C/IN.TXT", "ab\x1A");
    DosFile* file = dosOpen("C:\\IN.TXT", "r");
    while (dosGetc(file) != -1) {
    }
    dosRewind(file);
    EXPECT_EQ(dosGetc(file), 'a');
    dosClose(file);
}

// The lines of a file as dosReadLine gives them, with the length it reports; "|end"
// marks a last line without a line end.
std::vector<std::string> linesRead(DosFile* file, int size) {
    std::vector<std::string> lines;
    std::vector<char> buffer(static_cast<size_t>(size));
    size_t length = 0;
    for (int last; (last = dosReadLine(file, buffer.data(), size, &length)) != -1;) {
        std::string line(buffer.data(), length);
        bool ended = last == '\n' && (line.empty() || line.back() != '\n');
        lines.push_back(line + (ended ? "|end" : ""));
    }
    return lines;
}

struct LineReadCase {
    const char* label;
    std::string text;
    int size;
    std::vector<std::string> lines;
    bool bytesLost;
};

TEST_F(DosFiles, LineReadsEndAtLfCrLfOrLoneCrAcrossBufferEdges) {
    const size_t streamBuffer = 64 * 1024;  // what the host reads at once
    const std::string edge(streamBuffer - 1, 'x');
    const std::string wide(3 * streamBuffer, 'w');
    const int whole = 4 * static_cast<int>(streamBuffer);
    const std::vector<LineReadCase> cases = {
        {"CR LF", "one\r\ntwo\r\n", 256, {"one\n", "two\n"}, false},
        {"lone CRs end lines", "a\rb\r\r\nc", 256, {"a\n", "b\n", "\n", "c|end"}, false},
        {"CR as the last byte", "\r\n\r\n\rend\r", 256, {"\n", "\n", "\n", "end\n"}, false},
        {"long line in pieces",
         "long " + std::string(300, 'y') + "\r\n",
         256,
         {"long " + std::string(250, 'y'), std::string(50, 'y') + "\n"},
         false},
        {"small buffer", "ab\r\ncd", 2, {"a", "b", "\n", "c", "d"}, false},
        {"Ctrl-Z with text after it", "before\r\nZ\x1A after", 256, {"before\n", "Z|end"}, true},
        {"Ctrl-Z as the last byte", "last\r\n\x1A", 256, {"last\n"}, false},
        {"NUL kept", std::string("a\0b\r\n", 5), 256, {std::string("a\0b\n", 4)}, true},
        {"CR LF astride the buffer edge",
         edge + "\r\nnext\r\n",
         whole,
         {edge + "\n", "next\n"},
         false},
        {"lone CR at the buffer edge", edge + "\rq\n", whole, {edge + "\n", "q\n"}, false},
        {"Ctrl-Z at the buffer edge", edge + "\x1A", whole, {edge + "|end"}, false},
        {"Ctrl-Z before the next buffer", edge + "\x1Az", whole, {edge + "|end"}, true},
        {"line over several buffers", wide + "\n", whole, {wide + "\n"}, false},
    };
    for (const LineReadCase& c : cases) {
        dir.write("C/IN.TXT", c.text);
        DosFile* file = dosOpen("C:\\IN.TXT", "r");
        EXPECT_EQ(linesRead(file, c.size), c.lines) << c.label;
        EXPECT_EQ(dosReadLostBytes(file), c.bytesLost) << c.label;
        dosClose(file);
        EXPECT_EQ(dosTextWouldLoseBytes("C:\\IN.TXT"), c.bytesLost) << c.label;
    }
}

TEST_F(DosFiles, BulkWritesStoreEveryLfAsCrLf) {
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "line " + std::to_string(i) + "\n";
    ASSERT_EQ(writeText("C:\\BIG.TXT", "w", text.c_str()), 0);
    std::string expected;
    for (char c : text)
        expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(dir.read("C/BIG.TXT"), expected);
}

TEST_F(DosFiles, InjectedWriteFailureFailsTheByteAfterTheBudget) {
    scriptFailWritesAfter(3);
    DosFile* file = dosOpen("C:\\OUT.TXT", "w");
    ASSERT_NE(file, nullptr);
    for (char c : std::string("abc"))
        EXPECT_EQ(dosPutc(file, c), 0);
    EXPECT_FALSE(dosWriteFailed(file));
    EXPECT_EQ(dosPutc(file, 'd'), -1);
    EXPECT_TRUE(dosWriteFailed(file));
    EXPECT_EQ(dosPutc(file, 'e'), -1);
    EXPECT_EQ(dosClose(file), -1);
    // The disk stays full for every later file until the fault is switched off.
    EXPECT_EQ(writeText("C:\\MORE.TXT", "w", "x"), -1);
    scriptFailWritesAfter(-1);
    EXPECT_EQ(writeText("C:\\MORE.TXT", "w", "x"), 0);
}

TEST_F(DosFiles, ReadOnlyFilesCannotBeWrittenDeletedOrReplaced) {
    dir.write("C/RO.TXT", "keep\r\n");
    dir.write("C/NEW.TXT", "new\r\n");
    dir.makeReadOnly("C/RO.TXT");
    EXPECT_TRUE(dosIsReadOnly("C:\\ro.txt"));
    EXPECT_EQ(dosOpen("C:\\RO.TXT", "w"), nullptr);
    EXPECT_EQ(dosOpen("C:\\RO.TXT", "a"), nullptr);
    EXPECT_EQ(dosDelete("C:\\RO.TXT"), -1);
    EXPECT_EQ(dosReplace("C:\\NEW.TXT", "C:\\RO.TXT"), -1);
    EXPECT_EQ(dir.read("C/RO.TXT"), "keep\r\n");
    EXPECT_TRUE(dir.exists("C/NEW.TXT"));
    EXPECT_EQ(readText("C:\\RO.TXT"), "keep\n");
}

TEST_F(DosFiles, DeleteAndRenameReportFailureAsDosDoes) {
    dir.write("C/A.TXT", "a");
    dir.write("C/B.TXT", "b");
    EXPECT_EQ(dosRename("C:\\A.TXT", "C:\\b.txt"), -1) << "the new name exists";
    EXPECT_EQ(dosRename("C:\\MISSING", "C:\\C.TXT"), -1);
    EXPECT_EQ(dosRename("C:\\a.txt", "C:\\C.TXT"), 0);
    EXPECT_EQ(dir.read("C/C.TXT"), "a");
    EXPECT_EQ(dosDelete("C:\\C.TXT"), 0);
    EXPECT_EQ(dosDelete("C:\\C.TXT"), -1);
    EXPECT_EQ(dosDelete("C:\\"), -1);
}

std::vector<std::string> findAll(const char* pattern, int mask) {
    std::vector<std::string> names;
    DosFindData found;
    for (int result = dosFindFirst(pattern, mask, &found); result == 0;
         result = dosFindNext(&found)) {
        names.push_back(std::string(found.name) +
                        (found.attribute & dosAttributeDirectory ? "/" : ""));
    }
    return names;
}

TEST_F(DosFiles, FindGivesUpperCaseEightThreeNamesInOrder) {
    std::filesystem::create_directories(dir.file("C/apps/Empty"));
    dir.write("C/apps/Calc.exm", "");
    dir.write("C/apps/abcexm", "");
    dir.write("C/apps/readme.txt", "");
    dir.write("C/apps/a-long-name.exm", "");
    dir.write("C/apps/.hidden", "");
    using Names = std::vector<std::string>;
    EXPECT_EQ(findAll("C:\\APPS\\*.*", 0x10),
              (Names{"./", "../", "ABCEXM", "CALC.EXM", "EMPTY/", "README.TXT"}));
    EXPECT_EQ(findAll("C:\\APPS\\*.*", 0), (Names{"ABCEXM", "CALC.EXM", "README.TXT"}));
    EXPECT_EQ(findAll("c:\\apps\\*.EXM", 0), (Names{"CALC.EXM"}));
    EXPECT_EQ(findAll("C:\\APPS\\?ALC.*", 0), (Names{"CALC.EXM"}));
    EXPECT_EQ(findAll("C:\\APPS\\calc.exm", 0), (Names{"CALC.EXM"}));
    EXPECT_EQ(findAll("C:\\*.*", 0x10), (Names{"APPS/"})) << "a root has no . and ..";
    EXPECT_EQ(findAll("C:\\APPS\\EMPTY\\*.*", 0x10), (Names{"./", "../"}));
    EXPECT_EQ(findAll("A:\\*.*", 0x10), Names{});
    EXPECT_EQ(findAll("Q:\\*.*", 0x10), Names{});
    DosFindData found;
    ASSERT_EQ(dosFindFirst("C:\\APPS\\*.*", 0, &found), 0);
    EXPECT_EQ(found.size, 0);
    dosFindClose(&found);
    EXPECT_EQ(dosFindNext(&found), -1);
}

// The old content is freed after the replacement, not inside it: until then it stays
// under a hidden name that no search finds; a hold left behind is replaced by the next.
TEST_F(DosFiles, ReplaceHoldsTheOldContentUntilReleased) {
    using Names = std::vector<std::string>;
    dir.write("C/LOG.TXT", "old\r\n");
    dir.write("C/.~LOG.TXT.old", "left by a crash");
    dir.write("C/NEW.TXT", "new\r\n");
    ASSERT_EQ(dosReplace("C:\\NEW.TXT", "C:\\LOG.TXT"), 0);
    EXPECT_EQ(dir.read("C/LOG.TXT"), "new\r\n");
    EXPECT_EQ(dir.read("C/.~LOG.TXT.old"), "old\r\n");
    EXPECT_EQ(findAll("C:\\*.*", 0), (Names{"LOG.TXT"}));
    dir.write("C/NEWER.TXT", "newer\r\n");
    ASSERT_EQ(dosReplace("C:\\NEWER.TXT", "C:\\LOG.TXT"), 0);
    EXPECT_EQ(dir.read("C/.~LOG.TXT.old"), "new\r\n");
    dosReleaseReplaced();
    EXPECT_FALSE(dir.exists("C/.~LOG.TXT.old"));
    EXPECT_EQ(dir.read("C/LOG.TXT"), "newer\r\n");
    dosReleaseReplaced();
}

TEST_F(DosFiles, DirectoryLockExcludesASecondHolder) {
    int first = dosLockDirectoryOf("C:\\ZBDATA.ABC");
    ASSERT_GE(first, 0);
    EXPECT_EQ(dosLockDirectoryOf("C:\\OTHER.TXT"), -1);
    EXPECT_GE(dosLockDirectoryOf("A:\\X"), 0) << "another directory is free";
    dosUnlock(first);
    int again = dosLockDirectoryOf("C:\\ZBDATA.ABC");
    EXPECT_GE(again, 0);
    dosUnlock(again);
    EXPECT_FALSE(dir.exists("C/ZBDATA.ABC"));
}

struct ReplaceCrash {};
int crashAtStep = 0;
void crashHook(int step) {
    if (step == crashAtStep) throw ReplaceCrash{};
}

TEST_F(DosFiles, ReplaceLeavesOldOrNewContentAtEveryStep) {
    const std::string oldContent = "old line\r\n", newContent = "new line\r\nsecond\r\n";
    bool finished = false;
    for (crashAtStep = 1; !finished; ++crashAtStep) {
        dir.write("C/ZBDATA.ABC", oldContent);
        dir.write("C/ZBDATA.BAK", newContent);
        scriptSetReplaceHook(crashHook);
        try {
            EXPECT_EQ(dosReplace("C:\\ZBDATA.BAK", "C:\\zbdata.abc"), 0);
            finished = true;
        } catch (ReplaceCrash&) {
        }
        std::string now = dir.read("C/ZBDATA.ABC");
        EXPECT_TRUE(now == oldContent || now == newContent) << "crash at step " << crashAtStep;
        ASSERT_LT(crashAtStep, 10);
    }
    EXPECT_EQ(dir.read("C/ZBDATA.ABC"), newContent);
    EXPECT_FALSE(dir.exists("C/ZBDATA.BAK"));
    EXPECT_EQ(dosReplace("C:\\MISSING.BAK", "C:\\ZBDATA.ABC"), -1);
    EXPECT_EQ(dir.read("C/ZBDATA.ABC"), newContent);
}

TEST_F(DosFiles, ReplaceThroughALinkReplacesItsTarget) {
    std::filesystem::create_directory(dir.file("C/REAL"));
    dir.write("C/REAL/ZBDATA.ABC", "old\r\n");
    dir.write("C/ZBDATA.BAK", "new\r\n");
    ASSERT_EQ(symlink("REAL/ZBDATA.ABC", dir.file("C/ZBDATA.ABC").c_str()), 0);
    EXPECT_EQ(dosReplace("C:\\ZBDATA.BAK", "C:\\ZBDATA.ABC"), 0);
    EXPECT_EQ(dir.read("C/REAL/ZBDATA.ABC"), "new\r\n");
    char target[64] = {};
    EXPECT_GT(readlink(dir.file("C/ZBDATA.ABC").c_str(), target, sizeof target - 1), 0);
}

TEST_F(DosFiles, StandardErrorIsKept) {
    dosWriteStandardError("No configuration file");
    EXPECT_EQ(scriptStandardError(), "No configuration file");
}

}  // namespace
