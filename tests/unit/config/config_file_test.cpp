// Reading the configuration file named by ZORBEL: defaults, projects, LASTPROJECT, odd files.
#include "config/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "config/settings.h"
#include "platform/scripted.h"
#include "tests/support/test_support.h"

namespace {

class ConfigFile : public ::testing::Test {
   protected:
    void SetUp() override {
        freshProgram();
        setenv("ZORBEL", "ZORBEL.CFG", 1);
    }
    void TearDown() override { unsetenv("ZORBEL"); }
    TempDirectory directory;
};

const char* threeProjects =
    "PROJECT=AAA\r\nOWNER=First\r\n"
    "PROJECT=BBB\r\nOWNER=Second\r\n"
    "PROJECT=CCC\r\nOWNER=Third\r\n";

TEST_F(ConfigFile, WithoutVariableOrFileTheDefaultsHold) {
    unsetenv("ZORBEL");
    EXPECT_EQ(readConfiguration(), 0);
    EXPECT_EQ(projectCount, 0);
    EXPECT_STREQ(activeCode, "PRJ");
    setenv("ZORBEL", "MISSING.CFG", 1);
    EXPECT_EQ(readConfiguration(), 0);
    EXPECT_STREQ(activeCode, "PRJ");
    EXPECT_EQ(activeSlot().step, 25);
}

TEST_F(ConfigFile, ADirectoryIsNoConfigurationFile) {
    mkdir(directory.file("ZORBEL.CFG").c_str(), 0755);
    EXPECT_EQ(readConfiguration(), 0);
    EXPECT_EQ(projectCount, 0);
    EXPECT_STREQ(activeCode, "PRJ");
}

TEST_F(ConfigFile, EmptyFileGivesTheDefaults) {
    directory.write("ZORBEL.CFG", "");
    EXPECT_EQ(readConfiguration(), 0);
    EXPECT_EQ(projectCount, 0);
    EXPECT_STREQ(activeCode, "PRJ");
}

TEST_F(ConfigFile, LastProjectChoosesTheActiveSlotWhenItExists) {
    struct Case {
        const char* lastLine;
        int16_t active;
        const char* code;
    };
    for (const Case& c : {Case{"", 0, "AAA"}, Case{"LASTPROJECT=1\r\n", 1, "BBB"},
                          Case{"LASTPROJECT=9\r\n", 2, "CCC"}, Case{"LASTPROJECT=-1\r\n", 2, "CCC"},
                          Case{"LASTPROJECT=0\r\n", 0, "AAA"}}) {
        freshProgram();
        directory.write("ZORBEL.CFG", std::string(c.lastLine) + threeProjects);
        EXPECT_EQ(readConfiguration(), 0);
        EXPECT_EQ(projectCount, 3);
        EXPECT_EQ(currentProject, c.active) << c.lastLine;
        EXPECT_STREQ(activeCode, c.code) << c.lastLine;
    }
}

TEST_F(ConfigFile, DerivedValuesBelongToTheChosenSlot) {
    directory.write("ZORBEL.CFG",
                    "LASTPROJECT=0\nPROJECT=AAA\nGRANULARITY=30\nTIME_FORM=HH:MM\nPAUSE=45\n"
                    "PROJECT=BBB\nGRANULARITY=6\n");
    EXPECT_EQ(readConfiguration(), 0);
    EXPECT_EQ(currentProject, 0);
    EXPECT_EQ(activeSlot().step, 30);
    EXPECT_EQ(halfStep, 15);
    EXPECT_STREQ(timeFormat, "%02d:%02d");
    EXPECT_STREQ(activeSlot().pauseText, "00:45");
}

TEST_F(ConfigFile, OddBytesAndLineEndsNeverStopTheReading) {
    std::string content = "\x01\x02\xff binary\r";                       // a CR before its LF
    content += "\nPROJECT=AAA\nOWNER=Own\r line\n";                      // a stray CR is dropped
    content += "TITLE=" + std::string(243, 't') + "GRANULARITY=30\r\n";  // read as two lines
    content += "PATH=C:\\P\n\x1aPROJECT=ZZZ\n";                          // Ctrl-Z ends the file
    directory.write("ZORBEL.CFG", content);
    EXPECT_EQ(readConfiguration(), 0);
    EXPECT_EQ(projectCount, 1);
    EXPECT_STREQ(activeCode, "AAA");
    EXPECT_STREQ(activeSlot().owner, "Own line");
    EXPECT_EQ(std::string(settings.title), std::string(24, 't'));
    EXPECT_EQ(activeSlot().granularity, 30);
    EXPECT_STREQ(activeSlot().path, "C:\\P\\");
}

TEST_F(ConfigFile, UnreadableFileIsReported) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root from reading";
    directory.write("ZORBEL.CFG", threeProjects);
    chmod(directory.file("ZORBEL.CFG").c_str(), 0);
    EXPECT_EQ(readConfiguration(), -1);
    // The notice is seen during its delay; the title bar comes back after it.
    EXPECT_NE(scriptShownScreenText().find("Can't open .CFG file"), std::string::npos)
        << scriptShownScreenText();
}

}  // namespace
