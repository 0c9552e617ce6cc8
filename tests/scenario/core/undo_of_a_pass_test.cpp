// A pass of the full-screen program is a change like a command's: zorbel undo takes it back
// and names it; a pass that changes no byte leaves nothing to take back.
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "core/log_pass.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "tests/scenario/core/pass_fixture.h"

namespace {

const char* const first = "15/03/2024\t08.00\t00.00\t09.00\tFirst";
const char* const second = "15/03/2024\t10.00\t00.00\t11.00\tSecond";

int runUndo(std::string& out, std::string& err) {
    freshProgram();
    scriptSetClock(2024, 3, 15, 12, 0, 0);
    std::vector<std::string> words{"zorbel", "undo"};
    std::vector<char*> argv{words[0].data(), words[1].data(), nullptr};
    int status = zorbelCommand(2, argv.data());
    out = scriptStandardOutput();
    err = scriptStandardError();
    return status;
}

class UndoOfAPass : public PassTest {
   protected:
    void SetUp() override {
        configure();
        scriptSetClock(2024, 3, 15, 11, 30, 0);
        writeLog({logHeader, first, second});
    }
};

TEST_F(UndoOfAPass, DeletePassIsTakenBackByUndo) {
    EXPECT_EQ(runPass(Delete, {keyEnter, keyY, keyN}), 0);
    EXPECT_EQ(log(), dosLines({logHeader, second}));
    std::string out, err;
    EXPECT_EQ(runUndo(out, err), 0) << err;
    EXPECT_EQ(out,
              "PRJ: took back \"the screen's Delete pass on 15/03/2024\" of 2024-03-15 11:30\n");
    EXPECT_EQ(log(), dosLines({logHeader, first, second}));
}

TEST_F(UndoOfAPass, PassThatChangesNothingLeavesNothingToTakeBack) {
    EXPECT_EQ(runPass(Delete, {keyEnter, keyN, keyN}), 0);
    EXPECT_FALSE(dir.exists("ZB_UNDO.PRJ"));
    std::string out, err;
    EXPECT_EQ(runUndo(out, err), 1);
    EXPECT_EQ(err, "zorbel: PRJ: no change by zorbel is kept: nothing taken back\n");
}

}  // namespace
