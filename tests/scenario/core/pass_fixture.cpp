// A project directory with its configuration and log, and passes run on the scripted keyboard.
#include "tests/scenario/core/pass_fixture.h"

#include <cstdlib>

#include "config/config_file.h"
#include "config/settings.h"
#include "core/log_pass.h"
#include "platform/scripted.h"
#include "screen/main_screen.h"
#include "screen/screen_frame.h"

const char* const logHeader = "Zorbel v1.5 - PRJ - Acme";

void PassTest::configure(const std::string& configuration) {
    dir.write("ZORBEL.CFG", configuration);
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    freshProgram();
    ASSERT_EQ(readConfiguration(), 0);
    openScreen();
    blankScreen();
    drawMainScreen();
}

void PassTest::writeLog(const std::vector<std::string>& lines, const std::string& name) {
    dir.write(name, dosLines(lines));
}

int PassTest::runPass(PassMode mode, const std::vector<uint16_t>& keys) {
    for (uint16_t key : keys) {
        if (key == waitOutNotice)
            scriptPause(2000);
        else
            scriptPressKeys({key});
    }
    currentMode = mode;
    return runLogPass(activeCode);
}
