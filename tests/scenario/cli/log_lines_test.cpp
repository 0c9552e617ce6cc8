// The lines a command does not count, refuses or keeps: check, a log that reading as text
// would cut, and descriptions longer than an entry keeps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/scripted.h"
#include "tests/support/test_support.h"

namespace {

const char* const header = "Zorbel v1.5 - PRJ - Acme";

std::string dosLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

// One run as a fresh process would make it, on 22 December 2026 at the time given.
RunResult runCommand(const char* at, const std::vector<std::string>& words) {
    freshProgram();
    scriptSetClock(2026, 12, 22, std::atoi(at), std::atoi(at + 3), 0);
    std::vector<std::string> texts{"zorbel"};
    texts.insert(texts.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    int status = zorbelCommand(static_cast<int>(texts.size()), argv.data());
    return {status, scriptStandardOutput(), scriptStandardError()};
}

class LogLinesTest : public ::testing::Test {
   protected:
    void SetUp() override {
        setenv("ZORBEL", "ZORBEL.CFG", 1);
        setenv("LC_ALL", "C", 1);
        dir.write("ZORBEL.CFG", "PROJECT=PRJ\nOWNER=Acme\n");
    }
    TempDirectory dir;
};

// A NUL, or text after a Ctrl-Z, would cut what follows from every read: the commands that
// only read refuse such a log as add does, print no figure and leave it as it is.
TEST_F(LogLinesTest, ALogThatReadingWouldCutIsRefusedByEveryCommand) {
    const std::string entries = dosLines({header, "21/12/2026\t08.00\t00.00\t09.00\tbefore"});
    const std::string after = dosLines({"21/12/2026\t10.00\t00.00\t17.00\tafter"});
    const std::string logs[] = {entries + std::string(1, '\0') + after,
                                entries + "\x1A" + after};
    const std::string error = "zorbel: PRJ: NUL or Ctrl-Z in the log - unchanged\n";
    for (const std::string& log : logs) {
        for (const std::vector<std::string>& words :
             std::vector<std::vector<std::string>>{{"add", "today", "9", "10"},
                                                   {"total", ""},
                                                   {"total", "--bill", ""},
                                                   {"export", "--csv"},
                                                   {"export", "--json"},
                                                   {"report", "--month"},
                                                   {"status"}}) {
            SCOPED_TRACE(words[0] + (words.size() > 1 ? " " + words[1] : ""));
            dir.write("ZBDATA.PRJ", log);
            RunResult result = runCommand("18:00", words);
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, error);
            EXPECT_EQ(dir.read("ZBDATA.PRJ"), log);
        }
    }
}

// Ctrl-Z, CR and LF after the end mark hold no text: such a log is read as before.
TEST_F(LogLinesTest, ACtrlZThatEndsTheTextIsNoFault) {
    dir.write("ZBDATA.PRJ",
              dosLines({header, "21/12/2026\t08.00\t00.00\t09.00\tbefore"}) + "\x1A\r\n\x1A");
    RunResult result = runCommand("18:00", {"total", ""});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find("(whole log)"), std::string::npos);
}

// Every command that rewrites the log keeps the text it did not write itself, and so does
// the backup; what the command writes itself is still at most 36 characters.
TEST_F(LogLinesTest, AddStartAndStopKeepLongDescriptionsWhole) {
    const std::string longText = "Workshop with the client on the new invoicing rules, part 2.";
    dir.write("ZORBEL.CFG", "BACKUP=1\nPROJECT=PRJ\nOWNER=Acme\n");
    const std::vector<std::string> before = {header, "21/12/2026\t08.00\t00.00\t09.00\t" + longText,
                                             "21.12.2026\t10.00\t00.00\t11.00\t" + longText};
    dir.write("ZBDATA.PRJ", dosLines(before));
    EXPECT_EQ(runCommand("09:00", {"add", "yesterday", "12", "13", "Call"}).status, 0);
    EXPECT_EQ(dir.read("ZBBACKUP.PRJ"), dosLines(before));
    EXPECT_EQ(runCommand("09:00", {"start", "x"}).status, 0);
    dir.write("ZBDATA.PRJ", dir.read("ZBDATA.PRJ") + dosLines({"22/12/2026\t10.00\t00.00\t\t" +
                                                               longText}));
    EXPECT_EQ(runCommand("12:00", {"stop"}).status, 0);
    EXPECT_EQ(dir.read("ZBDATA.PRJ"),
              dosLines({header, "21/12/2026\t08.00\t00.00\t09.00\t" + longText,
                        "21/12/2026\t10.00\t00.00\t11.00\t" + longText,
                        "21/12/2026\t12.00\t00.00\t13.00\tCall", "22/12/2026\t09.00\t00.00\t\tx",
                        "22/12/2026\t10.00\t00.00\t12.00\t" + longText}));
}

}  // namespace
