// Depth-first search of a drive for application files, whose paths end in "EXM".
#include "installer/directory_scan.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "installer/bios_services.h"
#include "installer/hotkey_capture.h"
#include "installer/installer_output.h"
#include "installer/program_run.h"
#include "platform/dos_files.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"

namespace exminst {

namespace {

// Every directory entered in this run, by its host identity: each is scanned once,
// however many names lead to it.
std::set<std::pair<uint64_t, uint64_t>> visitedDirectories;

// Attribute mask of the search: normal files and subdirectories.
constexpr int searchMask = dosAttributeDirectory;

// Closes a directory search that is still open when the scan leaves it early.
struct OpenSearch {
    DosFindData data;
    bool open = false;
    ~OpenSearch() {
        if (open) dosFindClose(&data);
    }
};

bool endsWithBackslash(const char* directory) {
    size_t length = std::strlen(directory);
    return length > 0 && directory[length - 1] == '\\';
}

// directory, a backslash unless it has one, and name; false when that would not fit.
bool joinPath(char* out, const char* directory, const char* name) {
    const char* separator = endsWithBackslash(directory) ? "" : "\\";
    int length = std::snprintf(out, pathLimit + 1, "%s%s%s", directory, separator, name);
    return length >= 0 && length <= pathLimit;
}

void reportUnreadable(const char* directory, const char* name) {
    const char* separator = endsWithBackslash(directory) ? "" : "\\";
    printError("Error reading %s%s%s\n", directory, separator, name);
}

bool isApplicationPath(const char* path) {
    size_t length = std::strlen(path);
    return length >= 3 && std::strcmp(path + length - 3, "EXM") == 0;
}

// True the first time the directory is met.
bool firstVisit(const char* directory) {
    DosFileIdentity identity{};
    if (!dosFileIdentity(directory, &identity)) return true;
    return visitedDirectories.insert({identity.device, identity.inode}).second;
}

// Ctrl-Break typed during the scan ends it as at the hotkey prompt; any other key waits
// for the prompt. Asking for keys is also where the host acts on a signal.
bool breakPressed() {
    uint16_t key = 0;
    if (!keyPeek(&key) || key != biosKeyCtrlBreak) return false;
    readKey();
    showBanner();
    quitRequested = true;
    return true;
}

void reportNamesBeyondDos(const char* directory, const char* pattern) {
    const char* separator = endsWithBackslash(directory) ? "" : "\\";
    for (const std::string& name : dosNamesBeyondDos(pattern))
        printError("%s%s%s skipped: not a DOS 8.3 name\n", directory, separator, name.c_str());
}

// One entry of the search; returns 1 when it is a plain file.
int visitEntry(const char* directory, const DosFindData& entry) {
    bool isDirectory = (entry.attribute & dosAttributeDirectory) != 0;
    if (isDirectory && entry.name[0] == '.') return 0;
    char path[pathLimit + 1];
    if (!joinPath(path, directory, entry.name)) {
        reportUnreadable(directory, entry.name);
        return isDirectory ? 0 : 1;
    }
    if (isDirectory) {
        // A link leads out of the drive or back up the tree: the scan stays on real folders.
        if (!dosIsLink(path) && firstVisit(path)) scanDirectory(path);
        return 0;
    }
    if (isApplicationPath(path)) captureHotkey(path);
    return 1;
}

}  // namespace

void resetDirectoryScan() {
    visitedDirectories.clear();
}

int scanDirectory(const char* directory) {
    char pattern[pathLimit + 1];
    if (!joinPath(pattern, directory, "*.*")) {
        reportUnreadable(directory, "*.*");
        return 0;
    }
    firstVisit(directory);
    reportNamesBeyondDos(directory, pattern);
    OpenSearch search;
    if (dosFindFirst(pattern, searchMask, &search.data) != 0) {
        printError("Error reading %s\n", pattern);
        return 0;
    }
    search.open = true;
    int files = 0;
    do {
        if (quitRequested || breakPressed()) return files;
        files += visitEntry(directory, search.data);
        if (quitRequested) return files;
    } while (dosFindNext(&search.data) == 0);
    search.open = false;
    return files;
}

}  // namespace exminst
