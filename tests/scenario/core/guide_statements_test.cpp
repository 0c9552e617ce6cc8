// What the help file and the README tell users, shown on the program: counts, codes, periods,
// the Find field, and where PATH puts a project's files.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/settings.h"
#include "core/file_names.h"
#include "core/log_pass.h"
#include "platform/dos_files.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "support/file_utils.h"
#include "tests/scenario/core/pass_fixture.h"
#include "timelog/log_line.h"

namespace {

constexpr uint16_t keyB = 0x3062;
constexpr uint16_t keyR = 0x1372;

std::string sourceFile(const std::string& name) {
    std::string here = __FILE__;
    std::ifstream in(here.substr(0, here.rfind("/tests/scenario/core/")) + "/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class GuideStatements : public PassTest {
   protected:
    void SetUp() override { configure(); }
};

// "Day(s)" on the summary and .d. in a bill count entries: two on one day count two.
TEST_F(GuideStatements, TheDayCountCountsEntries) {
    dir.write("ZBBILL.PRJ", ".d.|.s.|.V.|.g.\n");
    writeLog({logHeader, "14/03/2024\t08.00\t00.00\t10.00\tmorning",
              "14/03/2024\t13.00\t00.00\t14.00\tafternoon"});
    EXPECT_THROW(runPass(Total, {keyEnter}), ScriptExhausted);
    EXPECT_NE(logicalScreen().find(" 2 Day(s)  /03/2024"), std::string::npos) << logicalScreen();
    configure();
    EXPECT_EQ(runPass(Total, {keyEnter, keyB, keyR}), 0);
    // The money codes are 12 characters, the figure at the right.
    EXPECT_EQ(dir.read("ZB032024.PRJ"), "2|       30.00|         .00|       30.00\r\n");
}

// In a bill .4. is the duration last shown (here by a report line), not one of the bill's.
TEST_F(GuideStatements, TheHoursCodeOfABillIsTheDurationLastShown) {
    configure("PROJECT=PRJ\nOWNER=Acme\nREPORT_FORM=.4.\n");
    dir.write("ZBBILL.PRJ", "[.4.]\n");
    writeLog({logHeader, "14/03/2024\t08.00\t00.00\t10.00\tfirst",
              "15/03/2024\t08.00\t00.00\t09.00\tlast"});
    EXPECT_EQ(runPass(Total, {keyEnter, keyB, keyR}), 0);
    EXPECT_EQ(dir.read("ZB032024.PRJ"), "[]\r\n");  // nothing shown yet in this run
    std::vector<uint16_t> keys = {keyCtrlU};
    for (char c : std::string("first"))
        keys.push_back(static_cast<uint16_t>(c));
    keys.push_back(keyEnter);
    EXPECT_EQ(runPass(Report, keys), 0);
    EXPECT_EQ(dir.read("ZBREP.PRJ"), "02.00\r\n");
    EXPECT_EQ(runPass(Total, {keyCtrlU, keyEnter, keyB, keyR}), 0);
    EXPECT_EQ(dir.read("ZB.PRJ"), "[02.00]\r\n");
}

// Only a rate or tax line ends a period: an empty line ends nothing, with or without a rate
// line before it.
TEST_F(GuideStatements, AnEmptyLineEndsNoPeriod) {
    dir.write("ZBBILL.PRJ", ".S. .w.\n");
    writeLog({logHeader, "WAGE=20.00", "14/03/2024\t08.00\t00.00\t10.00\ta", "",
              "15/03/2024\t08.00\t00.00\t09.00\tb"});
    EXPECT_EQ(runPass(Total, {keyEnter, keyB, keyR}), 0);
    EXPECT_FALSE(fileExists(dir.file("ZBP001.PRJ").c_str()));
    EXPECT_EQ(dir.read("ZB032024.PRJ"), "3.00 20.00\r\n");

    writeLog({logHeader, "14/03/2024\t08.00\t00.00\t10.00\ta", "",
              "15/03/2024\t08.00\t00.00\t09.00\tb"});
    EXPECT_EQ(runPass(Total, {keyCtrlU, keyEnter, keyB, keyR}), 0);
    EXPECT_EQ(dir.read("ZB.PRJ"), "3.00 10.00\r\n");
}

// Typed letters are added to the month in the Find field; Ctrl-U empties it for the whole log.
TEST_F(GuideStatements, FindTextIsClearedWithCtrlU) {
    dir.write("ZBBILL.PRJ", ".S.\n");
    writeLog({logHeader, "28/02/2024\t08.00\t00.00\t09.00\tFebruary",
              "14/03/2024\t08.00\t00.00\t10.00\tMarch"});
    EXPECT_EQ(runPass(Total, {'x', keyEnter, waitOutNotice}), 0);
    EXPECT_STREQ(findText, "/03/2024x");
    EXPECT_EQ(runPass(Total, {keyCtrlU, keyEnter, keyB, keyR}), 0);
    EXPECT_EQ(dir.read("ZB.PRJ"), "3.00\r\n");
}

// PATH alone decides where a project's files go.
TEST_F(GuideStatements, PathDecidesWhereTheLogIs) {
    const char* drive = std::getenv("DOS_DRIVE_C");
    const std::string driveBefore = drive ? drive : "";
    // Without PATH: the folder the program runs in, not the configuration's.
    dir.write("settings/ZORBEL.CFG", "PROJECT=PRJ\r\n");
    setenv("ZORBEL", "settings/ZORBEL.CFG", 1);
    freshProgram();
    ASSERT_EQ(readConfiguration(), 0);
    buildFileNames();
    EXPECT_EQ(dosHostPath(logFileName), "ZBDATA.PRJ");

    // A drive letter needs the drive's folder; an empty PATH= is the root folder.
    dir.write("ZORBEL.CFG", "PROJECT=PRJ\r\nPATH=C:\\WORK\r\nPROJECT=TOP\r\nPATH=\r\n");
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    unsetenv("DOS_DRIVE_C");
    freshProgram();
    ASSERT_EQ(readConfiguration(), 0);
    buildFileNames();
    EXPECT_EQ(dosHostPath(logFileName), "");
    setenv("DOS_DRIVE_C", dir.file("c").c_str(), 1);
    EXPECT_EQ(dosHostPath(logFileName), dir.file("c") + "/WORK/ZBDATA.PRJ");
    unsetenv("DOS_DRIVE_C");
    currentProject = 1;
    copyText(activeCode, "TOP");
    buildFileNames();
    EXPECT_EQ(dosHostPath(logFileName), "/ZBDATA.TOP");
    if (!driveBefore.empty()) setenv("DOS_DRIVE_C", driveBefore.c_str(), 1);
}

// The README's example configuration keeps its logs where its PATH says and has the line
// that remembers the last project; so has the demo's.
TEST_F(GuideStatements, TheExampleConfigurationsRememberTheLastProject) {
    std::string readme = sourceFile("README.md");
    size_t start = readme.find("```\nTITLE=");
    ASSERT_NE(start, std::string::npos);
    start += 4;
    std::string example = readme.substr(start, readme.find("```", start) - start);
    dir.write("ZORBEL.CFG", example);
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    freshProgram();
    ASSERT_EQ(readConfiguration(), 0);
    buildFileNames();
    EXPECT_EQ(dosHostPath(logFileName), "/home/me/hours/ZBDATA.WEB");
    EXPECT_NE(example.find("\nLASTPROJECT=0\n"), std::string::npos);
    EXPECT_NE(sourceFile("examples/ZORBEL.CFG").find("LASTPROJECT=0"), std::string::npos);
}

}  // namespace
