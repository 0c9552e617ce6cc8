// Writes the active project back into the configuration file's LASTPROJECT line.
#include "config/last_project.h"

#include <cstring>
#include <string>

#include "config/config_file.h"
#include "config/config_location.h"
#include "config/file_names.h"
#include "config/settings.h"
#include "platform/dos_files.h"
#include "screen/messages.h"
#include "support/file_utils.h"

namespace {

// A value written back: into every line of the key, or only into those of one project's
// part of the file (slot 0 also holds the lines before the first PROJECT line).
struct KeyWrite {
    const char* key;
    const char* value;
    int slot;              // -1: wherever the key stands
    const char* onlyOver;  // nullptr, or: written only when the lines of the key hold this
    std::string* held;     // nullptr, or: gets what the last line of the key held
};

// The project part a line belongs to, counted as the reader counts PROJECT lines.
void countProjectLine(const char* line, int& projectsSeen) {
    if (startsWithNoCase(line, "PROJECT") && projectsSeen < slotCount) ++projectsSeen;
}

// The value a line of the key holds as the reader takes it: after the '=' and the blanks
// after it, up to a blank or the line end; "" without a '='.
std::string valueOfKeyLine(const char* line) {
    const char* value = valueOfLine(line);
    return std::string(value, strcspn(value, " \t\r\n"));
}

// Every line of the configuration into the work file with the key's value replaced; 0, 1
// when the key's lines hold another value than onlyOver (the work file is then not to be
// used), or -1 when a write failed.
int copyWithValue(DosFile* configuration, DosFile* work, const KeyWrite& write) {
    char line[256];
    int projectsSeen = 0;
    std::string held;
    while (readLine(configuration, line, 250) != -1) {
        countProjectLine(line, projectsSeen);
        int part = projectsSeen > 0 ? projectsSeen - 1 : 0;
        bool inPart = write.slot < 0 || part == write.slot;
        if (inPart && startsWithNoCase(line, write.key)) held = valueOfKeyLine(line);
        if (inPart) replaceKeyValue(line, sizeof line, write.key, write.value);
        if (writeText(work, line) != 0) return -1;
    }
    if (write.held) *write.held = held;
    return write.onlyOver && held != write.onlyOver ? 1 : 0;
}

// The work file beside the configuration, for a work file that the host cannot move
// there in one step (another drive or file system). The configuration's name may be a
// DOS name or a host path.
std::string siblingWorkName(const char* configuration) {
    std::string name = configuration;
    size_t cut = name.find_last_of("\\/:");
    name.erase(cut == std::string::npos ? 0 : cut + 1);
    return name + "~ZBCFG.tmp";
}

// The work file copied next to the configuration and put in its place from there; 0, or
// -1 with a message. The configuration is never missing, and no copy is left behind.
int putInPlaceFromSibling(const char* work, const char* configuration) {
    std::string sibling = siblingWorkName(configuration);
    // A copy onto the work file itself would empty it before reading it.
    if (dosHostPath(sibling.c_str()) == dosHostPath(work)) {
        showMessage("Rename ERROR", Question);
        return -1;
    }
    int copied = copyToWorkFile(work, sibling.c_str());
    if (copied != 0) {
        showMessage(copied == -1 ? "Can't open Temp file" : "Write ERROR", Notice);
        return -1;
    }
    if (dosReplace(sibling.c_str(), configuration) != 0) {
        deleteFile(sibling.c_str());
        showMessage("Rename ERROR", Question);
        return -1;
    }
    return 0;
}

// Puts the work file in the configuration's place; the work file is gone afterwards.
int putInPlace(const char* work, const char* configuration) {
    if (dosReplace(work, configuration) == 0) return 0;
    int result = putInPlaceFromSibling(work, configuration);
    deleteFile(work);
    return result;
}

// Writes the work file; 0, 1 when the key's lines hold another value than onlyOver, or -1
// with a message (a failed write, and 1, leave no work file).
int writeWorkFile(const char* configuration, const char* work, const KeyWrite& write) {
    DosFile* input = openForReading(configuration);
    if (!input) {
        showMessage("Can't open .CFG file ", Notice);
        return -1;
    }
    DosFile* output = openWorkFile(work);
    if (!output) {
        closeFile(input);
        showMessage("Can't open Temp file", Notice);
        return -1;
    }
    int result = copyWithValue(input, output, write);
    closeFile(input);
    if (closeFile(output) != 0) result = -1;
    if (result != 0) deleteFile(work);
    if (result < 0) showMessage("Write ERROR", Notice);
    return result;
}

int16_t writeBack(const char* configuration, const KeyWrite& write) {
    int copied = writeWorkFile(configuration, configWorkFileName, write);
    if (copied != 0) return static_cast<int16_t>(copied);
    if (dosIsReadOnly(configuration)) {
        showMessage("Delete ERROR", Question);
        return -1;
    }
    return static_cast<int16_t>(putInPlace(configWorkFileName, configuration));
}

int16_t writeKeyBack(const KeyWrite& write) {
    const char* inUse = configurationFileName();
    if (!inUse) return -1;
    const std::string name = inUse;  // held for the whole write-back
    const char* configuration = name.c_str();
    // Its lines are copied as text: a NUL or a Ctrl-Z inside would cut what follows.
    if (dosTextWouldLoseBytes(configuration)) {
        showMessage("NUL or Ctrl-Z in config - not saved", Notice);
        return -1;
    }
    // Another zorbel in the same directory shares the work file name; a pass there
    // holds the directory lock, so the write-back waits for nobody and touches nothing.
    int lock = dosLockDirectoryOf(configWorkFileName);
    if (lock == -1) {
        showMessage("Config in use - not saved", Notice);
        return -1;
    }
    HeldDirectoryLock held{lock};  // no way out keeps the directory locked
    return writeBack(configuration, write);
}

}  // namespace

int16_t writeLastProject() {
    int project = currentProject >= 0 && currentProject < slotCount ? currentProject : 0;
    char digit[2] = {static_cast<char>('0' + project), '\0'};
    return writeKeyBack(KeyWrite{"LASTPROJECT", digit, -1, nullptr, nullptr});
}

int16_t writeProjectValue(const char* key, const char* value, int slot) {
    return writeKeyBack(KeyWrite{key, value, slot, nullptr, nullptr});
}

int16_t writeProjectValueOver(const char* key, const char* value, int slot, const char* expected,
                              std::string& held) {
    held.clear();
    return writeKeyBack(KeyWrite{key, value, slot, expected, &held});
}

int16_t replaceKeyValue(char* line, int capacity, const char* key, const char* value) {
    if (!line || capacity < 1) return 0;
    if (!key || !value || !startsWithNoCase(line, key)) return static_cast<int16_t>(strlen(line));
    char* equals = strchr(line, '=');
    if (!equals) return static_cast<int16_t>(strlen(line));
    char* at = equals + 1;
    while (*at == ' ' || *at == '\t')
        ++at;
    size_t start = static_cast<size_t>(at - line);
    size_t size = static_cast<size_t>(capacity);
    // The value is cut before the line end is: the line always ends in LF when it fits.
    size_t room = start + 2 <= size ? size - start - 2 : 0;
    size_t length = strlen(value) < room ? strlen(value) : room;
    memmove(at, value, length);
    size_t end = start + length;
    if (end + 1 < size) line[end++] = '\n';
    line[end < size ? end : size - 1] = '\0';
    return static_cast<int16_t>(strlen(line));
}
