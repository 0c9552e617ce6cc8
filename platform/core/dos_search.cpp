// DOS find-first / find-next over host directories: 8.3 names, upper case, * and ?.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/dos_names.h"
#include "platform/dos_files.h"

namespace {

// Answers DOS directory searches from host directories. dosFindFirst splits the pattern, gathers
// the matching entries in one pass into a heap-allocated list and hands out the first; dosFindNext
// walks on through that list, so files created or removed in between do not change it. The
// caller's DosFindData owns the list until the entries run out or dosFindClose is called.
// Wildcards are matched on fixed 11-character forms, which also tell dosNamesBeyondDos which host
// names do not fit 8.3.
struct FoundEntry {
    std::string name;
    uint8_t attribute;
    long size;
};

struct Search {
    std::vector<FoundEntry> entries;
    size_t next = 0;
};

std::string upperCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// One field of the directory form: upper case, padded with blanks, '*' filling the rest
// with '?'. False when the field is too long for its width.
bool fillField(const std::string& field, char* out, size_t width) {
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '*') {
            // A star just past a full field is accepted: in ABCDEFGH* it stands at index 8,
            // nothing is left to fill, and i <= width holds. What follows a star is ignored.
            if (i < width) std::fill(out + i, out + width, '?');
            return i <= width;
        }
        if (i >= width) return false;
        out[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(field[i])));
    }
    return true;
}

// The 11-character directory form of a name or pattern: base in 8, extension in 3.
// False when the name is no 8.3 name.
bool directoryForm(const std::string& name, char form[11]) {
    std::memset(form, ' ', 11);
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || extension.find('.') != std::string::npos) return false;
    return fillField(base, form, 8) && fillField(extension, form + 8, 3);
}

// A question mark also matches padding, so *.* finds names without an extension, while * alone
// leaves the extension blank and finds only those.
bool matches(const char pattern[11], const char name[11]) {
    for (int i = 0; i < 11; ++i) {
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    }
    return true;
}

bool hasWildcards(const std::string& text) {
    return text.find_first_of("*?") != std::string::npos;
}

// stat follows links, so the entry describes the target; dangling links, devices and sockets give
// false and are skipped.
bool statEntry(const std::string& directory, const std::string& name, FoundEntry* entry) {
    struct stat status {};
    if (stat((directory + "/" + name).c_str(), &status) != 0) return false;
    if (!S_ISDIR(status.st_mode) && !S_ISREG(status.st_mode)) return false;
    // Twelve characters hold the longest 8.3 name (8 + 1 + 3); a longer name found exactly is cut.
    entry->name = upperCase(name).substr(0, 12);
    entry->attribute = S_ISDIR(status.st_mode) ? dosAttributeDirectory : dosAttributeNormal;
    if ((status.st_mode & 0222) == 0) entry->attribute |= dosAttributeReadOnly;
    entry->size = S_ISDIR(status.st_mode) ? 0 : static_cast<long>(status.st_size);
    return true;
}

// Only the directory bit of the mask counts: files pass whatever it holds, read-only ones
// included.
bool wanted(const FoundEntry& entry, int attributeMask) {
    return !(entry.attribute & dosAttributeDirectory) || (attributeMask & dosAttributeDirectory);
}

// A name without wildcards is found as the host has it, even beyond 8.3 (a host path).
void collectExact(const std::string& directory, const std::string& last, int mask, Search* search) {
    std::string path = dosTranslateName((directory + "/" + last).c_str());
    FoundEntry entry;
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (statEntry(hostDirectoryOf(path), name, &entry) && wanted(entry, mask))
        search->entries.push_back(entry);
}

// False when the directory cannot be read: the search fails, as DOS's does.
bool collectMatching(const std::string& directory, const std::string& last, int mask,
                     Search* search) {
    char pattern[11];
    // A pattern that is no 8.3 pattern matches nothing; that is an empty result, not an unreadable
    // directory.
    if (!directoryForm(last, pattern)) return true;
    DIR* dir = opendir(directory.c_str());
    if (!dir) return false;
    while (struct dirent* item = readdir(dir)) {
        std::string name = item->d_name;
        char form[11];
        FoundEntry entry;
        if (name == "." || name == ".." || name[0] == '.') continue;
        if (!directoryForm(name, form) || !matches(pattern, form)) continue;
        if (statEntry(directory, name, &entry) && wanted(entry, mask))
            search->entries.push_back(entry);
    }
    closedir(dir);
    std::sort(search->entries.begin(), search->entries.end(),
              [](const FoundEntry& a, const FoundEntry& b) { return a.name < b.name; });
    return true;
}

// The directory part of a DOS pattern as a host path ("" when its drive is not mapped).
std::string patternDirectory(const std::string& text, std::string* dosDirectory,
                             std::string* last) {
    size_t split = text.find_last_of("\\/:");
    *dosDirectory = split == std::string::npos ? "" : text.substr(0, split + 1);
    *last = split == std::string::npos ? text : text.substr(split + 1);
    return dosTranslateName(dosDirectory->empty() ? "." : dosDirectory->c_str());
}

// Subdirectories, unlike a drive's root, begin with the entries . and ..
bool isDriveRoot(const std::string& dosDirectory) {
    std::string rest = dosDirectory;
    if (rest.size() >= 2 && rest[1] == ':') rest = rest.substr(2);
    return rest.empty() || rest == "\\" || rest == "/";
}

void addDotEntries(const std::string& dosDirectory, const std::string& last, int mask,
                   Search* search) {
    if (!(mask & dosAttributeDirectory) || isDriveRoot(dosDirectory)) return;
    if (last != "*.*" && last != "*") return;
    // Inserted after collectMatching has sorted, so the pair stays in front of the other names.
    search->entries.insert(search->entries.begin(),
                           {{".", dosAttributeDirectory, 0}, {"..", dosAttributeDirectory, 0}});
}

// Copies out one entry and returns 0, or returns -1 at the end. Running out frees the list and
// clears the pointer, so a further find-next meets null and returns -1 again.
int deliver(DosFindData* found) {
    Search* search = static_cast<Search*>(found->search);
    if (!search) return -1;
    if (search->next >= search->entries.size()) {
        dosFindClose(found);
        return -1;
    }
    const FoundEntry& entry = search->entries[search->next++];
    std::memset(found->name, 0, sizeof found->name);
    std::strncpy(found->name, entry.name.c_str(), sizeof found->name - 1);
    found->attribute = entry.attribute;
    found->size = entry.size;
    return 0;
}

}  // namespace

int dosFindFirst(const char* pattern, int attributeMask, DosFindData* found) {
    // Set before the early returns, so a failed search leaves nothing to close. A list still held
    // here is not freed: close it before reusing the structure.
    found->search = nullptr;
    std::string dosDirectory, last;
    std::string directory = patternDirectory(pattern ? pattern : "", &dosDirectory, &last);
    if (directory.empty() || last.empty()) return -1;
    Search* search = new Search;
    if (hasWildcards(last)) {
        if (!collectMatching(directory, last, attributeMask, search)) {
            delete search;
            return -1;
        }
        addDotEntries(dosDirectory, last, attributeMask, search);
    } else {
        collectExact(directory, last, attributeMask, search);
    }
    // Attached before deliver, which frees the list through found when nothing matched.
    found->search = search;
    return deliver(found);
}

int dosFindNext(DosFindData* found) {
    return deliver(found);
}

void dosFindClose(DosFindData* found) {
    delete static_cast<Search*>(found->search);
    found->search = nullptr;
}

// Lists files and directories such as longfilename.txt, whose base has 12 characters. Only the
// directory part of the pattern is used; an unreadable directory gives an empty list.
std::vector<std::string> dosNamesBeyondDos(const char* pattern) {
    std::string dosDirectory, last;
    std::string directory = patternDirectory(pattern ? pattern : "", &dosDirectory, &last);
    std::vector<std::string> names;
    DIR* dir = directory.empty() ? nullptr : opendir(directory.c_str());
    if (!dir) return names;
    while (struct dirent* item = readdir(dir)) {
        std::string name = item->d_name;
        char form[11];
        FoundEntry entry;
        // Names that begin with a point are the host's hidden ones.
        if (name[0] == '.' || directoryForm(name, form)) continue;
        if (statEntry(directory, name, &entry)) names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// Names with equal device and inode lead to one file, whatever their spelling or links. On failure
// identity is left untouched.
bool dosFileIdentity(const char* name, DosFileIdentity* identity) {
    std::string path = dosTranslateName(name);
    struct stat status {};
    if (path.empty() || stat(path.c_str(), &status) != 0) return false;
    identity->device = static_cast<uint64_t>(status.st_dev);
    identity->inode = static_cast<uint64_t>(status.st_ino);
    return true;
}
