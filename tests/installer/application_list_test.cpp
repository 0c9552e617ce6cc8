// Updates of APNAME.LST: replacement, appending, creation, failures and a full disk.
#include "installer/application_list.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/scripted.h"
#include "tests/installer/installer_fixture.h"

using exminst::updateApplicationList;

namespace {

const char* const calc = "C:\\_DAT\\CALC.EXM";
const char* const listC = "C/_DAT/APNAME.LST";
const char* const backupC = "C/_DAT/APNAME.BAK";

struct ListCase {
    const char* name;
    const char* before;  // nullptr: no list yet
    const char* path;
    uint16_t hotkey;
    const char* description;
    const char* after;
};

// An old entry far longer than the pieces the list used to be read in.
const std::string longList =
    "C:\\_DAT\\CALC.EXM,1E00," + std::string(100, 'x') + "\nC:\\B.EXM,0000,b\n";

const ListCase listCases[] = {
    {"appended when absent", "C:\\A.EXM,0000,a\n", calc, 0x1E00, "Pocket calculator",
     "C:\\A.EXM,0000,a\nC:\\_DAT\\CALC.EXM,1E00,Pocket calculator\n"},
    {"replaced in place", "C:\\A.EXM,0000,a\nC:\\_DAT\\CALC.EXM,1E00,old\nC:\\B.EXM,0000,b\n", calc,
     0x2000, "new", "C:\\A.EXM,0000,a\nC:\\_DAT\\CALC.EXM,2000,new\nC:\\B.EXM,0000,b\n"},
    {"every line with the key replaced",
     "C:\\_DAT\\CALC.EXM,1E00,one\nC:\\B.EXM,0000,b\nC:\\_DAT\\CALC.EXM,3000,two\n", calc, 0x2000,
     "n", "C:\\_DAT\\CALC.EXM,2000,n\nC:\\B.EXM,0000,b\nC:\\_DAT\\CALC.EXM,2000,n\n"},
    {"empty description ends with the comma", nullptr, calc, 0x1E00, "",
     "C:\\_DAT\\CALC.EXM,1E00,\n"},
    {"commas in the description kept", nullptr, calc, 0x1E00, "Sums, tables, more",
     "C:\\_DAT\\CALC.EXM,1E00,Sums, tables, more\n"},
    {"long line replaced whole", longList.c_str(), calc, 0x1E00, "c",
     "C:\\_DAT\\CALC.EXM,1E00,c\nC:\\B.EXM,0000,b\n"},
    {"last line without line end", "C:\\A.EXM,0000,a", calc, 0x1E00, "c",
     "C:\\A.EXM,0000,a\nC:\\_DAT\\CALC.EXM,1E00,c\n"},
    {"key is case sensitive", "c:\\_dat\\calc.exm,1E00,lower\n", calc, 0x1E00, "c",
     "c:\\_dat\\calc.exm,1E00,lower\nC:\\_DAT\\CALC.EXM,1E00,c\n"},
};

class ApplicationListTest : public InstallerTest {};

TEST_F(ApplicationListTest, ListCases) {
    for (const ListCase& c : listCases) {
        SCOPED_TRACE(c.name);
        writeText(backupC, "stale backup\n");
        if (c.before != nullptr) writeText(listC, c.before);
        typeLine(c.description);
        EXPECT_EQ(updateApplicationList(c.hotkey, c.path), 0);
        EXPECT_EQ(readText(listC), c.after);
        EXPECT_FALSE(exists(backupC));
        EXPECT_EQ(scriptStandardError(), "");
        removeFile(listC);
    }
}

// A damaged list with NUL bytes is copied as it stands, byte for byte.
TEST_F(ApplicationListTest, NulBytesInTheListAreKept) {
    const std::string damaged("\0junk\nC:\\A.EXM,0000,a\0b\n", 24);
    writeText(listC, damaged);
    typeLine("c");
    EXPECT_EQ(updateApplicationList(0x1E00, calc), 0);
    EXPECT_EQ(readText(listC), damaged + "C:\\_DAT\\CALC.EXM,1E00,c\n");
}

TEST_F(ApplicationListTest, PathWithACommaLeavesTheListAlone) {
    const std::string list = "C:\\APPS\\CALC.EXM,2000,calc\nC:\\ANOTHER.EXM,0000,other\n";
    writeText(listC, list);
    EXPECT_EQ(updateApplicationList(0x1E00, "C:\\A,B\\X.EXM"), 1);
    EXPECT_EQ(readText(listC), list);
    EXPECT_NE(scriptStandardError().find("holds a comma"), std::string::npos);
}

TEST_F(ApplicationListTest, NewListGetsTheEntryLineAndTheScreenShowsIt) {
    makeFolder("C/_DAT");
    typeLine("Pocket calculator");
    EXPECT_EQ(updateApplicationList(0x1E00, calc), 0);
    EXPECT_NE(screenText().find("C:\\_DAT\\CALC.EXM,1E00,Pocket calculator"), std::string::npos)
        << screenText();
    EXPECT_EQ(readText(listC), "C:\\_DAT\\CALC.EXM,1E00,Pocket calculator\n");
}

TEST_F(ApplicationListTest, FirstInstallationOnDriveACreatesItsList) {
    makeFolder("A");
    typeLine("Game");
    EXPECT_EQ(updateApplicationList(0x2200, "A:\\GAME.EXM"), 0);
    EXPECT_EQ(readText("A/APNAME.LST"), "A:\\GAME.EXM,2200,Game\n");
    EXPECT_FALSE(exists("A/_DAT"));
}

TEST_F(ApplicationListTest, EscInTheDescriptionWritesNothing) {
    writeText(listC, "C:\\A.EXM,0000,a\n");
    scriptTypeText("abc");
    pressKeys({keys::esc});
    EXPECT_EQ(updateApplicationList(0x1E00, calc), 1);
    EXPECT_EQ(readText(listC), "C:\\A.EXM,0000,a\n");
    EXPECT_FALSE(exists(backupC));
}

TEST_F(ApplicationListTest, MissingDataFolderCannotOpenTheList) {
    typeLine("c");
    EXPECT_EQ(updateApplicationList(0x1E00, calc), 1);
    EXPECT_EQ(scriptStandardError(), "\nCannot open C:\\_DAT\\APNAME.LST\n");
}

TEST_F(ApplicationListTest, BackupThatCannotBeCreatedLeavesTheList) {
    writeText(listC, "C:\\A.EXM,0000,a\n");
    makeFolder(backupC);  // a folder in the way of the backup file
    typeLine("c");
    EXPECT_EQ(updateApplicationList(0x1E00, calc), 1);
    EXPECT_EQ(scriptStandardError(), "\nCannot open C:\\_DAT\\APNAME.BAK\n");
    EXPECT_EQ(readText(listC), "C:\\A.EXM,0000,a\n");
}

TEST_F(ApplicationListTest, ReadOnlyListIsReportedAndKept) {
    writeText(listC, "C:\\A.EXM,0000,a\n");
    makeReadOnly(listC);
    typeLine("c");
    EXPECT_EQ(updateApplicationList(0x1E00, calc), 1);
    EXPECT_EQ(scriptStandardError(), "\nCannot write C:\\_DAT\\APNAME.LST\n");
    EXPECT_EQ(readText(listC), "C:\\A.EXM,0000,a\n");
    EXPECT_FALSE(exists(backupC));
}

// Every write fails once in turn: until the update succeeds the old list stays as it was.
TEST_F(ApplicationListTest, FullDiskLeavesTheOldList) {
    const std::string before = "C:\\A.EXM,0000,a\nC:\\_DAT\\CALC.EXM,1E00,old\n";
    const std::string after = "C:\\A.EXM,0000,a\nC:\\_DAT\\CALC.EXM,2000,new\n";
    writeText(listC, before);
    int result = 1;
    for (long bytes = 0; result != 0 && bytes < 1000; bytes++) {
        SCOPED_TRACE(bytes);
        scriptFailWritesAfter(bytes);
        typeLine("new");
        result = updateApplicationList(0x2000, calc);
        scriptFailWritesAfter(-1);
        EXPECT_FALSE(exists(backupC));
        if (result != 0) {
            EXPECT_EQ(readText(listC), before);
            EXPECT_NE(scriptStandardError().find("Cannot write C:\\_DAT\\APNAME.BAK"),
                      std::string::npos);
        }
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readText(listC), after);
}

TEST_F(ApplicationListTest, FullDiskOnFirstInstallationLeavesNoList) {
    makeFolder("C/_DAT");
    scriptFailWritesAfter(5);
    typeLine("c");
    EXPECT_EQ(updateApplicationList(0x1E00, calc), 1);
    EXPECT_FALSE(exists(listC));
    EXPECT_EQ(scriptStandardError(), "\nCannot write C:\\_DAT\\APNAME.LST\n");
}

// An APNAME.BAK that leads elsewhere: the update never writes through it.
TEST_F(ApplicationListTest, LinkInPlaceOfTheBackupLeavesItsTargetAlone) {
    writeText(listC, "C:\\A.EXM,0000,a\n");
    makeFolder("OUT");
    ASSERT_EQ(symlink(hostPath("OUT/NEW").c_str(), hostPath(backupC).c_str()), 0);
    typeLine("c");
    EXPECT_EQ(updateApplicationList(0x1E00, calc), 1);
    EXPECT_EQ(scriptStandardError(), "\nCannot open C:\\_DAT\\APNAME.BAK\n");
    EXPECT_FALSE(exists("OUT/NEW"));
    EXPECT_EQ(readText(listC), "C:\\A.EXM,0000,a\n");
    struct stat status {};
    ASSERT_EQ(lstat(hostPath(listC).c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
}

TEST_F(ApplicationListTest, LoneCrListComesBackLineForLine) {
    writeText(listC, "C:\\A.EXM,0000,a\rC:\\_DAT\\CALC.EXM,1E00,old\rC:\\B.EXM,0000,b\r");
    typeLine("new");
    EXPECT_EQ(updateApplicationList(0x2000, calc), 0);
    EXPECT_EQ(readText(listC), "C:\\A.EXM,0000,a\nC:\\_DAT\\CALC.EXM,2000,new\nC:\\B.EXM,0000,b\n");
}

// Text after a Ctrl-Z would be lost by the rewrite; Ctrl-Z and line ends alone are only
// an end-of-file mark.
TEST_F(ApplicationListTest, TextAfterACtrlZLeavesTheListAlone) {
    const std::string hidden =
        "C:\\A.EXM,0000,a\n\x1A"
        "C:\\B.EXM,0000,b\n";
    writeText(listC, hidden);
    typeLine("c");
    EXPECT_EQ(updateApplicationList(0x1E00, calc), 1);
    EXPECT_EQ(readText(listC), hidden);
    EXPECT_FALSE(exists(backupC));
    EXPECT_NE(scriptStandardError().find("Ctrl-Z in C:\\_DAT\\APNAME.LST"), std::string::npos)
        << scriptStandardError();
    writeText(listC, "C:\\A.EXM,0000,a\n\x1A\x1A\n");
    typeLine("c");
    EXPECT_EQ(updateApplicationList(0x1E00, calc), 0);
    EXPECT_EQ(readText(listC), "C:\\A.EXM,0000,a\nC:\\_DAT\\CALC.EXM,1E00,c\n");
}

TEST_F(ApplicationListTest, ProtectedListKeepsItsMode) {
    writeText(listC, "C:\\A.EXM,0000,a\n");
    chmod(hostPath(listC).c_str(), 0600);
    typeLine("c");
    EXPECT_EQ(updateApplicationList(0x1E00, calc), 0);
    struct stat status {};
    stat(hostPath(listC).c_str(), &status);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

struct Crash {};
int crashStep = 0;
void crashAtStep(int step) {
    if (step == crashStep) throw Crash{};
}

// A crash at any step of putting the new list in place leaves the old or the new list whole.
TEST_F(ApplicationListTest, CrashWhileReplacingKeepsACompleteList) {
    const std::string before = "C:\\_DAT\\CALC.EXM,1E00,old\n";
    const std::string after = "C:\\_DAT\\CALC.EXM,2000,new\n";
    scriptSetReplaceHook(crashAtStep);
    bool crashed = true;
    for (crashStep = 1; crashed && crashStep < 20; crashStep++) {
        SCOPED_TRACE(crashStep);
        writeText(listC, before);
        typeLine("new");
        crashed = false;
        try {
            updateApplicationList(0x2000, calc);
        } catch (const Crash&) {
            crashed = true;
        }
        std::string list = readText(listC);
        EXPECT_TRUE(list == before || list == after) << list;
    }
    EXPECT_GT(crashStep, 2) << "the replace hook was never called";
}

}  // namespace
