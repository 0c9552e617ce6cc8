// The log survives a killed program, a second zorbel in the directory and a full disk.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/log_pass.h"
#include "platform/core/host_backend.h"
#include "platform/dos_files.h"
#include "platform/scripted.h"
#include "platform/video.h"
#include "screen/keys.h"
#include "screen/screen_frame.h"
#include "support/format_text.h"
#include "tests/scenario/core/pass_fixture.h"

namespace {

constexpr uint16_t keyP = 0x1970;

// Entries in the minutes form: the pass rewrites every one of them in hundredths.
std::vector<std::string> minutesLog(int entries, std::vector<std::string>* rewritten) {
    std::vector<std::string> lines{logHeader};
    rewritten->assign({logHeader});
    for (int i = 0; i < entries; ++i) {
        char line[80];
        formatText(line, "%02d/03/2024\t08:30\t00:30\t17:15\tentry %d", i % 28 + 1, i);
        lines.push_back(line);
        formatText(line, "%02d/03/2024\t08.50\t00.50\t17.25\tentry %d", i % 28 + 1, i);
        rewritten->push_back(line);
    }
    return lines;
}

// The scripted host, telling a pipe once that the pass's line loop runs: the first flush
// with the activity spinner drawn, which the loop draws for every line.
class LoopReporter : public HostBackend {
   public:
    LoopReporter(HostBackend& host, int pipe) : host_(host), pipe_(pipe) {}
    void flush(bool urgent) override {
        if (pipe_ >= 0 && spinnerShown()) {
            (void)!write(pipe_, "r", 1);
            pipe_ = -1;
        }
        host_.flush(urgent);
    }
    bool keyWaiting() override { return host_.keyWaiting(); }
    uint16_t readKey() override { return host_.readKey(); }
    uint16_t peekKey() override { return host_.peekKey(); }
    bool waitForKey(long microseconds) override { return host_.waitForKey(microseconds); }
    void sleep(long microseconds) override { host_.sleep(microseconds); }
    void now(HostDateTime* now) override { host_.now(now); }
    void beep() override { host_.beep(); }
    void standardError(const std::string& text) override { host_.standardError(text); }
    void close() override { host_.close(); }
    bool monochrome() const override { return host_.monochrome(); }

   private:
    static bool spinnerShown() {
        uint8_t face = videoCellAt(originRow, originColumn + 38).character;
        return face == '|' || face == '/' || face == '-' || face == '\\';
    }
    HostBackend& host_;
    int pipe_;
};

// A copy pass running in a child process, which reports through a pipe once its line loop
// runs.
struct RunningPass {
    pid_t pid;
    int report;  // read end; closed by waitForLoop
};

class PassSafety : public PassTest {
   protected:
    void SetUp() override { configure(); }
    // Search with an empty text, then Project: every line is copied through and rewritten.
    int copyPass() { return runPass(Search, {keyEnter, keyP}); }
    RunningPass startCopyPass() {
        int report[2];
        if (pipe(report) != 0) return {-1, -1};
        pid_t child = fork();
        if (child == 0) {
            ::close(report[0]);
            LoopReporter reporter(hostBackend(), report[1]);
            hostInstallBackend(&reporter);
            try {
                _exit(copyPass() == 0 ? 0 : 1);
            } catch (...) {
                _exit(2);
            }
        }
        ::close(report[1]);
        return {child, report[0]};
    }
    // True once the child has said its line loop runs; false when it ended without.
    static bool waitForLoop(RunningPass& pass) {
        char signal = 0;
        bool running = read(pass.report, &signal, 1) == 1;
        ::close(pass.report);
        return running;
    }
};

TEST_F(PassSafety, KilledAtRandomInstantsTheLogIsAlwaysTheOldOrTheNewOne) {
    std::vector<std::string> rewritten;
    writeLog(minutesLog(20000, &rewritten));
    const std::string oldLog = log();
    const std::string newLog = dosLines(rewritten);
    RunningPass measured = startCopyPass();
    ASSERT_GT(measured.pid, 0);
    ASSERT_TRUE(waitForLoop(measured)) << "the child never reported its line loop";
    auto loopStarted = std::chrono::steady_clock::now();
    int status = 0;
    waitpid(measured.pid, &status, 0);
    auto loopTime = std::chrono::steady_clock::now() - loopStarted;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(log(), newLog);

    // Each kill lands between the start of the line loop and a little after the pass's end.
    std::mt19937 random(1995);
    std::uniform_int_distribution<long> delay(
        0, std::chrono::duration_cast<std::chrono::microseconds>(loopTime).count() * 6 / 5);
    int killedInsideThePass = 0;
    for (int round = 0; round < 30; ++round) {
        dir.write("ZBDATA.PRJ", oldLog);
        RunningPass pass = startCopyPass();
        ASSERT_GT(pass.pid, 0);
        bool loopRan = waitForLoop(pass);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        kill(pass.pid, SIGKILL);
        waitpid(pass.pid, &status, 0);
        std::string content = log();
        ASSERT_TRUE(content == oldLog || content == newLog)
            << "round " << round << ": the log holds " << content.size() << " bytes";
        if (loopRan && WIFSIGNALED(status) && content == oldLog) ++killedInsideThePass;
    }
    EXPECT_GT(killedInsideThePass, 0);  // kills made while the line loop had started
}

TEST_F(PassSafety, PassOfASecondProcessInTheDirectoryWaitsItsTurnAndTouchesNothing) {
    writeLog({logHeader, "15/03/2024\t08.00\t00.00\t09.00\tFirst"});
    const std::string before = log();
    int locked[2], release[2];
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t holder = fork();
    if (holder == 0) {
        int handle = dosLockDirectoryOf("ZBDATA.PRJ");
        char signal = handle >= 0 ? 'y' : 'n';
        (void)!write(locked[1], &signal, 1);
        (void)!read(release[0], &signal, 1);
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(locked[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    EXPECT_EQ(runPass(Delete, {keyEnter}), -1);
    EXPECT_STREQ(passNotice, "Log in use by another zorbel");
    EXPECT_EQ(log(), before);
    EXPECT_FALSE(dir.exists("ZBDATA.bak"));
    (void)!write(release[1], "x", 1);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(runPass(Delete, {keyEnter, keyY}), 0);
    EXPECT_EQ(log(), dosLines({logHeader}));
}

struct ThrowCase {
    const char* name;
    PassMode mode;
    std::vector<uint16_t> keys;
    bool logThere;
    bool logReadOnly;
};

TEST_F(PassSafety, PassLeftByAThrowingKeyWaitReleasesTheLockAndLeavesNoFiles) {
    const ThrowCase cases[] = {
        {"Delete question unanswered", Delete, {keyEnter}, true, false},
        {"bill summary of the last page unanswered", Total, {keyEnter}, true, false},
        {"form of a new log unanswered", Record, {keyEnter}, false, false},
        {"Delete ERROR unanswered", Search, {keyEnter, keyP, waitOutNotice}, true, true},
    };
    for (const ThrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(dir.file("ZBDATA.PRJ").c_str());
        // The read-only log holds a line the pass rewrites: a pass that changes nothing
        // would not replace the log, and ask nothing.
        const char* first = c.logReadOnly ? "15.03.2024\t08.00\t00.00\t09.00\tFirst"
                                          : "15/03/2024\t08.00\t00.00\t09.00\tFirst";
        if (c.logThere) writeLog({logHeader, first});
        if (c.logReadOnly) chmod(dir.file("ZBDATA.PRJ").c_str(), 0444);
        const std::string before = c.logThere ? log() : "";
        EXPECT_THROW(runPass(c.mode, c.keys), ScriptExhausted);
        chmod(dir.file("ZBDATA.PRJ").c_str(), 0644);
        EXPECT_EQ(dir.exists("ZBDATA.PRJ"), c.logThere);
        if (c.logThere) {
            EXPECT_EQ(log(), before);
        }
        // Past the line loop the work file is complete: it may stay for the user.
        if (!c.logReadOnly) {
            EXPECT_FALSE(dir.exists("ZBDATA.bak"));
        }
        std::remove(dir.file("ZBDATA.bak").c_str());
        int lock = dosLockDirectoryOf("ZBDATA.PRJ");
        EXPECT_GE(lock, 0);
        dosUnlock(lock);
    }
}

TEST_F(PassSafety, WriteFailureHalfwayKeepsTheLogByteForByte) {
    std::vector<std::string> rewritten;
    writeLog(minutesLog(200, &rewritten));
    const std::string before = log();
    scriptFailWritesAfter(static_cast<long>(before.size() / 2));
    EXPECT_EQ(copyPass(), -1);
    scriptFailWritesAfter(-1);
    EXPECT_EQ(log(), before);
    EXPECT_FALSE(dir.exists("ZBDATA.bak"));
    EXPECT_STREQ(passNotice, "Disk full - log unchanged");
}

// A log of some megabytes goes to the disk while the pass writes it: a disk that then
// reports an error leaves the old log, although every write went through.
TEST_F(PassSafety, DiskErrorWhileKeepingALargeNewLogKeepsTheOldOne) {
    std::vector<std::string> rewritten;
    writeLog(minutesLog(120000, &rewritten));
    const std::string before = log();
    ASSERT_GT(before.size(), 5000000u);
    scriptFailDiskSyncing(true);
    EXPECT_EQ(copyPass(), -1);
    scriptFailDiskSyncing(false);
    EXPECT_EQ(log(), before);
    EXPECT_STREQ(passNotice, "Disk full - log unchanged");
}

TEST_F(PassSafety, WriteFailureAtEveryByteLeavesTheOldOrTheNewLog) {
    std::vector<std::string> rewritten;
    const std::vector<std::string> lines = minutesLog(3, &rewritten);
    const std::string newLog = dosLines(rewritten);
    for (long bytes = 0; bytes <= static_cast<long>(newLog.size()); ++bytes) {
        SCOPED_TRACE("writes fail after " + std::to_string(bytes) + " bytes");
        writeLog(lines);
        scriptFailWritesAfter(bytes);
        int result = copyPass();
        scriptFailWritesAfter(-1);
        EXPECT_EQ(log(), result == 0 ? newLog : dosLines(lines));
        EXPECT_FALSE(dir.exists("ZBDATA.bak"));
        if (bytes == static_cast<long>(newLog.size())) {
            EXPECT_EQ(result, 0);
        }
    }
}

TEST_F(PassSafety, WriteFailureInAReportPassRemovesTheListAndKeepsTheLog) {
    configure("PROJECT=PRJ\nOWNER=Acme\nREPORT_FORM=.T. .5.\n");
    std::vector<std::string> rewritten;
    writeLog(minutesLog(100, &rewritten));
    const std::string before = log();
    scriptFailWritesAfter(2000);
    EXPECT_EQ(runPass(Report, {keyEnter}), -1);
    scriptFailWritesAfter(-1);
    EXPECT_EQ(log(), before);
    EXPECT_FALSE(dir.exists("ZBREP.PRJ"));
    EXPECT_FALSE(dir.exists("ZBDATA.bak"));
}

TEST_F(PassSafety, WriteFailureOnANewLogCreatesNoLog) {
    scriptFailWritesAfter(5);
    EXPECT_EQ(runPass(Record, {keyEnter, keyEnter}), -1);
    scriptFailWritesAfter(-1);
    EXPECT_FALSE(dir.exists("ZBDATA.PRJ"));
    EXPECT_FALSE(dir.exists("ZBDATA.bak"));
    EXPECT_STREQ(passNotice, "Disk full - no log created");
}

}  // namespace
