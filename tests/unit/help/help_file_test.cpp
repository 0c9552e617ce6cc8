// The shipped help file: its bytes, the size of every topic and the subjects that find them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "help/help_viewer.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "support/file_utils.h"
#include "tests/support/test_support.h"

namespace {

std::string sourceHelpFile() {
    std::string here = __FILE__;
    std::string root = here.substr(0, here.rfind("/tests/unit/help/"));
    std::ifstream in(root + "/help/ZORBEL.HLP", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The topics as the viewer reads them: CRs before LFs dropped, '@', digits, one character.
std::vector<std::string> topicsOf(const std::string& bytes) {
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
    std::vector<std::string> topics;
    size_t at = text.find('@');
    while (at != std::string::npos) {
        size_t start = at + 1;
        while (start < text.size() && isdigit(static_cast<unsigned char>(text[start])))
            ++start;
        size_t next = text.find('@', start + 1);
        if (next == std::string::npos) break;
        topics.push_back(text.substr(start + 1, next - start - 1));
        at = next;
    }
    return topics;
}

// Rows the topic fills: 40 characters a row, a line feed starts the next.
int rowsOf(const std::string& topic) {
    int rows = 0, column = 0;
    for (char c : topic) {
        if (c == '\n') {
            ++rows;
            column = 0;
        } else if (++column == 40) {
            ++rows;
            column = 0;
        }
    }
    return rows + (column > 0 ? 1 : 0);
}

TEST(HelpFile, IsPrintableAsciiWithCrLfLineEnds) {
    std::string bytes = sourceHelpFile();
    ASSERT_FALSE(bytes.empty());
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '@') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\n') << "'@' inside a line at byte " << i;
        } else if (c == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare line feed at byte " << i;
        } else if (c == '\r') {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at byte " << i;
        } else {
            EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << "byte " << int(c) << " at " << i;
        }
    }
    EXPECT_EQ(bytes.substr(bytes.size() - 3), "@\r\n");  // the last topic is closed
}

TEST(HelpFile, EveryTopicFitsOneScreen) {
    std::vector<std::string> topics = topicsOf(sourceHelpFile());
    EXPECT_GE(topics.size(), 20u);
    for (const std::string& topic : topics) {
        std::string heading = topic.substr(0, topic.find('\n'));
        EXPECT_LE(topic.size(), 767u) << heading;
        EXPECT_LE(rowsOf(topic), 13) << heading;
    }
}

struct SubjectCase {
    const char* subject;
    const char* heading;  // how the topic it must reach begins
};

const SubjectCase subjectCases[] = {
    {"help", "HELP"},
    {"menu", "MAIN MENU"},
    {"quit", "MAIN MENU"},
    {"project", "PROJECT"},
    {"record", "RECORD"},
    {"log", "LOG"},
    {"spinner", "SPINNER"},
    {"time", "SPINNER"},
    {"calendar", "CALENDAR"},
    {"date", "CALENDAR"},
    {"editor", "EDITOR"},
    {"total", "TOTAL"},
    {"bill", "BILL"},
    {"billing", "PERIOD"},
    {"rate line", "PERIOD"},
    {"search", "SEARCH"},
    {"delete", "DELETE"},
    {"report", "REPORT -"},
    {"config", "CONFIG"},
    {"zorbel", "CONFIG"},
    {"keys", "KEYS"},
    {"owner", "OWNER"},
    {"path", "OWNER"},
    {"wage", "WAGE"},
    {"vat", "WAGE"},
    {"prefix", "WAGE"},
    {"granularity", "GRANULARITY"},
    {"time_form", "GRANULARITY"},
    {"pause", "GRANULARITY"},
    {"date_form", "DATE_FORM"},
    {"century", "DATE_FORM"},
    {"report_form", "REPORT_FORM"},
    {"backup", "REPORT_FORM"},
    {"title", "REPORT_FORM"},
    {"name1", "NAME1"},
    {"lastproject", "NAME1"},
    {"hilite", "NORMAL"},
    {"center", "NORMAL"},
    {"template", "TEMPLATE"},
    {"codes", "CODES 1"},
    {"codes 2", "CODES 2"},
    {"files", "FILES"},
    {"index", "INDEX"},
};

// Shows the topics that match a subject one after the other, as Next occurence does.
class HelpFileSubjects : public ::testing::Test {
   protected:
    void SetUp() override {
        directory.write("ZORBEL.HLP", sourceHelpFile());
        copyText(helpFilePath, "ZORBEL.HLP");
    }
    // The heading of the match the user sees after pressing Next occurence `next` times.
    std::string headingAfter(const char* subject, int next) {
        freshProgram();
        copyText(helpFilePath, "ZORBEL.HLP");
        for (int i = 0; i < next; ++i)
            scriptPressKeys({keyEnter});
        helpState = 1;
        try {
            searchHelpFile(subject);
        } catch (const ScriptExhausted&) {
            std::string row = textRow(0);
            return row.substr(0, row.find_last_not_of(" \n") + 1);
        }
        return "";
    }
    TempDirectory directory;
};

TEST_F(HelpFileSubjects, SubjectsAUserTypesFindTheirTopicWithinTwoNexts) {
    for (const SubjectCase& c : subjectCases) {
        bool found = false;
        std::string seen;
        for (int next = 0; next <= 2 && !found; ++next) {
            std::string heading = headingAfter(c.subject, next);
            seen += "[" + heading + "] ";
            found = heading.rfind(c.heading, 0) == 0;
        }
        EXPECT_TRUE(found) << "subject " << c.subject << " showed " << seen;
    }
}

TEST(HelpFile, EveryTopicIsTheTargetOfASubject) {
    for (const std::string& topic : topicsOf(sourceHelpFile())) {
        std::string heading = topic.substr(0, topic.find('\n'));
        bool named = false;
        for (const SubjectCase& c : subjectCases)
            named = named || heading.rfind(c.heading, 0) == 0;
        EXPECT_TRUE(named) << heading;
    }
}

}  // namespace
