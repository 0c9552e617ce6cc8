// Splitting and normalising log lines, the time-form conversions and the line date.
#include "timelog/log_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calendar/date_picker.h"
#include "config/settings.h"
#include "platform/scripted.h"
#include "timelog/duration.h"

namespace {

void useForms(int dateForm, int timeForm) {
    activeSlot().dateForm = static_cast<int16_t>(dateForm);
    activeSlot().twoDigitYear = static_cast<int16_t>(dateForm & 1);
    activeSlot().timeForm = static_cast<int16_t>(timeForm);
    refreshDerived();
}

class LogLine : public ::testing::Test {
   protected:
    void SetUp() override {
        scriptReset();
        resetSettingsState();
        resetLogLineState();
    }
    // The line after splitLogLine, and its result in status.
    std::string split(const std::string& text, int& status) {
        char line[logLineSize] = {};
        std::strncpy(line, text.c_str(), logLineSize - 1);
        status = splitLogLine(line, entryFields);
        return line;
    }
};

struct LineCase {
    int dateForm, timeForm;
    const char* input;
    const char* expected;  // nullptr: no entry, the line stays as it was
};

const std::string fiftyCharacters(50, 'd');

void expectSameTimes(const EntryTimes& a, const EntryTimes& b) {
    for (auto part : {&EntryTimes::start, &EntryTimes::pause, &EntryTimes::end}) {
        EXPECT_EQ((a.*part).hours, (b.*part).hours);
        EXPECT_EQ((a.*part).fraction, (b.*part).fraction);
    }
    EXPECT_EQ(a.allGiven, b.allGiven);
}

TEST_F(LogLine, LinesComeBackInTheActiveForms) {
    const LineCase cases[] = {
        {0, 0, "05/03/1993\t08.00\t00.50\t17.00\tMeeting\n",
         "05/03/1993\t08.00\t00.50\t17.00\tMeeting\n"},
        {2, 0, "05/03/1993\t08.00\t00.50\t17.00\tMeeting\n",
         "05-Mar-1993\t08.00\t00.50\t17.00\tMeeting\n"},
        {3, 0, "05/03/1993\t08.00\t00.50\t17.00\tMeeting\n",
         "05-Mar-93\t08.00\t00.50\t17.00\tMeeting\n"},
        {0, 0, "05-Mar-93\t08.00\t00.50\t17.00\tMeeting\n",
         "05/03/1993\t08.00\t00.50\t17.00\tMeeting\n"},
        {0, 0, "05.03.1993\t08.00\t00.50\t17.00\tx\n", "05/03/1993\t08.00\t00.50\t17.00\tx\n"},
        {0, 0, "05/03/93\t08.00\t00.50\t17.00\tx\n", "05/03/1993\t08.00\t00.50\t17.00\tx\n"},
        {1, 0, "05/03/2007\t08.00\t00.50\t17.00\tx\n", "05/03/07\t08.00\t00.50\t17.00\tx\n"},
        // A year ending in 00 is still a year in the two-digit forms.
        {1, 0, "05/03/2000\t08.00\t00.50\t17.00\tx\n", "05/03/00\t08.00\t00.50\t17.00\tx\n"},
        {3, 0, "05-Mar-00\t08.00\t00.50\t17.00\tx\n", "05-Mar-00\t08.00\t00.50\t17.00\tx\n"},
        {0, 0, "05/03/1993\t08:30\t00:30\t17:15\tx\n", "05/03/1993\t08.50\t00.50\t17.25\tx\n"},
        {0, 1, "05/03/1993\t08.50\t00.50\t17.25\tx\n", "05/03/1993\t08:30\t00:30\t17:15\tx\n"},
        {0, 0, "05/03/1993\t08.00\t00.50\t\t\n", "05/03/1993\t08.00\t00.50\t\t\n"},
        {0, 1, "05/03/1993\t08.00\t00.50\t\t\n", "05/03/1993\t08:00\t00:30\t\t\n"},
        // Only a date and a start: the pause is the default, end and description empty.
        {0, 0, "05/03/1993\t08.00\n", "05/03/1993\t08.00\t00.00\t\t\n"},
        // A blank ends the date as well as a TAB does.
        {2, 0, "05/03/1993 08.00\t00.50\t17.00\tx\n", "05-Mar-1993\t08.00\t00.50\t17.00\tx\n"},
        // Times written by hand are the times they plainly mean, brought into form.
        {0, 0, "05/03/1993\t8.0\t0.5\t17.00\tx\n", "05/03/1993\t08.00\t00.50\t17.00\tx\n"},
        {0, 0, "05/03/1993\t 8.00\t00.50\t17\tx\n", "05/03/1993\t08.00\t00.50\t17.00\tx\n"},
        {0, 1, "05/03/1993\t8:30\t0:30\t17\tx\n", "05/03/1993\t08:30\t00:30\t17:00\tx\n"},
        {0, 1, "05/03/1993\t8.5\t\t17.00\tx\n", "05/03/1993\t08:30\t\t17:00\tx\n"},
        // A bare hour takes the form of the other times of its line.
        {0, 0, "05/03/1993\t8\t0:30\t17:00\tx\n", "05/03/1993\t08.00\t00.50\t17.00\tx\n"},
        // What is still no time makes no entry: the line stays as it is.
        {0, 1, "05/03/1993\t8:3\t00:30\t17:00\tx\n", nullptr},
        {0, 0, "05/03/1993\t8h00\t00.50\t17.00\tx\n", nullptr},
        {0, 0, "05/03/1993\t25\t00.50\t17.00\tx\n", nullptr},
        // TABs turned into blanks: read as an entry, the rest of the line would be lost.
        {0, 0, "05/03/1993 08.00 00.50 17.00 Meeting\n", nullptr},
        {0, 0, "05/03/1993\t08.00\t00.50\t17.00 Meeting\n", nullptr},
        {0, 0, "05/03/1993\t08.00 \t00.50\t17.00\tx\n", "05/03/1993\t08.00\t00.50\t17.00\tx\n"},
        {0, 0, "05/03/1993 paid 45678\n", nullptr},
        {0, 0, "05/03/1993\t08.00\t00.50\t17.00\tx\r\n", "05/03/1993\t08.00\t00.50\t17.00\tx\n"},
        // The form takes a Tab as text: a description that begins with one is kept.
        {0, 0, "05/03/1993\t08.00\t00.50\t17.00\t\tnotes\n",
         "05/03/1993\t08.00\t00.50\t17.00\t\tnotes\n"},
        // A year below 1000 keeps its four digits, so that the line still reads as an entry.
        {0, 0, "05/03/0999\t08.00\t00.50\t17.00\tx\n", "05/03/0999\t08.00\t00.50\t17.00\tx\n"},
        {2, 0, "31/12/0999\t08.00\t00.50\t17.00\tx\n", "31-Dec-0999\t08.00\t00.50\t17.00\tx\n"},
        {0, 0, "5/3/93\t08.00\t00.50\t17.00\tx\n", nullptr},
        // A day or month of three digits would be rewritten as another text: no date.
        {0, 0, "16/0602024\t08.00\t00.50\t17.00\tx\n", nullptr},
        {0, 0, "160/06/024\t08.00\t00.50\t17.00\tx\n", nullptr},
        {0, 0, "05-MAR-1993\t08.00\t00.50\t17.00\tx\n", nullptr},
        {0, 0, "05/03/1993xx\t08.00\t00.50\t17.00\tx\n", nullptr},
        {0, 0, "Zorbel v1.5 - PRJ - Smith & Co\n", nullptr},
        {0, 1, "WAGE=45.50\n", nullptr},
        {0, 0, "\n", nullptr},
        {0, 0, "", nullptr},
        // A month that has no name cannot be written with one.
        {2, 0, "05/13/1993\t08.00\t00.50\t17.00\tx\n", nullptr},
        // Lines one character away from their normal form are rewritten, not kept.
        {0, 0, "05/03/0099\t08.00\t00.50\t17.00\tx\n", "05/03/1999\t08.00\t00.50\t17.00\tx\n"},
        {0, 0, "05/03/1993\t08.00\t00.50\t17.00\tab\rcd\n",
         "05/03/1993\t08.00\t00.50\t17.00\tab\n"},
        {0, 0, "05/03/1993\t08.00\t00.50\t17.00\tx", "05/03/1993\t08.00\t00.50\t17.00\tx\n"},
        {0, 0, "05.03.1993\t08.00\t00.50\t17.00\t0123456789012345678901234567890123456X\n",
         "05/03/1993\t08.00\t00.50\t17.00\t0123456789012345678901234567890123456X\n"},
        {3, 0, "05-mar-93\t08.00\t00.50\t17.00\tx\n", nullptr},
        {0, 0, "00/03/1993\t08.00\t00.50\t17.00\tx\n", nullptr},
        {0, 0, "05/03/1993\t08.00\t0.50\t17.00\tx\n", "05/03/1993\t08.00\t00.50\t17.00\tx\n"},
        // Only the start decides the form of the times; a short line keeps its bytes too.
        {0, 0, "05/03/1993\t08.00\t00:50\t17:00\tx\n", "05/03/1993\t08.00\t00:50\t17:00\tx\n"},
        {1, 0, "05/03/93\t08.00\t\t\t\n", "05/03/93\t08.00\t\t\t\n"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(std::string("date form ") + std::to_string(c.dateForm) + ", time form " +
                     std::to_string(c.timeForm) + ", line: " + c.input);
        useForms(c.dateForm, c.timeForm);
        int status = 0;
        std::string line = split(c.input, status);
        EXPECT_EQ(status, c.expected ? 0 : -1);
        EXPECT_EQ(line, c.expected ? c.expected : c.input);
    }
}

// The fields keep the first 37 characters; the rewritten line keeps the whole text.
TEST_F(LogLine, RewriteKeepsTheWholeDescriptionTheFieldsThirtySeven) {
    int status = 0;
    std::string line = split("05/03/93\t08:30\t00.50\t17.00\t" + fiftyCharacters + "\n", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(line, "05/03/1993\t08.50\t00.83\t17.00\t" + fiftyCharacters + "\n");
    EXPECT_EQ(std::strlen(entryFields.description), 37u);
}

TEST_F(LogLine, FieldsKeepTheDateAsReadAndTheCopyTheOriginal) {
    int status = 0;
    split("05.03.1993\t08:30\t00:30\t17:15\tx\n", status);
    EXPECT_STREQ(entryFields.date, "05.03.1993");
    EXPECT_STREQ(entryFields.start, "08.50");
    EXPECT_STREQ(entryFields.pause, "00.50");
    EXPECT_STREQ(entryFields.end, "17.25");
    EXPECT_STREQ(entryFields.description, "x");
    EXPECT_STREQ(lineCopy, "05.03.1993\t08:30\t00:30\t17:15\tx\n");
}

TEST_F(LogLine, LongLinesStayWithinTheBuffer) {
    // Times cut at their widths, the description whole: a full-length line in and out.
    std::string text = "05/03/1993\t08.00123\t00.50456\t17.00789\t" + std::string(300, 'z');
    int status = 0;
    std::string line = split(text, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(line,
              "05/03/1993\t08.00\t00.50\t17.00\t" + std::string(logLineSize - 1 - 38, 'z') + "\n");
}

TEST_F(LogLine, ClearEntryFieldsEmptiesFromTheLevelDown) {
    activeSlot().pause = 30;
    refreshDerived();
    EntryFields fields = {"05/03/1993", "08.00", "01.00", "17.00", "text"};
    clearEntryFields(fields, 3);
    EXPECT_STREQ(fields.date, "05/03/1993");
    EXPECT_STREQ(fields.start, "08.00");
    EXPECT_STREQ(fields.pause, "01.00");
    EXPECT_STREQ(fields.end, "");
    EXPECT_STREQ(fields.description, "");
    clearEntryFields(fields, 2);
    EXPECT_STREQ(fields.pause, "00.50");
    EXPECT_STREQ(fields.start, "08.00");
    clearEntryFields(fields, 1);
    EXPECT_STREQ(fields.start, "");
    EXPECT_STREQ(fields.date, "05/03/1993");
    EntryFields untouched = {"d", "1", "2", "3", "4"};
    for (int level : {0, 5, -1}) {
        EntryFields copy = untouched;
        clearEntryFields(copy, level);
        EXPECT_EQ(std::memcmp(&copy, &untouched, sizeof copy), 0) << "level " << level;
    }
}

TEST_F(LogLine, TimeFormConversionsTruncate) {
    struct {
        const char* input;
        void (*convert)(char*);
        const char* expected;
    } const cases[] = {
        {"08:30", toHundredths, "08.50"}, {"08:20", toHundredths, "08.33"},
        {"08.50", toMinutes, "08:30"},    {"08.33", toMinutes, "08:19"},
        {"", toHundredths, ""},           {"", toMinutes, ""},
        {"8", toMinutes, "08:00"},
    };
    for (const auto& c : cases) {
        char time[10] = {};
        std::strcpy(time, c.input);
        c.convert(time);
        EXPECT_STREQ(time, c.expected) << "input " << c.input;
    }
}

TEST_F(LogLine, TakeLineDateHandsTheDateToTheCalendar) {
    struct {
        int dateForm;
        const char* line;
        int year, month, day;
    } const cases[] = {
        {0, "05/03/1993\t08.00\t00.50\t17.00\tx\n", 1993, 3, 5},
        {1, "05/03/93\t08.00\t00.50\t17.00\tx\n", 1993, 3, 5},
        {2, "16-Apr-2025\t08.00\t00.50\t17.00\tx\n", 2025, 4, 16},
        {3, "16-Apr-93\t08.00\t00.50\t17.00\tx\n", 1993, 4, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        useForms(c.dateForm, 0);
        char line[logLineSize] = {};
        std::strcpy(line, c.line);
        EXPECT_EQ(takeLineDate(line), 0);
        EXPECT_EQ(calendarDate.year, c.year);
        EXPECT_EQ(calendarDate.month, c.month);
        EXPECT_EQ(calendarDate.day, c.day);
        EXPECT_STREQ(line, c.line);
    }
}

TEST_F(LogLine, TakeLineDateRestoresALineWithoutDate) {
    useForms(2, 0);
    std::strcpy(lineCopy, "the original\n");
    for (const char* text : {"Zorbel v1.5 - PRJ - x\n", "05-MAR-1993\t08.00\n", "", "05"}) {
        char line[logLineSize] = {};
        std::strcpy(line, text);
        EXPECT_EQ(takeLineDate(line), -1) << text;
        EXPECT_STREQ(line, "the original\n") << text;
    }
}

}  // namespace

// A line already in normal form takes a shortcut; the same line with a blank after its
// date goes the whole way. Both must leave the same bytes, fields and times (read once,
// with the fields, as the duration reads them from the fields), over every date and time
// form, lines with and without their LF, cut and uncut descriptions.
TEST_F(LogLine, LinesInNormalFormComeOutAsTheFullRewriteWrites) {
    const char* dates[] = {"05/03/1995", "05/03/95", "05-Mar-1995", "05-Mar-95", "05/03/2000"};
    const char* times[][3] = {{"07.25", "00.50", "13.75"},
                              {"07:15", "00:30", "13:45"},
                              {"07.25", "", "13.75"},
                              {"23.40", "00.05", ""}};
    const std::string descriptions[] = {"", "Client call", std::string(37, 'd'),
                                        std::string(45, 'e')};
    int compared = 0;
    for (int dateForm = 0; dateForm < 4; ++dateForm) {
        for (int timeForm = 0; timeForm < 2; ++timeForm) {
            useForms(dateForm, timeForm);
            for (const char* date : dates) {
                for (const auto& time : times) {
                    for (const std::string& description : descriptions) {
                        for (const char* end : {"", "\n"}) {
                            std::string tail = std::string(time[0]) + "\t" + time[1] + "\t" +
                                               time[2] + "\t" + description + end;
                            int status = 0, fullStatus = 0;
                            std::string fast = split(std::string(date) + "\t" + tail, status);
                            EntryFields fields = entryFields;
                            EntryTimes fastTimes = lineTimes;
                            std::string full = split(std::string(date) + " " + tail, fullStatus);
                            SCOPED_TRACE(std::string(date) + "\t" + tail);
                            EXPECT_EQ(fast, full);
                            EXPECT_EQ(status, fullStatus);
                            EXPECT_EQ(std::memcmp(&fields, &entryFields, sizeof fields), 0);
                            expectSameTimes(fastTimes, lineTimes);
                            expectSameTimes(lineTimes, timesOfFields(entryFields));
                            EXPECT_EQ(durationOfTimes(fastTimes), entryDuration(entryFields));
                            // The normal form split once more stays as it is.
                            EXPECT_EQ(split(full, status), full);
                            ++compared;
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(compared, 4 * 2 * 5 * 4 * 4 * 2);
}

namespace {

// Only a line with the times of the format is an entry: the text after the first blank
// of a note or the '=' of a setting is no start time.
TEST_F(LogLine, EntryTimesFollowTheFormat) {
    struct {
        const char* line;
        bool entry;
    } const cases[] = {
        {"05/03/1993\t08.00\t00.50\t17.00\tMeeting", true},
        {"05/03/1993\t08.00\t00.50\t\t", true},
        {"05/03/1993\t08.00", true},
        {"05/03/1993\t08:00\t00:30\t17:00\tx", true},
        {"Invoice 45678 paid", false},
        {"WAGE=40000", false},
        {"05/03/1993\t8.00\t00.50\t17.00\tx", true},
        {"05/03/1993\t8:0\t00.50\t17.00\tx", false},
        {"05/03/1993\t08.00\t00.50\t1700\tx", false},
        {"05/03/1993\t08.00\tlunch\t17.00\tx", false},
    };
    for (const auto& c : cases) {
        int status = 0;
        split(c.line, status);
        EXPECT_EQ(hasEntryTimes(entryFields), c.entry) << c.line;
    }
}

}  // namespace
