// Configuration lines the reader does not take as written.
#include "config/config_check.h"

#include <cstring>

#include "config/config_file.h"
#include "config/settings.h"
#include "support/file_utils.h"
#include "support/format_text.h"
#include "support/number_text.h"

namespace {

// The value after the first '=' and the blanks after it, and its length without the
// blanks at its end; nullptr without a '='.
const char* valueOf(const char* line, size_t& length) {
    const char* equals = std::strchr(line, '=');
    if (!equals) return nullptr;
    const char* value = equals + 1;
    while (*value == ' ' || *value == '\t')
        ++value;
    length = std::strlen(value);
    while (length > 0 && (value[length - 1] == ' ' || value[length - 1] == '\t'))
        --length;
    return value;
}

size_t digitRun(const char* text, size_t length) {
    size_t count = 0;
    while (count < length && text[count] >= '0' && text[count] <= '9')
        ++count;
    return count;
}

// Digits, and after one point more digits: the whole value a rate or a tax is read from.
// fractionDigits is the number after the point, -1 without one.
bool isDecimal(const char* value, size_t length, int& fractionDigits) {
    size_t whole = digitRun(value, length);
    fractionDigits = -1;
    if (whole == length) return whole > 0;
    if (value[whole] != '.') return false;
    size_t fraction = digitRun(value + whole + 1, length - whole - 1);
    fractionDigits = static_cast<int>(fraction);
    return whole + 1 + fraction == length && whole + fraction > 0;
}

bool sameKey(const char* key, const char* name) {
    return std::strcmp(key, name) == 0;
}

bool isRateKey(const char* key) {
    return sameKey(key, "WAGE") || sameKey(key, "DOLLAR") || sameKey(key, "MARK");
}

bool isTaxKey(const char* key) {
    return sameKey(key, "VAT") || sameKey(key, "MWST");
}

bool isNumberKey(const char* key) {
    const char* const numbers[] = {"GRANULARITY", "LASTPROJECT", "PAUSE",
                                   "BACKUP",      "CENTURY",     "CENTER"};
    for (const char* name : numbers) {
        if (sameKey(key, name)) return true;
    }
    return false;
}

bool rateProblem(const char* line, const char* value, size_t length, char* text, size_t size) {
    int fractionDigits = -1;
    bool whole = isDecimal(value, length, fractionDigits);
    if (whole && fractionDigits != 1 && fractionDigits < 3) return false;
    char read[32];
    formatText(read, sizeof read, "%l.%02l an hour", decimalValue(value), rateCentsOfLine(line));
    formatText(text, size, whole ? "read as %s" : "not read whole, read as %s", read);
    return true;
}

bool taxProblem(const char* value, size_t length, char* text, size_t size) {
    int fractionDigits = -1;
    if (isDecimal(value, length, fractionDigits)) return false;
    formatText(text, size, "not read whole, read as %d%c", decimal16Of(value), '%');
    return true;
}

bool numberProblem(const char* value, size_t length, char* text, size_t size) {
    if (length > 0 && digitRun(value, length) == length) return false;
    formatText(text, size, "not a whole number, read as %d", decimal16Of(value));
    return true;
}

bool formProblem(const char* key, const char* value, char* text, size_t size) {
    if (sameKey(key, "TIME_FORM")) {
        if (startsWithNoCase(value, "HH:MM") || startsWithNoCase(value, "HH.MM")) return false;
        formatText(text, size, "no time form, read as HH.MM");
        return true;
    }
    if (!sameKey(key, "DATE_FORM")) return false;
    const char* const forms[] = {"DD/MM/YYYY", "DD/MM/YY", "DD-MMM-YYYY", "DD-MMM-YY"};
    for (const char* form : forms) {
        if (startsWithNoCase(value, form) && std::strlen(value) == std::strlen(form)) return false;
    }
    formatText(text, size, "no date form of the four, read as %s",
               containsNoCase(value, "YYYY") ? "DD/MM/YYYY" : "DD/MM/YY");
    return true;
}

bool valueProblem(const char* key, const char* line, char* text, size_t size) {
    size_t length = 0;
    const char* value = valueOf(line, length);
    if (!value) value = line + std::strlen(line);
    if (isRateKey(key)) return rateProblem(line, value, length, text, size);
    if (isTaxKey(key)) return taxProblem(value, length, text, size);
    if (isNumberKey(key)) return numberProblem(value, length, text, size);
    return formProblem(key, value, text, size);
}

// The word before the '=' (or the first blank) is the key as written; the reader compares
// only as many characters as the key has, so WAGES=85 sets WAGE.
bool keyWrittenOtherwise(const char* line, const char* key, char* text, size_t size) {
    size_t length = 0;
    while (line[length] && line[length] != '=' && line[length] != ' ' && line[length] != '\t')
        ++length;
    if (length == std::strlen(key)) return false;
    formatText(text, size, "read as %s", key);
    return true;
}

bool projectProblem(const char* line, SettingLinesSeen& seen, char* text, size_t size) {
    if (seen.projects < slotCount) {
        ++seen.projects;
        size_t length = 0;
        const char* value = valueOf(line, length);
        copyText(seen.lastProject, value ? value : "");
        return false;
    }
    formatText(text, size, "more than %d projects: not read, the lines after it set %s", slotCount,
               seen.lastProject);
    return true;
}

}  // namespace

bool settingLineProblem(const char* line, bool inLog, SettingLinesSeen& seen, char* text,
                        size_t size) {
    char first = upperAscii(line[0]);
    if (first < 'A' || first > 'Z') return false;
    const char* key = settingKeyText(line);
    if (inLog) {
        // Any text may stand in a log: only a rate or tax line is read as a setting there.
        if (!key || !(isRateKey(key) || isTaxKey(key)) || !isLogSettingLine(line)) return false;
        return valueProblem(key, line, text, size);
    }
    if (!key) {
        formatText(text, size, "no such setting, not read");
        return true;
    }
    if (sameKey(key, "PROJECT")) return projectProblem(line, seen, text, size);
    if (keyWrittenOtherwise(line, key, text, size)) return true;
    return valueProblem(key, line, text, size);
}
