// zorbel merge-log on files as git hands them over, the bills of a merged log, and a pass
// that changes no byte of a log leaving the file itself alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/scripted.h"
#include "tests/scenario/cli/command_run.h"
#include "tests/support/test_support.h"

namespace {

struct ZorbelRun {
    int status;
    std::string out, err;
};

ZorbelRun zorbel(std::vector<std::string> words) {
    freshProgram();
    scriptSetClock(2027, 1, 8, 9, 0, 0);
    int status = zorbelWithWords(words);
    return {status, scriptStandardOutput(), scriptStandardError()};
}

const char* const head = "Zorbel v1.5 - PRJ - Acme";

class MergeLogCommand : public ::testing::Test {
   protected:
    void SetUp() override {
        setenv("ZORBEL", "ZORBEL.CFG", 1);
        dir.write("ZORBEL.CFG", "PROJECT=PRJ\r\nOWNER=Acme\r\nTIME_FORM=HH:MM\r\n");
    }
    // base, ours and theirs as git's temporary files; the merge is in the ours file.
    ZorbelRun merge(const std::vector<std::string>& base, const std::vector<std::string>& ours,
                    const std::vector<std::string>& theirs) {
        dir.write(".merge_base", dosLines(base));
        dir.write(".merge_ours", dosLines(ours));
        dir.write(".merge_theirs", dosLines(theirs));
        return zorbel({"merge-log", ".merge_base", ".merge_ours", ".merge_theirs", "ZBDATA.PRJ"});
    }
    // The lines of zorbel total --all for the log given.
    std::vector<std::string> bills(const std::string& log) {
        dir.write("ZBDATA.PRJ", log);
        ZorbelRun run = zorbel({"total", "--all"});
        std::vector<std::string> lines;
        for (size_t from = 0, end; (end = run.out.find('\n', from)) != std::string::npos;
             from = end + 1)
            lines.push_back(run.out.substr(from, end - from));
        return lines;
    }
    TempDirectory dir;
};

TEST_F(MergeLogCommand, CleanMergeKeepsLineEndsAndCodePage437) {
    // A description with a and o umlaut in code page 437.
    const std::string worked = "05/01/2027\t08:00\t00:00\t09:00\tB\x84r \x94l";
    ZorbelRun run =
        merge({head}, {head, worked}, {head, "06/01/2027\t08:00\t00:00\t09:00\tlaptop"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(dir.read(".merge_ours"),
              dosLines({head, worked, "06/01/2027\t08:00\t00:00\t09:00\tlaptop"}));
}

TEST_F(MergeLogCommand, ConflictExitsOneWithBothVersionsMarked) {
    const char* running = "05/01/2027\t08:00\t00:00\t\t";
    ZorbelRun run = merge({head, running}, {head, "05/01/2027\t08:00\t00:00\t12:00\tdesk"},
                          {head, "05/01/2027\t08:00\t00:00\t12:30\tlaptop"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "zorbel: ZBDATA.PRJ: 2 marked lines, versions of what both sides changed (zorbel "
              "check names them)\n");
    EXPECT_EQ(dir.read(".merge_ours"),
              dosLines({head, "!CONFLICT OURS\t05/01/2027\t08:00\t00:00\t12:00\tdesk",
                        "!CONFLICT THEIRS\t05/01/2027\t08:00\t00:00\t12:30\tlaptop"}));
}

TEST_F(MergeLogCommand, UsageAndUnreadableFiles) {
    EXPECT_EQ(zorbel({"merge-log", "a", "b"}).status, 2);
    ZorbelRun run = zorbel({"merge-log", "missing", "b", "c"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "zorbel: missing: cannot be read\n");
    // A folder where a log should be is refused as unreadable, in any of the three places.
    ASSERT_EQ(mkdir(dir.file("folder").c_str(), 0755), 0);
    dir.write("log", "Zorbel v1.5 - PRJ - Acme\r\n");
    for (std::vector<std::string> words : {std::vector<std::string>{"folder", "log", "log"},
                                           {"log", "folder", "log"},
                                           {"log", "log", "folder"}}) {
        words.insert(words.begin(), "merge-log");
        run = zorbel(words);
        EXPECT_EQ(run.status, 1) << words[1] << " " << words[2] << " " << words[3];
        EXPECT_EQ(run.err, "zorbel: folder: cannot be read\n");
    }
    EXPECT_EQ(dir.read("log"), "Zorbel v1.5 - PRJ - Acme\r\n");
}

// A disk that fills while the merge is written leaves OURS as git handed it over, and no
// work file beside it; with room again the same merge is written.
TEST_F(MergeLogCommand, AMergeThatCannotBeWrittenLeavesOursAsItWas) {
    const std::vector<std::string> ours = {head, "05/01/2027\t08:00\t00:00\t09:00\tdesk"};
    const std::vector<std::string> theirs = {head, "06/01/2027\t08:00\t00:00\t09:00\tlaptop"};
    dir.write(".merge_base", dosLines({head}));
    dir.write(".merge_ours", dosLines(ours));
    dir.write(".merge_theirs", dosLines(theirs));
    freshProgram();
    scriptSetClock(2027, 1, 8, 9, 0, 0);
    scriptFailWritesAfter(40, -1);
    int status = zorbelWithWords({"merge-log", ".merge_base", ".merge_ours", ".merge_theirs"});
    scriptFailWritesAfter(-1, -1);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(scriptStandardError(), "zorbel: .merge_ours: the merge cannot be written\n");
    EXPECT_EQ(dir.read(".merge_ours"), dosLines(ours));
    EXPECT_FALSE(std::filesystem::exists(dir.file(".merge_ours.zbmerge")));

    ZorbelRun run = merge({head}, ours, theirs);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read(".merge_ours"), dosLines({ours[0], ours[1], theirs[1]}));
    EXPECT_FALSE(std::filesystem::exists(dir.file(".merge_ours.zbmerge")));
}

// A period's entries, hours, rate, amount, VAT and total: its name and the rates it
// ends with (a rate line after it, or the end of the log) aside.
std::string figures(const std::string& line) {
    size_t rates = line.rfind("  ");
    return line.substr(16, rates == std::string::npos ? std::string::npos : rates - 16);
}

// Rates begun on one machine before its entries, entries added on the other: every
// period's bill of the merged log is the one its machine showed.
TEST_F(MergeLogCommand, BillsOfBothPeriodsAsOnTheirMachines) {
    std::vector<std::string> base = {head, "WAGE=40", "04/01/2027\t08:00\t00:00\t10:00\tbase"};
    std::vector<std::string> desk = base, laptop = base;
    desk.insert(desk.end(), {"WAGE=60", "05/01/2027\t08:00\t00:00\t09:00\tdesk"});
    laptop.push_back("06/01/2027\t08:00\t00:00\t11:00\tlaptop");
    ASSERT_EQ(merge(base, desk, laptop).status, 0);
    std::string merged = dir.read(".merge_ours");
    std::vector<std::string> onDesk = bills(dosLines(desk));
    std::vector<std::string> onLaptop = bills(dosLines(laptop));
    std::vector<std::string> onBoth = bills(merged);
    ASSERT_EQ(onDesk.size(), 4u);
    ASSERT_EQ(onLaptop.size(), 3u);
    ASSERT_EQ(onBoth.size(), 4u);
    EXPECT_EQ(figures(onBoth[2]), figures(onLaptop[2]));  // the first period: the laptop's
    EXPECT_EQ(figures(onBoth[3]), figures(onDesk[3]));    // the second: begun on the desk
    EXPECT_NE(figures(onBoth[2]), figures(onDesk[2]));
}

struct FileStamp {
    ino_t inode;
    timespec modified;
};

FileStamp stampOf(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return {status.st_ino, status.st_mtim};
}

// A pass that changes no byte does not replace the log; one that changes a line does.
TEST_F(MergeLogCommand, PassThatChangesNothingLeavesTheFileAlone) {
    std::string log = dosLines({head, "04/01/2027\t08:00\t00:00\t10:00\tkept"});
    dir.write("ZBDATA.PRJ", log);
    timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
    utimensat(AT_FDCWD, dir.file("ZBDATA.PRJ").c_str(), past, 0);
    FileStamp before = stampOf(dir.file("ZBDATA.PRJ"));
    EXPECT_EQ(zorbel({"add", "2027-01-08", "9", "10"}).status, 0);  // a change: replaced
    EXPECT_NE(stampOf(dir.file("ZBDATA.PRJ")).inode, before.inode);
    dir.write("ZBDATA.PRJ", log);
    utimensat(AT_FDCWD, dir.file("ZBDATA.PRJ").c_str(), past, 0);
    before = stampOf(dir.file("ZBDATA.PRJ"));
    // total passes over the log and changes nothing.
    EXPECT_EQ(zorbel({"total", "--all"}).status, 0);
    FileStamp after = stampOf(dir.file("ZBDATA.PRJ"));
    EXPECT_EQ(after.inode, before.inode);
    EXPECT_EQ(after.modified.tv_sec, before.modified.tv_sec);
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), log);
    EXPECT_FALSE(dir.exists("ZBDATA.bak"));
}

}  // namespace
