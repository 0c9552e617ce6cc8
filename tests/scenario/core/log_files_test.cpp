// The files of a pass: line ends, long lines, the backup copy, new logs and a refused replacement.
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/log_pass.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "support/file_utils.h"
#include "tests/scenario/core/pass_fixture.h"

namespace {

constexpr uint16_t keyD = 0x2064;
constexpr uint16_t keyP = 0x1970;

class LogFiles : public PassTest {
   protected:
    void SetUp() override { configure(); }
    // Search with an empty text, then Project: every line is copied through.
    int copyPass() { return runPass(Search, {keyEnter, keyP}); }
};

TEST_F(LogFiles, LastLineWithoutLineEndAndEmptyLinesComeBackWithOneLineEnd) {
    dir.write("ZBDATA.PRJ", std::string(logHeader) + "\r\n\r\nplain text\r\n\nlast line");
    EXPECT_EQ(copyPass(), 0);
    EXPECT_EQ(log(), dosLines({logHeader, "", "plain text", "", "last line"}));
}

// Lines a pass leaves as they were go out from where they were read: the log comes out as
// the pass writing every line's text makes it, for lines in every form a log may hold.
TEST_F(LogFiles, LinesCopiedAsReadComeOutAsEveryLineWrittenMakesThem) {
    const std::string mixed = std::string(logHeader) + "\r\n" +
                              "01/03/2024\t08.00\t00.00\t10.00\ta\r\n"
                              "1/3/2024\t8.00\t0.00\t10.00\tb\r\n"
                              "WAGE=40.50\r\n"
                              "a note with\r a stray CR\r\n"
                              "02/03/2024\t08.00\t00.00\t11.00\tc\n"
                              "\r\n" +
                              std::string(300, 'x') +
                              "\r\n"
                              "03/03/2024\t08:00\t00:00\t09:00\td\r\n"
                              "04/03/2024\t08.00\t00.00\t09.00\te\r\n"
                              "last line";
    struct Pass {
        const char* name;
        std::vector<uint16_t> keys;
        PassMode mode;
    } passes[] = {{"copy", {keyEnter, keyP}, Search},
                  {"total of the month", {keyEnter, keyEsc, keyEsc}, Total}};
    for (const Pass& pass : passes) {
        SCOPED_TRACE(pass.name);
        // A write budget takes every line's text to the work file: the copy is not used.
        dir.write("ZBDATA.PRJ", mixed);
        scriptFailWritesAfter(1 << 30, 0);
        EXPECT_EQ(runPass(pass.mode, pass.keys), 0);
        EXPECT_EQ(scriptKeysLeft(), 0);
        scriptFailWritesAfter(-1, 0);
        const std::string written = log();
        dir.write("ZBDATA.PRJ", mixed);
        EXPECT_EQ(runPass(pass.mode, pass.keys), 0);
        EXPECT_EQ(log(), written);
        EXPECT_NE(written, mixed) << "the pass writes some lines anew";
    }
}

TEST_F(LogFiles, LineOver255CharactersIsWrittenBackAsSeveralLines) {
    writeLog({logHeader, std::string(300, 'x'), "end"});
    EXPECT_EQ(copyPass(), 0);
    EXPECT_EQ(log(), dosLines({logHeader, std::string(255, 'x'), std::string(45, 'x'), "end"}));
}

TEST_F(LogFiles, LineThatFillsTheBufferGetsNoEmptyLineAddedPassAfterPass) {
    // A piece of 255 characters is followed by its line end alone: that is no empty line.
    writeLog({logHeader, std::string(255, 'y'), "", std::string(300, 'x'), "end"});
    const std::string expected = dosLines(
        {logHeader, std::string(255, 'y'), "", std::string(255, 'x'), std::string(45, 'x'), "end"});
    for (int pass = 1; pass <= 3; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        EXPECT_EQ(copyPass(), 0);
        EXPECT_EQ(log(), expected);
    }
}

// Text after a Ctrl-Z or a NUL is not read: a pass would drop it, so the log is left alone. A
// Ctrl-Z as the last byte, as DOS editors leave it, only ends the file.
TEST_F(LogFiles, NulOrCtrlZInsideTheLogKeepsItWhole) {
    const std::string inside = std::string(logHeader) + "\r\nfirst\x1A rest\r\nlast\r\n";
    dir.write("ZBDATA.PRJ", inside);
    EXPECT_EQ(runPass(Total, {keyEnter}), -1);
    EXPECT_EQ(log(), inside);
    EXPECT_FALSE(dir.exists("ZBDATA.bak"));
    EXPECT_STREQ(passNotice, "NUL or Ctrl-Z in the log - unchanged");
    const std::string nul = std::string(logHeader) + "\r\nweb" + std::string(1, '\0') + "tail\r\n";
    dir.write("ZBDATA.PRJ", nul);
    EXPECT_EQ(runPass(Total, {keyEnter}), -1);
    EXPECT_EQ(log(), nul);

    dir.write("ZBDATA.PRJ", std::string(logHeader) + "\r\nfirst\r\n\x1A");
    EXPECT_EQ(copyPass(), 0);
    EXPECT_EQ(log(), dosLines({logHeader, "first"}));
}

// The backup copy of such a log would lose the same bytes: an older backup stays, and the
// first pass over a sound log makes the copy.
TEST_F(LogFiles, NulInsideTheLogMakesNoBackup) {
    configure("BACKUP=1\nPROJECT=PRJ\nOWNER=Acme\n");
    dir.write("ZBBACKUP.PRJ", "an older backup\r\n");
    const std::string nul = std::string(logHeader) + "\r\nweb" + std::string(1, '\0') + "tail\r\n";
    dir.write("ZBDATA.PRJ", nul);
    EXPECT_EQ(runPass(Total, {keyEnter}), -1);
    EXPECT_EQ(log(), nul);
    EXPECT_EQ(log("ZBBACKUP.PRJ"), "an older backup\r\n");
    EXPECT_EQ(settings.backup, 1);
}

// In a log without any LF a CR alone ends a line; the log gets CR LF line ends.
TEST_F(LogFiles, LoneCrEndsALineOfACrOnlyLog) {
    dir.write("ZBDATA.PRJ", std::string(logHeader) + "\rplain\rtext\r\rlast\r");
    EXPECT_EQ(copyPass(), 0);
    EXPECT_EQ(log(), dosLines({logHeader, "plain", "text", "", "last"}));
}

// The work file's usual name, ZBDATA.bak, is the log of a project BAK: no pass of any
// project may write it.
TEST_F(LogFiles, ProjectBakKeepsItsLog) {
    configure("PROJECT=WEB\nPROJECT=Bak\nPROJECT=$$$\n");
    const std::string entry = "01/12/2026\t08.00\t00.00\t09.00\timportant";
    const std::string bakLog = dosLines({"Zorbel v1.5 - Bak - ", entry});
    const std::string dollarLog = dosLines({"Zorbel v1.5 - $$$ - ", entry});
    dir.write("ZBDATA.$$$", dollarLog);
    for (int project : {1, 0, 2}) {
        currentProject = static_cast<int16_t>(project);
        copyText(activeCode, projectSlots[project].project);
        dir.write("ZBDATA.Bak", bakLog);
        EXPECT_EQ(copyPass(), 0) << activeCode;
        EXPECT_EQ(log("ZBDATA.Bak"), bakLog) << activeCode;
        EXPECT_EQ(log("ZBDATA.$$$"), dollarLog) << activeCode;
    }
}

// A wildcard in a code must not find another project's log in the directory.
TEST_F(LogFiles, CodeWithAWildcardGetsALogOfItsOwn) {
    configure("PROJECT=WEB\nPROJECT=*\n");
    const std::string web =
        dosLines({"Zorbel v1.5 - WEB - ", "01/12/2026\t08.00\t00.00\t09.00\tweb"});
    dir.write("ZBDATA.WEB", web);
    currentProject = 1;
    copyText(activeCode, projectSlots[1].project);
    EXPECT_EQ(copyPass(), 0);
    EXPECT_EQ(log("ZBDATA.*$$"), dosLines({"Zorbel v1.5 - *$$ - "}));
    EXPECT_EQ(copyPass(), 0);
    EXPECT_EQ(log("ZBDATA.*$$"), dosLines({"Zorbel v1.5 - *$$ - "}));
    EXPECT_EQ(log("ZBDATA.WEB"), web);
}

TEST_F(LogFiles, FirstPassWithBackupOnWritesTheBackupOnce) {
    configure("BACKUP=1\nPROJECT=PRJ\nOWNER=Acme\n");
    dir.write("ZBBACKUP.PRJ", "an older backup\r\n");
    writeLog({logHeader, "first"});
    std::string first = log();
    EXPECT_EQ(copyPass(), 0);
    EXPECT_EQ(log("ZBBACKUP.PRJ"), first);
    EXPECT_EQ(settings.backup, 0);
    writeLog({logHeader, "second"});
    EXPECT_EQ(copyPass(), 0);
    EXPECT_EQ(log("ZBBACKUP.PRJ"), first);
}

struct NewLogCase {
    const char* name;
    PassMode mode;
    std::vector<uint16_t> keys;
    std::vector<std::string> lines;
};

TEST_F(LogFiles, PassOnAMissingLogCreatesItInEveryMode) {
    configure("PROJECT=PRJ\nOWNER=Acme\nREPORT_FORM=.5.\n");
    const NewLogCase cases[] = {
        {"Record", Record, {keyEnter, keyEnter}, {logHeader, "15/03/2024\t10.00\t00.00\t\t"}},
        {"Record, form left with Esc", Record, {keyEnter, keyEsc}, {logHeader}},
        {"Total", Total, {keyEnter}, {logHeader}},
        {"Delete", Delete, {keyEnter}, {logHeader}},
        {"Search", Search, {keyEnter, keyD}, {logHeader}},
        {"rEport", Report, {keyEnter}, {logHeader}},
    };
    for (const NewLogCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(dir.file("ZBDATA.PRJ").c_str());
        EXPECT_EQ(runPass(c.mode, c.keys), 0);
        EXPECT_EQ(log(), dosLines(c.lines));
        EXPECT_FALSE(dir.exists("ZBDATA.bak"));
        EXPECT_FALSE(dir.exists("ZBREP.PRJ"));
        EXPECT_EQ(scriptKeysLeft(), 0);
    }
}

TEST_F(LogFiles, MissingDirectoryIsNoSuchPath) {
    configure("PROJECT=PRJ\nPATH=NOWHERE\n");
    EXPECT_EQ(runPass(Delete, {keyEnter}), -1);
    EXPECT_STREQ(passNotice, "No such PATH");
}

TEST_F(LogFiles, LogThatCannotBeReplacedKeepsTheNewContentUnderAFreeName) {
    writeLog({logHeader, "11/03/2024\t08:30\t00:00\t09:00\tx"});
    std::string old = log();
    chmod(dir.file("ZBDATA.PRJ").c_str(), 0444);
    std::string rewritten = dosLines({logHeader, "11/03/2024\t08.50\t00.00\t09.00\tx"});
    // "RECORD not found", then "Delete ERROR" and "Rename ERROR", questions answered by Enter.
    const std::vector<uint16_t> keys = {keyEnter, keyP, waitOutNotice, keyEnter, keyEnter};
    EXPECT_EQ(runPass(Search, keys), 0);
    EXPECT_EQ(log(), old);
    EXPECT_EQ(log("ZBSAVED.PRJ"), rewritten);
    EXPECT_FALSE(dir.exists("ZBDATA.bak"));
    EXPECT_STREQ(passNotice, "New log kept in ZBSAVED.PRJ");
    EXPECT_EQ(runPass(Search, keys), 0);
    EXPECT_EQ(log("ZBSAVED.PRJ"), rewritten);
    EXPECT_EQ(log("ZBSAVE1.PRJ"), rewritten);
    EXPECT_STREQ(passNotice, "New log kept in ZBSAVE1.PRJ");
}

}  // namespace
