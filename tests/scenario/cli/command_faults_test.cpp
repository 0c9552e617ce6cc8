// The command line among faults: a backup that cannot be made, a disk that fills while
// bills are written, private logs, files that are no files, configurations that cannot
// be read. Each run: its exit status, the log's bytes and the folder's listing after it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/dos_files.h"
#include "platform/scripted.h"
#include "tests/scenario/cli/command_run.h"
#include "tests/support/file_modes.h"
#include "tests/support/test_support.h"

namespace {

const char* const header = "Zorbel v1.5 - PRJ - Acme";
const char* const entry = "21/12/2026\t08.00\t00.00\t09.00\tkept";

// One run as a fresh process would make it, on 22 December 2026 at noon; a disk that
// fills after writeBudget characters when one is given.
CommandResult runCommand(const std::vector<std::string>& words, long writeBudget = -1) {
    return runZorbelCommand("12:00", words, writeBudget);
}

// The folder's entries, hidden ones included, sorted; a folder shows a slash (A/ and C/
// are the drives of the test).
std::string listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        names.push_back(item.path().filename().string() +
                        (std::filesystem::is_directory(item.symlink_status()) ? "/" : ""));
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : " ") + name;
    return text;
}

class CommandFaults : public ::testing::Test {
   protected:
    void SetUp() override {
        setenv("ZORBEL", "ZORBEL.CFG", 1);
        dir.write("ZORBEL.CFG", "BACKUP=1\nPROJECT=PRJ\nOWNER=Acme\n");
        dir.write("ZBDATA.PRJ", before);
    }
    const std::string before = dosLines({header, entry});
    TempDirectory dir;
};

struct BlockedBackup {
    const char* name;
    void (*block)(const TempDirectory& dir);
    long writeBudget;
    const char* error;
    const char* listing;
};

TEST_F(CommandFaults, ABackupThatCannotBeMadeRefusesTheCommandWithTheLogUntouched) {
    const BlockedBackup cases[] = {
        {"a folder at the backup",
         [](const TempDirectory& folder) { mkdir(folder.file("ZBBACKUP.PRJ").c_str(), 0755); }, -1,
         "zorbel: PRJ: Backup not made\n", "A/ C/ ZBBACKUP.PRJ/ ZBDATA.PRJ ZORBEL.CFG"},
        {"a folder at its work file",
         [](const TempDirectory& folder) { mkdir(folder.file("~ZBBACK.tmp").c_str(), 0755); }, -1,
         "zorbel: PRJ: Backup not made\n", "A/ C/ ZBDATA.PRJ ZORBEL.CFG ~ZBBACK.tmp/"},
        {"a link at the backup",
         [](const TempDirectory& folder) {
             ASSERT_EQ(symlink("elsewhere", folder.file("ZBBACKUP.PRJ").c_str()), 0);
         },
         -1, "zorbel: PRJ: Backup not made\n", "A/ C/ ZBBACKUP.PRJ ZBDATA.PRJ ZORBEL.CFG"},
        {"a full disk", [](const TempDirectory&) {}, 10,
         "zorbel: PRJ: Backup not made - disk full\n", "A/ C/ ZBDATA.PRJ ZORBEL.CFG"},
    };
    for (const BlockedBackup& given : cases) {
        SCOPED_TRACE(given.name);
        std::filesystem::remove_all(dir.file("ZBBACKUP.PRJ"));
        std::filesystem::remove_all(dir.file("~ZBBACK.tmp"));
        given.block(dir);
        CommandResult result =
            runCommand({"add", "2026-12-22", "9", "10", "new"}, given.writeBudget);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, given.error);
        EXPECT_EQ(dir.read("ZBDATA.PRJ"), before);
        EXPECT_EQ(listing(dir.path()), given.listing);
    }
    // With the way clear the same command is done, once.
    std::filesystem::remove_all(dir.file("ZBBACKUP.PRJ"));
    CommandResult result = runCommand({"add", "2026-12-22", "9", "10", "new"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(dir.read("ZBBACKUP.PRJ"), before);
    EXPECT_EQ(dir.read("ZBDATA.PRJ"),
              dosLines({header, entry, "22/12/2026\t09.00\t00.00\t10.00\tnew"}));
    // Beside them the undo journal and the log before the add.
    EXPECT_EQ(listing(dir.path()),
              "A/ C/ ZBBACKUP.PRJ ZBDATA.PRJ ZB_UNDO.PRJ ZB_UNDO0.PRJ ZORBEL.CFG");
}

TEST_F(CommandFaults, BillsAreAllPrintedOrNoneWhenTheDiskFillsDuringTheThirdOne) {
    dir.write("ZORBEL.CFG", "PROJECT=PRJ\nOWNER=Acme\n");
    // Four periods: each rate line closes one.
    dir.write("ZBDATA.PRJ", dosLines({header, "01/12/2026\t08.00\t00.00\t09.00\ta", "WAGE=20.00",
                                      "02/12/2026\t08.00\t00.00\t10.00\tb", "WAGE=30.00",
                                      "03/12/2026\t08.00\t00.00\t11.00\tc", "WAGE=40.00",
                                      "04/12/2026\t08.00\t00.00\t12.00\td"}));
    const std::string bill = "Bill .p. of the project, for .S. hours\r\n";
    dir.write("ZBBILL.PRJ", bill);
    const std::string files = listing(dir.path());
    // A bill is some 40 characters: the budget runs out inside the third one.
    CommandResult result = runCommand({"total", "--all", "--bill"}, 100);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("P003: Print file incomplete\n"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("zorbel: no bill printed\n"), std::string::npos) << result.err;
    EXPECT_EQ(result.out.find("bill printed"), std::string::npos) << result.out;
    EXPECT_EQ(listing(dir.path()), files);
    // The retry, with room on the disk, prints all of them.
    result = runCommand({"total", "--all", "--bill"});
    EXPECT_EQ(result.status, 0) << result.err;
    for (const char* name : {"ZBP001.PRJ", "ZBP002.PRJ", "ZBP003.PRJ", "ZB.PRJ"}) {
        EXPECT_TRUE(dir.exists(name)) << name;
        EXPECT_NE(result.out.find(std::string("  bill printed to ") + name + "\n"),
                  std::string::npos)
            << result.out;
    }
}

TEST_F(CommandFaults, APrivateLogGetsPrivateCopiesAndBills) {
    mode_t mask = umask(022);
    chmod(dir.file("ZBDATA.PRJ").c_str(), 0600);
    EXPECT_EQ(runCommand({"add", "2026-12-22", "9", "10", "new"}).status, 0);
    EXPECT_EQ(modeOf(dir.file("ZBBACKUP.PRJ")), 0600u);
    EXPECT_EQ(modeOf(dir.file("ZBDATA.PRJ")), 0600u);
    dir.write("ZBBILL.PRJ", "Bill .p.\r\n");
    CommandResult result = runCommand({"total", "--all", "--bill"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(modeOf(dir.file("ZB.PRJ")), 0600u);
    // A log that cannot be replaced leaves its new content in ZBSAVED, as private.
    chmod(dir.file("ZBDATA.PRJ").c_str(), 0400);
    result = runCommand({"add", "2026-12-22", "11", "12", "more"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "zorbel: PRJ: New log kept in ZBSAVED.PRJ\n");
    EXPECT_EQ(modeOf(dir.file("ZBSAVED.PRJ")), 0600u);
    umask(mask);
}

TEST_F(CommandFaults, MessagesNameWhatIsInTheWay) {
    // Something else at the work file's name.
    mkdir(dir.file("ZBDATA.bak").c_str(), 0755);
    CommandResult result = runCommand({"add", "2026-12-22", "9", "10", "new"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "zorbel: PRJ: ZBDATA.bak is no file\n");
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), before);
    rmdir(dir.file("ZBDATA.bak").c_str());
    // --wait takes a number of seconds, not both of the lock options.
    result = runCommand({"start", "--wait", "soon"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "zorbel: --wait soon: no number of seconds (0 to 3600)\n");
    result = runCommand({"start", "--wait", "1", "--no-wait"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "zorbel: --wait and --no-wait: one or the other\n");
    // A lock held past the wait refuses, having changed nothing.
    int lock = dosLockDirectoryOf("ZBDATA.PRJ");
    ASSERT_GE(lock, 0);
    result = runCommand({"start", "--wait", "0.05"});
    dosUnlock(lock);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), before);
}

TEST_F(CommandFaults, AConfigurationThatCannotBeReadIsNamedAndNeverTheDefaults) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    unsetenv("ZORBEL");
    std::string home = dir.file("xdg");
    std::filesystem::create_directories(home + "/zorbel");
    dir.write("xdg/zorbel/ZORBEL.CFG", "PROJECT=PRJ\n");
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    chmod((home + "/zorbel/ZORBEL.CFG").c_str(), 0);
    CommandResult result = runCommand({"start"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "zorbel: " + home + "/zorbel/ZORBEL.CFG: the configuration file cannot be read\n");
    chmod((home + "/zorbel/ZORBEL.CFG").c_str(), 0644);
    chmod((home + "/zorbel").c_str(), 0);
    result = runCommand({"start"});
    chmod((home + "/zorbel").c_str(), 0755);
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "zorbel: " + home + "/zorbel/ZORBEL.CFG: the configuration file cannot be read\n");
    EXPECT_FALSE(dir.exists("ZBDATA.PRJ.new"));
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), before);
}

TEST_F(CommandFaults, AFolderThatCannotBeWrittenSaysSo) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes every folder";
    std::filesystem::create_directories(dir.file("locked"));
    dir.write("ZORBEL.CFG", "PROJECT=PRJ\nOWNER=Acme\nPATH=" + dir.file("locked") + "\n");
    chmod(dir.file("locked").c_str(), 0555);
    CommandResult result = runCommand({"start"});
    chmod(dir.file("locked").c_str(), 0755);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "zorbel: PRJ: PATH not writable\n");
}

}  // namespace

namespace {

// A start that ends another project's period, on a disk that fills at every point in turn:
// both logs as before (exit 1), both changed (exit 0), or the other project stopped and
// nothing started, which the error says (exit 4), never a stop made under "nothing changed".
// An undo whose journal cannot be written once the log is put back says the log is taken
// back and that the journal now stands in the way: partly done, not done.
TEST_F(CommandFaults, AnUndoWhoseJournalCannotBeWrittenIsPartlyDone) {
    ASSERT_EQ(runCommand({"add", "2026-12-22", "9", "10", "first"}).status, 0);
    const std::string afterFirst = dir.read("ZBDATA.PRJ");
    ASSERT_EQ(runCommand({"add", "2026-12-22", "10", "11", "second"}).status, 0);
    CommandResult undo = runCommand({"undo"}, 0);
    EXPECT_EQ(undo.status, 4);
    EXPECT_EQ(undo.out,
              "PRJ: took back \"zorbel add 2026-12-22 10 11 second\" of 2026-12-22 12:00; 1 change "
              "before it can be taken back\n");
    EXPECT_EQ(undo.err,
              "zorbel: PRJ: the log is taken back, but the undo journal cannot be written: no "
              "earlier change can be taken back\n");
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), afterFirst);
    CommandResult again = runCommand({"undo"});
    EXPECT_EQ(again.status, 1) << again.err;
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), afterFirst);
}

TEST(CommandSwitchFaults, AStopMadeBeforeAFailedStartIsSaid) {
    TempDirectory dir;
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    dir.write("ZORBEL.CFG", "PROJECT=ACM\r\nOWNER=Acme\r\nPROJECT=BLU\r\nOWNER=Blue\r\n");
    const std::string acm = dosLines({"Zorbel v1.5 - ACM - Acme", "22/12/2026\t09.00\t00.00\t\tx"});
    const std::string blu = dosLines({"Zorbel v1.5 - BLU - Blue"});
    bool partly = false;
    for (long budget = 0; budget < 4000 && !partly; budget += 7) {
        dir.write("ZBDATA.ACM", acm);
        dir.write("ZBDATA.BLU", blu);
        CommandResult run = runCommand({"start", "-p", "BLU", "y"}, budget);
        bool acmChanged = dir.read("ZBDATA.ACM") != acm;
        bool bluChanged = dir.read("ZBDATA.BLU") != blu;
        if (run.status == 0) {
            EXPECT_TRUE(acmChanged && bluChanged) << budget;
            break;
        }
        if (run.status == 1) {
            EXPECT_FALSE(acmChanged || bluChanged) << "budget " << budget << ": " << run.err;
            continue;
        }
        ASSERT_EQ(run.status, 4) << "budget " << budget << ": " << run.err;
        EXPECT_TRUE(acmChanged && !bluChanged) << budget;
        EXPECT_NE(run.err.find("nothing started, but other projects were stopped: (ACM stopped"),
                  std::string::npos)
            << run.err;
        partly = true;
    }
    EXPECT_TRUE(partly) << "no budget let the stop through and failed the start";
    unsetenv("ZORBEL");
}

}  // namespace
