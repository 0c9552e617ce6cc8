// DOS names to host paths: drive letters from DOS_DRIVE_X, backslashes, and each part
// looked up without regard to case when the exact name is not there.
#include "platform/core/dos_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos_files.h"

namespace {

std::vector<std::string> splitParts(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c != '/') {
            part += c;
        } else if (!part.empty()) {
            parts.push_back(part);
            part.clear();
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// The entry of the directory whose name equals the part without regard to case.
std::string findPartIgnoringCase(const std::string& directory, const std::string& part) {
    DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
    if (!dir) return part;
    std::string match = part;
    while (struct dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, part.c_str()) == 0) {
            match = entry->d_name;
            break;
        }
    }
    closedir(dir);
    return match;
}

std::string joinPath(const std::string& base, const std::string& part) {
    if (base.empty()) return part;
    if (base.back() == '/') return base + part;
    return base + "/" + part;
}

// Resolves each part of the path: the exact name when it exists, else one differing in case.
std::string resolveParts(const std::string& root, const std::string& rest) {
    std::string path = root;
    bool found = true;
    for (const std::string& part : splitParts(rest)) {
        std::string candidate = joinPath(path, part);
        if (found && part != "." && part != ".." && !hostPathExists(candidate)) {
            std::string match = findPartIgnoringCase(path, part);
            candidate = joinPath(path, match);
            found = match != part;
        }
        path = candidate;
    }
    if (path.empty()) return ".";
    if (!rest.empty() && rest.back() == '/' && path.back() != '/') path += '/';
    return path;
}

std::string driveRoot(char letter) {
    std::string variable = "DOS_DRIVE_";
    variable += static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    const char* value = std::getenv(variable.c_str());
    return value ? value : "";
}

}  // namespace

bool hostPathExists(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0;
}

bool hostIsReadOnly(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && (status.st_mode & 0222) == 0;
}

std::string hostDirectoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string dosTranslateName(const char* name) {
    std::string text = name ? name : "";
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    bool hasDrive =
        text.size() >= 2 && text[1] == ':' && std::isalpha(static_cast<unsigned char>(text[0]));
    if (!hasDrive) {
        if (!text.empty() && text[0] == '/') return resolveParts("/", text);
        return resolveParts("", text);
    }
    std::string root = driveRoot(text[0]);
    if (root.empty()) return "";
    return resolveParts(root, text.substr(2));
}

std::string dosHostPath(const char* name) {
    return dosTranslateName(name);
}

std::string dosProgramPath(const char* argv0) {
    std::string path;
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length > 0) {
        path.assign(buffer, static_cast<size_t>(length));
    } else if (argv0) {
        path = argv0;
    }
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

const char* dosGetEnv(const char* name) {
    return std::getenv(name);
}

int dosDriveType(int drive) {
    if (drive < 0 || drive >= 26) return 0;
    std::string root = driveRoot(static_cast<char>('A' + drive));
    struct stat status {};
    if (root.empty() || stat(root.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return 0;
    return 2;
}

bool dosIsReadOnly(const char* name) {
    std::string path = dosTranslateName(name);
    return !path.empty() && hostIsReadOnly(path);
}

bool hostIsRegularFile(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool dosIsRegularFile(const char* name) {
    std::string path = dosTranslateName(name);
    return !path.empty() && hostIsRegularFile(path);
}

bool dosIsDirectory(const char* name) {
    std::string path = dosTranslateName(name);
    struct stat status {};
    return !path.empty() && stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}
