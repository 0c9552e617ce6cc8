// Fuzzes the log line reader and normaliser: each line split and written back comes out in
// normal form, and a log copied through a pass is not changed by a second pass.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "config/config_file.h"
#include "config/settings.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "platform/scripted.h"
#include "screen/keys.h"
#include "screen/main_screen.h"
#include "screen/screen_frame.h"
#include "tests/support/test_support.h"
#include "timelog/log_line.h"
#include "timelog/time_text.h"

namespace {

constexpr uint16_t keyP = 0x1970;
const char* const dateForms[] = {"DD/MM/YYYY", "DD/MM/YY", "DD-MMM-YYYY", "DD-MMM-YY"};

// The first byte chooses the time form, the date form and the century.
std::string configuration(uint8_t choice) {
    std::string text = "PROJECT=FUZ\r\nOWNER=Fuzz\r\n";
    text += std::string("TIME_FORM=") + ((choice & 1) ? "HH:MM" : "HH.MM") + "\r\n";
    text += std::string("DATE_FORM=") + dateForms[(choice >> 1) & 3] + "\r\n";
    text += std::string("CENTURY=") + ((choice & 8) ? "20" : "19") + "\r\n";
    return text;
}

// As at program start, on the configuration in the directory.
void startProgram() {
    freshProgram();
    if (readConfiguration() != 0) abort();
    openScreen();
    blankScreen();
    drawMainScreen();
}

// The date field keeps the date as the line wrote it; the times are converted in place.
bool sameFields(const EntryFields& a, const EntryFields& b) {
    return std::strcmp(a.start, b.start) == 0 && std::strcmp(a.pause, b.pause) == 0 &&
           std::strcmp(a.end, b.end) == 0 && std::strcmp(a.description, b.description) == 0;
}

// Whether the day and month of the date read from a line fit the two digits that the normal
// form writes them with; a day or month of more digits is not kept.
bool dateFitsTwoDigitFields(const char* date) {
    size_t length = std::strlen(date);
    bool named = length == 9 || length == 11;
    int16_t day = decimalAtPosition(date, 1);
    int16_t month = named ? 1 : decimalAtPosition(date, 4);
    return day >= 0 && day <= 99 && month >= 0 && month <= 99;
}

// An entry line in normal form ends in its one LF, holds no CR, and splits into the same
// fields and the same text again.
void expectNormalFormKept(const std::string& piece) {
    char line[logLineSize] = {};
    std::memcpy(line, piece.data(), piece.size());
    EntryFields first{};
    if (splitLogLine(line, first) != 0) return;
    size_t length = std::strlen(line);
    if (length == 0 || line[length - 1] != '\n' || std::strpbrk(line, "\r") ||
        std::strchr(line, '\n') != line + length - 1)
        abort();
    char again[logLineSize];
    std::memcpy(again, line, sizeof again);
    EntryFields second{};
    if (splitLogLine(again, second) != 0) {
        if (dateFitsTwoDigitFields(first.date)) abort();
        return;
    }
    if (std::strcmp(again, line) != 0 || !sameFields(first, second)) abort();
}

// The log's lines as the pass reads them: up to an LF, at most logLineSize - 1 bytes.
void expectEveryLineKept(const std::string& log) {
    size_t at = 0;
    while (at < log.size()) {
        size_t end = log.find('\n', at);
        end = end == std::string::npos ? log.size() : end + 1;
        size_t length = end - at < logLineSize - 1 ? end - at : logLineSize - 1;
        std::string piece = log.substr(at, length);
        if (piece.find('\0') == std::string::npos) expectNormalFormKept(piece);
        at += length;
    }
}

// Search with an empty text, then Project: every line is copied through and rewritten.
// -2 when the pass waited for more keys than that.
int copyPass() {
    scriptPressKeys({keyEnter, keyP});
    currentMode = Search;
    try {
        return runLogPass(activeCode);
    } catch (const ScriptExhausted&) {
        return -2;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TempDirectory directory;
    if (size == 0) return 0;
    setenv("ZORBEL", "ZORBEL.CFG", 1);
    directory.write("ZORBEL.CFG", configuration(data[0]));
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    startProgram();
    expectEveryLineKept(body);

    const std::string before = "Zorbel v1.5 - FUZ - Fuzz\r\n" + body;
    directory.write("ZBDATA.FUZ", before);
    startProgram();
    int result = copyPass();
    const std::string once = directory.read("ZBDATA.FUZ");
    if (result != 0) {
        if (result == -1 && once != before) abort();  // a pass that fails keeps the log
        return 0;
    }
    startProgram();
    if (copyPass() != 0 || directory.read("ZBDATA.FUZ") != once) abort();
    return 0;
}
