// What the commands share: errors, output, the chosen project and the log's lock.
#include "cli/command_support.h"

#include <cstdio>
#include <cstring>

#include "cli/command_line.h"
#include "cli/command_state.h"
#include "config/file_names.h"
#include "config/settings.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "platform/dos_files.h"
#include "platform/host_places.h"
#include "platform/standard_output.h"
#include "support/file_utils.h"
#include "timelog/line_check.h"

namespace {

const char* const optionTexts[] = {
    "-p",      "--all",    "--bill",         "--csv",     "--json",     "--week",
    "--month", "--from",   "--to",           "-b",        "--wait",     "--no-wait",
    "--at",    "--format", "--keep-running", "--overlap", "--again",    "--unbilled",
    "--force", "--pdf",    "--map",          "--dry-run", "--timeclock"};
constexpr int optionCount = sizeof optionTexts / sizeof optionTexts[0];

bool sameCode(const char* code, const char* wanted) {
    return std::strlen(wanted) <= 3 && startsWithNoCase(code, wanted) &&
           std::strlen(code) == std::strlen(wanted);
}

std::string projectList() {
    std::string list;
    int count = projectCount > 0 ? projectCount : 1;
    for (int slot = 0; slot < count; ++slot)
        list += std::string(slot ? ", " : "") + projectSlots[slot].project;
    return list;
}

}  // namespace

int commandError(int status, const std::string& text) {
    std::string utf8;
    hostAppendUtf8OfCp437(utf8, text.data(), text.size());
    dosWriteStandardError(("zorbel: " + utf8 + "\n").c_str());
    return status;
}

void writeOutput(const std::string& cp437Text) {
    std::string utf8;
    hostAppendUtf8OfCp437(utf8, cp437Text.data(), cp437Text.size());
    hostWriteStandardOutput(utf8);
}

int onlyOptions(uint32_t allowed) {
    uint32_t refused = arguments.options & ~(allowed | lockOptions);
    for (int bit = 0; bit < optionCount; ++bit) {
        if (refused & (1u << bit))
            return commandError(exitUsage,
                                std::string(optionTexts[bit]) + ": not an option of this command");
    }
    return exitDone;
}

int joinedWords(int first, std::string& text, const char* what) {
    std::string utf8;
    for (int word = first; word < arguments.wordCount; ++word)
        utf8 += std::string(word > first ? " " : "") + arguments.words[word];
    if (!hostCp437OfUtf8(utf8.c_str(), text))
        return commandError(exitUsage,
                            std::string(what) + ": a character without a code page 437 form");
    // A TAB or a line end would split the log line.
    for (char& character : text) {
        if (static_cast<unsigned char>(character) < 0x20) character = ' ';
    }
    return exitDone;
}

int joinedFindText(std::string& find) {
    if (joinedWords(0, find, "FIND") != exitDone) return exitUsage;
    if (find.size() > sizeof findText - 1)
        return commandError(exitUsage, "FIND " + find + ": longer than 16 characters");
    return exitDone;
}

void activateSlot(int slot) {
    currentProject = static_cast<int16_t>(slot);
    copyText(activeCode, projectSlots[slot].project);
    refreshDerived();
    buildFileNames();
}

int slotOfCode(const char* code) {
    int count = projectCount > 0 ? projectCount : 1;
    for (int slot = 0; slot < count; ++slot) {
        if (sameCode(projectSlots[slot].project, code)) return slot;
    }
    return -1;
}

int chooseCommandProject() {
    if (!(arguments.options & OptionProject)) {
        activateSlot(currentProject);
        return 0;
    }
    int slot = slotOfCode(arguments.project);
    if (slot >= 0) {
        activateSlot(slot);
        return 0;
    }
    std::string wanted;
    hostCp437OfUtf8(arguments.project, wanted);
    commandError(exitUsage, "-p " + wanted + ": no such project (" + projectList() + ")");
    return -1;
}

int firstCommandSlot() {
    return arguments.options & OptionAll ? 0 : currentProject;
}

int lastCommandSlot() {
    if (!(arguments.options & OptionAll)) return currentProject;
    return projectCount > 0 ? projectCount - 1 : 0;
}

namespace {

bool hasDrive(const char* name) {
    return name[0] != '\0' && name[1] == ':';
}

}  // namespace

std::string shownPath(const char* name) {
    if (hasDrive(name)) return name;
    std::string host = dosHostPath(name);
    return host.empty() ? std::string(name) : host;
}

std::string absoluteHostPath(const char* name) {
    std::string host = dosHostPath(name);
    if (host.empty() || host[0] == '/') return host;
    std::string folder = hostCurrentFolder();
    return folder.empty() ? host : folder + (folder.back() == '/' ? "" : "/") + host;
}

std::string shownFolder() {
    const char* folder = dataPath("");
    std::string host = folder[0] == '\0' ? hostCurrentFolder() : dosHostPath(folder);
    while (host.size() > 1 && host.back() == '/')
        host.pop_back();
    if (!host.empty()) return host;
    return folder[0] == '\0' ? std::string(".") : std::string(folder);
}

namespace {

// SECONDS of --wait: a whole number or one with up to three decimals, at most an hour.
long readWaitMilliseconds(const char* text, long& milliseconds) {
    milliseconds = 0;
    int decimals = -1;
    for (const char* at = text; *at; ++at) {
        if (*at == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (*at < '0' || *at > '9' || decimals >= 3 || milliseconds > 3600000) return -1;
        milliseconds = milliseconds * 10 + (*at - '0');
        if (decimals >= 0) ++decimals;
    }
    if (text[0] == '\0' || decimals == 0) return -1;
    for (int scale = decimals < 0 ? 0 : decimals; scale < 3; ++scale)
        milliseconds *= 10;
    return milliseconds <= 3600000 ? 0 : -1;
}

}  // namespace

int lockWaitFromOptions(long& milliseconds) {
    milliseconds = defaultLockWaitMilliseconds;
    if ((arguments.options & OptionWait) && (arguments.options & OptionNoWait))
        return commandError(exitUsage, "--wait and --no-wait: one or the other");
    if (arguments.options & OptionNoWait) milliseconds = 0;
    if (!(arguments.options & OptionWait) ||
        readWaitMilliseconds(arguments.wait, milliseconds) == 0)
        return exitDone;
    return commandError(
        exitUsage, std::string("--wait ") + arguments.wait + ": no number of seconds (0 to 3600)");
}

// The lock is the folder's: any log in it may be the one in use.
int lockForCommand(int& lock) {
    long wait = defaultLockWaitMilliseconds;
    lockWaitFromOptions(wait);  // read without fault when the arguments were
    lock = lockLogDirectory(wait);
    if (lock >= 0) return exitDone;
    if (std::strcmp(passNotice, "Log in use by another zorbel") == 0)
        return commandError(exitRefused,
                            shownFolder() +
                                ": another zorbel is working on a log in this folder, nothing "
                                "changed");
    return commandError(exitRefused, shownFolder() + ": no such PATH for project " + activeCode);
}

void beginEveryLinePass() {
    beginPass();
    currentMode = Command;
    searchState = SearchAll;
    matchFound = 1;
}

int readLogAndUnlock(int lock, const PassClient& client) {
    HeldDirectoryLock held{lock};
    return readLog(client);
}

int readWholeProjectLog(int slot, const PassClient& client, void (*beforeRead)()) {
    activateSlot(slot);
    currentMode = Command;
    beginPass();
    findText[0] = '\0';
    searchState = SearchAll;
    int lock = -1;
    if (lockForCommand(lock) != exitDone) return -1;
    if (beforeRead) beforeRead();
    int read = readLogAndUnlock(lock, client);
    if (read < 0) passNoticeError();
    return read;
}

bool mayBeUncounted(const PassLine& handed) {
    if (!handed.isEntry) return !handed.isRateLine;
    return handed.fields.end[0] == '\0' || std::strcmp(handed.fields.end, handed.fields.start) <= 0;
}

int passNoticeError() {
    if (passNotice[0] == '\0') return exitDone;
    return commandError(exitRefused, std::string(activeCode) + ": " + passNotice);
}

void warnUncountedLines(int32_t count, const std::string& fileName, int32_t firstLine) {
    if (count <= 0) return;
    commandError(exitDone, std::to_string(count) + (count == 1 ? " line" : " lines") +
                               " not counted (first: " + fileName + " line " +
                               std::to_string(firstLine) + "); see zorbel check");
}

void warnUncountedLines() {
    warnUncountedLines(uncountedLines, baseName(logFileName), firstUncountedLine);
}

void noteUncountedLines(UncountedLines& lines) {
    if (lines.count == 0 && uncountedLines > 0) {
        lines.firstFile = baseName(logFileName);
        lines.firstLine = firstUncountedLine;
    }
    lines.count += uncountedLines;
}

std::string alignedLeft(const std::string& text, size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string alignedRight(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

const char* entryDescriptionAsWritten(const EntryFields& fields, char* lineAsRead) {
    // One shorter than the fields keep is all there is.
    if (std::strlen(fields.description) < descriptionFromLine) return fields.description;
    char* text = descriptionOfLine(lineAsRead);
    if (!text) return fields.description;
    size_t length = std::strlen(text);
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r'))
        text[--length] = '\0';
    return text;
}

bool readHostFile(const char* name, std::string& text) {
    bool fromInput = std::strcmp(name, "-") == 0;
    std::FILE* file = fromInput ? stdin : std::fopen(name, "rb");
    if (!file) return false;
    char piece[64 * 1024];
    size_t read = 0;
    while ((read = std::fread(piece, 1, sizeof piece, file)) > 0)
        text.append(piece, read);
    bool failed = std::ferror(file) != 0;
    if (!fromInput) std::fclose(file);
    return !failed;
}
