// The shipped help file: its bytes, the size of every topic and the subjects that find them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "help/help_location.h"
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

// Every subject a topic names, and every word of the index, shows that topic first.
const SubjectCase subjectCases[] = {
    {"help", "HELP"},
    {"menu", "MAIN MENU"},
    {"quit", "MAIN MENU"},
    {"command line", "COMMAND LINE -"},
    {"start", "COMMAND LINE -"},
    {"stop", "COMMAND LINE -"},
    {"export", "COMMAND LINE -"},
    {"csv", "COMMAND LINE -"},
    {"project", "PROJECT"},
    {"lastproject", "PROJECT"},
    {"granularity", "GRANULARITY"},
    {"time_form", "GRANULARITY"},
    {"pause", "GRANULARITY"},
    {"date_form", "DATE_FORM"},
    {"century", "DATE_FORM"},
    {"wage", "WAGE"},
    {"vat", "WAGE"},
    {"prefix", "WAGE"},
    {"log", "LOG"},
    {"calendar", "CALENDAR"},
    {"editor", "EDITOR"},
    {"spinner", "SPINNER"},
    {"record", "RECORD"},
    {"period", "PERIOD"},
    {"bill", "BILL"},
    {"total", "TOTAL"},
    {"title", "TITLE"},
    {"backup", "TITLE"},
    {"owner", "OWNER"},
    {"path", "OWNER"},
    {"name1", "NAME1"},
    {"normal", "NORMAL"},
    {"hilite", "NORMAL"},
    {"center", "NORMAL"},
    {"figures", "FIGURES"},
    {"codes", "CODES"},
    {"template", "TEMPLATE"},
    {"report", "REPORT -"},
    {"report_form", "REPORT -"},
    {"delete", "DELETE"},
    {"search", "SEARCH"},
    {"keys", "KEYS"},
    {"config", "CONFIG"},
    {"files", "FILES"},
    {"command line 2", "COMMAND LINE 2"},
    {"git-setup", "GIT-SETUP"},
    {"invoice", "INVOICE"},
    {"bill_pdf", "INVOICE"},
    {"items", "ITEMS"},
    {"close", "BILLED"},
    {"billed", "BILLED"},
    {"command line 3", "COMMAND LINE 3"},
    {"undo", "COMMAND LINE 3"},
    {"command line 4", "COMMAND LINE 4"},
    {"import", "COMMAND LINE 4"},
    {"timeclock", "COMMAND LINE 4"},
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

TEST_F(HelpFileSubjects, TheSubjectATopicNamesShowsItFirst) {
    for (const SubjectCase& c : subjectCases) {
        std::string heading = headingAfter(c.subject, 0);
        EXPECT_EQ(heading.rfind(c.heading, 0), 0u)
            << "subject " << c.subject << " showed " << heading;
    }
}

// "type X" leads to the topic X, never back to the topic that says it.
TEST_F(HelpFileSubjects, CrossReferencesLeadToTheirTopicFirst) {
    std::vector<std::string> references;
    for (const std::string& topic : topicsOf(sourceHelpFile())) {
        for (size_t at = topic.find("type "); at != std::string::npos;
             at = topic.find("type ", at + 1)) {
            size_t end = at + 5;
            while (end < topic.size() &&
                   (isupper(static_cast<unsigned char>(topic[end])) ||
                    isdigit(static_cast<unsigned char>(topic[end])) || topic[end] == '_' ||
                    (topic[end] == ' ' && end + 1 < topic.size() &&
                     isalnum(static_cast<unsigned char>(topic[end + 1])) &&
                     !islower(static_cast<unsigned char>(topic[end + 1])))))
                ++end;
            if (end > at + 5) references.push_back(topic.substr(at + 5, end - at - 5));
        }
    }
    EXPECT_GE(references.size(), 8u);
    for (const std::string& reference : references) {
        std::string heading = headingAfter(reference.c_str(), 0);
        EXPECT_EQ(heading.rfind(reference, 0), 0u) << "type " << reference << " showed " << heading;
    }
}

// The index lists only words that have a topic of their own.
TEST(HelpFile, EveryWordOfTheIndexIsASubject) {
    std::vector<std::string> topics = topicsOf(sourceHelpFile());
    std::string index = topics.back();
    ASSERT_EQ(index.rfind("INDEX", 0), 0u);
    std::istringstream words(index.substr(index.find('\n') + 1));
    for (std::string word; words >> word;) {
        if (word == "command" || word == "line") continue;  // "command line", listed as one
        bool listed = false;
        for (const SubjectCase& c : subjectCases)
            listed = listed || word == c.subject;
        EXPECT_TRUE(listed) << word;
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
