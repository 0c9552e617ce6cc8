// The command line over small fixture logs: what each command writes, its exit status
// and the log's bytes afterwards; the directory lock; a total against the bill summary.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "billing/bill_summary.h"
#include "config/config_file.h"
#include "config/settings.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "platform/dos_files.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "screen/main_screen.h"
#include "screen/screen_frame.h"
#include "tests/scenario/cli/command_run.h"
#include "tests/support/test_support.h"

namespace {

const char* const plainProject = "PROJECT=PRJ\nOWNER=Acme\n";
const char* const minutesProject = "PROJECT=PRJ\nOWNER=Acme\nTIME_FORM=HH:MM\n";
const char* const header = "Zorbel v1.5 - PRJ - Acme";

struct CommandRun {
    const char* at;  // the clock on 22 December 2026, a Tuesday; "23 08:10" on another day
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string err;
};

struct CommandCase {
    const char* name;
    const char* configuration;
    std::vector<std::string> logBefore;  // none: no log
    std::vector<CommandRun> runs;
    std::vector<std::string> logAfter;  // none: no log
};

void PrintTo(const CommandCase& given, std::ostream* out) {
    *out << given.name;
}

class CommandLineTest : public ::testing::TestWithParam<CommandCase> {
   protected:
    void SetUp() override {
        setenv("ZORBEL", "ZORBEL.CFG", 1);
        setenv("LC_ALL", "C", 1);  // the report's bars as #
    }
    TempDirectory dir;
};

// "@DIR@" in an expected text stands for the test's folder.
std::string inFolder(std::string text, const std::string& folder) {
    for (size_t at = text.find("@DIR@"); at != std::string::npos; at = text.find("@DIR@"))
        text.replace(at, 5, folder);
    return text;
}

TEST_P(CommandLineTest, WritesOutputStatusAndLog) {
    const CommandCase& given = GetParam();
    dir.write("ZORBEL.CFG", given.configuration);
    if (!given.logBefore.empty()) dir.write("ZBDATA.PRJ", dosLines(given.logBefore));
    for (const CommandRun& run : given.runs) {
        SCOPED_TRACE(std::string("at ") + run.at + ": zorbel " +
                     (run.arguments.empty() ? "" : run.arguments[0]));
        CommandResult result = runZorbelCommand(run.at, run.arguments);
        EXPECT_EQ(result.out, inFolder(run.out, dir.path()));
        EXPECT_EQ(result.err, inFolder(run.err, dir.path()));
        EXPECT_EQ(result.status, run.status);
    }
    if (given.logAfter.empty())
        EXPECT_FALSE(dir.exists("ZBDATA.PRJ"));
    else
        EXPECT_EQ(dir.read("ZBDATA.PRJ"), dosLines(given.logAfter));
    EXPECT_FALSE(dir.exists("ZBDATA.bak"));
}

// A line in no normal form: a rewrite of the log would change it to 21/12/2026.
const char* const oddLine = "21.12.2026\t08.00\t00.00\t09.00\told form";

// A line with a NUL in its description: a log no command may rewrite.
const std::string nulLine = std::string("21/12/2026\t21.00\t00.00\t\tx") + '\0' + "y";

const CommandCase commandCases[] = {
    {"StartStopStatus",
     plainProject,
     {},
     {{"09:05", {"start"}, 0, "New log @DIR@/ZBDATA.PRJ\nPRJ running since 09:00\n", ""},
      {"10:20", {"status"}, 0, "PRJ running since 09:00, 1:20 so far\n", ""},
      {"10:20", {"stop", "Design"}, 0, "PRJ stopped: 09.00-10.50, 1.50\n", ""},
      {"10:21", {"status"}, 1, "nothing running\n", ""}},
     {header, "22/12/2026\t09.00\t00.00\t10.50\tDesign"}},
    {"StartTwiceRefusedAndLogUntouched",
     plainProject,
     {header, oddLine, "22/12/2026\t09.00\t00.00\t\t"},
     {{"10:00",
       {"start", "again"},
       1,
       "",
       "zorbel: PRJ: already running since 09:00 (22/12/2026 09.00)\n"}},
     {header, oddLine, "22/12/2026\t09.00\t00.00\t\t"}},
    {"StopWithNothingRunning",
     plainProject,
     {header, oddLine, "22/12/2026\t08.00\t00.00\t09.00\tdone"},
     {{"10:00", {"stop"}, 1, "", "zorbel: nothing running in PRJ\n"}},
     {header, oddLine, "22/12/2026\t08.00\t00.00\t09.00\tdone"}},
    {"StopCompletesTheRunningEntryKeepingItsText",
     minutesProject,
     {header, "22/12/2026\t08:00\t00:00\t09:00\tdone", "22/12/2026\t13:00\t00:30\t\tCalls",
      "23/12/2026\t08:00\t00:00\t09:00\tplanned"},
     {{"15:08",
       {"stop", "ignored"},
       0,
       "PRJ stopped: 13:00-15:15, 1:45\nTEXT not used: the entry keeps its description (Calls)\n",
       ""}},
     {header, "22/12/2026\t08:00\t00:00\t09:00\tdone", "22/12/2026\t13:00\t00:30\t15:15\tCalls",
      "23/12/2026\t08:00\t00:00\t09:00\tplanned"}},
    {"AddAfterTheLastEntryOfItsDateInHundredths",
     plainProject,
     {header, "20/12/2026\t08.00\t00.00\t09.00\ta", "21/12/2026\t08.00\t00.00\t09.00\tb",
      "21/12/2026\t10.00\t00.00\t11.00\tc", "22/12/2026\t08.00\t00.00\t09.00\td"},
     {{"18:00",
       {"add", "2026-12-21", "14:00", "16.50", "-b", "0:30", "Review"},
       0,
       "PRJ added: 21/12/2026 14.00-16.50, 2.00\n",
       ""}},
     {header, "20/12/2026\t08.00\t00.00\t09.00\ta", "21/12/2026\t08.00\t00.00\t09.00\tb",
      "21/12/2026\t10.00\t00.00\t11.00\tc", "21/12/2026\t14.00\t00.50\t16.50\tReview",
      "22/12/2026\t08.00\t00.00\t09.00\td"}},
    {"AddOnADateWithoutEntriesGoesBeforeTheLaterDateInMinutes",
     minutesProject,
     {header, "22/12/2026\t08:00\t00:00\t09:00\td"},
     {{"18:00",
       {"add", "yesterday", "14.50", "16:07"},
       0,
       "PRJ added: 21/12/2026 14:30-16:00, 1:30 (line 2, before 22/12/2026)\n",
       ""}},
     {header, "21/12/2026\t14:30\t00:00\t16:00\t", "22/12/2026\t08:00\t00:00\t09:00\td"}},
    {"AddInTheProjectsOwnDateFormAndUsageErrors",
     plainProject,
     {header},
     {{"18:00",
       {"add", "19.12.2026", "9.00", "10.00"},
       0,
       "PRJ added: 19/12/2026 09.00-10.00, 1.00\n",
       ""},
      {"18:00",
       {"add", "2026-02-30", "9:00", "10:00"},
       2,
       "",
       "zorbel: DATE 2026-02-30: no date (YYYY-MM-DD, DD/MM/YYYY, today, yesterday)\n"},
      {"18:00",
       {"add", "today", "14:75", "15:00"},
       2,
       "",
       "zorbel: START 14:75: no time (HH:MM, H.MM or H)\n"},
      {"18:00", {"add", "today", "9", "24"}, 2, "", "zorbel: END 24: no time (HH:MM, H.MM or H)\n"},
      {"18:00",
       {"add", "today", "9", "10", "123456789012345678901234567890123456", "7"},
       2,
       "",
       "zorbel: TEXT: longer than the 36 characters an entry keeps\n"},
      {"18:00",
       {"add", "today", "9", "10", "-b", "1:00"},
       1,
       "",
       "zorbel: END 10.00 less PAUSE 01.00 is not after START 09.00\n"},
      {"18:00", {"add", "today"}, 2, "", "zorbel: add needs DATE START END (zorbel --help)\n"},
      {"18:00", {"stop", "--csv"}, 2, "", "zorbel: --csv: not an option of this command\n"},
      {"18:00", {"start", "-x"}, 2, "", "zorbel: -x: no such option\n"},
      {"18:00", {"start", "--frob"}, 2, "", "zorbel: --frob: no such option\n"},
      {"18:00", {"begin"}, 2, "", "zorbel: begin: no such command (zorbel --help lists them)\n"},
      {"18:00", {"start", "-p", "XYZ"}, 2, "", "zorbel: -p XYZ: no such project (PRJ)\n"},
      {"18:00",
       {"start", "Caf\xE2\x82\xAC"},
       2,
       "",
       "zorbel: TEXT: a character without a code page 437 form\n"},
      {"18:00",
       {"report", "--from", "2026-12-10", "--to", "2026-12-01"},
       2,
       "",
       "zorbel: --to 2026-12-01 is before --from 2026-12-10\n"}},
     {header, "19/12/2026\t09.00\t00.00\t10.00\t"}},
    {"AddBareHoursTheWholeTextAndTheEndOfTheDay",
     minutesProject,
     {header},
     {{"18:00",
       {"add", "today", "9", "0:00", "-b", "0", "--", "-", "--all", "-x"},
       0,
       "PRJ added: 22/12/2026 09:00-24:00, 15:00\n",
       ""},
      {"18:00",
       {"add", "today", "9", "10", "-b", "0", "123456789012345678901234567890123456", "--overlap"},
       0,
       "PRJ added: 22/12/2026 09:00-10:00, 1:00\n",
       ""},
      {"18:00",
       {"add", "today", "23:00", "23:59", "late", "--overlap"},
       0,
       "PRJ added: 22/12/2026 23:00-24:00, 1:00\n",
       ""}},
     {header, "22/12/2026\t09:00\t00:00\t24:00\t- --all -x",
      "22/12/2026\t09:00\t00:00\t10:00\t123456789012345678901234567890123456",
      "22/12/2026\t23:00\t00:00\t24:00\tlate"}},
    // A period over midnight is one entry on each date, each where Record puts an entry of
    // its date (a date without entries in date order); a start that rounds to midnight is
    // 00.00 of the next date, never 24.00.
    {"AddOverMidnightKeepsEveryHour",
     plainProject,
     {header, "21/12/2026\t08.00\t00.00\t09.00\ta", "22/12/2026\t08.00\t00.00\t09.00\tb",
      "24/12/2026\t08.00\t00.00\t09.00\tc"},
     {{"18:00",
       {"add", "yesterday", "21:00", "1:30", "-b", "0:30", "Release"},
       0,
       "PRJ added: 21/12/2026 21.00-24.00, 2.50 and 22/12/2026 00.00-01.50, 1.50 (END on the "
       "next day)\n",
       ""},
      {"18:00",
       {"add", "today", "23:53", "0:20", "Night"},
       0,
       "PRJ added: 23/12/2026 00.00-00.50, 0.50 (line 6, before 24/12/2026)\n",
       ""},
      {"18:00",
       {"add", "today", "23:53", "23:59"},
       1,
       "",
       "zorbel: END 24.00 less PAUSE 00.00 is not after START 24.00\n"}},
     {header, "21/12/2026\t08.00\t00.00\t09.00\ta", "21/12/2026\t21.00\t00.50\t24.00\tRelease",
      "22/12/2026\t08.00\t00.00\t09.00\tb", "22/12/2026\t00.00\t00.00\t01.50\tRelease",
      "23/12/2026\t00.00\t00.00\t00.50\tNight", "24/12/2026\t08.00\t00.00\t09.00\tc"}},
    // Started at 21:03 and stopped the next morning: seen by status, refused by start, ended by
    // stop in two entries.
    {"StopTheMorningAfter",
     minutesProject,
     {header, "22/12/2026\t08:00\t00:00\t17:00\tday", "23/12/2026\t13:00\t00:00\t14:00\tplanned",
      "24/12/2026\t08:00\t00:00\t09:00\tlater"},
     {{"22 21:03", {"start", "Release"}, 0, "PRJ running since 21:00\n", ""},
      {"23 08:10",
       {"status"},
       0,
       "PRJ running since Tue 22/12 21:00, 11:10 so far (Release)\n",
       ""},
      {"23 08:10",
       {"start", "Other"},
       1,
       "",
       "zorbel: PRJ: already running since Tue 22/12 21:00 (22/12/2026 21:00 Release)\n"},
      {"23 08:10",
       {"stop"},
       0,
       "PRJ stopped: 22/12/2026 21:00-24:00, 3:00 and 23/12/2026 00:00-08:15, 8:15\n",
       ""},
      {"23 08:20", {"status"}, 1, "nothing running\n", ""}},
     {header, "22/12/2026\t08:00\t00:00\t17:00\tday", "22/12/2026\t21:00\t00:00\t24:00\tRelease",
      "23/12/2026\t13:00\t00:00\t14:00\tplanned", "23/12/2026\t00:00\t00:00\t08:15\tRelease",
      "24/12/2026\t08:00\t00:00\t09:00\tlater"}},
    // A start at 23:53 rounds to midnight: the entry is the next date's, at 00:00.
    {"StartAtMidnightIsTheNextDate",
     minutesProject,
     {header, "22/12/2026\t08:00\t00:00\t17:00\tday"},
     {{"22 23:53", {"start", "Night"}, 0, "PRJ running since Wed 23/12 00:00\n", ""},
      {"22 23:55", {"status"}, 0, "PRJ running since Wed 23/12 00:00, 0:00 so far (Night)\n", ""},
      {"23 01:00", {"stop"}, 0, "PRJ stopped: 00:00-01:00, 1:00\n", ""}},
     {header, "22/12/2026\t08:00\t00:00\t17:00\tday", "23/12/2026\t00:00\t00:00\t01:00\tNight"}},
    // Forgotten to stop: more than 24 hours is refused, --at says when the period ended.
    {"StopAtWhenTheStopWasForgotten",
     plainProject,
     {header, "21/12/2026\t09.00\t00.50\t\tAudit", "22/12/2026\t08.00\t00.00\t09.00\tb"},
     {{"10:00",
       {"stop"},
       1,
       "",
       "zorbel: PRJ: running since Mon 21/12 09:00, more than 24 hours: not stopped (say when "
       "it ended: zorbel stop --at DATE TIME)\n"},
      {"10:00",
       {"stop", "--at", "2026-12-21", "08:00"},
       1,
       "",
       "zorbel: --at 2026-12-21 08:00: before the start of the period running since Mon 21/12 "
       "09:00, not stopped\n"},
      {"10:00",
       {"stop", "--at", "today", "11:00"},
       1,
       "",
       "zorbel: --at today 11:00: later than now, not stopped\n"},
      {"10:00",
       {"stop", "--at", "25:00"},
       2,
       "",
       "zorbel: --at 25:00: no time (HH:MM, H.MM or H)\n"},
      {"10:00",
       {"stop", "--at", "today"},
       2,
       "",
       "zorbel: --at today: a TIME must follow the DATE\n"},
      {"10:00",
       {"stop", "--at", "2026-12-22", "9:30"},
       1,
       "",
       "zorbel: --at 2026-12-22 9:30: more than 24 hours after the start of the period running "
       "since Mon 21/12 09:00, not stopped\n"},
      {"10:00", {"stop", "--at", "18:00"}, 0, "PRJ stopped: 21/12/2026 09.00-18.00, 8.50\n", ""}},
     {header, "21/12/2026\t09.00\t00.50\t18.00\tAudit", "22/12/2026\t08.00\t00.00\t09.00\tb"}},
    {"StopAtAfterMidnightWithADate",
     plainProject,
     {header, "21/12/2026\t21.00\t00.00\t\t", "22/12/2026\t08.00\t00.00\t09.00\tb"},
     {{"10:00",
       {"stop", "--at", "1:30", "Deploy"},
       0,
       "PRJ stopped: 21/12/2026 21.00-24.00, 3.00 and 22/12/2026 00.00-01.50, 1.50\n",
       ""}},
     {header, "21/12/2026\t21.00\t00.00\t24.00\tDeploy", "22/12/2026\t08.00\t00.00\t09.00\tb",
      "22/12/2026\t00.00\t00.00\t01.50\tDeploy"}},
    // A TIME earlier than the start is the next day's: still ahead of the clock, it is named
    // as before the start.
    {"StopAtATimeBeforeTheStart",
     plainProject,
     {header, "22/12/2026\t09.00\t00.00\t\t"},
     {{"10:00",
       {"stop", "--at", "8:00"},
       1,
       "",
       "zorbel: --at 8:00: before the start of the period running since 09:00, not stopped\n"}},
     {header, "22/12/2026\t09.00\t00.00\t\t"}},
    // A running period in a log that no command may rewrite: named, and the log unchanged.
    {"StopOnALogWithANulNamesTheLog",
     plainProject,
     {header, nulLine},
     {{"10:00", {"stop"}, 1, "", "zorbel: PRJ: NUL or Ctrl-Z in the log - unchanged\n"}},
     {header, nulLine}},
    {"StopAtDateAndTime",
     minutesProject,
     {header, "20/12/2026\t21:00\t00:00\t\tMigration"},
     {{"10:00",
       {"stop", "--at", "2026-12-21", "6:00", "ignored"},
       0,
       "PRJ stopped: 20/12/2026 21:00-24:00, 3:00 and 21/12/2026 00:00-06:00, 6:00\nTEXT not "
       "used: the entry keeps its description (Migration)\n",
       ""}},
     {header, "20/12/2026\t21:00\t00:00\t24:00\tMigration",
      "21/12/2026\t00:00\t00:00\t06:00\tMigration"}},
    {"TwoDigitYearsHoldOnlyTheProjectsCentury",
     "PROJECT=PRJ\nOWNER=Acme\nDATE_FORM=DD/MM/YY\nCENTURY=20\n",
     {header},
     {{"18:00",
       {"add", "1999-06-01", "9:00", "10:00"},
       2,
       "",
       "zorbel: DATE 1999-06-01: not in the project's century 20 (2000 to 2099), the years "
       "DD/MM/YY can hold\n"},
      {"18:00",
       {"add", "2099-12-31", "9:00", "10:00"},
       0,
       "PRJ added: 31/12/99 09.00-10.00, 1.00\n",
       ""}},
     {header, "31/12/99\t09.00\t00.00\t10.00\t"}},
    {"TotalWithoutALogSaysSoAlone",
     plainProject,
     {},
     {{"12:00", {"total"}, 1, "", "zorbel: ZBDATA.PRJ: no log yet\n"}},
     {}},
    {"ExportCsvAndJson",
     "PROJECT=PRJ\nOWNER=Acme\nWAGE=45.50\nVAT=16.0\n",
     {header, "21/12/2026\t08.00\t00.50\t12.25\tCaf\x82, \"big\" deal", "WAGE=60.00",
      "22/12/2026\t09.00\t00.00\t\t"},
     {{"12:00",
       {"export"},
       0,
       "project,date,start,pause,end,hours,description,rate,vat,minutes,invoice,log_start,"
       "log_end\r\n"
       "PRJ,2026-12-21,2026-12-21T08:00:00+00:00,00.50,2026-12-21T12:15:00+00:00,3.75,"
       "\"Caf\xC3\xA9, \"\"big\"\" deal\",45.50,16.0,,,08.00,12.25\r\n"
       "PRJ,2026-12-22,2026-12-22T09:00:00+00:00,00.00,,0.00,,60.00,16.0,,,09.00,\r\n",
       ""},
      {"12:00",
       {"export", "--json", "deal"},
       0,
       "[\n{\"project\":\"PRJ\",\"date\":\"2026-12-21\",\"start\":\"2026-12-21T08:00:00+00:00\","
       "\"pause\":\"00.50\",\"end\":\"2026-12-21T12:15:00+00:00\",\"hours\":3.75,"
       "\"description\":\"Caf\xC3\xA9, \\\"big\\\" deal\",\"rate\":45.50,\"vat\":16.0,"
       "\"minutes\":null,\"invoice\":null,\"log_start\":\"08.00\",\"log_end\":\"12.25\"}\n]\n",
       ""}},
     {header, "21/12/2026\t08.00\t00.50\t12.25\tCaf\x82, \"big\" deal", "WAGE=60.00",
      "22/12/2026\t09.00\t00.00\t\t"}},
    {"ExportGivesTheDescriptionAsTheLogHoldsIt",
     plainProject,
     {header,
      "21/12/2026\t08.00\t00.00\t09.00\tMeeting with the whole team about the new shop and its "
      "payment pages"},
     {{"12:00",
       {"export"},
       0,
       "project,date,start,pause,end,hours,description,rate,vat,minutes,invoice,log_start,"
       "log_end\r\n"
       "PRJ,2026-12-21,2026-12-21T08:00:00+00:00,00.00,2026-12-21T09:00:00+00:00,1.00,Meeting "
       "with the whole team about the new shop and its payment pages,10.00,0.0,,,08.00,09.00\r\n",
       ""}},
     {header,
      "21/12/2026\t08.00\t00.00\t09.00\tMeeting with the whole team about the new shop and its "
      "payment pages"}},
    {"ReportOfAWeekWithAnEmptyDay",
     minutesProject,
     {header, "18/12/2026\t08:00\t00:00\t17:00\tlast week", "21/12/2026\t08:00\t00:30\t12:00\ta",
      "21/12/2026\t13:00\t00:00\t14:15\tb", "23/12/2026\t09:00\t00:00\t09:45\tc"},
     {{"12:00",
       {"report"},
       0,
       "Hours from 2026-12-21 to 2026-12-27\n"
       "Day                PRJ   Total\n"
       "Mon 2026-12-21    4:45    4:45  #####\n"
       "Tue 2026-12-22       -       -\n"
       "Wed 2026-12-23    0:45    0:45  #\n"
       "Thu 2026-12-24       -       -\n"
       "Fri 2026-12-25       -       -\n"
       "Sat 2026-12-26       -       -\n"
       "Sun 2026-12-27       -       -\n"
       "Total             5:30    5:30\n",
       ""}},
     {header, "18/12/2026\t08:00\t00:00\t17:00\tlast week", "21/12/2026\t08:00\t00:30\t12:00\ta",
      "21/12/2026\t13:00\t00:00\t14:15\tb", "23/12/2026\t09:00\t00:00\t09:45\tc"}},
};

INSTANTIATE_TEST_SUITE_P(Commands, CommandLineTest, ::testing::ValuesIn(commandCases),
                         [](const auto& run) { return std::string(run.param.name); });

// Two rate lines: the period they close and the last page, at the rates of each.
const std::vector<std::string> twoRateLog = {
    header,
    "WAGE=45.50",
    "VAT=16.0",
    "01/12/2026\t08.00\t00.00\t12.00\tone",
    "02/12/2026\t08.00\t00.00\t16.50\ttwo",
    "WAGE=60.00",
    "VAT=7.5",
    "03/12/2026\t08.00\t00.00\t15.75\tthree",
};

TEST(CommandTotalTest, GivesTheFiguresOfTheBillSummary) {
    TempDirectory dir;
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    dir.write("ZORBEL.CFG", plainProject);
    dir.write("ZBDATA.PRJ", dosLines(twoRateLog));
    CommandResult result = runZorbelCommand("12:00", {"total"});
    EXPECT_EQ(result.out,
              "Acme - Project PRJ\n"
              "Period           Entries     Hours      Rate       Amount          VAT        "
              "Total  Rates\n"
              "P001                   2     12.50     45.50       568.75        91.00       "
              "659.75  Hourly rate=45.50, Tax=16.0%\n"
              "/12/2026               1      7.75     60.00       465.00        34.87       "
              "499.87  Last page\n");
    EXPECT_EQ(result.status, 0);

    // The screen's Total pass over the same log ends with the same last page.
    freshProgram();
    scriptSetClock(2026, 12, 22, 12, 0, 0);
    ASSERT_EQ(readConfiguration(), 0);
    openScreen();
    drawMainScreen();
    scriptPressKeys({keyEnter, keyEsc, keyEsc});
    currentMode = Total;
    runLogPass(activeCode);
    EXPECT_STREQ(billFigures.amountText, "      465.00");
    EXPECT_STREQ(billFigures.vatText, "       34.87");
    EXPECT_STREQ(billFigures.totalText, "      499.87");
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), dosLines(twoRateLog));
}

// A project without owner has no dash before its name; a zero figure reads 0.00, where the
// screen's summary leaves the whole part blank.
TEST(CommandTotalTest, ZeroFiguresAndNoOwner) {
    TempDirectory dir;
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    dir.write("ZORBEL.CFG", "PROJECT=PRJ\r\n");
    dir.write("ZBDATA.PRJ", dosLines({header, "WAGE=0.00", "01/12/2026\t08.00\t00.00\t08.25\tx"}));
    CommandResult result = runZorbelCommand("12:00", {"total"});
    EXPECT_EQ(result.out,
              "Project PRJ\n"
              "Period           Entries     Hours      Rate       Amount          VAT        "
              "Total  Rates\n"
              "/12/2026               1      0.25      0.00         0.00         0.00         "
              "0.00  Last page\n");
    EXPECT_EQ(result.status, 0);
}

// More entries than 16 bits hold are all counted in the Entries column.
TEST(CommandTotalTest, CountsEntriesBeyondSixteenBits) {
    TempDirectory dir;
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    dir.write("ZORBEL.CFG", "PROJECT=PRJ\r\n");
    std::string log = std::string(header) + "\r\nWAGE=0.00\r\n";
    for (int entry = 0; entry < 70000; ++entry)
        log += "01/12/2026\t08.00\t00.00\t08.25\tx\r\n";
    dir.write("ZBDATA.PRJ", log);
    CommandResult result = runZorbelCommand("12:00", {"total"});
    std::vector<TotalRow> rows = totalRows(result.out);
    ASSERT_EQ(rows.size(), 1u) << result.out << result.err;
    EXPECT_EQ(rows[0].entries, 70000);
    EXPECT_EQ(result.status, 0);
}

TEST(CommandTotalTest, PrintsEachBillThroughTheTemplate) {
    TempDirectory dir;
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    dir.write("ZORBEL.CFG", plainProject);
    dir.write("ZBDATA.PRJ", dosLines(twoRateLog));
    dir.write("ZBBILL.PRJ", "Bill .p. for .S. hours: .g. on .D. .M. .Y.\r\n");
    CommandResult result = runZorbelCommand("12:00", {"total", "--all", "--bill"});
    EXPECT_NE(result.out.find("  bill printed to ZBP001.PRJ\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("(whole log)"), std::string::npos) << result.out;
    // A run with a find text or --all has today's date on its bills as well.
    EXPECT_EQ(dir.read("ZBP001.PRJ"),
              "Bill PRJ for 12.50 hours:       659.75 on 22 December 2026\r\n");
    EXPECT_EQ(result.status, 0);
    // An issued bill stays: a command cannot ask whether to replace it. Then none of the
    // run's bills is printed, not even the one whose file is free.
    std::string issued = dir.read("ZBP001.PRJ");
    std::remove("ZB.PRJ");
    result = runZorbelCommand("12:00", {"total", "--all", "--bill"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "zorbel: ZBP001.PRJ: a bill of this name exists - not replaced, no bill printed\n");
    EXPECT_EQ(dir.read("ZBP001.PRJ"), issued);
    EXPECT_FALSE(dir.exists("ZB.PRJ"));
    for (const char* name : {"ZBBILL.PRJ", "ZBP001.PRJ"})
        std::remove(name);
    result = runZorbelCommand("12:00", {"total", "--all", "--bill"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("zorbel: PRJ P001: Can't open ZBBILL file"), std::string::npos)
        << result.err;
    EXPECT_FALSE(dir.exists("ZBP001.PRJ"));
}

TEST(CommandTotalTest, PrintsNoBillWhenOnePeriodHasNone) {
    TempDirectory dir;
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    dir.write("ZORBEL.CFG", plainProject);
    dir.write("ZBDATA.PRJ",
              dosLines({header, "WAGE=9999999.00", "01/12/2026\t08.00\t00.00\t18.00\tbig",
                        "WAGE=60.00", "03/12/2026\t08.00\t00.00\t09.00\tthree"}));
    dir.write("ZBBILL.PRJ", "Bill .p.\r\n");
    CommandResult result = runZorbelCommand("12:00", {"total", "--all", "--bill"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "zorbel: PRJ P001: Total too large, no bill printed\n");
    EXPECT_FALSE(dir.exists("ZB.PRJ"));
}

TEST(CommandTotalTest, TakesAFindThatBeginsWithADashAndAnEmptyOneForTheWholeLog) {
    TempDirectory dir;
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    dir.write("ZORBEL.CFG", "PROJECT=PRJ\nOWNER=Acme\nDATE_FORM=DD-MMM-YYYY\nWAGE=50.00\n");
    dir.write("ZBDATA.PRJ", dosLines({header, "20-Nov-2026\t08.00\t00.00\t10.00\tone",
                                      "01-Dec-2026\t08.00\t00.00\t09.00\ttwo"}));
    CommandResult result = runZorbelCommand("12:00", {"total", "-Nov-2026"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\n-Nov-2026              1      2.00     50.00"), std::string::npos)
        << result.out;
    result = runZorbelCommand("12:00", {"total", ""});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\n(whole log)            2      3.00     50.00"), std::string::npos)
        << result.out;
}

TEST(CommandReportTest, GoesOnPastAProjectThatCannotBeRead) {
    TempDirectory dir;
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    setenv("LC_ALL", "C", 1);
    dir.write("ZORBEL.CFG", "PROJECT=PRJ\nTIME_FORM=HH:MM\nPROJECT=SUP\nPATH=" + dir.path() +
                                "/missing\nPROJECT=DOC\n");
    dir.write("ZBDATA.PRJ", dosLines({header, "21/12/2026\t08:00\t00:00\t10:00\ta"}));
    CommandResult result = runZorbelCommand(
        "12:00", {"report", "--all", "--from", "2026-12-21", "--to", "2026-12-22"});
    EXPECT_EQ(result.status, 1);
    // A project without a log is named too: its log may lie in another folder.
    EXPECT_EQ(result.err, "zorbel: " + dir.path() + "/missing: no such PATH for project SUP\n" +
                              "zorbel: ZBDATA.DOC: no log yet\n");
    EXPECT_EQ(result.out,
              "Hours from 2026-12-21 to 2026-12-22\n"
              "Day                PRJ   Total\n"
              "Mon 2026-12-21    2:00    2:00  ##\n"
              "Tue 2026-12-22       -       -\n"
              "Total             2:00    2:00\n");
}

// The running entry 1,000 lines before the end of the log: status, start and stop all find it,
// and stop completes that line alone.
TEST(CommandRunningTest, FindsTheRunningEntryFarFromTheEnd) {
    TempDirectory dir;
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    dir.write("ZORBEL.CFG", plainProject);
    std::vector<std::string> lines{header, "20/12/2026\t09.00\t00.00\t\tLong"};
    for (int line = 0; line < 1000; ++line)
        lines.push_back("21/12/2026\t08.00\t00.00\t09.00\tentry " + std::to_string(line));
    dir.write("ZBDATA.PRJ", dosLines(lines));
    CommandResult result = runZorbelCommand("10:00", {"status"});
    EXPECT_EQ(result.out, "PRJ running since Sun 20/12 09:00, 49:00 so far (Long)\n");
    EXPECT_EQ(result.status, 0);
    result = runZorbelCommand("10:00", {"start"});
    EXPECT_EQ(result.err,
              "zorbel: PRJ: already running since Sun 20/12 09:00 (20/12/2026 09.00 Long)\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), dosLines(lines));
    result = runZorbelCommand("10:00", {"stop", "--at", "17:00"});
    EXPECT_EQ(result.out, "PRJ stopped: 20/12/2026 09.00-17.00, 8.00\n");
    lines[1] = "20/12/2026\t09.00\t00.00\t17.00\tLong";
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), dosLines(lines));
    EXPECT_EQ(runZorbelCommand("10:00", {"status"}).out, "nothing running\n");
}

TEST(CommandLockTest, ACommandRefusesWhileAnotherZorbelHoldsTheDirectory) {
    TempDirectory dir;
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    dir.write("ZORBEL.CFG", plainProject);
    std::string before = dosLines({header, oddLine});
    dir.write("ZBDATA.PRJ", before);
    int lock = dosLockDirectoryOf("ZBDATA.PRJ");
    ASSERT_GE(lock, 0);
    // Told not to wait, or waiting a moment: both refuse while the lock stays held.
    const std::vector<std::vector<std::string>> commands = {
        {"start", "--wait", "0.1"}, {"total", "--no-wait"}, {"export", "--no-wait"}};
    for (const std::vector<std::string>& command : commands) {
        CommandResult result = runZorbelCommand("09:00", command);
        EXPECT_EQ(result.status, 1) << command[0];
        EXPECT_EQ(result.err, "zorbel: " + dir.path() +
                                  ": another zorbel is working on a log in this folder, nothing "
                                  "changed\n");
    }
    dosUnlock(lock);
    EXPECT_EQ(dir.read("ZBDATA.PRJ"), before);
    EXPECT_FALSE(dir.exists("ZBDATA.bak"));
}

TEST(CommandHelpTest, SaysTheConfigurationFileAndWhereTheLogLives) {
    TempDirectory dir;
    dir.write("ZORBEL.CFG", "PROJECT=WEB\nPATH=C:\\LOGS\n");
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    setenv("DOS_DRIVE_C", (dir.path() + "/C").c_str(), 1);
    CommandResult result = runZorbelCommand("09:00", {"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("Usage: zorbel"), std::string::npos);
    EXPECT_NE(result.out.find("Configuration file: " + dir.path() + "/ZORBEL.CFG\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("Log of project WEB: C:\\LOGS\\ZBDATA.WEB (" + dir.path() +
                              "/C/LOGS/ZBDATA.WEB)\n"),
              std::string::npos)
        << result.out;
    // A host PATH is shown in the host's form, without the DOS separator the path ends in.
    dir.write("ZORBEL.CFG", "PROJECT=WEB\nPATH=" + dir.path() + "\n");
    result = runZorbelCommand("09:00", {"--help"});
    EXPECT_NE(result.out.find("Log of project WEB: " + dir.path() + "/ZBDATA.WEB\n"),
              std::string::npos)
        << result.out;
    setenv("ZORBEL", "NOSUCH.CFG", 1);
    result = runZorbelCommand("09:00", {"--help"});
    EXPECT_NE(result.out.find("ZORBEL names NOSUCH.CFG, which is not there; defaults in use\n"),
              std::string::npos)
        << result.out;
    unsetenv("ZORBEL");
    setenv("XDG_CONFIG_HOME", (dir.path() + "/nothing").c_str(), 1);
    result = runZorbelCommand("09:00", {"-h"});
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_NE(result.out.find("Configuration file: none"), std::string::npos);
    unsetenv("DOS_DRIVE_C");
    EXPECT_EQ(runZorbelCommand("09:00", {"--version"}).out, "zorbel 1.5\n");
}

}  // namespace
