// The shipped demo setup: its settings read as meant, its logs in the program's own form, its
// bills.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "config/config_file.h"
#include "config/settings.h"
#include "core/file_names.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "support/file_utils.h"
#include "tests/support/test_support.h"

namespace {

const char* const demoFiles[] = {"ZORBEL.CFG", "ZBDATA.WEB", "ZBDATA.DOC",
                                 "ZBDATA.SUP", "ZBBILL.WEB", "ZBBILL.DOC"};

std::string demoFile(const std::string& name) {
    std::string here = __FILE__;
    std::string root = here.substr(0, here.rfind("/tests/"));
    std::ifstream in(root + "/examples/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class DemoSetup : public ::testing::Test {
   protected:
    void SetUp() override {
        freshProgram();
        scriptSetClock(2026, 12, 22, 9, 0, 0);
        for (const char* name : demoFiles) {
            std::string bytes = demoFile(name);
            ASSERT_FALSE(bytes.empty()) << name;
            directory.write(name, bytes);
        }
        setenv("ZORBEL", "ZORBEL.CFG", 1);
        ASSERT_EQ(readConfiguration(), 0);
    }
    void TearDown() override { unsetenv("ZORBEL"); }
    void choose(int slot) {
        currentProject = static_cast<int16_t>(slot);
        copyText(activeCode, activeSlot().project);
        refreshDerived();
        buildFileNames();
    }
    TempDirectory directory;
};

TEST_F(DemoSetup, EveryFileIsStoredWithCrLf) {
    for (const char* name : demoFiles) {
        std::string bytes = demoFile(name);
        for (size_t i = 0; i < bytes.size(); ++i)
            EXPECT_TRUE(bytes[i] != '\n' || (i > 0 && bytes[i - 1] == '\r')) << name << " at " << i;
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << name;
    }
}

TEST_F(DemoSetup, SettingsReadAsMeant) {
    EXPECT_EQ(projectCount, 3);
    EXPECT_STREQ(activeCode, "WEB");
    EXPECT_STREQ(settings.title, "Hours and fees");
    EXPECT_EQ(settings.backup, 1);
    EXPECT_STREQ(settings.name4, "Hours");
    EXPECT_STREQ(settings.name5, "Work done");

    const ProjectSlot& web = projectSlots[0];
    EXPECT_STREQ(web.owner, "Fenwick Books");
    EXPECT_EQ(web.timeForm, 1);
    EXPECT_EQ(web.dateForm, 2);
    EXPECT_EQ(web.granularity, 15);
    EXPECT_EQ(web.pause, 30);
    EXPECT_EQ(web.wage * 100 + web.wageCents, 6000);
    EXPECT_EQ(web.vat * 10 + web.vatTenths, 190);
    EXPECT_STREQ(web.prefix, "EUR");
    EXPECT_STREQ(web.reportForm, ".T. .1.-.3. .4. .5.");
    EXPECT_STREQ(web.path, "");

    const ProjectSlot& doc = projectSlots[1];
    EXPECT_STREQ(doc.project, "DOC");
    EXPECT_STREQ(doc.owner, "Harlow & Dene");
    EXPECT_EQ(doc.timeForm, 0);
    EXPECT_EQ(doc.dateForm, 1);
    EXPECT_EQ(doc.twoDigitYear, 1);
    EXPECT_EQ(doc.century, 20);
    EXPECT_EQ(doc.granularity, 6);
    EXPECT_EQ(doc.wage * 100 + doc.wageCents, 4550);
    EXPECT_EQ(doc.vat * 10 + doc.vatTenths, 75);
    EXPECT_STREQ(doc.prefix, "$  ");

    const ProjectSlot& sup = projectSlots[2];
    EXPECT_STREQ(sup.project, "SUP");
    EXPECT_EQ(sup.timeForm, 1);
    EXPECT_EQ(sup.dateForm, 0);
    EXPECT_EQ(sup.granularity, 30);
    EXPECT_EQ(sup.wage * 100 + sup.wageCents, 8000);
    EXPECT_EQ(sup.vat * 10 + sup.vatTenths, 160);
    EXPECT_STREQ(sup.prefix, "GBP");
}

// A Total pass of this month: the log comes back byte for byte (it is in the program's own
// form), and the bill of the period is printed from the project's template.
TEST_F(DemoSetup, TotalOfTheWebProjectPrintsItsBill) {
    currentMode = Total;
    scriptPressKeys({keyEnter, keyEnter, 'r'});
    EXPECT_EQ(runLogPass(activeCode), 0);
    EXPECT_EQ(scriptKeysLeft(), 0);
    EXPECT_EQ(directory.read("ZBDATA.WEB"), demoFile("ZBDATA.WEB"));
    // No rate line inside December: the month is its last page.
    EXPECT_FALSE(fileExists(directory.file("ZBP001.WEB").c_str()));
    EXPECT_EQ(directory.read("ZBDec202.WEB"), std::string(45, ' ') +
                                                  "Hours and fees\r\n"
                                                  "Fenwick Books\r\n"
                                                  "Project WEB" +
                                                  std::string(34, ' ') +
                                                  "Issued 22 December 2026\r\n"
                                                  "\r\n"
                                                  "BILL\r\n"
                                                  "\r\n"
                                                  "  Days worked            5\r\n"
                                                  "  Hours worked           20.25\r\n"
                                                  "  Hourly rate        EUR 65.00\r\n"
                                                  "  Net amount         EUR     1316.25\r\n"
                                                  "  VAT 19.0%          EUR      250.09\r\n"
                                                  "  ---------------------------------\r\n"
                                                  "  Total due          EUR     1566.34\r\n"
                                                  "\r\n"
                                                  "Payable within 30 days. Thank you.\r\n");
}

TEST_F(DemoSetup, TotalOfTheDocProjectPrintsItsLastPage) {
    choose(1);
    currentMode = Total;
    scriptPressKeys({keyEnter, keyEnter, 'r'});
    EXPECT_EQ(runLogPass(activeCode), 0);
    EXPECT_EQ(scriptKeysLeft(), 0);
    EXPECT_EQ(directory.read("ZBDATA.DOC"), demoFile("ZBDATA.DOC"));
    // Named after the find text /12/26; the tax line of November applies to December.
    EXPECT_EQ(directory.read("ZB1226.DOC"),
              "Hours and fees - Harlow & Dene\r\n"
              "Project DOC, December 26\r\n"
              "\r\n"
              " 2 days, 6.10 hours at $ 45.50\r\n"
              " Amount        $      277.55\r\n"
              " Tax 16.0 %     $       44.41\r\n"
              " Total         $      321.96\r\n");
}

}  // namespace
