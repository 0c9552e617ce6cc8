// DOS names, text streams, find-first/next, delete, rename and locks on host files.
#include "platform/dos_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/dos_stream.h"
#include "platform/scripted.h"
#include "tests/platform/scratch_directory.h"
#include "tests/support/file_modes.h"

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

// A lone CR ends a line only in a file without any LF; in one of CR LF or LF lines it is
// a stray byte and dropped, wherever it stands.
TEST_F(DosFiles, LineReadsEndAtLfCrLfOrLoneCrAcrossBufferEdges) {
    const size_t streamBuffer = 64 * 1024;  // what the host reads at once
    const std::string edge(streamBuffer - 1, 'x');
    const std::string wide(3 * streamBuffer, 'w');
    const int whole = 4 * static_cast<int>(streamBuffer);
    const std::vector<LineReadCase> cases = {
        {"CR LF", "one\r\ntwo\r\n", 256, {"one\n", "two\n"}, false},
        {"lone CRs end the lines of a CR file",
         "a\rb\r\rc",
         256,
         {"a\n", "b\n", "\n", "c|end"},
         false},
        {"CR as the last byte of a CR file", "end\r", 256, {"end\n"}, false},
        {"lone CRs inside CR LF lines dropped", "a\rb\r\r\nc", 256, {"ab\n", "c|end"}, false},
        {"lone CR before the first LF dropped", "x\ry\nz\n", 256, {"xy\n", "z\n"}, false},
        {"CR as the last byte dropped", "\r\n\r\n\rend\r", 256, {"\n", "\n", "end|end"}, false},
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
        {"lone CR at the buffer edge", edge + "\rq\n", whole, {edge + "q\n"}, false},
        {"CR file past the buffer edge", edge + "\rq\r", whole, {edge + "\n", "q\n"}, false},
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

// The lines a byte by byte reader makes of dosGetc, in linesRead's form: a CR it gets
// ends a line where dosLoneCrEndsLine says so, else it is dropped.
std::vector<std::string> linesByteByByte(DosFile* file) {
    std::vector<std::string> lines;
    std::string line;
    for (int byte; (byte = dosGetc(file)) != -1;) {
        if (byte == '\r' && !dosLoneCrEndsLine(file)) continue;
        line += byte == '\r' ? '\n' : static_cast<char>(byte);
        if (line.back() != '\n') continue;
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) lines.push_back(line + "|end");
    return lines;
}

TEST_F(DosFiles, ByteReadsEndLinesWhereLineReadsDo) {
    for (const char* text : {"a\r\nb\rc", "a\nb\rc\r", "a\rb\rc", "a\r\nb\r\nc\r\r\n"}) {
        dir.write("C/IN.TXT", text);
        DosFile* lineReader = dosOpen("C:\\IN.TXT", "r");
        DosFile* byteReader = dosOpen("C:\\IN.TXT", "r");
        EXPECT_EQ(linesByteByByte(byteReader), linesRead(lineReader, 256)) << text;
        dosClose(lineReader);
        dosClose(byteReader);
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

// A large file is taken to the disk while it is written; an error the disk reports
// then fails the file, even though every write went through.
TEST_F(DosFiles, LargeFilesFailWhenTheDiskCannotKeepThem) {
    const std::string line(1000, 'k');
    for (bool failing : {false, true}) {
        scriptFailDiskSyncing(failing);
        DosFile* file = dosOpen("C:\\LARGE.TXT", "w");
        ASSERT_NE(file, nullptr);
        for (int i = 0; i < 6000; ++i)
            ASSERT_EQ(dosWrite(file, line.c_str()), 0);
        EXPECT_EQ(dosClose(file), failing ? -1 : 0) << failing;
        EXPECT_EQ(dir.read("C/LARGE.TXT").size(), 6000u * line.size());
    }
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

// A log behind a link also locks the real file's folder; a fresh start lets that go.
TEST_F(DosFiles, FreshStartReleasesTheFolderALinkedLockHolds) {
    dir.write("A/REAL.ABC", "x");
    ASSERT_EQ(symlink(dir.file("A/REAL.ABC").c_str(), dir.file("C/ZBDATA.ABC").c_str()), 0);
    int handle = dosLockDirectoryOf("C:\\ZBDATA.ABC");
    ASSERT_GE(handle, 0);
    EXPECT_EQ(dosLockDirectoryOf("A:\\X"), -1) << "the real file's folder is held";
    scriptReset();
    int real = dosLockDirectoryOf("A:\\X");
    EXPECT_GE(real, 0);
    dosUnlock(real);
    dosUnlock(handle);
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

DosFile* createWork(const char* name) {
    return dosCreateWorkFile(name);
}
DosFile* createNew(const char* name) {
    return dosOpen(name, "w");
}

TEST_F(DosFiles, FilesCreatedFreshNeverGoThroughALink) {
    std::filesystem::create_directory(dir.file("OUT"));
    std::filesystem::create_directory(dir.file("C/SUB"));
    for (DosFile* (*create)(const char*) : {createWork, createNew}) {
        dir.write("OUT/TARGET", "precious");
        std::filesystem::remove(dir.file("C/LINK.TMP"));
        std::filesystem::remove(dir.file("C/DANGLING.TMP"));
        symlink(dir.file("OUT/TARGET").c_str(), dir.file("C/LINK.TMP").c_str());
        symlink(dir.file("OUT/NEW").c_str(), dir.file("C/DANGLING.TMP").c_str());
        EXPECT_EQ(create("C:\\LINK.TMP"), nullptr);
        EXPECT_EQ(create("C:\\DANGLING.TMP"), nullptr);
        EXPECT_EQ(create("C:\\SUB"), nullptr);
        EXPECT_EQ(dir.read("OUT/TARGET"), "precious");
        EXPECT_FALSE(dir.exists("OUT/NEW"));
        EXPECT_TRUE(isLink(dir.file("C/LINK.TMP")) && isLink(dir.file("C/DANGLING.TMP")));
        // A stale regular file of the name is replaced.
        dir.write("C/STALE.TMP", "stale and longer");
        DosFile* file = create("C:\\STALE.TMP");
        ASSERT_NE(file, nullptr);
        dosWrite(file, "new");
        EXPECT_EQ(dosClose(file), 0);
        EXPECT_EQ(dir.read("C/STALE.TMP"), "new");
    }
    // Appending creates a missing file fresh, and goes on in an existing one behind a link.
    EXPECT_EQ(dosOpen("C:\\DANGLING.TMP", "a"), nullptr);
    EXPECT_FALSE(dir.exists("OUT/NEW"));
    EXPECT_EQ(writeText("C:\\LINK.TMP", "a", " more"), 0);
    EXPECT_EQ(dir.read("OUT/TARGET"), "precious more");
}

TEST_F(DosFiles, ReplacedFilesKeepTheirModeAndNewOnesGetTheUsualOne) {
    mode_t mask = umask(022);
    DosFile* work = dosCreateWorkFile("C:\\WORK.TMP");
    ASSERT_NE(work, nullptr);
    dosClose(work);
    EXPECT_EQ(modeOf(dir.file("C/WORK.TMP")), 0600u) << "a work file is its owner's alone";
    dir.write("C/KEPT.TXT", "old");
    chmod(dir.file("C/KEPT.TXT").c_str(), 0640);
    EXPECT_EQ(dosReplace("C:\\WORK.TMP", "C:\\KEPT.TXT"), 0);
    EXPECT_EQ(modeOf(dir.file("C/KEPT.TXT")), 0640u);
    dosClose(dosCreateWorkFile("C:\\WORK.TMP"));
    EXPECT_EQ(dosReplace("C:\\WORK.TMP", "C:\\FIRST.TXT"), 0);
    EXPECT_EQ(modeOf(dir.file("C/FIRST.TXT")), 0644u);
    chmod(dir.file("C/FIRST.TXT").c_str(), 0600);
    EXPECT_EQ(writeText("C:\\FIRST.TXT", "w", "again"), 0);
    EXPECT_EQ(modeOf(dir.file("C/FIRST.TXT")), 0600u) << "rewritten in place";
    umask(mask);
}

TEST_F(DosFiles, PutInPlaceRefusesALinkWhereReplaceFollowsIt) {
    std::filesystem::create_directory(dir.file("OUT"));
    dir.write("OUT/TARGET", "precious");
    symlink(dir.file("OUT/TARGET").c_str(), dir.file("C/BILL.TXT").c_str());
    dir.write("C/WORK.TMP", "new");
    EXPECT_EQ(dosPutInPlace("C:\\WORK.TMP", "C:\\BILL.TXT"), -1);
    EXPECT_EQ(dir.read("OUT/TARGET"), "precious");
    EXPECT_TRUE(isLink(dir.file("C/BILL.TXT")));
    EXPECT_EQ(dosPutInPlace("C:\\WORK.TMP", "C:\\OTHER.TXT"), 0);
    EXPECT_EQ(dir.read("C/OTHER.TXT"), "new");
}

TEST_F(DosFiles, QuitRemovesTheWorkFilesStillInUseOnly) {
    dosClose(dosCreateWorkFile("C:\\LEFT.TMP"));
    dosClose(dosCreateWorkFile("C:\\PLACED.TMP"));
    dosClose(dosCreateWorkFile("C:\\KEPT.TMP"));
    dosClose(dosCreateWorkFile("C:\\GONE.TMP"));
    DosFile* open = dosOpen("C:\\OPEN.TXT", "w");
    EXPECT_EQ(writeText("C:\\DONE.TXT", "w", "complete"), 0);
    EXPECT_EQ(dosReplace("C:\\PLACED.TMP", "C:\\REAL.TXT"), 0);
    dosKeepFile("C:\\KEPT.TMP");
    EXPECT_EQ(dosDelete("C:\\GONE.TMP"), 0);
    dir.write("C/GONE.TMP", "another program's file");
    dosRemoveWorkFiles();
    EXPECT_FALSE(dir.exists("C/LEFT.TMP"));
    EXPECT_FALSE(dir.exists("C/OPEN.TXT")) << "an incomplete file";
    EXPECT_TRUE(dir.exists("C/DONE.TXT"));
    EXPECT_TRUE(dir.exists("C/REAL.TXT"));
    EXPECT_TRUE(dir.exists("C/KEPT.TMP"));
    EXPECT_EQ(dir.read("C/GONE.TMP"), "another program's file");
    dosClose(open);
}

TEST_F(DosFiles, RenameBetweenFileSystemsFailsWhereInjected) {
    dir.write("C/WORK.TMP", "new");
    dir.write("A/REAL.TXT", "old");
    scriptPutOnOtherDevice(dir.file("A"));
    EXPECT_EQ(dosReplace("C:\\WORK.TMP", "A:\\REAL.TXT"), -1);
    EXPECT_EQ(dosRename("C:\\WORK.TMP", "A:\\OTHER.TXT"), -1);
    EXPECT_EQ(dir.read("A/REAL.TXT"), "old");
    EXPECT_EQ(dosReplace("C:\\WORK.TMP", "C:\\REAL.TXT"), 0) << "within one file system";
    scriptReset();
    dir.write("C/WORK.TMP", "new");
    EXPECT_EQ(dosReplace("C:\\WORK.TMP", "A:\\REAL.TXT"), 0);
}

TEST_F(DosFiles, NamesNoSearchShowsAreListed) {
    std::filesystem::create_directories(dir.file("C/apps/LONGDIRNAME"));
    dir.write("C/apps/Calc.exm", "");
    dir.write("C/apps/my-application.exm", "");
    dir.write("C/apps/two.dots.txt", "");
    dir.write("C/apps/.hidden-name", "");
    using Names = std::vector<std::string>;
    EXPECT_EQ(dosNamesBeyondDos("C:\\APPS\\*.*"),
              (Names{"LONGDIRNAME", "my-application.exm", "two.dots.txt"}));
    EXPECT_EQ(dosNamesBeyondDos("C:\\NOWHERE\\*.*"), Names{});
}

// Root reads every folder: as root the search runs in a child that has become nobody.
bool findsAnythingAsOrdinaryUser(const ScratchDirectory& dir, const char* pattern) {
    pid_t child = fork();
    if (child == 0) {
        chmod(dir.file("").c_str(), 0755);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        DosFindData found;
        _exit(dosFindFirst(pattern, 0x10, &found) == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << "the child could not run";
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(DosFiles, SearchInAFolderThatCannotBeReadFails) {
    std::filesystem::create_directories(dir.file("C/LOCKED/INSIDE"));
    chmod(dir.file("C").c_str(), 0755);
    EXPECT_TRUE(findsAnythingAsOrdinaryUser(dir, "C:\\LOCKED\\*.*"));
    chmod(dir.file("C/LOCKED").c_str(), 0);
    EXPECT_FALSE(findsAnythingAsOrdinaryUser(dir, "C:\\LOCKED\\*.*"));
    chmod(dir.file("C/LOCKED").c_str(), 0755);
}

TEST_F(DosFiles, StandardErrorIsKept) {
    dosWriteStandardError("No configuration file");
    EXPECT_EQ(scriptStandardError(), "No configuration file");
}

// A Ctrl-Z followed only by Ctrl-Z, CR and LF ends the text and loses nothing; any
// other byte after it, or a NUL before it, would be lost. Also across the read buffer.
TEST_F(DosFiles, OnlyTextAfterACtrlZOrANulWouldBeLost) {
    const std::string block(65536 - 1, 'a');
    struct {
        std::string bytes;
        bool loses;
    } const cases[] = {
        {"text\r\n\x1A", false},
        {"text\r\n\x1A\x1A", false},
        {"text\r\n\x1A\r\n", false},
        {"text\x1A\x1A\r\n\x1A\n", false},
        {"text\r\n\x1A\r\nmore\r\n", true},
        {"text\x1A x", true},
        {std::string("te\0xt\r\n", 8), true},
        {block + "\x1A\r\n\x1A", false},
        {block + "\x1A\r\nx", true},
        {block + "b" + std::string(1, '\0'), true},
        {"", false},
    };
    for (const auto& c : cases) {
        dir.write("C/T.TXT", c.bytes);
        EXPECT_EQ(dosTextWouldLoseBytes("C:\\T.TXT"), c.loses) << testing::PrintToString(
            c.bytes.substr(c.bytes.size() > 12 ? c.bytes.size() - 12 : 0));
    }
}

}  // namespace

namespace {

// A work stream shadowing a file: nothing reaches the disk while the two agree.
TEST_F(DosFiles, ShadowedStreamWritesOnlyWhatDiffers) {
    std::string log;
    for (int line = 0; line < 3000; ++line)  // more than one buffer of 64 KB
        log += "15/03/2024\t08.00\t00.00\t09.00\tline " + std::to_string(line) + "\r\n";
    std::string text = log;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 1))
        text.erase(at, 1);
    struct Case {
        const char* name;
        std::string written;
        int ended;
        std::string onDisk;
    } cases[] = {
        {"the same bytes", text, 1, ""},
        {"a change at the end", text + "more\n", 0, log + "more\r\n"},
        {"a change at the start", "X" + text.substr(1), 0, "X" + log.substr(1)},
        {"shorter", text.substr(0, 100000), 0, ""},
    };
    std::string shorter = text.substr(0, 100000);
    size_t lines = static_cast<size_t>(std::count(shorter.begin(), shorter.end(), '\n'));
    cases[3].onDisk = log.substr(0, 100000 + lines);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("C/LOG.TXT", log);
        DosFile* work = dosOpen("C:\\WORK.TMP", "w");
        ASSERT_NE(work, nullptr);
        ASSERT_TRUE(dosShadowFile(work, "C:\\LOG.TXT"));
        EXPECT_EQ(dosWrite(work, c.written.c_str()), 0);
        EXPECT_EQ(dosEndShadow(work), c.ended);
        EXPECT_EQ(dosClose(work), 0);
        EXPECT_EQ(dir.read("C/WORK.TMP"), c.onDisk);
    }
    DosFile* work = dosOpen("C:\\WORK.TMP", "w");
    EXPECT_FALSE(dosShadowFile(work, "C:\\MISSING.TXT"));
    dosClose(work);
    // Closed while still shadowing, the stream's file holds what was written to it.
    for (const std::string& written : {text, text.substr(0, 100000)}) {
        dir.write("C/LOG.TXT", log);
        work = dosOpen("C:\\WORK.TMP", "w");
        ASSERT_TRUE(dosShadowFile(work, "C:\\LOG.TXT"));
        EXPECT_EQ(dosWrite(work, written.c_str()), 0);
        EXPECT_EQ(dosClose(work), 0);
        EXPECT_EQ(dir.read("C/WORK.TMP"), written == text ? log : cases[3].onDisk);
    }
}

// A line copied from where it was read comes out as its text written would: over buffer
// ends (a CR LF cut by one), beside lines in other forms or in a log of CR LF lines alone,
// shadowed or not, a line changed among them.
std::string linesOverBufferEnds(bool crLfAlone) {
    std::string log;
    for (int line = 0; line < 655; ++line)  // 65,500 bytes: the next line's CR ends the buffer
        log += std::string(98, static_cast<char>('a' + line % 26)) + "\r\n";
    log += std::string(35, 'c') + "\r\n";
    for (int line = 0; line < 1500; ++line) {
        std::string text = "15/03/2024\t08.00\t00.00\t09.00\t" + std::string(line % 90, 'd');
        const char* ends[] = {"\r\n", "\n", "\r\r\n", "\r\n"};
        if (!crLfAlone && line % 7 == 3) text.insert(5, "\r");  // a stray CR, dropped
        log += text + (crLfAlone ? "\r\n" : ends[line % 4]);
    }
    return crLfAlone ? log : log + "last line without its line end";
}

struct LinesPassed {
    int copied;      // lines the copy took
    bool logsBytes;  // the shadow found every byte the log's own: the work file is empty
};

// Every line read from the log goes to a work stream, written from where it was read when
// copying and the stream takes it so, else written as text; the line numbered changed is
// written changed.
LinesPassed passLines(const char* workName, bool copying, bool shadowed, int changed) {
    DosFile* log = dosOpen("C:\\LOG.TXT", "r");
    DosFile* work = dosOpen(workName, "w");
    if (shadowed) dosShadowFile(work, "C:\\LOG.TXT");
    char line[256];
    LinesPassed passed{0, false};
    for (int number = 0; dosReadLine(log, line, sizeof line) != -1; ++number) {
        if (number == changed) line[0] = '#';
        std::string text = line;
        if (!text.empty() && text.back() == '\n') text.pop_back();
        // Every fifth line written as its text: the copy compares what waits before it.
        bool taken = copying && number % 5 != 4 && dosWriteLineAsRead(log, work, text.c_str());
        EXPECT_FALSE(taken && number == changed) << "a changed text is no line as read";
        passed.copied += taken ? 1 : 0;
        if (!taken) dosWrite(work, line);
    }
    passed.logsBytes = dosEndShadow(work) == 1;
    dosClose(work);
    dosClose(log);
    return passed;
}

TEST_F(DosFiles, LinesCopiedFromWhereTheyWereReadComeOutAsTheirTextWritten) {
    for (bool crLfAlone : {false, true}) {
        const std::string log = linesOverBufferEnds(crLfAlone);
        for (bool shadowed : {false, true}) {
            for (int changed : {-1, 0, 655, 1400}) {
                SCOPED_TRACE(std::string(crLfAlone ? "CR LF alone, " : "mixed, ") +
                             (shadowed ? "shadowed" : "plain") + ", changed line " +
                             std::to_string(changed));
                dir.write("C/LOG.TXT", log);
                passLines("C:\\EXPECTED.TXT", false, false, changed);
                LinesPassed passed = passLines("C:\\WORK.TXT", true, shadowed, changed);
                // The copy takes the lines that end in CR LF and hold no other CR.
                EXPECT_GT(passed.copied, crLfAlone ? 1700 : 800);
                bool same = crLfAlone && shadowed && changed < 0;
                EXPECT_EQ(passed.logsBytes, same);
                EXPECT_EQ(dir.read("C/WORK.TXT"), same ? "" : dir.read("C/EXPECTED.TXT"));
                if (same) {
                    EXPECT_EQ(dir.read("C/EXPECTED.TXT"), log);
                }
            }
        }
    }
    DosFile* binary = dosOpen("C:\\LOG.TXT", "rb");
    DosFile* work = dosOpen("C:\\WORK.TXT", "w");
    char line[256];
    ASSERT_NE(dosReadLine(binary, line, sizeof line), -1);
    std::string first(line, std::strlen(line) - 1);
    EXPECT_FALSE(dosWriteLineAsRead(binary, work, first.c_str()))
        << "a binary stream keeps its CRs in the text";
    EXPECT_FALSE(dosWriteLineAsRead(work, binary, first.c_str()));
    dosClose(binary);
    dir.write("C/LOG.TXT", "one line\r\n");
    DosFile* text = dosOpen("C:\\LOG.TXT", "r");
    ASSERT_NE(dosReadLine(text, line, sizeof line), -1);
    for (const char* other : {"one lin", "one line ", "", "one linf"})
        EXPECT_FALSE(dosWriteLineAsRead(text, work, other)) << other;
    EXPECT_TRUE(dosWriteLineAsRead(text, work, "one line"));
    dosClose(text);
    EXPECT_EQ(dosClose(work), 0);
    EXPECT_EQ(dir.read("C/WORK.TXT"), "one line\r\n");
}

// A line whose copy fills the buffer and finds the disk full is not taken as written (only
// copies reach the stream: a line over the read buffer's end is left out).
TEST_F(DosFiles, LineCopiedOntoAFullDiskIsReportedUnwritten) {
    std::string log;
    for (int line = 0; line < 2000; ++line)  // more than one buffer of 64 KB
        log += "15/03/2024\t08.00\t00.00\t09.00\tline " + std::to_string(line) + "\r\n";
    dir.write("C/LOG.TXT", log);
    DosFile* from = dosOpen("C:\\LOG.TXT", "r");
    DosFile* full = dosStreamOn(open("/dev/full", O_WRONLY | O_CLOEXEC), true, false);
    char line[256];
    size_t length = 0;
    bool failedInCopy = false;
    while (!dosWriteFailed(full) && dosReadLine(from, line, sizeof line, &length) != -1) {
        line[length - 1] = '\0';
        bool taken = dosWriteLineAsRead(from, full, line);
        failedInCopy = dosWriteFailed(full);
        EXPECT_FALSE(taken && failedInCopy) << line;
    }
    EXPECT_TRUE(failedInCopy);
    dosClose(from);
    EXPECT_EQ(dosClose(full), -1);
}

// Writing the text of a line with a NUL gives its text up to the NUL: the bytes it was
// read from are no copy of that, and a short caller's text is read no further.
TEST_F(DosFiles, LineHoldingANulIsWrittenAsItsText) {
    dir.write("C/LOG.TXT", std::string("ab\0cd\r\n", 7));
    DosFile* log = dosOpen("C:\\LOG.TXT", "r");
    DosFile* work = dosOpen("C:\\WORK.TXT", "w");
    char line[256];
    size_t length = 0;
    ASSERT_EQ(dosReadLine(log, line, sizeof line, &length), '\n');
    ASSERT_EQ(length, 6u);
    line[length - 1] = '\0';  // the text without its LF, as a pass hands it over
    std::unique_ptr<char[]> shortText(new char[3]{'a', 'b', '\0'});
    EXPECT_FALSE(dosWriteLineAsRead(log, work, shortText.get()));
    EXPECT_FALSE(dosWriteLineAsRead(log, work, line, sizeof line));
    dosWrite(work, line);
    dosPutc(work, '\n');
    dosClose(log);
    EXPECT_EQ(dosClose(work), 0);
    EXPECT_EQ(dir.read("C/WORK.TXT"), "ab\r\n");
}

}  // namespace
