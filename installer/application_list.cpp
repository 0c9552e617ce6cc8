// Records an application in APNAME.LST, rewriting the list through APNAME.BAK.
#include "installer/application_list.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "installer/bios_services.h"
#include "installer/console_line_editor.h"
#include "installer/installer_output.h"
#include "platform/console.h"
#include "platform/dos_files.h"

namespace exminst {

namespace {

// Longest entry line "path,hotkey,description" with its line feed.
constexpr int entryLimit = 255;
// Longest key of an entry: the line up to its first comma.
constexpr int keyLimit = 80;
// Longest list or backup file name.
constexpr int fileNameLimit = 79;

// "C:\_DAT\APNAME.xxx" for drive C:, "X:\APNAME.xxx" for any other drive letter.
void buildListName(char* out, const char* path, const char* extension) {
    char drive = path[0] != '\0' ? path[0] : 'C';
    const char* folder = drive == 'C' ? "_DAT\\" : "";
    std::snprintf(out, fileNameLimit + 1, "%c:\\%sAPNAME.%s", drive, folder, extension);
}

void buildKey(char* key, const char* entry) {
    size_t length = std::strcspn(entry, ",");
    if (length > keyLimit) length = keyLimit;
    std::memcpy(key, entry, length);
    key[length] = '\0';
}

// The list read byte by byte: CR LF and LF each end a line, a lone CR only in a list
// without any LF (else it is dropped), and a Ctrl-Z
// ends the text.
struct ListReader {
    DosFile* file;
    int pending = -1;  // the byte read after a lone CR, which begins the next line
    bool ended = false;
    bool textAfterCtrlZ = false;
};

int nextByte(ListReader& reader) {
    if (reader.ended) return -1;
    int byte = reader.pending;
    reader.pending = -1;
    return byte != -1 ? byte : dosGetc(reader.file);
}

// After a Ctrl-Z only more Ctrl-Z, CR and LF bytes are an end-of-file mark; anything
// else would be lost by the rewrite.
bool onlyLineEndsFollow(ListReader& reader) {
    int byte;
    while ((byte = dosGetc(reader.file)) != -1) {
        if (byte != dosEndOfText && byte != '\r' && byte != '\n') return false;
    }
    return true;
}

// Reads one whole line with its line end (if any) as LF; false at the end of the text.
bool readWholeLine(ListReader& reader, std::string& line) {
    line.clear();
    int byte;
    while ((byte = nextByte(reader)) != -1) {
        if (byte == dosEndOfText) {
            reader.textAfterCtrlZ = !onlyLineEndsFollow(reader);
            reader.ended = true;
            break;
        }
        if (byte == '\r') {
            int next = nextByte(reader);
            if (next != '\n') reader.pending = next;
            // A stray CR inside a line of a CR LF or LF list is dropped.
            if (next != '\n' && !dosLoneCrEndsLine(reader.file)) continue;
            byte = '\n';
        }
        line.push_back(static_cast<char>(byte));
        if (byte == '\n') break;
    }
    return !line.empty();
}

// Every byte of the line, a stray NUL included; false when a write failed.
bool writeLine(DosFile* file, const std::string& line) {
    for (char character : line) {
        if (dosPutc(file, static_cast<unsigned char>(character)) != 0) return false;
    }
    return true;
}

// Copies the list into the backup with every line holding the key replaced by the entry;
// false when a write failed.
bool copyWithEntry(ListReader& list, DosFile* backup, const char* key, const char* entry) {
    bool placed = false;
    bool lineEnded = true;
    std::string line;
    while (readWholeLine(list, line)) {
        if (line.find(key) != std::string::npos) {
            line = entry;
            placed = true;
        }
        if (!writeLine(backup, line)) return false;
        lineEnded = line.back() == '\n';
    }
    // A last line without its line feed must not run into the appended entry.
    if (!placed && !lineEnded && dosWrite(backup, "\n") != 0) return false;
    if (!placed && dosWrite(backup, entry) != 0) return false;
    return true;
}

int rewriteList(const char* listName, const char* backupName, const char* key, const char* entry) {
    DosFile* list = dosOpen(listName, "rb");
    if (list == nullptr) {
        printError("\nCannot open %s\n", listName);
        return 1;
    }
    // Created fresh: a link in its place is refused, never written through.
    DosFile* backup = dosCreateWorkFile(backupName);
    if (backup == nullptr) {
        printError("\nCannot open %s\n", backupName);
        dosClose(list);
        return 1;
    }
    ListReader reader{list};
    bool written = copyWithEntry(reader, backup, key, entry);
    dosClose(list);
    if (reader.textAfterCtrlZ) {
        printError("\nText after a Ctrl-Z in %s - not changed\n", listName);
        dosClose(backup);
        dosDelete(backupName);
        return 1;
    }
    // The old list stays until the backup is complete and on disk.
    if (dosClose(backup) != 0 || !written) {
        printError("\nCannot write %s\n", backupName);
        dosDelete(backupName);
        return 1;
    }
    if (dosReplace(backupName, listName) != 0) {
        printError("\nCannot write %s\n", listName);
        dosDelete(backupName);
        return 1;
    }
    return 0;
}

int createList(const char* listName, const char* entry) {
    DosFile* list = dosOpen(listName, "a");
    if (list == nullptr) {
        printError("\nCannot open %s\n", listName);
        return 1;
    }
    bool written = dosWrite(list, entry) == 0;
    if (dosClose(list) != 0 || !written) {
        printError("\nCannot write %s\n", listName);
        // The list did not exist before: a partial one must not stay behind.
        dosDelete(listName);
        return 1;
    }
    return 0;
}

// The description typed by the user; false on Esc.
bool askDescription(const char* path, char* description) {
    printConsole("\rEnter a descriptive name for %s\n\n\r", path);
    description[0] = '\0';
    int column = 0;
    int row = 0;
    consoleGetCursor(&column, &row);
    return editConsoleLine(description, "", descriptionLimit, column, row) != 27;
}

}  // namespace

int updateApplicationList(uint16_t hotkey, const char* path) {
    // An empty key would be found in every line of the list.
    if (path == nullptr || path[0] == '\0') return 1;
    // The list's key ends at the first comma: a comma in the path would make it match,
    // and replace, the lines of other applications.
    if (std::strchr(path, ',')) {
        printError("\nCannot list %s: its path holds a comma\n", path);
        return 1;
    }
    char description[descriptionLimit + 1];
    if (!askDescription(path, description)) return 1;
    char entry[entryLimit + 1];
    int length = std::snprintf(entry, sizeof entry, "%s,%04X,%s\n", path, hotkey, description);
    if (length < 0 || length > entryLimit) {
        printError("\nEntry for %s is too long\n", path);
        return 1;
    }
    printConsole("\r%s", entry);
    char listName[fileNameLimit + 1];
    char backupName[fileNameLimit + 1];
    buildListName(listName, path, "LST");
    buildListName(backupName, path, "BAK");
    if (fileExists(backupName)) dosDelete(backupName);
    char key[keyLimit + 1];
    buildKey(key, entry);
    if (fileExists(listName)) return rewriteList(listName, backupName, key, entry);
    return createList(listName, entry);
}

}  // namespace exminst
