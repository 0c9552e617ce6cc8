// What the tests ask of a host file's entry: a link or not, its permission bits.
#pragma once
#include <sys/stat.h>

#include <string>

// True when the entry itself is a symbolic link.
inline bool isLink(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// The permission bits of the file the path leads to.
inline mode_t modeOf(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_mode & 07777;
}
