// Text files and texts shared by the program: lines, copies, replacement, case.
#include "support/file_utils.h"

#include <cstring>

#include "platform/portable.h"
#include "screen/messages.h"

namespace {

// The lines of source into destination; 0, or -1 when a write failed.
int copyLines(DosFile* source, DosFile* destination) {
    char line[256];
    while (readLine(source, line, sizeof line) != -1) {
        if (writeText(destination, line) != 0) return -1;
    }
    return 0;
}

}  // namespace

int readLine(DosFile* file, char* buffer, int size, size_t* length) {
    if (length) *length = 0;
    if (!buffer || size < 1) return -1;
    // Only the text up to its NUL counts: the rest of the buffer is left as it is.
    buffer[0] = '\0';
    if (!file || size < 2) return -1;
    // The host copies whole runs of the line out of its buffer: no call per character.
    return dosReadLine(file, buffer, size, length);
}

size_t cutAtFirstLineEnd(char* text) {
    size_t length = strlen(text);
    for (int lineEnd : {'\r', '\n'}) {
        if (const void* found = memchr(text, lineEnd, length))
            length = static_cast<size_t>(static_cast<const char*>(found) - text);
    }
    text[length] = '\0';
    return length;
}

const char* baseName(const char* path) {
    if (!path) return "";
    const char* last = strrchr(path, '\\');
    return last ? last + 1 : path;
}

int fileExists(const char* name) {
    if (!name || !*name) return 0;
    // A project code may hold * or ?: a search would find other projects' files, which
    // the name then cannot open. Such a name stands for itself.
    if (strpbrk(name, "*?")) return dosIsRegularFile(name) ? 1 : 0;
    DosFindData found{};
    if (dosFindFirst(name, dosAttributeNormal, &found) != 0) return 0;
    dosFindClose(&found);
    return 1;
}

namespace {

// The input's lines into the output, both closed; 0, -1 without an output, or -2 when
// a write failed (the copy removed).
int copyInto(DosFile* input, DosFile* output, const char* destination) {
    if (!output) {
        closeFile(input);
        return -1;
    }
    int result = copyLines(input, output) == 0 ? 0 : -2;
    closeFile(input);
    if (closeFile(output) != 0) result = -2;
    // A copy cut short by a full disk must not pass for a complete one.
    if (result != 0) deleteFile(destination);
    return result;
}

}  // namespace

int copyTextFile(const char* source, const char* destination) {
    DosFile* input = openForReading(source);
    return input ? copyInto(input, openForWriting(destination), destination) : -1;
}

int copyToWorkFile(const char* source, const char* work) {
    DosFile* input = openForReading(source);
    return input ? copyInto(input, openWorkFile(work), work) : -1;
}

DosFile* openForReading(const char* name) {
    return name ? dosOpen(name, "r") : nullptr;
}

DosFile* openForWriting(const char* name) {
    return name ? dosOpen(name, "w") : nullptr;
}

DosFile* openWorkFile(const char* name) {
    return name ? dosCreateWorkFile(name) : nullptr;
}

int closeFile(DosFile* file) {
    return file ? dosClose(file) : -1;
}

int writeText(DosFile* file, const char* text) {
    if (!file) return -1;
    if (!text || !*text) return dosWriteFailed(file) ? -1 : 0;
    return dosWrite(file, text) < 0 ? -1 : 0;
}

int deleteFile(const char* name) {
    return name ? dosDelete(name) : -1;
}

int renameFile(const char* oldName, const char* newName) {
    return oldName && newName ? dosRename(oldName, newName) : -1;
}

// The old file is never deleted ahead of the rename: the host puts the new file in its
// place in one step, so a crash leaves the old or the new content under the old name.
int replaceFile(const char* newName, const char* oldName) {
    if (!newName || !oldName) return -1;
    if (dosIsReadOnly(oldName) || dosIsDirectory(oldName)) {
        // As on DOS: the delete fails, and so does the rename onto the name still taken.
        showMessage("Delete ERROR", Question);
        showMessage("Rename ERROR", Question);
        return -1;
    }
    if (dosReplace(newName, oldName) != 0) {
        showMessage("Rename ERROR", Question);
        return -1;
    }
    return 0;
}

int toUpperText(char* text) {
    if (!text) return 0;
    int length = 0;
    for (; text[length]; ++length)
        text[length] = upperAscii(text[length]);
    return length;
}

int containsNoCase(const char* text, const char* part) {
    if (!part || !*part) return 1;
    if (!text) return 0;
    // The library's scan jumps to each place where the first character stands, a letter
    // in either case.
    char first = upperAscii(*part);
    if (first < 'A' || first > 'Z') {
        for (text = strchr(text, first); text; text = strchr(text + 1, first)) {
            if (startsWithNoCase(text + 1, part + 1)) return 1;
        }
        return 0;
    }
    const char firsts[3] = {first, static_cast<char>(first - 'A' + 'a'), '\0'};
    for (text = strpbrk(text, firsts); text; text = strpbrk(text + 1, firsts)) {
        if (startsWithNoCase(text + 1, part + 1)) return 1;
    }
    return 0;
}

bool blockContainsNoCase(const char* text, size_t length, const char* part) {
    if (!part || !*part) return true;
    char upper = upperAscii(*part);
    char lower = upper >= 'A' && upper <= 'Z' ? static_cast<char>(upper - 'A' + 'a') : upper;
    const ByteBlock uppers = blockOf(upper), lowers = blockOf(lower);
    for (size_t at = 0; at < length; at += 16) {
        ByteBlock bytes = loadBlock(text + at);
        uint32_t places =
            markedBytes(eitherBytes(equalBytes(bytes, uppers), equalBytes(bytes, lowers)));
        if (length - at < 16) places &= (1u << (length - at)) - 1;
        for (; places != 0; places &= places - 1) {
            if (startsWithNoCase(text + at + lowestSetBit(places) + 1, part + 1)) return true;
        }
    }
    return false;
}

void copyText(char* destination, size_t capacity, const char* source) {
    if (!destination || capacity == 0) return;
    // Counted byte by byte: the source may be an array shorter than the destination, and
    // is read up to its NUL only.
    size_t length = 0;
    while (source && length + 1 < capacity && source[length] != '\0')
        ++length;
    if (length > 0) memmove(destination, source, length);
    destination[length] = '\0';
}

// Cycles through fill one character at a time, so the text never grows past length.
void padTo(char* text, int length, const char* fill) {
    if (!text || !fill || !*fill) return;
    int size = static_cast<int>(strlen(text));
    for (const char* next = fill; size < length; ++size) {
        text[size] = *next++;
        if (!*next) next = fill;
    }
    text[size] = '\0';
}

bool startsWithNoCase(const char* text, const char* part) {
    for (; *part; ++text, ++part) {
        if (!*text || upperAscii(*text) != upperAscii(*part)) return false;
    }
    return true;
}

namespace {

bool isDecimalBlank(char character) {
    return character == ' ' || (character >= '\t' && character <= '\r');
}

}  // namespace

int32_t decimalValue(const char* text) {
    while (isDecimalBlank(*text))
        ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10u + static_cast<uint32_t>(*text - '0');
    return static_cast<int32_t>(negative ? 0u - value : value);
}
