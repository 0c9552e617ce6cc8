// Which lines of a project log are settings: only KEY=value with a whole key word. The
// configuration file keeps reading keys by their head.
#include <gtest/gtest.h>

#include <string>

#include "config/config_file.h"
#include "config/settings.h"
#include "core/main_loop.h"
#include "core/total_mode.h"

namespace {

struct LogLineCase {
    const char* line;
    bool setting;       // isLogSettingLine
    bool startsLike;    // startsLikeSettingLine: what check names
    int32_t wageCents;  // the hourly rate after the line, in cents (10.00 before it)
    int projects;       // the number of projects after it (1 before it)
};

const LogLineCase logLineCases[] = {
    {"WAGE=60", true, false, 6000, 1},
    {"WAGE =60", true, false, 6000, 1},
    {"wage=60", true, false, 6000, 1},
    {"WAGE\t= 60.50", true, false, 6050, 1},
    {"WAGES=60", false, true, 1000, 1},
    {"WAGE 60", false, true, 1000, 1},
    {" WAGE=60", false, false, 1000, 1},
    {"Marketing", false, true, 1000, 1},
    {"Marketing meeting notes", false, true, 1000, 1},
    {"MARK=1.00", true, false, 100, 1},
    {"DOLLAR=12.5", true, false, 1250, 1},
    {"PROJECT=ABC", true, false, 1000, 2},
    {"Project kickoff with the client", false, true, 1000, 1},
    {"NAME10=x", false, true, 1000, 1},
    {"Vatican trip", false, true, 1000, 1},
    {"04/03/2024\t08.00\t00.00\t18.00\tWAGE=60", false, false, 1000, 1},
    {"", false, false, 1000, 1},
};

TEST(LogSettingLine, OnlyKeyEqualsValueIsASettingInALog) {
    for (const LogLineCase& c : logLineCases) {
        SCOPED_TRACE(c.line);
        resetSettingsState();
        setDefaults();
        projectCount = 1;
        currentMode = Record;
        EXPECT_EQ(isLogSettingLine(c.line), c.setting);
        EXPECT_EQ(startsLikeSettingLine(c.line), c.startsLike);
        std::string line = c.line;
        line.push_back('\n');
        takeLogSetting(&line[0]);
        EXPECT_EQ(projectCount, c.projects);
        // A new project slot is the one the line's settings go to: the rate stays first's.
        EXPECT_EQ(projectSlots[0].wage * 100 + projectSlots[0].wageCents, c.wageCents);
    }
}

// The configuration file keeps its own reading: a key is matched by its head there.
TEST(LogSettingLine, TheConfigurationStillReadsKeysByTheirHead) {
    resetSettingsState();
    setDefaults();
    std::string line = "WAGES=60";
    EXPECT_EQ(applySettingLine(&line[0], 0), 2);
    EXPECT_EQ(activeSlot().wage, 60);
}

}  // namespace
