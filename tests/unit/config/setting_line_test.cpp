// The configuration line reader: keys, match lengths, values and the tax and rate flags.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "config/config_file.h"
#include "config/settings.h"
#include "support/file_utils.h"
#include "support/number_text.h"

namespace {

int16_t apply(const std::string& text, int16_t flags = 0) {
    std::string line = text;
    line.push_back('\0');
    return applySettingLine(&line[0], flags);
}

class SettingLine : public ::testing::Test {
   protected:
    void SetUp() override { resetSettingsState(); }
};

struct TextCase {
    const char* line;
    const char* (*field)();
    const char* expected;
};

const char* owner() {
    return activeSlot().owner;
}
const char* path() {
    return activeSlot().path;
}
const char* prefix() {
    return activeSlot().prefix;
}
const char* code() {
    return activeSlot().project;
}
const char* reportForm() {
    return activeSlot().reportForm;
}
const char* name1() {
    return settings.name1;
}
const char* name4() {
    return settings.name4;
}
const char* name5() {
    return settings.name5;
}
const char* title() {
    return settings.title;
}

class TextSetting : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextSetting, StoresTheValue) {
    const TextCase& c = GetParam();
    resetSettingsState();
    EXPECT_EQ(apply(c.line), 0);
    EXPECT_STREQ(c.field(), c.expected) << "line \"" << c.line << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextSetting,
    ::testing::Values(
        TextCase{"PROJECT=AB", code, "AB$"}, TextCase{"PROJECT=", code, "$$$"},
        TextCase{"PROJECT=ABCD", code, "ABC"}, TextCase{"project = \t x", code, "x$$"},
        TextCase{"PREFIX=DM", prefix, "DM "}, TextCase{"PREFIX=EURO", prefix, "EUR"},
        TextCase{"PREFIX=", prefix, "   "}, TextCase{"PATH=C:\\WORK", path, "C:\\WORK\\"},
        TextCase{"PATH=C:\\WORK\\", path, "C:\\WORK\\"}, TextCase{"PATH=", path, "\\"},
        TextCase{"PFAD=D:\\X", path, "D:\\X\\"},
        TextCase{"OWNER=Smith & Sons Ltd.  ", owner, "Smith & Sons Ltd.  "},
        TextCase{"OWNER=ABCDEFGHIJKLMNOPQRSTUVWXYZ", owner, "ABCDEFGHIJKLMNOPQRSTUVWX"},
        TextCase{"OWNER", owner, ""}, TextCase{"Owner:=Meyer", owner, "Meyer"},
        TextCase{"NAME1=Beginning", name1, "Beginnin"}, TextCase{"NAME10=Ten", name1, "Ten"},
        TextCase{"NAME4=Sum", name4, "Sum"},
        TextCase{"NAME5=A much longer label text", name5, "A much longer label"},
        TextCase{"TITLE=My bills", title, "My bills"},
        TextCase{"REPORT_FORM=%d %s\t%t", reportForm, "%d %s\t%t"},
        TextCase{"OWNER=a=b", owner, "a=b"}, TextCase{"OWNER=x\r\nOWNER=y", owner, "x"}));

TEST(PathSetting, LongValueKeepsItsFirst127CharactersAndTheBackslash) {
    resetSettingsState();
    apply("PATH=" + std::string(200, 'p'));
    EXPECT_EQ(std::string(activeSlot().path), std::string(127, 'p') + "\\");
}

struct NumberCase {
    const char* line;
    int16_t (*field)();
    int16_t expected;
};

int16_t granularity() {
    return activeSlot().granularity;
}
int16_t pause() {
    return activeSlot().pause;
}
int16_t century() {
    return activeSlot().century;
}
int16_t timeForm() {
    return activeSlot().timeForm;
}
int16_t dateForm() {
    return activeSlot().dateForm;
}
int16_t twoDigitYear() {
    return activeSlot().twoDigitYear;
}
int16_t lastProject() {
    return settings.lastProject;
}
int16_t backup() {
    return settings.backup;
}
int16_t center() {
    return settings.center;
}
int16_t normal() {
    return settings.normal;
}
int16_t hilite() {
    return settings.hilite;
}
int16_t shadow() {
    return settings.shadow;
}

class NumberSetting : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberSetting, StoresTheValue) {
    const NumberCase& c = GetParam();
    resetSettingsState();
    EXPECT_EQ(apply(c.line), 0);
    EXPECT_EQ(c.field(), c.expected) << "line \"" << c.line << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumberSetting,
    ::testing::Values(
        NumberCase{"Granularity = 30", granularity, 30},
        NumberCase{" Granularity = 30", granularity, 15},  // a blank before the key
        NumberCase{"GRANULARITY=abc", granularity, 0},
        NumberCase{"GRANULARITY=-5", granularity, -5},
        NumberCase{"GRANULARITY=70000", granularity, 4464},  // the low 16 bits
        NumberCase{"GRANULARITY", granularity, 0}, NumberCase{"PAUSE=30", pause, 30},
        NumberCase{"PAUSE=123456", pause, 1234}, NumberCase{"CENTURY=20", century, 20},
        NumberCase{"TIME_FORM=hh:mm", timeForm, 1}, NumberCase{"TIME_FORMAT=HH:MM", timeForm, 1},
        NumberCase{"TIME_FORM=minutes", timeForm, 0}, NumberCase{"TIME_FORM=HH.MM", timeForm, 0},
        NumberCase{"DATE_FORM=DD/MM/YYYY", dateForm, 0},
        NumberCase{"DATE_FORM=DD/MM/YY", dateForm, 1},
        NumberCase{"DATE_FORM=DD-MMM-YYYY", dateForm, 2},
        NumberCase{"DATE_FORM=DD-MMM-YY", dateForm, 3},
        NumberCase{"DATE_FORM=dd-mmm-yy", dateForm, 3},
        NumberCase{"DATE_FORM=dd.mm.yyyy", dateForm, 0},
        NumberCase{"DATE_FORM=DD-MMM-YY", twoDigitYear, 1},
        NumberCase{"DATE_FORM=DD/MM/YYYY", twoDigitYear, 0},
        NumberCase{"LASTPROJECT=3", lastProject, 3}, NumberCase{"BACKUP=1", backup, 1},
        NumberCase{"CENTER=0", center, 0}, NumberCase{"NORMAL=0x1F", normal, 31},
        NumberCase{"HILITE=0b111", hilite, 7}, NumberCase{"SHADOW=08", shadow, 8},
        NumberCase{"NORMAL=112", normal, 112}, NumberCase{"NORMAL=0x70 ", normal, 112},
        NumberCase{"SHADOW=", shadow, 0}, NumberCase{"Unknown=5", normal, 7},
        NumberCase{"", normal, 7}));

TEST_F(SettingLine, ReturnsWhetherTaxOrRateLine) {
    EXPECT_EQ(apply("VAT=16"), 1);
    EXPECT_EQ(apply("MWST=16", 3), 1);
    EXPECT_EQ(apply("MARK=1", 3), 2);
    EXPECT_EQ(apply("DOLLAR=1"), 2);
    EXPECT_EQ(apply("WAGES=1"), 2);
    EXPECT_EQ(apply("VALUE=3"), 0);
    EXPECT_EQ(apply("PROJECT=X"), 0);
}

TEST_F(SettingLine, FlaggedTaxAndRateLinesAreRecognisedTheirValuesDeferred) {
    EXPECT_EQ(apply("WAGE=45.50", 3), 2);
    EXPECT_EQ(activeSlot().wage, 10);
    EXPECT_EQ(activeSlot().wageCents, 0);
    EXPECT_EQ(apply("VAT=16.5", deferTaxLine), 1);
    EXPECT_EQ(activeSlot().vat, 0);
    EXPECT_EQ(apply("VAT=16.5", deferRateLine), 1);
    EXPECT_EQ(activeSlot().vat, 16);
    EXPECT_EQ(apply("WAGE=45.50", 0), 2);
    EXPECT_EQ(activeSlot().wage, 45);
    EXPECT_EQ(activeSlot().wageCents, 50);
}

struct RateCase {
    const char* line;
    int32_t whole;
    int32_t fraction;
};

class TaxLine : public ::testing::TestWithParam<RateCase> {};

TEST_P(TaxLine, SetsPercentAndTenths) {
    resetSettingsState();
    apply(GetParam().line);
    EXPECT_EQ(activeSlot().vat, GetParam().whole) << GetParam().line;
    EXPECT_EQ(activeSlot().vatTenths, GetParam().fraction) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(Table, TaxLine,
                         ::testing::Values(RateCase{"VAT=16.5", 16, 5},
                                           RateCase{"VAT=16.55", 16, 5}, RateCase{"VAT=16", 16, 0},
                                           RateCase{"VAT=16,5", 16, 0}, RateCase{"MWST=7.0", 7, 0},
                                           RateCase{"VAT=16.555", 16, 5},
                                           RateCase{"VAT=x.7", 0, 7}));

class RateLine : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateLine, SetsWageAndCents) {
    resetSettingsState();
    apply(GetParam().line);
    EXPECT_EQ(activeSlot().wage, GetParam().whole) << GetParam().line;
    EXPECT_EQ(activeSlot().wageCents, GetParam().fraction) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RateLine,
    ::testing::Values(RateCase{"WAGE=45.50", 45, 50}, RateCase{"WAGE=45.5", 45, 50},
                      RateCase{"WAGE=45", 45, 0}, RateCase{"WAGE=80.5", 80, 50},
                      RateCase{"WAGE=45.123", 45, 12}, RateCase{"WAGE=45.05", 45, 5},
                      RateCase{"WAGE=45.", 45, 0}, RateCase{"WAGE=45.7x", 45, 70},
                      RateCase{"WAGE=.5", 0, 50}, RateCase{"DOLLAR=100000.01", 100000, 1},
                      RateCase{"MARK=", 0, 0}));

TEST_F(SettingLine, CutsTheCallersLineAtItsFirstLineEnd) {
    char line[] = "OWNER=Abc\r\nrest";
    applySettingLine(line, 0);
    EXPECT_STREQ(line, "OWNER=Abc");
    EXPECT_STREQ(line + 10, "\nrest");
}

TEST_F(SettingLine, ProjectLinesOpenSlotsAndKeysBeforeThemNameSlotZero) {
    apply("OWNER=First");
    apply("PROJECT=AAA");
    EXPECT_EQ(projectCount, 1);
    EXPECT_STREQ(projectSlots[0].owner, "First");
    EXPECT_STREQ(activeCode, "AAA");
    apply("PROJECT=BBB");
    apply("GRANULARITY=30");
    EXPECT_EQ(currentProject, 1);
    EXPECT_EQ(projectSlots[1].granularity, 30);
    EXPECT_EQ(projectSlots[1].step, 50);
    EXPECT_EQ(projectSlots[0].granularity, 15);
    EXPECT_STREQ(activeCode, "AAA");  // only the first project line names the active code
}

TEST_F(SettingLine, NinthProjectLineIsIgnoredAndLinesGoOnToSlotSeven) {
    for (int i = 0; i < 9; ++i)
        apply("PROJECT=P" + std::to_string(i));
    apply("OWNER=Late");
    EXPECT_EQ(projectCount, 8);
    EXPECT_EQ(currentProject, 7);
    EXPECT_STREQ(projectSlots[7].project, "P7$");
    EXPECT_STREQ(projectSlots[7].owner, "Late");
}

TEST_F(SettingLine, EveryLineRefreshesTheDerivedValues) {
    activeSlot().granularity = 30;
    apply("some free text");
    EXPECT_EQ(activeSlot().step, 50);
}

TEST_F(SettingLine, BinaryAndHighBytesAreNoKeys) {
    std::string line = "\x80\xff=\x01\x02";
    EXPECT_EQ(apply(line), 0);
    EXPECT_EQ(apply("OWNER=\x81\xe9t\xe9"), 0);
    EXPECT_STREQ(activeSlot().owner, "\x81\xe9t\xe9");
}

struct ParseCase {
    const char* text;
    int16_t value;
};

class ParseNumber : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumber, ReadsAllForms) {
    EXPECT_EQ(parseNumber(GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, ParseNumber,
                         ::testing::Values(ParseCase{"0x70", 112}, ParseCase{"0x1F", 31},
                                           ParseCase{"0XfF", 255}, ParseCase{"0b111", 7},
                                           ParseCase{"0B10", 2}, ParseCase{"070", 70},
                                           ParseCase{"112", 112}, ParseCase{"0b01110000", 14},
                                           ParseCase{"08", 8}, ParseCase{"0", 0}, ParseCase{"", 0},
                                           ParseCase{"-3", -3}, ParseCase{"0xFFFFF", -1},
                                           ParseCase{"0x", 0}, ParseCase{"0b12", 1}));

TEST(ParseDigits, ReadsAtMostFiveDigitsOfTheBase) {
    EXPECT_EQ(parseDigits("123456", 10), 12345);
    EXPECT_EQ(parseDigits("ff", 16), 255);
    EXPECT_EQ(parseDigits("7g", 16), 7);
    EXPECT_EQ(parseDigits("99999", 10), static_cast<int16_t>(99999 & 0xFFFF));
}

TEST(PadTo, FillsUpToTheLengthOnly) {
    char text[8] = "AB";
    padTo(text, 3, "$");
    EXPECT_STREQ(text, "AB$");
    padTo(text, 2, "$");
    EXPECT_STREQ(text, "AB$");
    char longer[8] = "";
    padTo(longer, 5, "xy");
    EXPECT_STREQ(longer, "xyxyx");
    padTo(longer, 7, "");
    EXPECT_STREQ(longer, "xyxyx");
}

}  // namespace
