// The lines a command does not count, refuses or keeps: check, a log that reading as text
// would cut, and descriptions longer than an entry keeps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "platform/scripted.h"
#include "tests/scenario/cli/command_run.h"
#include "tests/support/test_support.h"

namespace {

const char* const header = "Zorbel v1.5 - PRJ - Acme";

class LogLinesTest : public ::testing::Test {
   protected:
    void SetUp() override {
        setenv("ZORBEL", "ZORBEL.CFG", 1);
        setenv("LC_ALL", "C", 1);
        dir.write("ZORBEL.CFG", "PROJECT=PRJ\nOWNER=Acme\n");
    }
    TempDirectory dir;
};

struct CheckCase {
    const char* name;
    std::string configurationTail;   // after PROJECT=PRJ and OWNER=Acme
    std::vector<std::string> lines;  // after the header
    std::string said;                // what check says; empty: nothing, exit 0
    std::string warning;             // what total says on standard error
};

const std::string cfg = "ZORBEL.CFG line ";
const std::string logLine = "ZBDATA.PRJ line ";
const std::string counted = "21/12/2026\t08.00\t00.00\t10.00\tcounted";

const CheckCase checkCases[] = {
    {"TabsTurnedIntoBlanks",
     "",
     {counted, "21/12/2026 08.00 00.50 17.00 Meeting"},
     logLine + "3: TABs turned into blanks, not counted: 21/12/2026 08.00 00.50 17.00 Meeting\n",
     "zorbel: 1 line not counted (first: ZBDATA.PRJ line 3); see zorbel check\n"},
    {"TimesWrittenByHandAreCounted",
     "",
     // On days of their own: entries sharing time are named as billed twice.
     {counted, "18/12/2026\t8.00\t0.50\t17\tby hand", "19/12/2026\t 8:30\t00:30\t12\tby hand"},
     "",
     ""},
    {"ADatedNoteIsPlainText", "", {counted, "21/12/2026 paid 45678", "21/12/2026\tpaid"}, "", ""},
    {"AnEntryWithoutEndFromAnEarlierDay",
     "",
     {"20/12/2026\t08.00\t00.00\t\tforgotten", counted, "21/12/2026\t11.00\t00.00\t\tleft",
      "22/12/2026\t09.00\t00.00\t\ttoday"},
     logLine +
         "2: no end, from an earlier day, not counted: 20/12/2026\t08.00\t00.00\t\tforgotten\n" +
         logLine +
         "4: running since an earlier day (zorbel stop ends it), not counted: "
         "21/12/2026\t11.00\t00.00\t\tleft\n",
     "zorbel: 2 lines not counted (first: ZBDATA.PRJ line 2); see zorbel check\n"},
    {"AnImpossibleDateIsCountedAndNamed",
     "",
     {counted, "31/02/2026\t08.00\t00.00\t10.00\tno day", "31/02/2026 8h00 no day"},
     logLine +
         "3: no such date, counted but exported without one: 31/02/2026\t08.00\t00.00\t10.00\tno "
         "day\n" +
         logLine + "4: no such date, not counted: 31/02/2026 8h00 no day\n",
     "zorbel: 1 line not counted (first: ZBDATA.PRJ line 4); see zorbel check\n"},
    {"TimesThatStayUnreadable",
     "",
     {counted, "21/12/2026\t8h00\t00.00\t10.00\th", "21/12/2026\t08:5\t00:00\t10:00\tm"},
     logLine + "3: a time that cannot be read, not counted: 21/12/2026\t8h00\t00.00\t10.00\th\n" +
         logLine +
         "4: a time that cannot be read, not counted: 21/12/2026\t08:5\t00:00\t10:00\tm\n",
     "zorbel: 2 lines not counted (first: ZBDATA.PRJ line 3); see zorbel check\n"},
    {"AVersionOfAMergeConflict",
     "",
     {counted, "!CONFLICT OURS\t21/12/2026\t11.00\t00.00\t12.00\tx"},
     logLine +
         "3: one version of a merge conflict, not counted: !CONFLICT OURS\t21/12/2026\t11.00" +
         "\t00.00\t12.00\tx\n",
     "zorbel: 1 line not counted (first: ZBDATA.PRJ line 3); see zorbel check\n"},
    {"ALogLineThatStartsLikeASettingButIsText",
     "",
     {counted, "WAGES=60", "Wage 60 from today", "Pause for lunch", "Marketing notes"},
     logLine + "3: not a KEY=value setting, not counted: WAGES=60\n" + logLine +
         "4: not a KEY=value setting, not counted: Wage 60 from today\n",
     "zorbel: 2 lines not counted (first: ZBDATA.PRJ line 3); see zorbel check\n"},
    {"ConfigurationLinesNotReadAsWritten",
     "WAEG=85\nWAGE=12,50\nGRANULARITY=abc\nVAT=16.5\nVAT=16,5\nWAGES=85\nTIME_FORM=HHMM\n",
     {counted},
     cfg + "3: no such setting, not read: WAEG=85\n" + cfg +
         "4: not read whole, read as 12.00 an hour: WAGE=12,50\n" + cfg +
         "5: not a whole number, read as 0: GRANULARITY=abc\n" + cfg +
         "7: not read whole, read as 16%: VAT=16,5\n" + cfg + "8: read as WAGE: WAGES=85\n" + cfg +
         "9: no time form, read as HH.MM: TIME_FORM=HHMM\n",
     ""},
    {"RatesWithOneOrThreeFractionDigits",
     "WAGE=80.5\n",
     {counted, "DOLLAR=45.123", "21/12/2026\t11.00\t00.00\t12.00\tafter"},
     cfg + "3: read as 80.50 an hour: WAGE=80.5\n" + logLine +
         "3: read as 45.12 an hour: DOLLAR=45.123\n",
     ""},
    {"ANinthProject",
     "PROJECT=B\nPROJECT=C\nPROJECT=D\nPROJECT=E\nPROJECT=F\nPROJECT=G\nPROJECT=H\nPROJECT=I\n"
     "LASTPROJECT=0\n",
     {counted},
     cfg + "10: more than 8 projects: not read, the lines after it set H: PROJECT=I\n",
     ""},
};

class CheckTest : public LogLinesTest, public ::testing::WithParamInterface<CheckCase> {};

void PrintTo(const CheckCase& given, std::ostream* out) {
    *out << given.name;
}

TEST_P(CheckTest, NamesWhatIsNotCountedAndTotalWarnsOfIt) {
    const CheckCase& given = GetParam();
    dir.write("ZORBEL.CFG", "PROJECT=PRJ\nOWNER=Acme\n" + given.configurationTail);
    std::vector<std::string> lines{header};
    lines.insert(lines.end(), given.lines.begin(), given.lines.end());
    dir.write("ZBDATA.PRJ", dosLines(lines));
    CommandResult check = runZorbelCommand("18:00", {"check"});
    EXPECT_EQ(check.out, given.said);
    EXPECT_EQ(check.err, "");
    EXPECT_EQ(check.status, given.said.empty() ? 0 : 1);
    CommandResult total = runZorbelCommand("18:00", {"total", "-p", "PRJ", "--all"});
    EXPECT_EQ(total.err, given.warning);
    EXPECT_EQ(total.status, 0);
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), dosLines(lines));
}

INSTANTIATE_TEST_SUITE_P(Lines, CheckTest, ::testing::ValuesIn(checkCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Starts written with one hour digit were no entries and their hours missing from the bill
// (2.00 here); now they are counted (13.50) and a rewrite brings them into form.
TEST_F(LogLinesTest, HandWrittenStartsAreBilledAndBroughtIntoForm) {
    dir.write("ZBDATA.PRJ", dosLines({header, counted, "21/12/2026\t8.00\t00.50\t17.00\ta",
                                      "21/12/2026\t8:30\t00:30\t12\tb"}));
    CommandResult total = runZorbelCommand("18:00", {"total", "--all"});
    EXPECT_NE(total.out.find("(whole log)            3     13.50     10.00       135.00"),
              std::string::npos)
        << total.out;
    EXPECT_EQ(runZorbelCommand("18:00", {"add", "today", "9", "10"}).status, 0);
    EXPECT_EQ(
        dir.read("ZBDATA.PRJ"),
        dosLines({header, counted, "21/12/2026\t08.00\t00.50\t17.00\ta",
                  "21/12/2026\t08.50\t00.50\t12.00\tb", "22/12/2026\t09.00\t00.00\t10.00\t"}));
}

// A NUL, or text after a Ctrl-Z, would cut what follows from every read: the commands that
// only read refuse such a log as add does, print no figure and leave it as it is.
TEST_F(LogLinesTest, ALogThatReadingWouldCutIsRefusedByEveryCommand) {
    const std::string entries = dosLines({header, "21/12/2026\t08.00\t00.00\t09.00\tbefore"});
    const std::string after = dosLines({"21/12/2026\t10.00\t00.00\t17.00\tafter"});
    const std::string logs[] = {entries + std::string(1, '\0') + after, entries + "\x1A" + after};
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
            CommandResult result = runZorbelCommand("18:00", words);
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
    CommandResult result = runZorbelCommand("18:00", {"total", ""});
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
    EXPECT_EQ(runZorbelCommand("09:00", {"add", "yesterday", "12", "13", "Call"}).status, 0);
    EXPECT_EQ(dir.read("ZBBACKUP.PRJ"), dosLines(before));
    EXPECT_EQ(runZorbelCommand("09:00", {"start", "x"}).status, 0);
    dir.write("ZBDATA.PRJ",
              dir.read("ZBDATA.PRJ") + dosLines({"22/12/2026\t10.00\t00.00\t\t" + longText}));
    EXPECT_EQ(runZorbelCommand("12:00", {"stop"}).status, 0);
    EXPECT_EQ(dir.read("ZBDATA.PRJ"),
              dosLines({header, "21/12/2026\t08.00\t00.00\t09.00\t" + longText,
                        "21/12/2026\t10.00\t00.00\t11.00\t" + longText,
                        "21/12/2026\t12.00\t00.00\t13.00\tCall", "22/12/2026\t09.00\t00.00\t\tx",
                        "22/12/2026\t10.00\t00.00\t12.00\t" + longText}));
}

}  // namespace
