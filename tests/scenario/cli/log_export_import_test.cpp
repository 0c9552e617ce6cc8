// log, export for tools and import, run whole over small logs: what each prints, its exit
// status and the log's bytes after it. The clock stands on Tuesday 22 December 2026.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "tests/scenario/cli/command_run.h"
#include "tests/support/test_support.h"

namespace {

const char* const twoProjects =
    "PROJECT=ACM\nOWNER=Acme\nTIME_FORM=HH:MM\nGRANULARITY=1\n"
    "PROJECT=BLU\nOWNER=Blue\nGRANULARITY=15\n";
const char* const acmHeader = "Zorbel v1.5 - ACM - Acme\r\n";
const char* const bluHeader = "Zorbel v1.5 - BLU - Blue\r\n";

// The zone for the test's length, UTC again after it.
struct Zone {
    explicit Zone(const char* name) {
        setenv("TZ", name, 1);
        tzset();
    }
    ~Zone() {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

struct Run {
    std::vector<std::string> words;
    int status;
    std::string out, err;
};

void expectRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        std::string said;
        for (const std::string& word : run.words)
            said += word + " ";
        CommandResult result = runZorbelCommand("12:00", run.words);
        EXPECT_EQ(result.status, run.status) << said << result.err;
        EXPECT_EQ(result.out, run.out) << said;
        EXPECT_EQ(result.err, run.err) << said;
    }
}

class LogExportImport : public ::testing::Test {
   protected:
    void SetUp() override {
        setenv("ZORBEL", "ZORBEL.CFG", 1);
        dir.write("ZORBEL.CFG", twoProjects);
    }
    TempDirectory dir;
};

TEST_F(LogExportImport, LogListsTheWeekOrARangeWithATotal) {
    dir.write("ZBDATA.ACM", std::string(acmHeader) +
                                "18/12/2026\t08:00\t00:00\t17:00\tlast week\r\n"
                                "21/12/2026\t08:10\t00:30\t12:00\tCaf\x82\r\n"
                                "WAGE=60.00\r\n"
                                "31/11/2026\t08:00\t00:00\t09:00\tno day\r\n"
                                "22/12/2026\t09:00\t00:00\t\t\r\n");
    dir.write("ZBDATA.BLU", std::string(bluHeader) + "23/12/2026\t13.00\t00.00\t14.25\tshop\r\n");
    const std::string head = "Date       Day Start End   Pause   Hours Project Description\n";
    expectRuns({
        {{"log"},
         0,
         head + "2026-12-21 Mon 08:10 12:00 00:30    3:20 ACM     Caf\xC3\xA9\n"
                "2026-12-22 Tue 09:00       00:00 running ACM     \n"
                "Total                               3:20 1 entry\n",
         ""},
        // Two forms: the total in minutes; a day the calendar has not belongs to no range.
        {{"log", "--all", "--from", "2026-12-18", "--to", "2026-12-31"},
         0,
         head + "2026-12-18 Fri 08:00 17:00 00:00    9:00 ACM     last week\n"
                "2026-12-21 Mon 08:10 12:00 00:30    3:20 ACM     Caf\xC3\xA9\n"
                "2026-12-22 Tue 09:00       00:00 running ACM     \n"
                "2026-12-23 Wed 13.00 14.25 00.00    1.25 BLU     shop\n"
                "Total                              13:35 3 entries\n",
         ""},
        {{"log", "day"},
         0,
         head + "31/11/2026 ?  08:00 09:00 00:00    1:00 ACM     no day\n"
                "Total                               1:00 1 entry\n",
         ""},
        {{"log", "--week", "shop"}, 2, "", "zorbel: FIND and a range of days: only one of them\n"},
        {{"log", "--from", "2026-12-01"},
         2,
         "",
         "zorbel: one of --week, --month or --from DATE --to DATE\n"},
        {{"log", "-p", "BLU", "--all"}, 2, "", "zorbel: -p and --all: only one of them\n"},
    });
}

// Every moment with the offset in force then: winter, summer, and the night of the change;
// the hours as total counts them (08.33 to 09.50 is 1.00 at a granularity of 15).
TEST_F(LogExportImport, ExportGivesLocalDateTimesWithTheirOffsetAndMidnightAsTheNextDay) {
    Zone zone("Europe/Berlin");
    dir.write("ZBDATA.ACM", std::string(acmHeader) +
                                "28/03/2026\t22:00\t00:00\t24:00\tlate\r\n"
                                "29/03/2026\t01:00\t00:00\t04:00\tthe change\r\n"
                                "01/07/2026\t09:00\t00:15\t10:00\tsummer\r\n");
    dir.write("ZBDATA.BLU", std::string(bluHeader) + "01/07/2026\t08.33\t00.00\t09.50\tp\r\n");
    expectRuns({
        {{"export", "--all", "--json", "--from", "2026-03-29", "--to", "2026-07-01"},
         0,
         "[\n{\"project\":\"ACM\",\"date\":\"2026-03-29\",\"start\":\"2026-03-29T01:00:00+01:00\","
         "\"pause\":\"00:00\",\"end\":\"2026-03-29T04:00:00+02:00\",\"hours\":3.0000,"
         "\"description\":\"the change\",\"rate\":10.00,\"vat\":0.0,\"minutes\":180,"
         "\"invoice\":null,\"log_start\":\"01:00\",\"log_end\":\"04:00\"},\n"
         "{\"project\":\"ACM\",\"date\":\"2026-07-01\",\"start\":\"2026-07-01T09:00:00+02:00\","
         "\"pause\":\"00:15\",\"end\":\"2026-07-01T10:00:00+02:00\",\"hours\":0.7500,"
         "\"description\":\"summer\",\"rate\":10.00,\"vat\":0.0,\"minutes\":45,"
         "\"invoice\":null,\"log_start\":\"09:00\",\"log_end\":\"10:00\"},\n"
         "{\"project\":\"BLU\",\"date\":\"2026-07-01\",\"start\":\"2026-07-01T08:19:48+02:00\","
         "\"pause\":\"00.00\",\"end\":\"2026-07-01T09:30:00+02:00\",\"hours\":1.00,"
         "\"description\":\"p\",\"rate\":10.00,\"vat\":0.0,\"minutes\":null,"
         "\"invoice\":null,\"log_start\":\"08.33\",\"log_end\":\"09.50\"}\n]\n",
         ""},
        {{"export", "-p", "ACM", "late"},
         0,
         "project,date,start,pause,end,hours,description,rate,vat,minutes,invoice,log_start,"
         "log_end\r\n"
         "ACM,2026-03-28,2026-03-28T22:00:00+01:00,00:00,2026-03-29T00:00:00+01:00,2.0000,late,"
         "10.00,0.0,120,,22:00,24:00\r\n",
         ""},
        {{"export", "--csv", "--timeclock"},
         2,
         "",
         "zorbel: --csv, --json and --timeclock: only one of them\n"},
    });
}

// The check-out is the end less the pause; a running entry and one of no hours are left
// out, as total leaves them out; the account holds no colon and no run of blanks.
TEST_F(LogExportImport, TimeclockHasAnInAndAnOutForEachEntryTotalCounts) {
    dir.write("ZBDATA.ACM", std::string(acmHeader) +
                                "21/12/2026\t22:00\t00:30\t24:00\tRelease:  night\r\n"
                                "22/12/2026\t09:00\t00:00\t09:00\tnothing\r\n"
                                "22/12/2026\t10:00\t00:00\t\t\r\n");
    dir.write("ZBDATA.BLU", std::string(bluHeader) + "22/12/2026\t08.25\t00.00\t09.50\t\r\n");
    expectRuns({{{"export", "--all", "--timeclock"},
                 0,
                 "i 2026/12/21 22:00:00 ACM:Release. night  Release:  night\n"
                 "o 2026/12/21 23:30:00\n"
                 "i 2026/12/22 08:15:00 BLU\n"
                 "o 2026/12/22 09:30:00\n",
                 "zorbel: 1 line not counted (first: ZBDATA.ACM line 3); see zorbel check\n"}});
}

// An entry total counts on a date the calendar has not (31 November): a timeclock export and
// every range leave it out, and say so; a range holds it by its month (30 November, not
// 1 December). CSV and a find list it, without a date or with "?", and say nothing.
TEST_F(LogExportImport, AnEntryOnADateTheCalendarHasNotIsNamedWhereItIsLeftOut) {
    dir.write("ZBDATA.ACM", std::string(acmHeader) +
                                "22/12/2026\t09:00\t00:00\t10:00\treal\r\n"
                                "31/11/2026\t09:00\t00:00\t11:00\tno such day\r\n");
    const std::string named =
        "zorbel: 1 line not counted (first: ZBDATA.ACM line 3); see zorbel check\n";
    const struct {
        std::vector<std::string> words;
        std::string err;
    } cases[] = {
        {{"export", "-p", "ACM", "--timeclock"}, named},
        {{"export", "-p", "ACM", "--csv"}, ""},
        {{"export", "-p", "ACM", "--csv", "--from", "2026-11-01", "--to", "2026-11-30"}, named},
        {{"log", "-p", "ACM", "--from", "2026-11-01", "--to", "2026-11-30"}, named},
        {{"log", "-p", "ACM", "--from", "2026-12-01", "--to", "2026-12-31"}, ""},
        {{"log", "-p", "ACM", "no such"}, ""},
        {{"report", "-p", "ACM", "--from", "2026-11-01", "--to", "2026-11-30"}, named},
        {{"report", "-p", "ACM", "--month"}, ""},
    };
    for (const auto& given : cases) {
        CommandResult result = runZorbelCommand("12:00", given.words);
        std::string said;
        for (const std::string& word : given.words)
            said += word + " ";
        EXPECT_EQ(result.status, 0) << said << result.err;
        EXPECT_EQ(result.err, given.err) << said;
        if (given.words[3] == "--timeclock") {
            EXPECT_EQ(result.out, "i 2026/12/22 09:00:00 ACM:real  real\no 2026/12/22 10:00:00\n");
        }
        if (given.words[0] == "log" && given.err.empty()) {
            EXPECT_NE(result.out.find("1 entry"), std::string::npos) << said << result.out;
        }
    }
}

std::string interval(const char* start, const char* end, const char* tags) {
    return std::string("{\"start\":\"") + start + "\"" +
           (end[0] ? ",\"end\":\"" + std::string(end) + "\"" : "") + ",\"tags\":[" + tags + "]}";
}

// New entries go where add puts them: after the last entry of their date, else before the
// first later date; UTC turned into the zone's time; a running interval skipped and named;
// a second import adds nothing.
TEST_F(LogExportImport, TimewarriorIntervalsGoInDateOrderOnceEach) {
    Zone zone("Europe/Berlin");
    const std::string log = std::string(acmHeader) +
                            "10/12/2026\t08:00\t00:00\t09:00\tten\r\n"
                            "WAGE=50.00\r\n"
                            "20/12/2026\t08:00\t00:00\t09:00\ttwenty\r\n";
    dir.write("ZBDATA.ACM", log);
    dir.write("week.json",
              "[" + interval("20261220T100000Z", "20261220T110500Z", "\"ACM\",\"review\"") + ",\n" +
                  interval("20261215T070000Z", "20261215T080000Z", "\"ACM\",\"fifteen\"") + ",\n" +
                  interval("20261201T233000Z", "20261202T003000Z", "\"ACM\"") + ",\n" +
                  interval("20261222T080000Z", "", "\"ACM\"") + ",\n" +
                  interval("20261221T080000Z", "20261221T090000Z", "\"ACM\",\"w\\u00fcrde\"") +
                  "]\n");
    const std::string added = std::string(acmHeader) +
                              "02/12/2026\t00:30\t00:00\t01:30\t\r\n"
                              "10/12/2026\t08:00\t00:00\t09:00\tten\r\n"
                              "WAGE=50.00\r\n"
                              "15/12/2026\t08:00\t00:00\t09:00\tfifteen\r\n"
                              "20/12/2026\t08:00\t00:00\t09:00\ttwenty\r\n"
                              "20/12/2026\t11:00\t00:00\t12:05\treview\r\n"
                              "21/12/2026\t09:00\t00:00\t10:00\tw\x81rde\r\n";
    expectRuns({{{"import", "timewarrior", "week.json", "--dry-run"},
                 0,
                 "ACM 2026-12-02 00:30-01:30 \n"
                 "ACM 2026-12-15 08:00-09:00 fifteen\n"
                 "ACM 2026-12-20 11:00-12:05 review\n"
                 "ACM 2026-12-21 09:00-10:00 w\xC3\xBCrde\n"
                 "4 to add, 0 already there, 1 skipped (1 still running, the first interval 4)\n",
                 ""}});
    EXPECT_EQ(dir.read("ZBDATA.ACM"), log);
    expectRuns({{{"import", "timewarrior", "week.json"},
                 0,
                 "4 added, 0 already there, 1 skipped (1 still running, the first interval 4)\n",
                 ""},
                {{"import", "timewarrior", "week.json"},
                 0,
                 "0 added, 4 already there, 1 skipped (1 still running, the first interval 4)\n",
                 ""}});
    EXPECT_EQ(dir.read("ZBDATA.ACM"), added);
    // An import is one change of the log, which undo takes back whole.
    CommandResult undone = runZorbelCommand("12:00", {"undo"});
    EXPECT_EQ(undone.status, 0) << undone.err;
    EXPECT_EQ(dir.read("ZBDATA.ACM"), log);
}

// What cannot be read or placed is refused with its place in the file, and nothing changes.
TEST_F(LogExportImport, ImportRefusesWhatItCannotPlaceAndChangesNothing) {
    dir.write("ZBDATA.ACM", acmHeader);
    dir.write("broken.json", "[\n{\"start\":\"20261220T100000Z\"\n");
    dir.write("bad.json", "[" + interval("20261220T100000Z", "", "") + "," +
                              interval("2026-12-20", "20261220T110000Z", "") + "]");
    // A day the calendar has not is no moment either.
    dir.write("nodate.json", "[" + interval("20260231T100000Z", "20260231T110000Z", "") + "]");
    dir.write("tags.json", "[" + interval("20261220T100000Z", "20261220T110000Z", "\"ACM\"") + "," +
                               interval("20261220T110000Z", "20261220T120000Z", "\"x\",\"y\"") +
                               "]");
    dir.write("clock",
              "; hours\ni 2026/12/20 10:00:00 ACM\no 2026/12/20 11:00:00\no 2026/12/20 12:00:00\n");
    expectRuns({
        {{"import", "timewarrior", "broken.json"},
         1,
         "",
         "zorbel: broken.json: no JSON at line 3: no ',' or '}' after a member, nothing "
         "imported\n"},
        {{"import", "timewarrior", "bad.json"},
         1,
         "",
         "zorbel: bad.json interval 2: no start of the form 20261222T083000Z, nothing imported\n"},
        {{"import", "timewarrior", "nodate.json"},
         1,
         "",
         "zorbel: nodate.json interval 1: no start of the form 20261222T083000Z, nothing "
         "imported\n"},
        {{"import", "timewarrior", "tags.json"},
         1,
         "",
         "zorbel: tags.json interval 2: no project for x, y (--map TAG=CODE or -p CODE)\n"
         "zorbel: nothing imported\n"},
        {{"import", "timeclock", "clock"},
         1,
         "",
         "zorbel: clock line 4: a check-out without a check-in, nothing imported\n"},
        {{"import", "timewarrior", "tags.json", "--map", "x=ZZZ"},
         2,
         "",
         "zorbel: --map x=ZZZ: no such project\n"},
        {{"import", "harvest", "tags.json"},
         2,
         "",
         "zorbel: harvest: no format import reads (timewarrior, watson, timeclock)\n"},
        {{"import", "timewarrior", "none.json"},
         1,
         "",
         "zorbel: none.json: cannot be read, nothing imported\n"},
        // A folder opens as a file but cannot be read.
        {{"import", "timewarrior", "."}, 1, "", "zorbel: .: cannot be read, nothing imported\n"},
    });
    EXPECT_EQ(dir.read("ZBDATA.ACM"), acmHeader);
    EXPECT_FALSE(dir.exists("ZBDATA.BLU"));
}

// --map chooses the project by tag, -p takes the rest; the times are rounded to the
// project's granularity as add rounds them; a period of days is one entry for each day.
TEST_F(LogExportImport, MapAndProjectChooseAndTheGranularityRounds) {
    dir.write("ZBDATA.ACM", acmHeader);
    dir.write("clock",
              "i 2026/12/20 10:07:40 client:shop  the shop\n"
              "o 2026/12/20 11:52:00\n"
              "i 2026/12/18 22:00:00 other\n"
              "o 2026/12/20 01:00:00\n"
              "i 2026/12/21 09:00:00 client:tiny\n"
              "o 2026/12/21 09:05:00\n");
    expectRuns({{{"import", "timeclock", "clock", "--map", "client=BLU", "-p", "ACM"},
                 0,
                 "New log " + dir.path() +
                     "/ZBDATA.BLU\n4 added (ACM 3, BLU 1), 0 already there, 1 skipped (1 no time "
                     "at the project's "
                     "granularity, the first line 5)\n",
                 ""}});
    EXPECT_EQ(dir.read("ZBDATA.BLU"),
              std::string(bluHeader) + "20/12/2026\t10.00\t00.00\t12.00\tthe shop\r\n");
    EXPECT_EQ(dir.read("ZBDATA.ACM"), std::string(acmHeader) +
                                          "18/12/2026\t22:00\t00:00\t24:00\tother\r\n"
                                          "19/12/2026\t00:00\t00:00\t24:00\tother\r\n"
                                          "20/12/2026\t00:00\t00:00\t01:00\tother\r\n");
}

// An hour is billed once: a period that shares time with an entry of any project, or with
// another period of the file, refuses the whole import and is named, unless --overlap.
// Periods that only meet share none, and an entry the log holds is still already there.
TEST_F(LogExportImport, PeriodsThatShareTimeAreRefusedUnlessOverlap) {
    const std::string acm = std::string(acmHeader) + "20/12/2026\t09:00\t00:00\t10:00\tdesign\r\n";
    const std::string blu = std::string(bluHeader) + "21/12/2026\t14.00\t00.00\t15.00\tshop\r\n";
    dir.write("ZBDATA.ACM", acm);
    dir.write("ZBDATA.BLU", blu);
    dir.write("logs.json",
              "[" + interval("20261220T093000Z", "20261220T103000Z", "\"ACM\"") + "," +
                  interval("20261221T144500Z", "20261221T151500Z", "\"ACM\",\"call\"") + "]");
    dir.write("each.json",
              "[" + interval("20261218T100000Z", "20261218T110000Z", "\"ACM\",\"one\"") + "," +
                  interval("20261218T103000Z", "20261218T113000Z", "\"BLU\"") + "]");
    std::string many = "[", manySaid;
    for (int minute = 0; minute < 12; ++minute) {
        std::string from =
            "20261220T09" + std::string(minute < 10 ? "0" : "") + std::to_string(minute) + "00Z";
        std::string to =
            "20261220T09" + std::string(minute < 9 ? "0" : "") + std::to_string(minute + 1) + "00Z";
        many += (minute ? "," : "") + interval(from.c_str(), to.c_str(), "\"ACM\"");
        if (minute < 10)
            manySaid += "zorbel: many.json interval " + std::to_string(minute + 1) +
                        ": the period overlaps ACM 20/12/2026 09:00-10:00 (design)\n";
    }
    dir.write("many.json", many + "]");
    dir.write("meet.json",
              "[" + interval("20261220T080000Z", "20261220T090000Z", "\"ACM\",\"before\"") + "," +
                  interval("20261220T100000Z", "20261220T110000Z", "\"ACM\",\"after\"") + "," +
                  interval("20261220T100000Z", "20261220T110000Z", "\"ACM\",\"after\"") + "," +
                  interval("20261220T090000Z", "20261220T100000Z", "\"ACM\",\"design\"") + "]");
    const std::string logsSaid =
        "zorbel: logs.json interval 1: the period overlaps ACM 20/12/2026 09:00-10:00 (design)\n"
        "zorbel: logs.json interval 2: the period overlaps BLU 21/12/2026 14.00-15.00 (shop)\n"
        "zorbel: nothing imported (--overlap imports them all the same)\n";
    expectRuns({
        {{"import", "timewarrior", "logs.json"}, 1, "", logsSaid},
        {{"import", "timewarrior", "logs.json", "--dry-run"}, 1, "", logsSaid},
        {{"import", "timewarrior", "each.json"},
         1,
         "",
         "zorbel: each.json interval 2: the period overlaps interval 1, ACM 18/12/2026 "
         "10:00-11:00 (one)\n"
         "zorbel: nothing imported (--overlap imports them all the same)\n"},
        {{"import", "timewarrior", "many.json"},
         1,
         "",
         manySaid + "zorbel: and 2 more\n"
                    "zorbel: nothing imported (--overlap imports them all the same)\n"},
    });
    EXPECT_EQ(dir.read("ZBDATA.ACM"), acm);
    EXPECT_EQ(dir.read("ZBDATA.BLU"), blu);
    expectRuns(
        {{{"import", "timewarrior", "meet.json"}, 0, "2 added, 2 already there, 0 skipped\n", ""},
         {{"import", "timewarrior", "logs.json", "--overlap"},
          0,
          "2 added, 0 already there, 0 skipped\n",
          ""}});
    EXPECT_EQ(dir.read("ZBDATA.ACM"), std::string(acmHeader) +
                                          "20/12/2026\t09:00\t00:00\t10:00\tdesign\r\n"
                                          "20/12/2026\t08:00\t00:00\t09:00\tbefore\r\n"
                                          "20/12/2026\t10:00\t00:00\t11:00\tafter\r\n"
                                          "20/12/2026\t09:30\t00:00\t10:30\t\r\n"
                                          "21/12/2026\t14:45\t00:00\t15:15\tcall\r\n");
    EXPECT_EQ(dir.read("ZBDATA.BLU"), blu);
}

}  // namespace

namespace {

// In a log out of date order the new entry still stands after every entry of an earlier
// date, as add puts it: 15/12 after 10/12, which the log holds after 20/12.
TEST(ImportPlace, AnEntryOfANewDateGoesAfterTheEarlierDatesOfALogOutOfOrder) {
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    TempDirectory dir;
    dir.write("ZORBEL.CFG", "PROJECT=ACM\nOWNER=Acme\nTIME_FORM=HH:MM\nGRANULARITY=1\n");
    dir.write("ZBDATA.ACM", std::string(acmHeader) +
                                "20/12/2026\t08:00\t00:00\t09:00\ttwenty\r\n"
                                "10/12/2026\t08:00\t00:00\t09:00\tten\r\n"
                                "21/12/2026\t08:00\t00:00\t09:00\ttwenty-one\r\n");
    dir.write("clock", "i 2026/12/15 08:00 ACM  fifteen\no 2026/12/15 09:00\n");
    CommandResult result = runZorbelCommand("12:00", {"import", "timeclock", "clock"});
    EXPECT_EQ(result.out, "1 added, 0 already there, 0 skipped\n") << result.err;
    EXPECT_EQ(dir.read("ZBDATA.ACM"), std::string(acmHeader) +
                                          "20/12/2026\t08:00\t00:00\t09:00\ttwenty\r\n"
                                          "10/12/2026\t08:00\t00:00\t09:00\tten\r\n"
                                          "15/12/2026\t08:00\t00:00\t09:00\tfifteen\r\n"
                                          "21/12/2026\t08:00\t00:00\t09:00\ttwenty-one\r\n");
}

}  // namespace

namespace {

// The night summer time ends, two hours pass between 02:30 and 03:30 on the clock: the
// entry keeps the clock's times, and the hour it does not hold is said.
TEST(ImportClockChange, APeriodAcrossTheEndOfSummerTimeSaysWhatPassed) {
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    Zone zone("Europe/Berlin");
    TempDirectory dir;
    dir.write("ZORBEL.CFG", "PROJECT=ACM\nOWNER=Acme\nTIME_FORM=HH:MM\nGRANULARITY=1\n");
    dir.write("ZBDATA.ACM", acmHeader);
    dir.write("night.json",
              "[" + interval("20261025T003000Z", "20261025T023000Z", "\"ACM\"") + "]");
    CommandResult result = runZorbelCommand("12:00", {"import", "timewarrior", "night.json"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "1 added, 0 already there, 0 skipped\n");
    EXPECT_EQ(result.err,
              "zorbel: night.json interval 1: 2:00 passed across a change of the clock, the log "
              "holds 1:00 (its local times)\n");
    EXPECT_EQ(dir.read("ZBDATA.ACM"),
              std::string(acmHeader) + "25/10/2026\t02:30\t00:00\t03:30\t\r\n");
}

}  // namespace

namespace {

// A project whose folder is not there refuses the import before any log is changed.
TEST(ImportRefusal, AProjectThatCannotBeReadLeavesTheOthersUnchanged) {
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    TempDirectory dir;
    dir.write("ZORBEL.CFG",
              "PROJECT=ACM\nOWNER=Acme\nTIME_FORM=HH:MM\nGRANULARITY=1\n"
              "PROJECT=BLU\nOWNER=Blue\nPATH=NOWHERE\n");
    dir.write("ZBDATA.ACM", acmHeader);
    dir.write("two.json", "[" + interval("20261220T100000Z", "20261220T110000Z", "\"ACM\"") + "," +
                              interval("20261220T110000Z", "20261220T120000Z", "\"BLU\"") + "]");
    CommandResult result = runZorbelCommand("12:00", {"import", "timewarrior", "two.json"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("no such PATH for project BLU"), std::string::npos) << result.err;
    EXPECT_EQ(dir.read("ZBDATA.ACM"), acmHeader);
}

}  // namespace

namespace {

// A period of a bill already sent takes no imported entry unless --force says so, as add.
TEST(ImportBilled, AnEntryInsideABilledPeriodNeedsForce) {
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    TempDirectory dir;
    dir.write("ZORBEL.CFG", "PROJECT=ACM\nOWNER=Acme\nTIME_FORM=HH:MM\nGRANULARITY=1\n");
    const std::string log = std::string(acmHeader) +
                            "03/11/2026\t08:00\t00:00\t10:00\tplans\r\n"
                            "20/11/2026\t08:00\t00:00\t11:00\tdrawings\r\n"
                            "BILLED=2026-007 22/12/2026\r\n";
    dir.write("ZBDATA.ACM", log);
    dir.write("late.json", "[" + interval("20261110T080000Z", "20261110T090000Z", "\"ACM\"") + "," +
                               interval("20261201T080000Z", "20261201T090000Z", "\"ACM\"") + "]");
    CommandResult refused = runZorbelCommand("12:00", {"import", "timewarrior", "late.json"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "zorbel: late.json interval 1: 2026-11-10 of ACM is inside the period billed as "
              "2026-007 (--force adds it all the same)\nzorbel: nothing imported\n");
    EXPECT_EQ(dir.read("ZBDATA.ACM"), log);
    CommandResult forced =
        runZorbelCommand("12:00", {"import", "timewarrior", "late.json", "--force"});
    EXPECT_EQ(forced.out, "2 added, 0 already there, 0 skipped\n") << forced.err;
}

}  // namespace

namespace {

// export looks for billed periods only in a log that holds the word BILLED: in any case,
// and also where the word stands across the end of the first MB the scan reads.
TEST(ExportBilled, TheInvoiceIsFoundInAnyCaseAndAcrossTheScansPieces) {
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    TempDirectory dir;
    dir.write("ZORBEL.CFG", "PROJECT=ACM\nOWNER=Acme\nTIME_FORM=HH:MM\nGRANULARITY=1\n");
    const std::string entry = "03/11/2026\t08:00\t00:00\t10:00\tplans\r\n";
    for (size_t wordAt : {size_t{0}, (size_t{1} << 20) - 3, (size_t{1} << 20) - 5}) {
        std::string log = std::string(acmHeader) + entry;
        while (log.size() + 2 * entry.size() < wordAt)
            log += entry;
        if (wordAt > log.size() + 38) {  // the last entry's description fills up to the word
            std::string last = "03/11/2026\t08:00\t00:00\t10:00\t";
            log += last + std::string(wordAt - log.size() - last.size() - 2, 'x') + "\r\n";
        }
        log += wordAt % 2 ? "billed=2026-007 22/12/2026\r\n" : "BILLED=2026-007 22/12/2026\r\n";
        if (wordAt != 0) {
            ASSERT_EQ(log.find(wordAt % 2 ? "billed" : "BILLED"), wordAt);
        }
        dir.write("ZBDATA.ACM", log);
        CommandResult json = runZorbelCommand("12:00", {"export", "--json"});
        EXPECT_NE(json.out.find("\"invoice\":\"2026-007\""), std::string::npos) << wordAt;
        EXPECT_EQ(json.out.find("\"invoice\":null"), std::string::npos) << wordAt;
    }
}

}  // namespace
