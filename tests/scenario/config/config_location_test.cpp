// The configuration in the user's settings folder: read at start, written back at Quit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/main_loop.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "tests/support/test_support.h"

namespace {

// Without ZORBEL the user picks the third project of the settings folder's
// configuration and quits: that file, and no other, keeps the choice.
TEST(SettingsFolderConfiguration, IsReadAndWrittenBackWithoutZorbel) {
    freshProgram();
    TempDirectory directory;
    unsetenv("ZORBEL");
    setenv("XDG_CONFIG_HOME", directory.file("settings").c_str(), 1);
    std::filesystem::create_directories(directory.file("settings/zorbel"));
    directory.write("settings/zorbel/ZORBEL.CFG",
                    "LASTPROJECT=0\r\nPROJECT=AAA\r\nPROJECT=BBB\r\nPROJECT=CCC\r\n");
    scriptTypeText("p");
    scriptPressKeys({keyRight, keyRight, keyEnter});
    scriptTypeText("q");
    runZorbelToItsEnd();
    setenv("XDG_CONFIG_HOME", "/nonexistent/zorbel-tests", 1);
    EXPECT_EQ(directory.read("settings/zorbel/ZORBEL.CFG"),
              "LASTPROJECT=2\r\nPROJECT=AAA\r\nPROJECT=BBB\r\nPROJECT=CCC\r\n");
    EXPECT_FALSE(directory.exists("ZORBEL.CFG"));
    EXPECT_FALSE(directory.exists("~ZBCFG.tmp"));
}

}  // namespace
