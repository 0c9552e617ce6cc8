// DOS delete, rename, replace and directory locks over host files.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/command_signals.h"
#include "platform/core/descriptor_io.h"
#include "platform/core/dos_names.h"
#include "platform/core/dos_work_files.h"
#include "platform/core/file_faults.h"
#include "platform/core/host_backend.h"
#include "platform/dos_files.h"

void (*dosReplaceHook)(int step) = nullptr;

namespace {

bool syncPath(const std::string& path, int flags) {
    int descriptor = open(path.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0) return false;
    bool ok = fsync(descriptor) == 0;
    return close(descriptor) == 0 && ok;
}

// The old content of the file last replaced, under a second name: the rename then frees
// none of its blocks, which for a large log takes the kernel a while; they are freed
// when the program lets it go.
std::string heldOldContent;

void releaseAtExit() {
    dosReleaseReplaced();
}

// The hidden name beside path that holds its old content.
std::string holdingName(const std::string& path) {
    size_t slash = path.rfind('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return hostDirectoryOf(path) + "/.~" + base + ".old";
}

// A second link to the file at path, if the file system allows one; any earlier hold
// is let go first, also one that a crash left behind.
void holdOldContent(const std::string& path) {
    static bool releaseRegistered = false;
    dosReleaseReplaced();
    if (!hostPathExists(path)) return;
    std::string held = holdingName(path);
    unlink(held.c_str());
    if (link(path.c_str(), held.c_str()) != 0) return;
    heldOldContent = held;
    if (!releaseRegistered) releaseRegistered = std::atexit(releaseAtExit) == 0;
}

void replaceStep(int step) {
    if (dosReplaceHook) dosReplaceHook(step);
}

// A file the user keeps elsewhere behind a link is replaced where it lies; renaming onto
// the link would leave the real file behind, old, and the link a copy of its own.
std::string linkTarget(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) return path;
    std::string target = resolved;
    std::free(resolved);
    return target;
}

bool isLinkOrOther(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

// The rename of the host, or the failure of one between two file systems.
int renamePath(const std::string& from, const std::string& to) {
    if (hostRenameCrossesDevice(from, to)) {
        errno = EXDEV;
        return -1;
    }
    return std::rename(from.c_str(), to.c_str());
}

// rename() swaps the name over in one step, so the old name never goes missing; the
// fsyncs before and after make the new content, then the new name, survive a power loss.
int replacePath(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty() || !hostIsRegularFile(from)) return -1;
    if (hostPathExists(to) && (!hostIsRegularFile(to) || hostIsReadOnly(to))) return -1;
    hostTakeOverProtection(from, to);
    replaceStep(1);
    if (!syncPath(from, O_RDONLY)) return -1;
    replaceStep(2);
    holdOldContent(to);
    if (renamePath(from, to) != 0) {
        dosReleaseReplaced();
        return -1;
    }
    hostForgetFile(to);  // the work file has become the real one
    replaceStep(3);
    syncPath(hostDirectoryOf(to), O_RDONLY | O_DIRECTORY);
    replaceStep(4);
    return 0;
}

}  // namespace

namespace {

int64_t nanoseconds(const struct timespec& time) {
    return static_cast<int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// A byte copy of a file that cannot be linked (another file system), made durable, with
// the file's mode.
int copyBytes(const std::string& from, const std::string& to) {
    int source = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) return -1;
    struct stat status {};
    int target = fstat(source, &status) == 0 ? hostCreateFresh(to, 0600, false) : -1;
    bool copied = target >= 0;
    char buffer[65536];
    for (ssize_t got; copied && (got = hostRead(source, buffer, sizeof buffer)) != 0;)
        copied = got > 0 && hostWriteAll(target, buffer, static_cast<size_t>(got));
    copied = copied && fchmod(target, status.st_mode & 07777) == 0 && fsync(target) == 0;
    if (target >= 0 && close(target) != 0) copied = false;
    close(source);
    if (!copied && target >= 0) unlink(to.c_str());
    return copied ? 0 : -1;
}

}  // namespace

bool dosFileStamp(const char* name, DosFileStamp* stamp) {
    std::string path = dosTranslateName(name);
    struct stat status {};
    if (path.empty() || stat(path.c_str(), &status) != 0) return false;
    *stamp =
        DosFileStamp{static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino),
                     static_cast<int64_t>(status.st_size), nanoseconds(status.st_mtim),
                     nanoseconds(status.st_ctim)};
    return true;
}

bool operator==(const DosFileStamp& one, const DosFileStamp& other) {
    return one.device == other.device && one.inode == other.inode && one.size == other.size &&
           one.modified == other.modified && one.changed == other.changed;
}

int dosSaveCopy(const char* name, const char* copyName) {
    std::string from = linkTarget(dosTranslateName(name));
    std::string to = dosTranslateName(copyName);
    if (from.empty() || to.empty() || !hostIsRegularFile(from) || isLinkOrOther(to)) return -1;
    unlink(to.c_str());
    if (!hostRenameCrossesDevice(from, to) && link(from.c_str(), to.c_str()) == 0) {
        syncPath(hostDirectoryOf(to), O_RDONLY | O_DIRECTORY);
        return 0;
    }
    return copyBytes(from, to);
}

int dosDelete(const char* name) {
    std::string path = dosTranslateName(name);
    if (path.empty() || !hostIsRegularFile(path) || hostIsReadOnly(path)) return -1;
    hostForgetFile(path);
    return unlink(path.c_str()) == 0 ? 0 : -1;
}

int dosRename(const char* oldName, const char* newName) {
    std::string from = dosTranslateName(oldName);
    std::string to = dosTranslateName(newName);
    if (from.empty() || to.empty() || !hostPathExists(from) || hostPathExists(to)) return -1;
    return renamePath(from, to) == 0 ? 0 : -1;
}

int dosReplace(const char* newName, const char* oldName) {
    return replacePath(dosTranslateName(newName), linkTarget(dosTranslateName(oldName)));
}

int dosPutInPlace(const char* newName, const char* oldName) {
    std::string to = dosTranslateName(oldName);
    if (to.empty() || isLinkOrOther(to)) return -1;
    return replacePath(dosTranslateName(newName), to);
}

void dosReleaseReplaced() {
    if (heldOldContent.empty()) return;
    unlink(heldOldContent.c_str());
    heldOldContent.clear();
}

namespace {

// The second folder a lock holds: that of the real file behind a link, by the handle of
// the link's folder.
std::vector<std::pair<int, int>> linkedFolderLocks;

// A descriptor of the folder locked, -1 when another process holds it, or
// dosLockNoDirectory.
int lockFolder(const std::string& folder) {
    int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return dosLockNoDirectory;
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        bool held = errno == EWOULDBLOCK;
        close(descriptor);
        return held ? -1 : dosLockNoDirectory;
    }
    return descriptor;
}

void unlockFolder(int descriptor) {
    flock(descriptor, LOCK_UN);
    close(descriptor);
}

bool sameFolder(const std::string& one, const std::string& other) {
    struct stat first {
    }, second{};
    return stat(one.c_str(), &first) == 0 && stat(other.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

// The work file stands beside the name, the replaced file where the link leads: a log
// behind a link locks both folders, always the link's first.
int dosLockDirectoryOf(const char* name) {
    std::string path = dosTranslateName(name);
    if (path.empty()) return dosLockNoDirectory;
    std::string folder = hostDirectoryOf(path);
    int handle = lockFolder(folder);
    std::string realFolder = hostDirectoryOf(linkTarget(path));
    if (handle < 0 || sameFolder(folder, realFolder)) return handle;
    int second = lockFolder(realFolder);
    if (second < 0) {
        unlockFolder(handle);
        return second;
    }
    linkedFolderLocks.emplace_back(handle, second);
    return handle;
}

int dosLockDirectoryWithin(const char* name, long milliseconds) {
    struct timespec start {
    }, now{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (long pause = 2;; pause = pause < 50 ? pause * 2 : 50) {
        int handle = dosLockDirectoryOf(name);
        if (handle != -1) return handle;
        clock_gettime(CLOCK_MONOTONIC, &now);
        long waited = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
        if (waited >= milliseconds) return -1;
        // A little unevenly, so that waiting processes do not all try at one instant.
        hostRealSleep((pause + now.tv_nsec % 7) * 1000);
        hostQuitIfAsked();
    }
}

void hostReleaseLinkedFolderLocks() {
    for (const auto& held : linkedFolderLocks)
        unlockFolder(held.second);
    linkedFolderLocks.clear();
}

void dosUnlock(int handle) {
    if (handle < 0) return;
    for (auto held = linkedFolderLocks.begin(); held != linkedFolderLocks.end(); ++held) {
        if (held->first != handle) continue;
        unlockFolder(held->second);
        linkedFolderLocks.erase(held);
        break;
    }
    unlockFolder(handle);
}
