// The main menu loop: passes, the project menu and the write-back at the end.
#include "core/main_loop.h"

#include <string>

#include "config/settings.h"
#include "help/help_location.h"
#include "platform/dos_files.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "tests/scenario/core/pass_fixture.h"

namespace {

constexpr uint16_t keyB = 0x3062;
constexpr uint16_t keyP = 0x1970;
constexpr uint16_t keyQ = 0x1071;

class MainLoop : public PassTest {
   protected:
    int runProgram(const std::vector<uint16_t>& keys) {
        dir.write("ZORBEL.CFG", configuration);
        setenv("ZORBEL", "ZORBEL.CFG", 1);
        freshProgram();
        for (uint16_t key : keys)
            scriptPressKeys({key});
        char program[] = "C:\\ZORBEL\\ZORBEL.EXE";
        char* argv[] = {program, nullptr};
        return zorbelMain(1, argv);
    }
    std::string configuration = "PROJECT=AAA\nPROJECT=BBB\nLASTPROJECT=0\n";
};

TEST_F(MainLoop, EscAtTheMainMenuEndsLikeQuitWithTheLastProjectWrittenBack) {
    for (uint16_t endKey : {keyEsc, keyQ}) {
        SCOPED_TRACE(endKey == keyEsc ? "Esc" : "Quit");
        EXPECT_EQ(runProgram({keyP, keyB, endKey}), 0);
        EXPECT_STREQ(activeCode, "BBB");
        EXPECT_EQ(dir.read("ZORBEL.CFG"), "PROJECT=AAA\r\nPROJECT=BBB\r\nLASTPROJECT=1\r\n");
        configuration = "PROJECT=AAA\nPROJECT=BBB\nLASTPROJECT=0\n";
    }
}

TEST_F(MainLoop, ReturnInTheProjectMenuKeepsTheActiveProjectAndItsFiles) {
    configuration = "PROJECT=AAA\nPROJECT=BBB\nLASTPROJECT=1\n";
    // Project, Return; then a Delete pass creates the log of the project still active.
    EXPECT_EQ(runProgram({keyP, keyEsc, 0x2064, keyEnter, keyEsc}), 0);
    EXPECT_STREQ(activeCode, "BBB");
    EXPECT_TRUE(dir.exists("ZBDATA.BBB"));
    EXPECT_FALSE(dir.exists("ZBDATA.AAA"));
}

TEST_F(MainLoop, HelpFileLiesBesideTheRunningProgram) {
    EXPECT_EQ(runProgram({keyEsc}), 0);
    std::string program = dosProgramPath("zorbel");
    std::string expected = program.substr(0, program.rfind('\\') + 1) + "ZORBEL.HLP";
    EXPECT_EQ(helpFilePath, expected);
}

}  // namespace
