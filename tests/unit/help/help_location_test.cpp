// Where the help file is found: beside the program first, then in share\zorbel\ above it.
#include "help/help_location.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/main_loop.h"
#include "help/help_viewer.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "support/file_utils.h"
#include "tests/support/test_support.h"

namespace {

TEST(HelpFilePath, IsTheProgramsDirectoryUpToItsLastBackslash) {
    const std::string longDirectory = "C:\\" + std::string(150, 'D') + "\\ZORBEL.EXE";
    const struct {
        const char* programPath;
        const char* expected;
    } cases[] = {
        {"C:\\TOOLS\\ZORBEL.EXE", "C:\\TOOLS\\ZORBEL.HLP"},
        {"\\usr\\bin\\zorbel", "\\usr\\bin\\ZORBEL.HLP"},
        {"ZORBEL.EXE", "ZORBEL.HLP"},
        {"C:/TOOLS/ZORBEL.EXE", "ZORBEL.HLP"},  // a slash is no separator
        {"", "ZORBEL.HLP"},
        {longDirectory.c_str(), "ZORBEL.HLP"},  // too long for the buffer: current directory
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.programPath);
        buildHelpFilePath(c.programPath);
        EXPECT_STREQ(helpFilePath, c.expected);
    }
}

TEST(InstalledHelpFilePath, IsShareZorbelInTheFolderAboveTheProgram) {
    const std::string longFolder = "\\" + std::string(150, 'D') + "\\bin\\zorbel";
    struct Case {
        const char* programPath;
        const char* expected;
    } cases[] = {
        {"\\usr\\local\\bin\\zorbel", "\\usr\\local\\share\\zorbel\\ZORBEL.HLP"},
        {"\\opt\\zorbel\\bin\\zorbel", "\\opt\\zorbel\\share\\zorbel\\ZORBEL.HLP"},
        {"C:\\TOOLS\\ZORBEL.EXE", "C:\\share\\zorbel\\ZORBEL.HLP"},
        {"C:\\ZORBEL.EXE", "C:\\share\\zorbel\\ZORBEL.HLP"},  // a root is its own parent
        {"\\zorbel", "\\share\\zorbel\\ZORBEL.HLP"},
        {"bin\\zorbel", "share\\zorbel\\ZORBEL.HLP"},
        {"zorbel", "..\\share\\zorbel\\ZORBEL.HLP"},
        {longFolder.c_str(), ""},  // too long for the buffer: no second place
    };
    for (const Case& c : cases) {
        buildInstalledHelpFilePath(c.programPath);
        EXPECT_STREQ(installedHelpFilePath, c.expected) << c.programPath;
    }
}

class HelpFilePlaces : public ::testing::Test {
   protected:
    void SetUp() override {
        freshProgram();
        std::filesystem::create_directories(directory.file("share/zorbel"));
        copyText(helpFilePath, "bin\\ZORBEL.HLP");
        std::filesystem::create_directories(directory.file("bin"));
        buildInstalledHelpFilePath("bin\\zorbel");
    }
    TempDirectory directory;
};

TEST_F(HelpFilePlaces, BesideTheProgramComesFirstThenShare) {
    EXPECT_EQ(helpFileInUse(), nullptr);
    directory.write("share/zorbel/ZORBEL.HLP", "@\nInstalled topic\n@\n");
    EXPECT_STREQ(helpFileInUse(), installedHelpFilePath);
    directory.write("bin/ZORBEL.HLP", "@\nBeside topic\n@\n");
    EXPECT_STREQ(helpFileInUse(), helpFilePath);
}

TEST_F(HelpFilePlaces, TheInstalledFileIsShown) {
    directory.write("share/zorbel/ZORBEL.HLP", "@\nInstalled topic\n@\n");
    scriptPressKeys({keyEsc});
    helpState = 1;
    EXPECT_EQ(searchHelpFile(""), 2);
    EXPECT_EQ(trimmedRow(0), "Installed topic");
}

TEST_F(HelpFilePlaces, WithoutEitherTheNoticeNamesBothPlaces) {
    helpState = 1;
    EXPECT_EQ(searchHelpFile(""), 2);
    EXPECT_EQ(trimmedRow(0), "Looked for the help file at:");
    EXPECT_EQ(trimmedRow(1), "bin/ZORBEL.HLP");
    EXPECT_EQ(trimmedRow(2), "share/zorbel/ZORBEL.HLP");
}

}  // namespace
