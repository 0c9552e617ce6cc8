// Whole runs of the installer over temporary drives C: and A:.
#include "installer/program_run.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "installer/directory_scan.h"
#include "platform/scripted.h"
#include "tests/installer/installer_fixture.h"

using exminst::runInstaller;

namespace {

const char* const title = "EXMINST v1.1";

// Sorts the lines so that a test need not depend on the order in which files are found. A last
// line without a line feed counts too, and empty text gives no lines.
std::vector<std::string> sortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Only the title is left on the screen.
bool onlyBannerShown() {
    // Splits the screen at the first line feed: the title may stand anywhere in the first row, and
    // the rest may hold nothing but spaces and line feeds.
    std::string screen = screenText();
    std::string firstRow = screen.substr(0, screen.find('\n'));
    std::string rest = screen.substr(firstRow.size());
    return firstRow.find(title) != std::string::npos &&
           rest.find_first_not_of(" \n") == std::string::npos;
}

class ProgramRunTest : public InstallerTest {};

// The space dismisses the instructions, Alt-A and Enter answer the hotkey prompt, and the typed
// line is the description. All keys must be used up.
TEST_F(ProgramRunTest, FoundApplicationIsListedWithTheChosenHotkeyAndDescription) {
    writeText("C/_DAT/CALC.EXM", "");
    pressKeys({keys::space, keys::altA, keys::enter});
    typeLine("Pocket calculator");
    EXPECT_EQ(runInstaller(), 0);
    EXPECT_EQ(readText("C/_DAT/APNAME.LST"), "C:\\_DAT\\CALC.EXM,1E00,Pocket calculator\n");
    EXPECT_EQ(scriptKeysLeft(), 0);
    EXPECT_TRUE(onlyBannerShown()) << screenText();
}

// With nothing queued the run throws at its first wait, which leaves the instructions on the
// screen to be examined.
TEST_F(ProgramRunTest, InstructionsWaitForAKey) {
    EXPECT_THROW(runInstaller(), ScriptExhausted);
    std::string screen = screenText();
    EXPECT_NE(screen.find(title), std::string::npos) << screen;
    EXPECT_NE(screen.find("activate any .EXM files that are found."), std::string::npos);
    EXPECT_NE(screen.find("Press any key to continue..."), std::string::npos) << screen;
}

// The two foreign lines must survive both runs unchanged and in place. The line for CALC.EXM is
// added by the first run and replaced by the second, so the list ends with three lines and not
// four.
TEST_F(ProgramRunTest, InstallingTwiceKeepsOneLineWithTheSecondHotkey) {
    writeText("C/_DAT/CALC.EXM", "");
    writeText("C/_DAT/APNAME.LST", "C:\\A.EXM,0000,a\nC:\\B.EXM,0000,b\n");
    pressKeys({keys::space, keys::altA, keys::enter});
    typeLine("first");
    ASSERT_EQ(runInstaller(), 0);
    // Resets the scripted host between the runs but leaves the drive folders alone, so the second
    // run meets the list written by the first.
    scriptReset();
    pressKeys({keys::space, 0x3000, keys::enter});
    typeLine("second");
    ASSERT_EQ(runInstaller(), 0);
    EXPECT_EQ(readText("C/_DAT/APNAME.LST"),
              "C:\\A.EXM,0000,a\nC:\\B.EXM,0000,b\nC:\\_DAT\\CALC.EXM,3000,second\n");
}

// Any path ending in EXM is offered, at any depth; folders starting with a point are not entered.
TEST_F(ProgramRunTest, ScanFindsEveryApplication) {
    // Two of the five files are offered: ABCEXM, which ends in EXM without a point, and Y.EXM two
    // folders down. Each takes one Enter for the hotkey and one for the description, which uses
    // the four Enters.
    makeFolder("C/_DAT");
    for (const char* file : {"ABCEXM", "NOTE.TXT", ".HID/X.EXM", "SUB/DEEP/Y.EXM", "SUB/Z.EXE"}) {
        writeText(std::string("C/") + file, "");
    }
    // Each offered file gets hotkey 0000 and an empty description.
    pressKeys({keys::space, keys::enter, keys::enter, keys::enter, keys::enter});
    EXPECT_EQ(runInstaller(), 0);
    EXPECT_EQ(scriptKeysLeft(), 0);
    std::vector<std::string> expected = {"C:\\ABCEXM,0000,", "C:\\SUB\\DEEP\\Y.EXM,0000,"};
    EXPECT_EQ(sortedLines(readText("C/_DAT/APNAME.LST")), expected);
}

// The fixture leaves C: empty, which gives the error message, and the run goes on to A: all the
// same. The list for A: lies in its root and not in a _DAT folder.
TEST_F(ProgramRunTest, EmptyDriveIsReportedAndDriveAFollows) {
    writeText("A/GAME.EXM", "");
    pressKeys({keys::space, keys::altA, keys::enter});
    typeLine("Game");
    EXPECT_EQ(runInstaller(), 0);
    EXPECT_EQ(scriptStandardError(), "Error reading C:\\*.*\n");
    EXPECT_EQ(readText("A/APNAME.LST"), "A:\\GAME.EXM,1E00,Game\n");
}

// DOS_DRIVE_A is set but its folder does not exist. The single message for C: shows that A: was
// left out silently instead of failing to be read.
TEST_F(ProgramRunTest, DriveAAbsentIsNotScanned) {
    pressKeys({keys::space});
    EXPECT_EQ(runInstaller(), 0);
    EXPECT_EQ(scriptStandardError(), "Error reading C:\\*.*\n");
}

// Ctrl-Break arrives at the hotkey prompt of the first file, after a hotkey was already chosen. If
// the second file or drive A: were still offered, the empty script would throw; the hotkey chosen
// so far is dropped and no list is written.
TEST_F(ProgramRunTest, CtrlBreakEndsWithTheBanner) {
    writeText("C/A.EXM", "");
    writeText("C/B.EXM", "");
    writeText("A/Z.EXM", "");
    pressKeys({keys::space, keys::altA, keys::ctrlBreak});
    EXPECT_EQ(runInstaller(), 0);
    EXPECT_EQ(scriptKeysLeft(), 0);
    EXPECT_TRUE(onlyBannerShown()) << screenText();
    EXPECT_FALSE(exists("C/_DAT/APNAME.LST"));
    EXPECT_FALSE(exists("A/APNAME.LST"));
}

TEST_F(ProgramRunTest, EscSkipsToTheNextFile) {
    writeText("C/_DAT/ONE.EXM", "");
    writeText("C/_DAT/TWO.EXM", "");
    // Whichever file comes first is skipped, the other one installed.
    pressKeys({keys::space, keys::esc, keys::altA, keys::enter});
    typeLine("kept");
    EXPECT_EQ(runInstaller(), 0);
    std::string list = readText("C/_DAT/APNAME.LST");
    EXPECT_TRUE(list == "C:\\_DAT\\ONE.EXM,1E00,kept\n" || list == "C:\\_DAT\\TWO.EXM,1E00,kept\n")
        << list;
}

// A folder path that would not fit the 256-character buffers is reported and left out.
TEST_F(ProgramRunTest, TooLongPathIsSkipped) {
    // Thirty levels of nine characters make 270, so with "C:" the path has 272 characters and
    // passes the limit of 256.
    std::string deep = "C";
    for (int level = 0; level < 30; level++)
        deep += "/AAAAAAAA";
    writeText(deep + "/Y.EXM", "");
    writeText("C/X.EXM", "");
    // One Esc is enough because X.EXM is the one file offered; Y.EXM lies below the limit and must
    // not ask for a key.
    pressKeys({keys::space, keys::esc});
    EXPECT_EQ(runInstaller(), 0);
    EXPECT_EQ(scriptKeysLeft(), 0);
    // The test does not fix the depth at which the scan gives up. It checks how the message starts
    // and ends, and that there is a single line.
    std::string errors = scriptStandardError();
    EXPECT_EQ(errors.rfind("Error reading C:\\AAAAAAAA\\AAAAAAAA\\", 0), 0u) << errors;
    EXPECT_EQ(errors.substr(errors.size() - 5), "\\*.*\n") << errors;
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one message only: " << errors;
}

// Links back up the tree would make the scan endless; a link out of the drive would
// offer files from elsewhere.
TEST_F(ProgramRunTest, ScanFollowsNoDirectoryLinks) {
    // A link to "." leads back to the folder that holds it, and C/OUT leads to a folder beside the
    // drive. CALC.EXM must be offered once; a second offer through a link would find the script
    // empty and throw.
    writeText("C/_DAT/CALC.EXM", "");
    writeText("OUT/FOREIGN.EXM", "");
    for (const char* link : {"C/a", "C/b", "C/_DAT/up"})
        ASSERT_EQ(symlink(".", hostPath(link).c_str()), 0);
    ASSERT_EQ(symlink(hostPath("OUT").c_str(), hostPath("C/OUT").c_str()), 0);
    pressKeys({keys::space, keys::enter, keys::enter});
    EXPECT_EQ(runInstaller(), 0);
    EXPECT_EQ(scriptKeysLeft(), 0);
    EXPECT_EQ(readText("C/_DAT/APNAME.LST"), "C:\\_DAT\\CALC.EXM,0000,\n");
}

// Both long names are reported and then passed over. X.EXM has a valid name but is not offered,
// since its folder LONGDIRNAME has eleven letters. The two Enters serve CALC.EXM.
TEST_F(ProgramRunTest, NamesThatAreNoDosNamesAreReported) {
    writeText("C/_DAT/CALC.EXM", "");
    writeText("C/LONGDIRNAME/X.EXM", "");
    writeText("C/_DAT/my-application.exm", "");
    pressKeys({keys::space, keys::enter, keys::enter});
    EXPECT_EQ(runInstaller(), 0);
    EXPECT_EQ(scriptStandardError(),
              "C:\\LONGDIRNAME skipped: not a DOS 8.3 name\n"
              "C:\\_DAT\\my-application.exm skipped: not a DOS 8.3 name\n");
    EXPECT_EQ(readText("C/_DAT/APNAME.LST"), "C:\\_DAT\\CALC.EXM,0000,\n");
}

// Root reads every folder: the scan runs in a child that has become nobody.
TEST_F(ProgramRunTest, FolderThatCannotBeReadIsReported) {
    // A file that is not offered keeps the folder _DAT from being empty and lets the scan finish
    // without any key.
    writeText("C/_DAT/CALC.TXT", "");
    makeFolder("C/LOCKED");
    chmod(hostPath("C/LOCKED").c_str(), 0);
    pid_t child = fork();
    if (child == 0) {
        // mkdtemp gives the temporary folder to its owner alone, so it must be opened up before
        // the child changes user, or the child could not reach the drive at all.
        chmod(hostPath("").c_str(), 0755);
        // The group has to change first, because after setuid the process no longer has the right
        // to change it. Exit code 3 marks a failed change, as distinct from 1 for a wrong message.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        exminst::scanDirectory("C:\\");
        // _exit ends the child without running the test framework's clean-up, which belongs to the
        // parent.
        _exit(scriptStandardError() == "Error reading C:\\LOCKED\\*.*\n" ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Access is given back so that TearDown can remove the folder.
    chmod(hostPath("C/LOCKED").c_str(), 0755);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// Ctrl-Break typed while the scan runs ends it before the next file; another key waits
// for the hotkey prompt.
TEST_F(ProgramRunTest, CtrlBreakDuringTheScanEndsIt) {
    // AAA.TXT needs no key and gives the scan a file to pass before ZZZ.EXM, so the key can arrive
    // while the scan is still under way.
    writeText("C/AAA.TXT", "");
    writeText("C/ZZZ.EXM", "");
    pressKeys({keys::space});
    scriptKeyAfterPolls(1, keys::ctrlBreak);
    EXPECT_EQ(runInstaller(), 0);
    EXPECT_EQ(scriptKeysLeft(), 0);
    EXPECT_TRUE(onlyBannerShown()) << screenText();
    EXPECT_FALSE(exists("C/_DAT/APNAME.LST"));
    scriptReset();
    makeFolder("C/_DAT");
    // The two Enters are queued before the run, yet Alt-A arriving during the scan reaches the
    // hotkey prompt ahead of them. The list would otherwise show 0000 instead of 1E00.
    pressKeys({keys::space, keys::enter, keys::enter});
    scriptKeyAfterPolls(1, keys::altA);
    EXPECT_EQ(runInstaller(), 0);
    EXPECT_EQ(readText("C/_DAT/APNAME.LST"), "C:\\ZZZ.EXM,1E00,\n");
}

// The installer has to stop before it reads a key or draws anything: the space is still queued,
// the screen is blank, and one line of error text names the variable.
TEST_F(ProgramRunTest, UnmappedDriveCStopsBeforeAnything) {
    unsetenv("DOS_DRIVE_C");
    pressKeys({keys::space});
    EXPECT_NE(runInstaller(), 0);
    EXPECT_EQ(scriptKeysLeft(), 1);
    std::string errors = scriptStandardError();
    EXPECT_NE(errors.find("DOS_DRIVE_C"), std::string::npos);
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
    EXPECT_EQ(screenText().find_first_not_of(" \n"), std::string::npos) << screenText();
}

}  // namespace
