// Three-way merges of project logs: a table of what two machines did to one log and the
// merge git gets, and random additions on both sides that must all be kept, once.
#include "cli/log_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "config/settings.h"
#include "platform/scripted.h"
#include "timelog/conflict_line.h"
#include "timelog/log_line.h"

namespace {

// The merges below are in the forms DD/MM/YYYY and HH:MM.
void useMinuteForms() {
    scriptReset();
    resetSettingsState();
    resetLogLineState();
    activeSlot().dateForm = 0;
    activeSlot().twoDigitYear = 0;
    activeSlot().timeForm = 1;
    refreshDerived();
}

// A line written with | where the log has a TAB.
std::string tabbed(std::string text) {
    std::replace(text.begin(), text.end(), '|', '\t');
    return text;
}

LogLines tabbed(const std::vector<std::string>& lines) {
    LogLines out;
    for (const std::string& line : lines)
        out.push_back(tabbed(line));
    return out;
}

const char* const head = "Zorbel v1.5 - PRJ - Acme";
const char* const done04 = "04/01/2027|08:00|00:00|10:00|base";
const char* const running05 = "05/01/2027|08:00|00:00||";

struct MergeCase {
    const char* name;
    std::vector<std::string> base, ours, theirs, result;
    int conflicts;
};

void PrintTo(const MergeCase& given, std::ostream* out) {
    *out << given.name;
}

std::string ours(const std::string& line) {
    return conflictOurs + line;
}
std::string theirs(const std::string& line) {
    return conflictTheirs + line;
}

const MergeCase mergeCases[] = {
    {"BothAddOnOneDate",
     {head, done04},
     {head, done04, "05/01/2027|08:00|00:00|09:00|desk", "05/01/2027|12:00|00:00|13:00|both"},
     {head, done04, "05/01/2027|10:00|00:00|11:00|laptop", "05/01/2027|12:00|00:00|13:00|both"},
     {head, done04, "05/01/2027|08:00|00:00|09:00|desk", "05/01/2027|10:00|00:00|11:00|laptop",
      "05/01/2027|12:00|00:00|13:00|both"},
     0},
    {"BothAddOnDifferentDates",
     {head, done04},
     {head, done04, "07/01/2027|08:00|00:00|09:00|desk"},
     {head, done04, "05/01/2027|08:00|00:00|09:00|laptop", "06/01/2027|08:00|00:00|09:00|laptop"},
     {head, done04, "05/01/2027|08:00|00:00|09:00|laptop", "06/01/2027|08:00|00:00|09:00|laptop",
      "07/01/2027|08:00|00:00|09:00|desk"},
     0},
    {"AddedInDifferentPlacesStayWhereTheyWere",
     {head, "03/01/2027|08:00|00:00|09:00|a", "03/01/2027|10:00|00:00|11:00|b",
      "04/01/2027|08:00|00:00|09:00|c"},
     {head, "02/01/2027|08:00|00:00|09:00|desk", "03/01/2027|08:00|00:00|09:00|a",
      "03/01/2027|10:00|00:00|11:00|b", "04/01/2027|08:00|00:00|09:00|c"},
     {head, "03/01/2027|08:00|00:00|09:00|a", "03/01/2027|10:00|00:00|11:00|b",
      "04/01/2027|08:00|00:00|09:00|c", "05/01/2027|08:00|00:00|09:00|laptop"},
     {head, "02/01/2027|08:00|00:00|09:00|desk", "03/01/2027|08:00|00:00|09:00|a",
      "03/01/2027|10:00|00:00|11:00|b", "04/01/2027|08:00|00:00|09:00|c",
      "05/01/2027|08:00|00:00|09:00|laptop"},
     0},
    {"OneCompletesTheRunningEntryTheOtherAddsAfterIt",
     {head, done04, running05},
     {head, done04, "05/01/2027|08:00|00:00|12:00|finished"},
     {head, done04, running05, "06/01/2027|09:00|00:00|10:00|laptop"},
     {head, done04, "05/01/2027|08:00|00:00|12:00|finished", "06/01/2027|09:00|00:00|10:00|laptop"},
     0},
    {"BothCompleteItTheSameWay",
     {head, done04, running05},
     {head, done04, "05/01/2027|08:00|00:00|12:00|same"},
     {head, done04, "05/01/2027|08:00|00:00|12:00|same", "06/01/2027|09:00|00:00|10:00|laptop"},
     {head, done04, "05/01/2027|08:00|00:00|12:00|same", "06/01/2027|09:00|00:00|10:00|laptop"},
     0},
    {"BothCompleteItTwoWays",
     {head, done04, running05},
     {head, done04, "05/01/2027|08:00|00:00|12:00|desk"},
     {head, done04, "05/01/2027|08:00|00:00|12:30|laptop", "06/01/2027|09:00|00:00|10:00|later"},
     {head, done04, ours(tabbed("05/01/2027|08:00|00:00|12:00|desk")),
      theirs(tabbed("05/01/2027|08:00|00:00|12:30|laptop")), "06/01/2027|09:00|00:00|10:00|later"},
     2},
    {"OneDeletesAnEntryTheOtherChanged",
     {head, done04, "05/01/2027|08:00|00:00|09:00|old"},
     {head, done04},
     {head, done04, "05/01/2027|08:00|00:00|09:30|new"},
     {head, done04, conflictDeletedByOurs + tabbed("05/01/2027|08:00|00:00|09:00|old"),
      theirs(tabbed("05/01/2027|08:00|00:00|09:30|new"))},
     2},
    {"OneDeletesAnEntryTheOtherLeftAsItWas",
     {head, done04, "05/01/2027|08:00|00:00|09:00|gone"},
     {head, done04, "06/01/2027|08:00|00:00|09:00|desk"},
     {head, done04, "07/01/2027|08:00|00:00|09:00|laptop"},
     {head, done04, "06/01/2027|08:00|00:00|09:00|desk", "07/01/2027|08:00|00:00|09:00|laptop"},
     0},
    {"OneChangesTheOtherAddsAfter",
     {head, done04},
     {head, "04/01/2027|08:00|00:00|10:00|base, described"},
     {head, done04, "05/01/2027|08:00|00:00|09:00|laptop"},
     {head, "04/01/2027|08:00|00:00|10:00|base, described", "05/01/2027|08:00|00:00|09:00|laptop"},
     0},
    {"RateLinesOfOneSideBeforeItsEntriesAfterTheOthers",
     {head, "WAGE=40", done04},
     {head, "WAGE=40", done04, "WAGE=60", "05/01/2027|08:00|00:00|09:00|desk at 60"},
     {head, "WAGE=40", done04, "06/01/2027|08:00|00:00|09:00|laptop at 40"},
     {head, "WAGE=40", done04, "06/01/2027|08:00|00:00|09:00|laptop at 40", "WAGE=60",
      "05/01/2027|08:00|00:00|09:00|desk at 60"},
     0},
    {"RateLineInsertedBeforeAnEntryTheOtherChanged",
     {head, "WAGE=40", done04, "05/01/2027|08:00|00:00|09:00|x"},
     {head, "WAGE=40", done04, "WAGE=60", "05/01/2027|08:00|00:00|09:00|x"},
     {head, "WAGE=40", done04, "05/01/2027|08:00|00:00|09:30|x, longer"},
     {head, "WAGE=40", done04, "WAGE=60", "05/01/2027|08:00|00:00|09:30|x, longer"},
     0},
    {"NewRatesOnBothSides",
     {head, "WAGE=40", done04},
     {head, "WAGE=40", done04, "WAGE=60", "VAT=16", "05/01/2027|08:00|00:00|09:00|desk"},
     {head, "WAGE=40", done04, "WAGE=70", "06/01/2027|08:00|00:00|09:00|laptop"},
     // The laptop's period sets no VAT: it comes first, priced as on the laptop.
     {head, "WAGE=40", done04, "WAGE=70", "06/01/2027|08:00|00:00|09:00|laptop", "WAGE=60",
      "VAT=16", "05/01/2027|08:00|00:00|09:00|desk"},
     0},
    {"NewRatesThatNeitherOrderKeeps",
     {head, "WAGE=40", done04},
     {head, "WAGE=40", done04, "VAT=16", "05/01/2027|08:00|00:00|09:00|desk"},
     {head, "WAGE=40", done04, "WAGE=70", "06/01/2027|08:00|00:00|09:00|laptop"},
     {head, "WAGE=40", done04, "VAT=16", "05/01/2027|08:00|00:00|09:00|desk", theirs("WAGE=70"),
      theirs(tabbed("06/01/2027|08:00|00:00|09:00|laptop"))},
     2},
    {"HeaderChangedOnOneSide",
     {head, done04},
     {"Zorbel v1.5 - PRJ - Acme Ltd", done04},
     {head, done04, "05/01/2027|08:00|00:00|09:00|laptop"},
     {"Zorbel v1.5 - PRJ - Acme Ltd", done04, "05/01/2027|08:00|00:00|09:00|laptop"},
     0},
    {"HeadersChangedTwoWays",
     {head, done04},
     {"Zorbel v1.5 - PRJ - Acme Ltd", done04},
     {"Zorbel v1.5 - PRJ - Acme GmbH", done04},
     {"Zorbel v1.5 - PRJ - Acme Ltd", theirs("Zorbel v1.5 - PRJ - Acme GmbH"), done04},
     1},
    {"AnEntryInTheOtherTimeFormComesInNormalForm",
     {head, done04},
     {head, done04},
     {head, done04, "05/01/2027|08.50|00.00|09.00|hundredths"},
     {head, done04, "05/01/2027|08:30|00:00|09:00|hundredths"},
     0},
    {"BothSidesCreatedTheLog",
     {},
     {head, "05/01/2027|08:00|00:00|09:00|desk"},
     {head, "05/01/2027|07:00|00:00|08:00|laptop"},
     {head, "05/01/2027|07:00|00:00|08:00|laptop", "05/01/2027|08:00|00:00|09:00|desk"},
     0},
};

class LogMergeTable : public ::testing::TestWithParam<MergeCase> {
   protected:
    void SetUp() override { useMinuteForms(); }
};

TEST_P(LogMergeTable, KeepsWhatEachSideDid) {
    const MergeCase& given = GetParam();
    LogMerge merged =
        mergeLogLines(tabbed(given.base), tabbed(given.ours), tabbed(given.theirs), true);
    EXPECT_EQ(merged.lines, tabbed(given.result));
    EXPECT_EQ(merged.conflicts, given.conflicts);
    for (const std::string& line : merged.lines) {
        char copy[logLineSize] = {};
        line.copy(copy, logLineSize - 1);
        if (isMergeConflictLine(line.c_str())) {
            EXPECT_NE(splitLogLine(copy, entryFields), 0) << "a marked line read as an entry";
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<MergeCase>& given) {
    return given.param.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, LogMergeTable, ::testing::ValuesIn(mergeCases), caseName);

// Without a known project the entries keep their bytes, and are still told apart.
TEST(LogMergeBytes, LinesKeepTheirBytesWhenNotRewritten) {
    useMinuteForms();
    LogLines base = tabbed(std::vector<std::string>{head, "04/01/2027|08.50|00.00|10.00|\x84rger"});
    LogLines ours = base;
    ours.push_back(tabbed("05/01/2027|08.00|00.00|09.00|desk \x94"));
    LogLines theirs = base;
    theirs.push_back(tabbed("05/01/2027|07.00|00.00|08.00|laptop"));
    LogMerge merged = mergeLogLines(base, ours, theirs, false);
    EXPECT_EQ(merged.lines, (LogLines{base[0], base[1], theirs[2], ours[2]}));
    EXPECT_EQ(merged.conflicts, 0);
}

// A random log, and two machines that each add entries in random places.
struct RandomSides {
    LogLines base, ours, theirs;
    std::vector<std::string> added;  // every entry either side added
};

std::string randomEntry(std::mt19937& random, int serial) {
    char line[80];
    int day = static_cast<int>(random() % 28) + 1, hour = static_cast<int>(random() % 20);
    std::snprintf(line, sizeof line, "%02d/01/2027\t%02d:%02d\t00:00\t%02d:30\tentry %d", day, hour,
                  static_cast<int>(random() % 4) * 15, hour + 2, serial);
    return line;
}

LogLines withAdditions(const LogLines& base, std::mt19937& random, int& serial,
                       std::vector<std::string>& added) {
    LogLines side = base;
    int count = static_cast<int>(random() % 12);
    for (int at = 0; at < count; ++at) {
        std::string entry = randomEntry(random, serial++);
        size_t place = 1 + random() % side.size();
        side.insert(side.begin() + static_cast<long>(place), entry);
        added.push_back(entry);
    }
    return side;
}

RandomSides randomSides(std::mt19937& random) {
    RandomSides sides;
    int serial = 0;
    sides.base.push_back(head);
    int count = static_cast<int>(random() % 15);
    for (int at = 0; at < count; ++at)
        sides.base.push_back(randomEntry(random, serial++));
    sides.ours = withAdditions(sides.base, random, serial, sides.added);
    sides.theirs = withAdditions(sides.base, random, serial, sides.added);
    return sides;
}

TEST(LogMergeProperty, AdditionsOfBothSidesAreKeptOnceAndMergeAgainToTheSame) {
    useMinuteForms();
    std::mt19937 random(20270105);
    for (int round = 0; round < 500; ++round) {
        RandomSides sides = randomSides(random);
        SCOPED_TRACE("round " + std::to_string(round));
        LogMerge merged = mergeLogLines(sides.base, sides.ours, sides.theirs, true);
        ASSERT_EQ(merged.conflicts, 0);
        std::map<std::string, int> count;
        for (const std::string& line : merged.lines)
            ++count[line];
        for (const std::string& line : sides.base)
            EXPECT_EQ(count[line], 1) << line;
        for (const std::string& line : sides.added)
            EXPECT_EQ(count[line], 1) << line;
        EXPECT_EQ(merged.lines.size(), sides.base.size() + sides.added.size());
        EXPECT_EQ(merged.lines[0], head);
        for (const LogLines* side : {&sides.ours, &sides.theirs}) {
            LogMerge again = mergeLogLines(sides.base, merged.lines, *side, true);
            EXPECT_EQ(again.lines, merged.lines);
            EXPECT_EQ(again.conflicts, 0);
        }
    }
}

}  // namespace
