// The scripted host: queued keys, a test clock, fault injection, standard error kept.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/core/bios_keys.h"
#include "platform/core/cp437.h"
#include "platform/core/dos_work_files.h"
#include "platform/core/file_faults.h"
#include "platform/core/host_backend.h"
#include "platform/core/video_grid.h"
#include "platform/dos_files.h"
#include "platform/scripted.h"
#include "platform/standard_output.h"

namespace {

constexpr long long microsecondsPerSecond = 1000000;

bool endOnQuitSignals = false;

void noteQuit(int signalNumber) {
    hostRequestQuit(signalNumber);
}

// What the terminal does at its safe points once a signal asked the program to end.
void exitOnQuitSignal() {
    if (!endOnQuitSignals || hostQuitSignal() == 0) return;
    dosRemoveWorkFiles();
    _exit(128 + hostQuitSignal());
}

struct PressedKey {
    uint16_t key;
    long long pause;  // microseconds the user still waits before pressing it
};

struct PolledKey {
    int polls;
    uint16_t key;
};

// Days since 1970-01-01 of a proleptic Gregorian date.
long long daysFromCivil(int year, int month, int day) {
    year -= month <= 2;
    long long era = (year >= 0 ? year : year - 399) / 400;
    long long yearOfEra = year - era * 400;
    long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(long long days, int* year, int* month, int* day) {
    days += 719468;
    long long era = (days >= 0 ? days : days - 146096) / 146097;
    long long dayOfEra = days - era * 146097;
    long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    long long monthIndex = (5 * dayOfYear + 2) / 153;
    *day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    *month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    *year = static_cast<int>(yearOfEra + era * 400 + (*month <= 2));
}

class ScriptedBackend : public HostBackend {
   public:
    std::deque<PressedKey> pressed;
    std::vector<PolledKey> polled;
    std::deque<uint16_t> buffer;
    long long pendingPause = 0;
    long long clock = 0;    // microseconds since 1970 on the test clock
    long long elapsed = 0;  // microseconds advanced since the reset
    long long idle = 0;     // microseconds waited with no key left
    int beeps = 0;
    long flushes = 0;
    // The screen as the terminal last got it: its cells, read as text only when asked (a
    // pass flushes its spinner every few dozen lines).
    std::vector<VideoCell> shownCells;
    int shownWidth = 0, shownHeight = 0;
    bool noColours = false;
    int resizedWidth = 0, resizedHeight = 0;  // a resize the program has not yet seen
    std::string standardErrorText;
    std::string standardOutputText;

    void reset() {
        pressed.clear();
        polled.clear();
        buffer.clear();
        pendingPause = elapsed = idle = 0;
        setClock(2024, 3, 15, 10, 0, 0);
        beeps = 0;
        flushes = 0;
        shownCells.clear();
        shownWidth = shownHeight = 0;
        noColours = false;
        resizedWidth = resizedHeight = 0;
        standardErrorText.clear();
        standardOutputText.clear();
        hostCaptureStandardOutput(&standardOutputText);
    }

    void setClock(int year, int month, int day, int hour, int minute, int second) {
        long long seconds =
            daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
        clock = seconds * microsecondsPerSecond;
    }

    void advance(long long microseconds) {
        clock += microseconds;
        elapsed += microseconds;
        if (!pressed.empty())
            pressed.front().pause = std::max(0LL, pressed.front().pause - microseconds);
    }

    uint16_t takePressed() {
        PressedKey next = pressed.front();
        advance(next.pause);
        pressed.pop_front();
        idle = 0;
        return next.key;
    }

    uint16_t takePolled() {
        auto first = std::min_element(
            polled.begin(), polled.end(),
            [](const PolledKey& a, const PolledKey& b) { return a.polls < b.polls; });
        uint16_t key = first->key;
        polled.erase(first);
        idle = 0;
        return key;
    }

    [[noreturn]] void exhausted(const char* why) {
        int row, column;
        videoGetCursor(&row, &column);
        std::string dump = std::string(why) + "; the screen:\n" + scriptScreenText();
        dump +=
            "cursor at row " + std::to_string(row) + ", column " + std::to_string(column) + "\n";
        throw ScriptExhausted(dump);
    }

    // A resize or a quit signal is seen at the next safe point, as the terminal's signals are.
    void safePoint() {
        exitOnQuitSignal();
        if (resizedWidth == 0) return;
        videoTerminalResized(resizedWidth, resizedHeight);
        resizedWidth = resizedHeight = 0;
    }

    void flush(bool) override {
        ++flushes;
        const VideoGrid& grid = videoGrid();
        shownWidth = grid.width;
        shownHeight = grid.height;
        shownCells = grid.cells;  // the same size as before: a copy, no allocation
        safePoint();
    }

    bool keyWaiting() override {
        safePoint();
        for (auto entry = polled.begin(); entry != polled.end();) {
            if (entry->polls == 0) {
                buffer.push_back(entry->key);
                entry = polled.erase(entry);
            } else {
                --entry->polls;
                ++entry;
            }
        }
        return !buffer.empty();
    }

    uint16_t peekKey() override { return buffer.empty() ? 0 : buffer.front(); }

    uint16_t readKey() override {
        safePoint();
        uint16_t key;
        if (!buffer.empty()) {
            key = buffer.front();
            buffer.pop_front();
        } else if (!pressed.empty()) {
            key = takePressed();
        } else if (!polled.empty()) {
            key = takePolled();
        } else {
            exhausted("the program waits for a key and the script has none left");
        }
        return key;
    }

    bool waitForKey(long microseconds) override {
        safePoint();
        if (!buffer.empty()) return true;
        if (!pressed.empty()) {
            if (pressed.front().pause > microseconds) {
                advance(microseconds);
                return false;
            }
            buffer.push_back(takePressed());
            return true;
        }
        if (!polled.empty()) {
            buffer.push_back(takePolled());
            return true;
        }
        advance(microseconds);
        idle += microseconds;
        if (idle > scriptIdleLimitSeconds * microsecondsPerSecond)
            exhausted("the program has waited for hours and the script has no key left");
        return false;
    }

    void sleep(long microseconds) override {
        safePoint();
        advance(microseconds);
        safePoint();
    }

    void now(HostDateTime* now) override {
        long long seconds = clock / microsecondsPerSecond;
        long long days = seconds / 86400;
        long long ofDay = seconds % 86400;
        if (ofDay < 0) {
            ofDay += 86400;
            --days;
        }
        civilFromDays(days, &now->year, &now->month, &now->day);
        now->hour = static_cast<int>(ofDay / 3600);
        now->minute = static_cast<int>(ofDay / 60 % 60);
        now->second = static_cast<int>(ofDay % 60);
    }

    void beep() override { ++beeps; }
    void standardError(const std::string& text) override { standardErrorText += text; }
    void close() override {}
    bool monochrome() const override { return noColours; }
};

ScriptedBackend script;

void pressKey(uint16_t key) {
    script.pressed.push_back({key, script.pendingPause});
    script.pendingPause = 0;
}

// The next character of UTF-8 text as a code page 437 byte (a stray byte as itself).
int nextTypedCharacter(const unsigned char*& text) {
    unsigned char lead = *text++;
    int length = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t codePoint = lead & (0x3F >> length);
    for (int i = 0; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80) return lead;
        codePoint = codePoint << 6 | (text[i] & 0x3F);
    }
    if (lead < 0x80 || length == 0) return lead;
    text += length;
    return unicodeToCp437(codePoint);
}

}  // namespace

void scriptReset(int width, int height) {
    videoResetGrid(width, height);
    script.reset();
    dosWriteBudget = -1;
    dosWriteFailuresLeft = -1;
    dosReplaceHook = nullptr;
    dosSyncingFails = false;
    dosOtherDeviceFolder.clear();
    hostForgetAllFiles();
    consoleReset();
    hostRequestQuit(0);
    hostInstallBackend(&script);
}

void scriptPressKeys(std::initializer_list<uint16_t> keys) {
    for (uint16_t key : keys)
        pressKey(key);
}

void scriptTypeText(const char* text) {
    const unsigned char* next = reinterpret_cast<const unsigned char*>(text);
    while (next && *next) {
        int character = nextTypedCharacter(next);
        if (character < 0) {
            pressKey(biosKeyForeignCharacter);
        } else if (character >= 0x80) {
            pressKey(static_cast<uint16_t>(character));
        } else {
            pressKey(biosKeyForCharacter(static_cast<uint8_t>(character)));
        }
    }
}

void scriptSetMonochrome(bool monochrome) {
    script.noColours = monochrome;
}

void scriptResize(int width, int height) {
    script.resizedWidth = width;
    script.resizedHeight = height;
}

void scriptPause(long milliseconds) {
    script.pendingPause += milliseconds * 1000LL;
}

void scriptKeyAfterPolls(int polls, uint16_t key) {
    if (polls <= 0) {
        script.buffer.push_back(key);
    } else {
        script.polled.push_back({polls, key});
    }
}

int scriptKeysLeft() {
    return static_cast<int>(script.pressed.size() + script.polled.size() + script.buffer.size());
}

void scriptSetClock(int year, int month, int day, int hour, int minute, int second) {
    script.setClock(year, month, day, hour, minute, second);
}

long scriptElapsedMilliseconds() {
    return static_cast<long>(script.elapsed / 1000);
}

void scriptFailWritesAfter(long bytes, int failures) {
    dosWriteBudget = bytes < 0 ? -1 : bytes;
    dosWriteFailuresLeft = failures;
}

void scriptFailDiskSyncing(bool failing) {
    dosSyncingFails = failing;
}

void scriptSetReplaceHook(void (*hook)(int step)) {
    dosReplaceHook = hook;
}

long scriptFlushCount() {
    return script.flushes;
}

std::string scriptShownScreenText() {
    std::string text;
    for (int row = 0; row < script.shownHeight; ++row) {
        for (int column = 0; column < script.shownWidth; ++column) {
            size_t at = static_cast<size_t>(row) * static_cast<size_t>(script.shownWidth) +
                        static_cast<size_t>(column);
            appendUtf8(text, cp437ToUnicode(script.shownCells[at].character));
        }
        text += '\n';
    }
    return text;
}

int scriptBeepCount() {
    return script.beeps;
}

std::string scriptStandardError() {
    return script.standardErrorText;
}

void scriptEndOnQuitSignals() {
    endOnQuitSignals = true;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = noteQuit;
    for (int signalNumber : {SIGTERM, SIGHUP, SIGINT})
        sigaction(signalNumber, &action, nullptr);
}

void scriptPutOnOtherDevice(const std::string& hostFolder) {
    dosOtherDeviceFolder = hostFolder;
}

std::string scriptStandardOutput() {
    return script.standardOutputText;
}

void scriptSetOutputTerminal(bool terminal) {
    hostCaptureStandardOutput(&script.standardOutputText, terminal);
}
