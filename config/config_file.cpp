// The configuration file of KEY=value lines, also the reader of rate lines in a log.
#include "config/config_file.h"

#include <cstring>

#include "config/config_location.h"
#include "config/file_names.h"
#include "config/settings.h"
#include "platform/dos_files.h"
#include "screen/messages.h"
#include "support/file_utils.h"
#include "support/number_text.h"

namespace {

enum SettingKey {
    KeyNone,
    KeyProject,
    KeyLastProject,
    KeyGranularity,
    KeyTimeForm,
    KeyPause,
    KeyName1,
    KeyName2,
    KeyName3,
    KeyName4,
    KeyName5,
    KeyTax,
    KeyRate,
    KeyOwner,
    KeyTitle,
    KeyReportForm,
    KeyDateForm,
    KeyBackup,
    KeyCentury,
    KeyPrefix,
    KeyPath,
    KeyCenter,
    KeyNormal,
    KeyHilite,
    KeyShadow,
    KeyInvoice,
    KeyBillPdf
};

// Several texts may share a key, as VAT and MWST do. Since only the text's own length is compared,
// a key that begins with another one must stand before it in the list.
struct KeyName {
    const char* text;  // compared for its own length only
    SettingKey key;
};

// In the order in which they are tried: the first that matches decides.
const KeyName keyNames[] = {
    {"PROJECT", KeyProject},
    {"LASTPROJECT", KeyLastProject},
    {"GRANULARITY", KeyGranularity},
    {"TIME_FORM", KeyTimeForm},
    {"PAUSE", KeyPause},
    {"NAME1", KeyName1},
    {"NAME2", KeyName2},
    {"NAME3", KeyName3},
    {"NAME4", KeyName4},
    {"NAME5", KeyName5},
    {"VAT", KeyTax},
    {"MWST", KeyTax},
    {"MARK", KeyRate},
    {"DOLLAR", KeyRate},
    {"WAGE", KeyRate},
    {"OWNER", KeyOwner},
    {"TITLE", KeyTitle},
    {"REPORT_FORM", KeyReportForm},
    {"DATE_FORM", KeyDateForm},
    {"BACKUP", KeyBackup},
    {"CENTURY", KeyCentury},
    {"PREFIX", KeyPrefix},
    {"PATH", KeyPath},
    {"PFAD", KeyPath},
    {"CENTER", KeyCenter},
    {"NORMAL", KeyNormal},
    {"HILITE", KeyHilite},
    {"SHADOW", KeyShadow},
    {"INVOICE", KeyInvoice},
    {"BILL_PDF", KeyBillPdf},
};

SettingKey keyOfLine(const char* line) {
    // Every key begins with a letter: log entries, which begin with a digit, skip the list.
    char first = upperAscii(line[0]);
    if (first < 'A' || first > 'Z') return KeyNone;
    for (const KeyName& name : keyNames) {
        // With all slots taken a PROJECT line counts as no key, so applyProject never writes past
        // the end of projectSlots.
        if (name.key == KeyProject && projectCount >= slotCount) continue;
        if (startsWithNoCase(line, name.text)) return name.key;
    }
    return KeyNone;
}

// The length of the letters, digits and underscores at the head of the line: a key word.
size_t wordLength(const char* line) {
    size_t length = 0;
    for (char c = upperAscii(line[0]); (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
         c = upperAscii(line[++length])) {
    }
    return length;
}

// A key word written whole (WAGE, not WAGES), without regard to case.
bool isKeyWord(const char* line, size_t length) {
    for (const KeyName& name : keyNames) {
        if (strlen(name.text) == length && startsWithNoCase(line, name.text)) return true;
    }
    return false;
}

// Reads a number from at most count characters: with count 4, 123456 gives 1234. The buffer limits
// count to 7.
int16_t decimalOfFirst(const char* text, int count) {
    char head[8];
    copyText(head, static_cast<size_t>(count) + 1, text);
    return decimal16Of(head);
}

// Tax rate in whole percent and tenths: 16.5 and 16.55 both give 16 and 5.
void applyTax(const char* value) {
    ProjectSlot& slot = activeSlot();
    slot.vat = decimal16Of(value);
    const char* after = value;
    while (*after >= '0' && *after <= '9')
        ++after;
    const char* point = strchr(after, '.');
    // A value without a point sets the tenths to 0, so that those of an earlier tax line do not
    // remain.
    int16_t tenths = point ? decimal16Of(point + 1) : 0;
    // More digits than the one of tenths are cut off one by one; 16.555 still gives 5.
    while (tenths > 9)
        tenths = static_cast<int16_t>(tenths / 10);
    slot.vatTenths = tenths;
}

// The digits after a point as money writes them: one digit is tenths (80.5 is 80.50),
// digits after the second are dropped (45.123 is 45.12).
int32_t centsOfFraction(const char* digits) {
    int32_t cents = 0;
    bool digit = true;
    for (int place = 0; place < 2; ++place) {
        // Once a character is no digit, the flag stays false and the remaining places count as 0.
        // This also stops reading at the end of the text: "5" gives 5, then 5 * 10 + 0 = 50.
        digit = digit && digits[place] >= '0' && digits[place] <= '9';
        cents = cents * 10 + (digit ? digits[place] - '0' : 0);
    }
    return cents;
}

// Hourly rate: the fraction after the line's first point is a decimal fraction.
void applyRate(const char* line, const char* value) {
    // Whole units and cents are both set each time: 80.5 gives 80 and 50, a plain 80 gives 80 and
    // 0.
    ProjectSlot& slot = activeSlot();
    slot.wage = decimalValue(value);
    const char* point = strchr(line, '.');
    slot.wageCents = point ? centsOfFraction(point + 1) : 0;
}

// Opens the next free slot; keyOfLine has made sure that there is one. Names shorter than three
// characters are filled up with $. Only the first project sets activeCode here; readConfiguration
// sets it again once the project in use is known.
void applyProject(const char* value) {
    ProjectSlot& slot = projectSlots[projectCount];
    copyText(slot.project, value);
    padTo(slot.project, 3, "$");
    if (projectCount == 0) copyText(activeCode, slot.project);
    currentProject = projectCount;
    ++projectCount;
}

// 1 means that durations hold hours and minutes, 0 hours and hundredths; any text other than HH:MM
// gives 0.
int16_t timeFormOf(const char* value) {
    return startsWithNoCase(value, "HH:MM") ? 1 : 0;
}

// Packs separator and year length into one number: the base is 2 for DD-M and 0 for everything
// else, plus 1 for a two-digit year. DD/MM/YYYY gives 0, DD/MM/YY 1, DD-MM-YYYY 2 and DD-MM-YY 3.
void applyDateForm(const char* value) {
    ProjectSlot& slot = activeSlot();
    slot.twoDigitYear = containsNoCase(value, "YYYY") ? 0 : 1;
    int16_t base = 0;
    if (startsWithNoCase(value, "DD/MM/"))
        base = 0;
    else if (startsWithNoCase(value, "DD-M"))
        base = 2;
    slot.dateForm = static_cast<int16_t>(base + slot.twoDigitYear);
}

void applyPrefix(const char* value) {
    ProjectSlot& slot = activeSlot();
    copyText(slot.prefix, value);
    padTo(slot.prefix, 3, " ");
}

// The stored path ends in a backslash, so a file name can be appended directly; an empty value
// becomes a single backslash. Up to 127 characters are copied before the backslash and the end
// mark are added, so the field needs room for 129.
void applyPath(const char* value) {
    ProjectSlot& slot = activeSlot();
    copyText(slot.path, 128, value);
    size_t length = strlen(slot.path);
    if (length == 0 || slot.path[length - 1] != '\\') {
        slot.path[length] = '\\';
        slot.path[length + 1] = '\0';
    }
}

// The keys that set a text or a number of the slot or of the global settings.
void applyPlainKey(SettingKey key, const char* value) {
    ProjectSlot& slot = activeSlot();
    switch (key) {
        case KeyLastProject:
            settings.lastProject = decimal16Of(value);
            break;
        case KeyGranularity:
            slot.granularity = decimal16Of(value);
            break;
        case KeyTimeForm:
            slot.timeForm = timeFormOf(value);
            break;
        case KeyPause:
            slot.pause = decimalOfFirst(value, 4);
            break;
        case KeyName1:
            copyText(settings.name1, value);
            break;
        case KeyName2:
            copyText(settings.name2, value);
            break;
        case KeyName3:
            copyText(settings.name3, value);
            break;
        case KeyName4:
            copyText(settings.name4, value);
            break;
        case KeyName5:
            copyText(settings.name5, value);
            break;
        case KeyOwner:
            copyText(slot.owner, value);
            break;
        case KeyTitle:
            copyText(settings.title, value);
            break;
        case KeyReportForm:
            copyText(slot.reportForm, value);
            break;
        case KeyBackup:
            settings.backup = decimal16Of(value);
            break;
        case KeyCentury:
            slot.century = decimal16Of(value);
            break;
        case KeyCenter:
            settings.center = decimal16Of(value);
            break;
        case KeyNormal:
            settings.normal = parseNumber(value);
            break;
        case KeyHilite:
            settings.hilite = parseNumber(value);
            break;
        case KeyShadow:
            settings.shadow = parseNumber(value);
            break;
        case KeyInvoice:
            copyText(slot.invoice, value);
            slot.invoice[strcspn(slot.invoice, " \t")] = '\0';
            break;
        case KeyBillPdf:
            settings.billPdf = decimal16Of(value);
            break;
        default:
            break;
    }
}

int16_t applyKey(SettingKey key, const char* line, const char* value, int16_t flags) {
    switch (key) {
        case KeyNone:
            return 0;
        case KeyProject:
            applyProject(value);
            return 0;
        case KeyTax:
            if (!(flags & deferTaxLine)) applyTax(value);
            return settingTaxLine;
        case KeyRate:
            if (!(flags & deferRateLine)) applyRate(line, value);
            return settingRateLine;
        case KeyDateForm:
            applyDateForm(value);
            return 0;
        case KeyPrefix:
            applyPrefix(value);
            return 0;
        case KeyPath:
            applyPath(value);
            return 0;
        default:
            applyPlainKey(key, value);
            return 0;
    }
}

void readConfigurationLines(DosFile* file) {
    char line[250];
    while (readLine(file, line, sizeof line) != -1)
        applySettingLine(line, 0);
}

}  // namespace

// The value after the first '=' and the blanks and tabs after it; "" without a '='.
const char* valueOfLine(const char* line) {
    // The result points into the line and lives only as long as the caller's buffer. Further '='
    // signs belong to the value.
    const char* equals = strchr(line, '=');
    if (!equals) return line + strlen(line);
    const char* value = equals + 1;
    while (*value == ' ' || *value == '\t')
        ++value;
    return value;
}

int16_t readConfiguration() {
    const char* path = configurationFileName();
    // A second reading in the same run (a command after another) begins with no project:
    // its projects take the first slots again instead of following the first reading's.
    projectCount = 0;
    currentProject = 0;
    setDefaults();
    refreshDerived();
    if (path) {
        DosFile* file = openForReading(path);
        if (!file) {
            showMessage("Can't open .CFG file ", Notice);
            return -1;
        }
        readConfigurationLines(file);
        closeFile(file);
    }
    if (settings.lastProject >= 0 && settings.lastProject < projectCount)
        currentProject = settings.lastProject;
    copyText(activeCode, activeSlot().project);
    refreshDerived();
    buildFileNames();
    return 0;
}

const char* settingKeyText(const char* line) {
    char first = upperAscii(line[0]);
    if (first < 'A' || first > 'Z') return nullptr;
    for (const KeyName& name : keyNames) {
        if (startsWithNoCase(line, name.text)) return name.text;
    }
    return nullptr;
}

int32_t rateCentsOfLine(const char* line) {
    const char* point = strchr(line, '.');
    return point ? centsOfFraction(point + 1) : 0;
}

bool isLogSettingLine(const char* line) {
    size_t length = wordLength(line);
    if (length == 0 || !isKeyWord(line, length)) return false;
    const char* after = line + length;
    while (*after == ' ' || *after == '\t')
        ++after;
    return *after == '=';
}

bool startsLikeSettingLine(const char* line) {
    return keyOfLine(line) != KeyNone && !isLogSettingLine(line);
}

int16_t applySettingLine(char* line, int16_t flags) {
    if (!line) return 0;
    cutAtFirstLineEnd(line);
    SettingKey key = keyOfLine(line);
    // Most lines of a log set nothing: their value is never looked at.
    const char* value = key == KeyNone ? "" : valueOfLine(line);
    int16_t result = applyKey(key, line, value, flags);
    // A rate or tax line, the one setting a log holds by the hundred, changes nothing the
    // settings derive.
    if (key != KeyRate && key != KeyTax) refreshDerived();
    return result;
}
