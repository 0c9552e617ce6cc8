// The daily verbs over fixture logs of two projects: cancel, continue, the switch of a start,
// overlaps refused and allowed, undo, edit through editor scripts and status --format. Each
// run's output, errors and exit status, and the logs' bytes afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/scenario/cli/command_run.h"
#include "tests/support/test_support.h"

namespace {

// ACM counts minutes, BLU hundredths; both keep their logs in the test's folder.
const char* const twoProjects =
    "PROJECT=ACM\nOWNER=Acme\nTIME_FORM=HH:MM\nPROJECT=BLU\nOWNER=Blue\n";
const char* const acm = "Zorbel v1.5 - ACM - Acme";
const char* const blu = "Zorbel v1.5 - BLU - Blue";

using Lines = std::vector<std::string>;
using Logs = std::map<std::string, Lines>;  // by project code; no entry: no log

struct VerbRun {
    const char* at;  // the clock on 22 December 2026
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string err;
    const char* editor;                            // EDITOR for the run, or none
    std::function<void(const TempDirectory&)> by;  // what happens to the files before it
};

struct VerbCase {
    const char* name;
    Logs before;
    std::vector<VerbRun> runs;
    Logs after;
};

void PrintTo(const VerbCase& given, std::ostream* out) {
    *out << given.name;
}

std::string dosLines(const Lines& lines) {
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// Editors for edit, as the shell runs them: one changes a description, one writes a time no
// entry can hold, one gives up.
const char* const changingEditor = "sed -i s/Calls/Phone/";
const char* const breakingEditor = "sed -i s/10:00/10:5/";
const char* const failingEditor = "false";

// A hand edit with another program: a line added at the end.
void appendByHand(const TempDirectory& dir) {
    dir.write("ZBDATA.ACM", dir.read("ZBDATA.ACM") + "note by hand\r\n");
}

const VerbCase verbCases[] = {
    {"CancelRemovesTheRunningPeriod",
     {{"ACM",
       {acm, "22/12/2026\t08:00\t00:00\t09:00\tDesign", "22/12/2026\t10:00\t00:00\t\tCalls"}}},
     {{"10:20",
       {"cancel"},
       0,
       "ACM cancelled: the period running since 10:00 (Calls) is removed\n",
       "",
       nullptr,
       nullptr},
      {"10:21", {"cancel"}, 1, "", "zorbel: nothing running in ACM\n", nullptr, nullptr}},
     {{"ACM", {acm, "22/12/2026\t08:00\t00:00\t09:00\tDesign"}}}},
    // Without -p the project of the latest entry; with it, that project's latest text. The
    // second start stops the first at its minute.
    {"ContinueTakesTheLatestEntrysProjectAndText",
     {{"ACM", {acm, "22/12/2026\t08:00\t00:00\t09:00\tDesign"}},
      {"BLU", {blu, "22/12/2026\t09.00\t00.00\t10.00\tCalls"}}},
     {{"11:00",
       {"continue"},
       0,
       "BLU running since 11:00, continuing Calls\n",
       "",
       nullptr,
       nullptr},
      {"11:30",
       {"continue", "-p", "ACM"},
       0,
       "ACM running since 11:30, continuing Design (BLU stopped: 11.00-11.50, 0.50)\n",
       "",
       nullptr,
       nullptr},
      {"11:31",
       {"continue", "-p", "ACM"},
       1,
       "",
       "zorbel: ACM: already running since 11:30 (22/12/2026 11:30 Design)\n",
       nullptr,
       nullptr}},
     {{"ACM",
       {acm, "22/12/2026\t08:00\t00:00\t09:00\tDesign", "22/12/2026\t11:30\t00:00\t\tDesign"}},
      {"BLU",
       {blu, "22/12/2026\t09.00\t00.00\t10.00\tCalls", "22/12/2026\t11.00\t00.00\t11.50\tCalls"}}}},
    {"StartStopsTheOtherProjectUnlessKeptRunning",
     {{"ACM", {acm, "22/12/2026\t09:00\t00:00\t\tDesign"}}},
     {{"10:15",
       {"start", "-p", "BLU", "Review"},
       0,
       "New log @DIR@/ZBDATA.BLU\nBLU running since 10:15 (ACM stopped: 09:00-10:15, 1:15)\n",
       "",
       nullptr,
       nullptr},
      {"10:30",
       {"start", "-p", "ACM", "--keep-running", "Notes"},
       0,
       "ACM running since 10:30\n",
       "",
       nullptr,
       nullptr},
      {"10:45",
       {"status", "--all"},
       0,
       "ACM running since 10:30, 0:15 so far (Notes)\nBLU running since 10:15, 0:30 so far "
       "(Review)\n",
       "",
       nullptr,
       nullptr}},
     {{"ACM",
       {acm, "22/12/2026\t09:00\t00:00\t10:15\tDesign", "22/12/2026\t10:30\t00:00\t\tNotes"}},
      {"BLU", {blu, "22/12/2026\t10.25\t00.00\t\tReview"}}}},
    // An hour inside a running one is a double bill: refused, naming the entry, in any
    // project; --overlap adds it on purpose. Periods that only meet are no overlap.
    {"OverlapsRefusedAndAllowed",
     {{"ACM", {acm, "22/12/2026\t08:00\t00:00\t09:00\tDesign", "22/12/2026\t09:00\t00:00\t\tRun"}},
      {"BLU", {blu, "23/12/2026\t00.50\t00.00\t02.00\tNight"}}},
     {{"10:00",
       {"add", "-p", "BLU", "today", "9:30", "9:45", "x"},
       1,
       "",
       "zorbel: the period overlaps ACM 22/12/2026 09:00-now, running (Run): not added "
       "(--overlap adds it all the same)\n",
       nullptr,
       nullptr},
      {"10:00",
       {"add", "-p", "BLU", "today", "8:30", "8:45", "--overlap", "x"},
       0,
       "BLU added: 22/12/2026 08.50-08.75, 0.25 (line 2, before 23/12/2026)\n",
       "",
       nullptr,
       nullptr},
      {"10:00",
       {"add", "-p", "ACM", "today", "23:00", "1:00", "late"},
       1,
       "",
       "zorbel: the period overlaps BLU 23/12/2026 00.50-02.00 (Night): not added (--overlap "
       "adds it all the same)\n",
       nullptr,
       nullptr},
      {"10:00",
       {"add", "-p", "ACM", "today", "7", "8", "early"},
       0,
       "ACM added: 22/12/2026 07:00-08:00, 1:00\n",
       "",
       nullptr,
       nullptr},
      {"10:00", {"stop", "-p", "ACM"}, 0, "ACM stopped: 09:00-10:00, 1:00\n", "", nullptr, nullptr},
      {"08:30",
       {"start", "-p", "BLU"},
       1,
       "",
       "zorbel: the period overlaps ACM 22/12/2026 08:00-09:00 (Design): not started "
       "(--overlap starts it all the same)\n",
       nullptr,
       nullptr},
      {"10:00", {"start", "-p", "BLU"}, 0, "BLU running since 10:00\n", "", nullptr, nullptr}},
     {{"ACM",
       {acm, "22/12/2026\t08:00\t00:00\t09:00\tDesign", "22/12/2026\t09:00\t00:00\t10:00\tRun",
        "22/12/2026\t07:00\t00:00\t08:00\tearly"}},
      {"BLU",
       {blu, "22/12/2026\t08.50\t00.00\t08.75\tx", "22/12/2026\t10.00\t00.00\t\t",
        "23/12/2026\t00.50\t00.00\t02.00\tNight"}}}},
    // What the logs hold already: each entry that begins inside another, in the same log or
    // another project's, is named with the one it shares time with.
    {"CheckNamesOverlapsAlreadyInTheLogs",
     {{"ACM",
       {acm, "22/12/2026\t08:00\t00:00\t10:00\tDesign", "22/12/2026\t09:30\t00:00\t09:45\tCall",
        "22/12/2026\t10:00\t00:00\t11:00\tmeets", "22/12/2026\t12:50\t00:00\t13:00\tlate"}},
      {"BLU",
       {blu, "22/12/2026\t10.50\t00.00\t12.00\tReview", "22/12/2026\t12.75\t00.00\t\tRuns"}}},
     {{"13:00",
       {"check", "--all"},
       1,
       "ZBDATA.ACM line 3: shares time with line 2 (22/12/2026 08:00-10:00), billed twice: "
       "22/12/2026 09:30-09:45\nZBDATA.BLU line 2: shares time with ZBDATA.ACM line 4 "
       "(22/12/2026 10:00-11:00), billed twice: 22/12/2026 10.50-12.00\nZBDATA.ACM line 5: "
       "shares time with ZBDATA.BLU line 3 (22/12/2026 12.75-now), billed twice: 22/12/2026 "
       "12:50-13:00\n",
       "",
       nullptr,
       nullptr},
      {"13:00", {"check", "-p", "BLU"}, 0, "", "", nullptr, nullptr}},
     {{"ACM",
       {acm, "22/12/2026\t08:00\t00:00\t10:00\tDesign", "22/12/2026\t09:30\t00:00\t09:45\tCall",
        "22/12/2026\t10:00\t00:00\t11:00\tmeets", "22/12/2026\t12:50\t00:00\t13:00\tlate"}},
      {"BLU",
       {blu, "22/12/2026\t10.50\t00.00\t12.00\tReview", "22/12/2026\t12.75\t00.00\t\tRuns"}}}},
    // A period left running since yesterday evening still runs this morning.
    {"OverlapWithAPeriodRunningSinceYesterday",
     {{"ACM", {acm, "21/12/2026\t21:00\t00:00\t\tNight shift"}}},
     {{"09:00",
       {"add", "-p", "BLU", "today", "8", "8:30"},
       1,
       "",
       "zorbel: the period overlaps ACM 21/12/2026 21:00-now, running (Night shift): not added "
       "(--overlap adds it all the same)\n",
       nullptr,
       nullptr}},
     {{"ACM", {acm, "21/12/2026\t21:00\t00:00\t\tNight shift"}}}},
    {"UndoOneStepBack",
     {{"ACM", {acm, "22/12/2026\t08:00\t00:00\t09:00\tDesign"}}},
     {{"10:00", {"start", "Calls"}, 0, "ACM running since 10:00\n", "", nullptr, nullptr},
      {"10:05",
       {"undo"},
       0,
       "ACM: took back \"zorbel start Calls\" of 2026-12-22 10:00\n",
       "",
       nullptr,
       nullptr},
      {"10:06",
       {"undo"},
       1,
       "",
       "zorbel: ACM: no change by zorbel is kept: nothing taken back\n",
       nullptr,
       nullptr}},
     {{"ACM", {acm, "22/12/2026\t08:00\t00:00\t09:00\tDesign"}}}},
    {"UndoThreeStepsBackOverAStartAndAStop",
     {{"ACM", {acm, "22/12/2026\t08:00\t00:00\t09:00\tDesign"}}},
     {{"10:00",
       {"add", "today", "9", "10", "a"},
       0,
       "ACM added: 22/12/2026 09:00-10:00, 1:00\n",
       "",
       nullptr,
       nullptr},
      {"10:00", {"start", "b"}, 0, "ACM running since 10:00\n", "", nullptr, nullptr},
      {"11:00", {"stop"}, 0, "ACM stopped: 10:00-11:00, 1:00\n", "", nullptr, nullptr},
      {"11:01",
       {"undo"},
       0,
       "ACM: took back \"zorbel stop\" of 2026-12-22 11:00; 2 changes before it can be taken "
       "back\n",
       "",
       nullptr,
       nullptr},
      {"11:01",
       {"undo"},
       0,
       "ACM: took back \"zorbel start b\" of 2026-12-22 10:00; 1 change before it can be "
       "taken back\n",
       "",
       nullptr,
       nullptr},
      {"11:02",
       {"undo", "-p", "ACM"},
       0,
       "ACM: took back \"zorbel add today 9 10 a\" of 2026-12-22 10:00\n",
       "",
       nullptr,
       nullptr}},
     {{"ACM", {acm, "22/12/2026\t08:00\t00:00\t09:00\tDesign"}}}},
    {"UndoRefusedAfterAHandEdit",
     {{"ACM", {acm}}},
     {{"10:00",
       {"add", "today", "8", "9", "a"},
       0,
       "ACM added: 22/12/2026 08:00-09:00, 1:00\n",
       "",
       nullptr,
       nullptr},
      {"10:05",
       {"undo"},
       1,
       "",
       "zorbel: ACM: the log was changed by another program since \"zorbel add today 8 9 a\" "
       "of 2026-12-22 10:00: nothing taken back\n",
       nullptr,
       appendByHand}},
     {{"ACM", {acm, "22/12/2026\t08:00\t00:00\t09:00\ta", "note by hand"}}}},
    {"EditChangesALine",
     {{"ACM", {acm, "22/12/2026\t10:00\t00:00\t11:00\tCalls"}}},
     {{"12:00",
       {"edit"},
       0,
       "ACM: the edit is in the log (zorbel undo takes it back)\n",
       "",
       changingEditor,
       nullptr},
      {"12:00", {"status"}, 1, "nothing running\n", "", nullptr, nullptr}},
     {{"ACM", {acm, "22/12/2026\t10:00\t00:00\t11:00\tPhone"}}}},
    {"EditUndone",
     {{"ACM", {acm, "22/12/2026\t10:00\t00:00\t11:00\tCalls"}}},
     {{"12:00",
       {"edit"},
       0,
       "ACM: the edit is in the log (zorbel undo takes it back)\n",
       "",
       changingEditor,
       nullptr},
      {"12:01",
       {"undo"},
       0,
       "ACM: took back \"zorbel edit\" of 2026-12-22 12:00\n",
       "",
       nullptr,
       nullptr}},
     {{"ACM", {acm, "22/12/2026\t10:00\t00:00\t11:00\tCalls"}}}},
    // Not on a terminal there is no one to ask: the edit is kept aside, the log untouched.
    {"EditThatBreaksALineIsNamedAndNotTaken",
     {{"ACM", {acm, "22/12/2026\t10:00\t00:00\t11:00\tCalls"}}},
     {{"12:00",
       {"edit"},
       1,
       "ACM line 2: a time that cannot be read, not counted: "
       "22/12/2026\t10:5\t00:00\t11:00\tCalls\n",
       "zorbel: ACM: lines named: the log is unchanged (the edit is kept in "
       "@DIR@/~ZBEDIT.tmp)\n",
       breakingEditor,
       nullptr}},
     {{"ACM", {acm, "22/12/2026\t10:00\t00:00\t11:00\tCalls"}}}},
    {"EditorThatFailsLeavesTheLog",
     {{"ACM", {acm, "22/12/2026\t10:00\t00:00\t11:00\tCalls"}}},
     {{"12:00",
       {"edit"},
       1,
       "",
       "zorbel: ACM: the editor (false) ended with status 1: the log is unchanged\n",
       failingEditor,
       nullptr},
      {"12:00",
       {"undo"},
       1,
       "",
       "zorbel: ACM: no change by zorbel is kept: nothing taken back\n",
       nullptr,
       nullptr}},
     {{"ACM", {acm, "22/12/2026\t10:00\t00:00\t11:00\tCalls"}}}},
    {"StatusFormatForPrompts",
     {{"ACM", {acm, "22/12/2026\t09:00\t00:00\t\tDesign review"}}},
     {{"10:15",
       {"status", "--format", "%p|%d|%s|%S|%e|%m|%%"},
       0,
       "ACM|Design review|09:00|09:00|1:15|75|%\n",
       "",
       nullptr,
       nullptr},
      {"10:15",
       {"status", "--format", "%p %x"},
       2,
       "",
       "zorbel: --format %p %x: placeholders are %p %d %s %S %e %m and %%\n",
       nullptr,
       nullptr},
      {"10:15", {"stop"}, 0, "ACM stopped: 09:00-10:15, 1:15\n", "", nullptr, nullptr},
      {"10:16", {"status", "--all", "--format", "%p %e"}, 1, "", "", nullptr, nullptr}},
     {{"ACM", {acm, "22/12/2026\t09:00\t00:00\t10:15\tDesign review"}}}},
};

class DailyVerbsTest : public ::testing::TestWithParam<VerbCase> {
   protected:
    void SetUp() override {
        setenv("ZORBEL", "ZORBEL.CFG", 1);
        unsetenv("VISUAL");
    }
    void TearDown() override { unsetenv("EDITOR"); }
    TempDirectory dir;
};

std::string inFolder(std::string text, const std::string& folder) {
    for (size_t at = text.find("@DIR@"); at != std::string::npos; at = text.find("@DIR@"))
        text.replace(at, 5, folder);
    return text;
}

TEST_P(DailyVerbsTest, WritesOutputStatusAndLogs) {
    const VerbCase& given = GetParam();
    dir.write("ZORBEL.CFG", twoProjects);
    for (const auto& [code, lines] : given.before)
        dir.write("ZBDATA." + code, dosLines(lines));
    for (const VerbRun& run : given.runs) {
        SCOPED_TRACE(std::string("at ") + run.at + ": zorbel " + run.arguments[0]);
        if (run.editor) setenv("EDITOR", run.editor, 1);
        if (run.by) run.by(dir);
        CommandResult result = runZorbelCommand(run.at, run.arguments);
        unsetenv("EDITOR");
        EXPECT_EQ(result.out, inFolder(run.out, dir.path()));
        EXPECT_EQ(result.err, inFolder(run.err, dir.path()));
        EXPECT_EQ(result.status, run.status);
    }
    for (const char* code : {"ACM", "BLU"}) {
        auto after = given.after.find(code);
        std::string name = std::string("ZBDATA.") + code;
        if (after == given.after.end())
            EXPECT_FALSE(dir.exists(name)) << name;
        else
            EXPECT_EQ(dir.read(name), dosLines(after->second)) << name;
    }
    EXPECT_FALSE(dir.exists("ZBDATA.bak"));
}

INSTANTIATE_TEST_SUITE_P(Verbs, DailyVerbsTest, ::testing::ValuesIn(verbCases),
                         [](const ::testing::TestParamInfo<VerbCase>& param) {
                             return std::string(param.param.name);
                         });

// The copies undo keeps are the log's own bytes and mode, DOS names beside it; beyond ten
// changes the oldest go; a change of a new log is undone by removing it.
TEST(Undo, KeepsTenCopiesWithTheLogsModeAndRemovesAMadeLog) {
    TempDirectory dir;
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    dir.write("ZORBEL.CFG", "PROJECT=ACM\nOWNER=Acme\nTIME_FORM=HH:MM\n");
    EXPECT_EQ(runZorbelCommand("09:00", {"add", "today", "1", "2", "first"}).status, 0);
    EXPECT_EQ(runZorbelCommand("09:01", {"undo"}).status, 0);
    EXPECT_FALSE(dir.exists("ZBDATA.ACM"));
    EXPECT_FALSE(dir.exists("ZB_UNDO.ACM"));
    dir.write("ZBDATA.ACM", dosLines({acm}));
    chmod(dir.file("ZBDATA.ACM").c_str(), 0640);
    std::vector<std::string> logs{dir.read("ZBDATA.ACM")};
    for (int hour = 0; hour < 12; ++hour) {
        std::string from = std::to_string(hour), to = std::to_string(hour + 1);
        ASSERT_EQ(runZorbelCommand("23:00", {"add", "today", from, to}).status, 0);
        logs.push_back(dir.read("ZBDATA.ACM"));
    }
    for (int copy = 0; copy < 10; ++copy) {
        std::string name = "ZB_UNDO" + std::to_string(copy) + ".ACM";
        ASSERT_TRUE(dir.exists(name)) << name;
        struct stat status {};
        stat(dir.file(name).c_str(), &status);
        EXPECT_EQ(status.st_mode & 0777, 0640u) << name;
    }
    for (int back = 1; back <= 10; ++back) {
        ASSERT_EQ(runZorbelCommand("23:30", {"undo"}).status, 0) << back;
        EXPECT_EQ(dir.read("ZBDATA.ACM"), logs[logs.size() - 1 - back]) << back;
    }
    CommandResult eleventh = runZorbelCommand("23:30", {"undo"});
    EXPECT_EQ(eleventh.status, 1);
    EXPECT_EQ(eleventh.err, "zorbel: ACM: no change by zorbel is kept: nothing taken back\n");
    EXPECT_FALSE(dir.exists("ZB_UNDO.ACM"));
    unsetenv("ZORBEL");
}

// An edit is a change like a pass's: BACKUP=1 keeps the log before it first.
TEST(Edit, MakesTheBackupFirst) {
    TempDirectory dir;
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    setenv("EDITOR", changingEditor, 1);
    dir.write("ZORBEL.CFG", "PROJECT=ACM\nOWNER=Acme\nTIME_FORM=HH:MM\nBACKUP=1\n");
    std::string before = dosLines({acm, "22/12/2026\t10:00\t00:00\t11:00\tCalls"});
    dir.write("ZBDATA.ACM", before);
    CommandResult result = runZorbelCommand("12:00", {"edit"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(dir.read("ZBBACKUP.ACM"), before);
    EXPECT_EQ(dir.read("ZBDATA.ACM"), dosLines({acm, "22/12/2026\t10:00\t00:00\t11:00\tPhone"}));
    unsetenv("EDITOR");
    unsetenv("ZORBEL");
}

}  // namespace
