// Files created fresh, never through a link, and the register of what a quit by signal removes.
#include "platform/core/dos_work_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/dos_names.h"
#include "platform/core/dos_stream.h"
#include "platform/core/file_faults.h"
#include "platform/dos_files.h"

std::string dosOtherDeviceFolder;

namespace {

struct RegisteredFile {
    std::string path;
    dev_t device;
    ino_t inode;
    int descriptor;       // -1 once closed
    bool untilForgotten;  // a work file: kept registered after its stream is closed
};

std::vector<RegisteredFile> registered;
// The permission bits a new file may have at most.
mode_t modeLimit = 07777;

bool sameFile(const RegisteredFile& file, const struct stat& status) {
    return file.device == status.st_dev && file.inode == status.st_ino;
}

mode_t currentUmask() {
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// The new file takes the old one's protection; an owner the process may not give is left.
void copyProtection(int descriptor, const struct stat& old) {
    if (fchown(descriptor, old.st_uid, old.st_gid) != 0 &&
        fchown(descriptor, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Neither owner nor group may be set: the file stays the process's own.
    }
    fchmod(descriptor, old.st_mode & modeLimit);
}

std::string realDirectoryOf(const std::string& path) {
    char* resolved = realpath(hostDirectoryOf(path).c_str(), nullptr);
    if (!resolved) return "";
    std::string directory = resolved;
    std::free(resolved);
    return directory;
}

bool insideFolder(const std::string& directory, const std::string& folder) {
    return directory == folder ||
           (directory.size() > folder.size() && directory.compare(0, folder.size(), folder) == 0 &&
            directory[folder.size()] == '/');
}

}  // namespace

int hostCreateFresh(const std::string& path, mode_t mode, bool copyOldProtection) {
    struct stat old {};
    bool replacing = lstat(path.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) return -1;
    if (replacing && unlink(path.c_str()) != 0) return -1;
    int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int descriptor = open(path.c_str(), flags, mode & modeLimit);
    if (descriptor >= 0 && replacing && copyOldProtection) copyProtection(descriptor, old);
    return descriptor;
}

void hostRegisterForRemoval(const std::string& path, int descriptor, bool untilForgotten) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) return;
    registered.push_back({path, status.st_dev, status.st_ino, descriptor, untilForgotten});
}

void hostForgetFile(const std::string& path) {
    struct stat status {};
    bool found = lstat(path.c_str(), &status) == 0;
    for (auto file = registered.begin(); file != registered.end();) {
        if (file->path == path || (found && sameFile(*file, status)))
            file = registered.erase(file);
        else
            ++file;
    }
}

void hostForgetClosedStream(int descriptor) {
    for (auto file = registered.begin(); file != registered.end();) {
        if (file->descriptor != descriptor) {
            ++file;
        } else if (file->untilForgotten) {
            (file++)->descriptor = -1;
        } else {
            file = registered.erase(file);
        }
    }
}

void hostForgetAllFiles() {
    registered.clear();
    modeLimit = 07777;
    hostReleaseLinkedFolderLocks();
}

void hostTakeOverProtection(const std::string& work, const std::string& target) {
    int descriptor = open(work.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) return;
    struct stat old {};
    if (stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        copyProtection(descriptor, old);
    else
        fchmod(descriptor, 0666 & ~currentUmask() & modeLimit);
    close(descriptor);
}

bool hostRenameCrossesDevice(const std::string& from, const std::string& to) {
    if (dosOtherDeviceFolder.empty()) return false;
    char* resolved = realpath(dosOtherDeviceFolder.c_str(), nullptr);
    if (!resolved) return false;
    std::string folder = resolved;
    std::free(resolved);
    return insideFolder(realDirectoryOf(from), folder) != insideFolder(realDirectoryOf(to), folder);
}

// Only the file the program created goes: one put in its place since is left alone.
void dosRemoveWorkFiles() {
    for (const RegisteredFile& file : registered) {
        struct stat status {};
        if (lstat(file.path.c_str(), &status) == 0 && sameFile(file, status))
            unlink(file.path.c_str());
    }
    registered.clear();
}

void dosLimitNewFileModes(const char* modelName) {
    modeLimit = 07777;
    std::string path = modelName ? dosTranslateName(modelName) : "";
    struct stat model {};
    // The owner's own bits stay: a copy the program cannot write or delete helps no one.
    if (!path.empty() && stat(path.c_str(), &model) == 0) modeLimit = 07700 | (model.st_mode & 077);
}

DosFile* dosCreateWorkFile(const char* name) {
    std::string path = dosTranslateName(name);
    if (path.empty() || hostIsReadOnly(path)) return nullptr;
    int descriptor = hostCreateFresh(path, 0600, false);
    if (descriptor < 0) return nullptr;
    hostRegisterForRemoval(path, descriptor, true);
    return dosStreamOn(descriptor, true, false);
}

DosFile* dosCreateBinaryWorkFile(const char* name) {
    std::string path = dosTranslateName(name);
    if (path.empty() || hostIsReadOnly(path)) return nullptr;
    int descriptor = hostCreateFresh(path, 0600, false);
    if (descriptor < 0) return nullptr;
    hostRegisterForRemoval(path, descriptor, true);
    return dosStreamOn(descriptor, true, true);
}

void dosKeepFile(const char* name) {
    std::string path = dosTranslateName(name);
    if (!path.empty()) hostForgetFile(path);
}

bool dosIsLink(const char* name) {
    std::string path = dosTranslateName(name);
    struct stat status {};
    return !path.empty() && lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}
