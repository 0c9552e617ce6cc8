// The help file's path, the project's file names and the selection and matching rules.
#include "core/file_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calendar/date_picker.h"
#include "config/settings.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "core/pass_modes.h"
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

class FileNames : public ::testing::Test {
   protected:
    void SetUp() override { freshProgram(); }
};

TEST_F(FileNames, AreFormedFromThePathAndTheActiveCode) {
    copyText(activeSlot().path, "C:\\WORK\\");
    copyText(activeCode, "ABC");
    EXPECT_EQ(buildFileNames(), 0);
    EXPECT_STREQ(logFileName, "C:\\WORK\\ZBDATA.ABC");
    EXPECT_STREQ(workFileName, "C:\\WORK\\ZBDATA.bak");
    EXPECT_STREQ(reportFileName, "C:\\WORK\\ZBREP.ABC");
    EXPECT_STREQ(billFileName, "C:\\WORK\\ZBBILL.ABC");
    EXPECT_STREQ(configWorkFileName, "C:\\WORK\\~ZBCFG.tmp");
    EXPECT_STREQ(dataPath("ZB"), "C:\\WORK\\ZB");
}

TEST_F(FileNames, LongestPathKeepsItsClosingBackslash) {
    std::string path =
        "C:\\" + std::string(124, 'D') + "\\";  // 128 characters, as the reader allows
    copyText(activeSlot().path, path.c_str());
    buildFileNames();
    EXPECT_EQ(std::string(logFileName), path + "ZBDATA.PRJ");
    char name[fileNameSize];
    EXPECT_EQ(composeFileName(name, "ZBBACKUP", "PRJ"), 0);
    EXPECT_EQ(std::string(name), path + "ZBBACKUP.PRJ");
    EXPECT_EQ(composeFileName(name, std::string(40, 'N').c_str(), "PRJ"), -1);
    EXPECT_STREQ(name, "");
}

struct RuleCase {
    const char* line;
    SearchState searchState;
    const char* picked;
    const char* find;
    bool selected;
    bool matches;
};

TEST_F(FileNames, SelectionIsWiderThanMatching) {
    const char* entry = "15/03/2024\t08.00\t00.50\t17.00\tMeeting with Client";
    const RuleCase cases[] = {
        {entry, SearchNone, "15/03/2024", "", true, true},
        {entry, SearchNone, "16/03/2024", "", false, false},
        {"WAGE=45.50", SearchNone, "16/03/2024", "", true, false},  // short lines reach the handler
        {entry, SearchNone, "", "", true, true},  // no date picked yet: every line
        {entry, SearchText, "16/03/2024", "client", true, true},
        {entry, SearchText, "15/03/2024", "other", true,
         false},  // the date selects, the text does not match
        {"WAGE=45.50", SearchText, "16/03/2024", "client", false, false},
        {"WAGE=45.50", SearchAll, "16/03/2024", "", true, true},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " state " + std::to_string(c.searchState) + " picked " +
                     c.picked + " find " + c.find);
        searchState = c.searchState;
        copyText(pickedDateText, c.picked);
        copyText(findText, c.find);
        EXPECT_EQ(lineSelected(c.line, strlen(c.line), lineMatches(c.line)), c.selected);
        EXPECT_EQ(lineMatches(c.line), c.matches);
    }
}

}  // namespace
