// Ctrl-Z padding at the end of a log or configuration holds no text: it is accepted and
// the rewritten file ends without it. Text after a Ctrl-Z stays protected.
#include <cstdlib>
#include <string>

#include "config/last_project.h"
#include "config/settings.h"
#include "core/log_pass.h"
#include "screen/keys.h"
#include "tests/scenario/core/pass_fixture.h"

namespace {

const char* const paddedTails[] = {"\x1A", "\x1A\x1A", "\x1A\r\n", "\x1A\x1A\r\n\x1A"};

class EndMark : public PassTest {};

TEST_F(EndMark, PaddedLogIsRewrittenWithoutItsTail) {
    configure();
    const std::string lines = dosLines({logHeader, "14/03/2024\t08.00\t00.00\t09.00\tx"});
    for (const char* tail : paddedTails) {
        SCOPED_TRACE(testing::PrintToString(std::string(tail)));
        dir.write("ZBDATA.PRJ", lines + tail);
        EXPECT_EQ(runPass(Delete, {keyEnter}), 0);  // the 15th has no entry to offer
        EXPECT_EQ(log(), lines);
    }
}

TEST_F(EndMark, TextAfterTheMarkStillKeepsTheLogWhole) {
    configure();
    for (const char* tail : {"\x1A\r\nlost\r\n", "\x1A\x1A x"}) {
        const std::string bytes = dosLines({logHeader}) + tail;
        dir.write("ZBDATA.PRJ", bytes);
        EXPECT_EQ(runPass(Delete, {keyEnter}), -1);
        EXPECT_STREQ(passNotice, "NUL or Ctrl-Z in the log - unchanged");
        EXPECT_EQ(log(), bytes);
    }
}

TEST_F(EndMark, PaddedConfigurationTakesTheLastProject) {
    const std::string lines = "LASTPROJECT=0\r\nPROJECT=AAA\r\nPROJECT=BBB\r\n";
    for (const char* tail : paddedTails) {
        SCOPED_TRACE(testing::PrintToString(std::string(tail)));
        configure(lines + tail);
        currentProject = 1;
        EXPECT_EQ(writeLastProject(), 0);
        EXPECT_EQ(dir.read("ZORBEL.CFG"), "LASTPROJECT=1\r\nPROJECT=AAA\r\nPROJECT=BBB\r\n");
    }
}

}  // namespace
