// A pass among files set up against it: links in place of its files, a disk that fills
// during the backup, protected modes, lone-CR line ends, codes with paths and signals.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "config/settings.h"
#include "core/log_pass.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "support/file_utils.h"
#include "tests/scenario/core/pass_fixture.h"
#include "tests/support/file_modes.h"

namespace {

constexpr uint16_t keyP = 0x1970;

const char* const entry = "14/03/2024\t08.00\t00.00\t09.00\tkept";

// A folder outside the project directory, holding the file that links point at.
class OutsideFolder {
   public:
    OutsideFolder() {
        char pattern[] = "/tmp/zorbel-outside-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~OutsideFolder() { std::filesystem::remove_all(path_); }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

   private:
    std::string path_;
};

class HostileFiles : public PassTest {
   protected:
    void SetUp() override {
        configure("BACKUP=1\nPROJECT=PRJ\nOWNER=Acme\nREPORT_FORM=.5.\n");
        writeLog({logHeader, entry});
    }
    // Delete on the test clock's day, which has no entry: a pass without notices.
    int quietPass() { return runPass(Delete, {keyEnter}); }
    // Search with an empty text, then Project: every line is copied through.
    int copyPass() { return runPass(Search, {keyEnter, keyP}); }
    std::string target() const { return outside.file("precious"); }
    OutsideFolder outside;
};

struct LinkCase {
    const char* name;    // the file name that is a link
    PassMode mode;       // of the pass
    int result;          // of the pass
    const char* notice;  // the last notice of the pass
    bool logRewritten;   // the pass went on after the refused file
};

TEST_F(HostileFiles, LinkInPlaceOfAFileOfThePassLeavesItsTargetAlone) {
    const LinkCase cases[] = {
        {"ZBDATA.bak", Delete, -1, "ZBDATA.bak is no file", false},
        {"ZBREP.PRJ", Report, -1, "No such PATH", false},
        {"ZBBACKUP.PRJ", Delete, 0, "Backup not made", true},
        {"~ZBBACK.tmp", Delete, 0, "Backup not made", true},
    };
    for (const LinkCase& c : cases) {
        for (bool dangling : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (dangling ? " dangling" : " to a file"));
            configure("BACKUP=1\nPROJECT=PRJ\nOWNER=Acme\nREPORT_FORM=.5.\n");
            writeLog({logHeader, "14/03/2024\t08:30\t00:00\t09:00\tin minutes"});
            const std::string before = log();
            std::filesystem::remove(target());
            if (!dangling) std::ofstream(target()) << "precious";
            std::filesystem::remove(dir.file(c.name));
            ASSERT_EQ(symlink(target().c_str(), dir.file(c.name).c_str()), 0);
            EXPECT_EQ(runPass(c.mode, {keyEnter}), c.result);
            EXPECT_STREQ(passNotice, c.notice);
            EXPECT_TRUE(isLink(dir.file(c.name)));
            EXPECT_EQ(std::filesystem::exists(target()), !dangling);
            if (!dangling) {
                std::ifstream kept(target());
                EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "precious");
            }
            EXPECT_EQ(log() != before, c.logRewritten);
            EXPECT_FALSE(isLink(dir.file("ZBDATA.PRJ")));
            std::filesystem::remove(dir.file(c.name));
        }
    }
}

TEST_F(HostileFiles, DiskFullDuringTheBackupKeepsTheOlderOne) {
    dir.write("ZBBACKUP.PRJ", "an older backup\r\n");
    // One write fails: the disk has room again for the pass itself.
    scriptFailWritesAfter(10, 1);
    EXPECT_EQ(quietPass(), 0);
    EXPECT_STREQ(passNotice, "Backup not made - disk full");
    EXPECT_EQ(log("ZBBACKUP.PRJ"), "an older backup\r\n");
    EXPECT_FALSE(dir.exists("~ZBBACK.tmp"));
    EXPECT_EQ(log(), dosLines({logHeader, entry}));
    EXPECT_EQ(settings.backup, 0);  // one try per run, as for a backup that was made
}

TEST_F(HostileFiles, ProtectedFilesKeepTheirModeAndOwner) {
    dir.write("ZBBACKUP.PRJ", "an older backup\r\n");
    chmod(dir.file("ZBDATA.PRJ").c_str(), 0600);
    chmod(dir.file("ZBBACKUP.PRJ").c_str(), 0640);
    bool asRoot = geteuid() == 0;
    if (asRoot) {
        ASSERT_EQ(chown(dir.file("ZBDATA.PRJ").c_str(), 1234, 5678), 0);
    }
    EXPECT_EQ(quietPass(), 0);
    EXPECT_EQ(modeOf(dir.file("ZBDATA.PRJ")), 0600u);
    // A backup is never more open than the log it copies.
    EXPECT_EQ(modeOf(dir.file("ZBBACKUP.PRJ")), 0600u);
    struct stat status {};
    stat(dir.file("ZBDATA.PRJ").c_str(), &status);
    if (asRoot) {
        EXPECT_EQ(status.st_uid, 1234u);
        EXPECT_EQ(status.st_gid, 5678u);
    }
    // A new log has the usual mode of a new file.
    std::filesystem::remove(dir.file("ZBDATA.PRJ"));
    mode_t mask = umask(022);
    EXPECT_EQ(quietPass(), 0);
    umask(mask);
    EXPECT_EQ(modeOf(dir.file("ZBDATA.PRJ")), 0644u);
}

// The screen's passes make their copies as private as the log: the backup, the report
// list, and the saved new content of a log that cannot be replaced.
TEST_F(HostileFiles, CopiesOfAPrivateLogAreNoMoreOpenThanIt) {
    mode_t mask = umask(022);
    chmod(dir.file("ZBDATA.PRJ").c_str(), 0600);
    EXPECT_EQ(runPass(Report, {keyEnter}), 0);
    EXPECT_STREQ(passNotice, "List in ZBREP.PRJ");
    EXPECT_EQ(modeOf(dir.file("ZBREP.PRJ")), 0600u);
    EXPECT_EQ(modeOf(dir.file("ZBBACKUP.PRJ")), 0600u);
    // A line the pass rewrites: a pass that changes nothing would not replace the log.
    writeLog({logHeader, "14.03.2024\t08.00\t00.00\t09.00\tkept"});
    chmod(dir.file("ZBDATA.PRJ").c_str(), 0400);
    EXPECT_EQ(runPass(Search, {keyEnter, keyP, waitOutNotice, keyEnter, keyEnter}), 0);
    EXPECT_STREQ(passNotice, "New log kept in ZBSAVED.PRJ");
    EXPECT_EQ(modeOf(dir.file("ZBSAVED.PRJ")), 0600u);
    umask(mask);
}

TEST_F(HostileFiles, LoneCrLogComesBackLineForLine) {
    dir.write("ZBDATA.PRJ", std::string(logHeader) + "\rfirst note\r" + entry + "\r\rlast");
    EXPECT_EQ(copyPass(), 0);
    EXPECT_EQ(log(), dosLines({logHeader, "first note", entry, "", "last"}));
}

// A code is an extension: with a separator it names another folder, or none at all.
TEST_F(HostileFiles, CodeHoldingAPathIsNoSuchPath) {
    for (const char* code : {"..\\", "/..", "\\..", "A:B"}) {
        SCOPED_TRACE(code);
        configure(std::string("PROJECT=") + code + "\n");
        EXPECT_EQ(quietPass(), -1);
        EXPECT_STREQ(passNotice, "No such PATH");
    }
    configure("PROJECT=PRJ\nPATH=NOWHERE\\THERE\\\n");
    EXPECT_EQ(quietPass(), -1);
    EXPECT_STREQ(passNotice, "No such PATH");
}

// Entries in the minutes form: the pass rewrites every one, a long stretch of writing.
std::string longLog(int entries) {
    std::string bytes = std::string(logHeader) + "\r\n";
    for (int i = 0; i < entries; ++i)
        bytes += "01/03/2024\t08:30\t00:30\t17:15\tan entry of a long log\r\n";
    return bytes;
}

TEST_F(HostileFiles, SignalDuringAPassLeavesNoWorkFile) {
    settings.backup = 0;
    const std::string before = longLog(200000);
    int landed = 0;
    for (int round = 0; round < 5 && landed == 0; ++round) {
        dir.write("ZBDATA.PRJ", before);
        pid_t child = fork();
        if (child == 0) {
            scriptEndOnQuitSignals();
            _exit(copyPass() == 0 ? 0 : 1);
        }
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!dir.exists("ZBDATA.bak") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        kill(child, SIGTERM);
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) ++landed;
        EXPECT_FALSE(dir.exists("ZBDATA.bak")) << "round " << round;
        std::string now = log();
        EXPECT_TRUE(now == before || WEXITSTATUS(status) == 0) << "round " << round;
    }
    EXPECT_GT(landed, 0);
}

}  // namespace
