// DOS text streams over host files: CR LF on disk, Ctrl-Z ends the text.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/core/dos_names.h"
#include "platform/core/dos_work_files.h"
#include "platform/core/file_faults.h"
#include "platform/dos_files.h"

long dosWriteBudget = -1;
int dosWriteFailuresLeft = -1;
long long dosBytesRead = 0;

namespace {
constexpr size_t bufferSize = dosStreamBufferSize;
constexpr unsigned char ctrlZ = 0x1A;
constexpr size_t writeBackStep = 1024 * 1024;

bool writeAll(int descriptor, const char* bytes, size_t length) {
    while (length > 0) {
        ssize_t written = write(descriptor, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

// A large file, such as the new log of a pass, goes to the disk while it is written:
// the fsync that makes it durable at the end then waits for the last part only.
void startWriteBack(DosFile* file) {
#ifdef __linux__
    file->unsynced += file->writeLength;
    if (file->unsynced < writeBackStep) return;
    sync_file_range(file->descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
    file->unsynced = 0;
#else
    (void)file;
#endif
}

bool flushWrites(DosFile* file) {
    if (!file->writing || file->writeLength == 0) return !file->failed;
    if (!writeAll(file->descriptor, file->writeBuffer, file->writeLength)) file->failed = true;
    startWriteBack(file);
    file->writeLength = 0;
    return !file->failed;
}

// Room for count more bytes in the write buffer; false when the flush failed.
bool makeRoom(DosFile* file, size_t count) {
    return file->writeLength + count <= bufferSize || flushWrites(file);
}

// Plain bytes (no LF in them) into the buffer, flushing as it fills.
bool bufferBytes(DosFile* file, const char* bytes, size_t length) {
    while (length > 0) {
        if (!makeRoom(file, 1)) return false;
        size_t part = std::min(length, bufferSize - file->writeLength);
        std::memcpy(file->writeBuffer + file->writeLength, bytes, part);
        file->writeLength += part;
        bytes += part;
        length -= part;
    }
    return true;
}

// The whole text at once: only an unlimited budget lets the bytes go uncounted.
int writeBulk(DosFile* file, const char* text) {
    while (*text) {
        const char* lineEnd = std::strchr(text, '\n');
        size_t plain = lineEnd ? static_cast<size_t>(lineEnd - text) : std::strlen(text);
        if (!bufferBytes(file, text, plain)) return -1;
        text += plain;
        if (*text && dosPutcSlow(file, '\n') != 0) return -1;
        if (*text) ++text;
    }
    return 0;
}

// The run of bytes at the read position that need no translation, at most limit.
size_t plainRun(const DosFile* file, size_t limit) {
    const unsigned char* from = file->readBuffer + file->readPosition;
    size_t count = std::min(limit, file->readLength - file->readPosition);
    // The library's searches, each within what the one before left.
    for (int stop : {int{'\n'}, int{'\r'}, int{ctrlZ}}) {
        const void* found = std::memchr(from, stop, count);
        if (found) count = static_cast<size_t>(static_cast<const unsigned char*>(found) - from);
    }
    return count;
}

bool fillReadBuffer(DosFile* file) {
    if (file->ended) return false;
    ssize_t got;
    do {
        got = read(file->descriptor, file->readBuffer, bufferSize);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        file->ended = true;
        return false;
    }
    file->readPosition = 0;
    file->readLength = static_cast<size_t>(got);
    dosBytesRead += got;
    return true;
}

// Next byte of the file itself, or -1.
int nextByte(DosFile* file) {
    if (file->readPosition >= file->readLength && !fillReadBuffer(file)) return -1;
    return file->readBuffer[file->readPosition++];
}

int peekByte(DosFile* file) {
    if (file->readPosition >= file->readLength && !fillReadBuffer(file)) return -1;
    return file->readBuffer[file->readPosition];
}

// Appending after a Ctrl-Z would hide the new text from every reader: drop it first.
void dropTrailingCtrlZ(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || status.st_size == 0) return;
    unsigned char last = 0;
    if (pread(descriptor, &last, 1, status.st_size - 1) == 1 && last == ctrlZ) {
        if (ftruncate(descriptor, status.st_size - 1) != 0) return;
    }
}

bool isRegularFile(int descriptor) {
    struct stat status {};
    return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

// An existing file is appended to where it lies, also behind a link; a missing one is
// created fresh, so a dangling link never makes a file elsewhere.
int openForAppending(const std::string& path) {
    int descriptor = open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
    if (descriptor >= 0 || errno != ENOENT) return descriptor;
    return open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// Writing creates the file fresh: it replaces a regular file of the name, keeping its
// protection, and never writes through a link. Until the stream is closed a quit by
// signal removes the incomplete file.
int openDescriptor(const std::string& path, char kind) {
    if (kind == 'r') return open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (kind == 'a') return openForAppending(path);
    int descriptor = hostCreateFresh(path, 0666, true);
    if (descriptor >= 0) hostRegisterForRemoval(path, descriptor, false);
    return descriptor;
}

// A whole line in the read buffer, ending in LF or CR LF, with no other CR and no
// Ctrl-Z in it and room for it in the buffer: copied at once, as the loop below would
// store it. False when the line needs the loop.
bool readWholeLine(DosFile* file, char* buffer, size_t capacity) {
    if (file->writing) return false;
    const unsigned char* from = file->readBuffer + file->readPosition;
    size_t count = std::min(capacity, file->readLength - file->readPosition);
    const void* lineFeed = std::memchr(from, '\n', count);
    if (!lineFeed) return false;
    size_t feedAt = static_cast<size_t>(static_cast<const unsigned char*>(lineFeed) - from);
    size_t plain = feedAt > 0 && from[feedAt - 1] == '\r' ? feedAt - 1 : feedAt;
    if (std::memchr(from, '\r', plain) || std::memchr(from, ctrlZ, plain)) return false;
    std::memcpy(buffer, from, plain);
    buffer[plain] = '\n';
    buffer[plain + 1] = '\0';
    file->readPosition += feedAt + 1;
    return true;
}

}  // namespace

DosFile* dosOpen(const char* name, const char* mode) {
    if (!mode || !std::strchr("rwa", mode[0]) || std::strchr(mode, '+')) return nullptr;
    std::string path = dosTranslateName(name);
    if (path.empty()) return nullptr;
    char kind = mode[0];
    if (kind != 'r' && hostIsReadOnly(path)) return nullptr;
    int descriptor = openDescriptor(path, kind);
    if (descriptor < 0) return nullptr;
    if (!isRegularFile(descriptor)) {
        close(descriptor);
        return nullptr;
    }
    bool binary = std::strchr(mode, 'b') != nullptr;
    if (kind == 'a' && !binary) dropTrailingCtrlZ(descriptor);
    return dosStreamOn(descriptor, kind != 'r', binary);
}

DosFile* dosStreamOn(int descriptor, bool writing, bool binary) {
    DosFile* file = new DosFile;
    file->descriptor = descriptor;
    file->writing = writing;
    file->binary = binary;
    return file;
}

int dosGetcSlow(DosFile* file) {
    if (!file || file->writing) return -1;
    int byte = nextByte(file);
    if (file->binary) return byte;
    if (byte == ctrlZ) {
        file->ended = true;
        file->readPosition = file->readLength;
        return -1;
    }
    if (byte == '\r' && peekByte(file) == '\n') return nextByte(file);
    return byte;
}

int dosPutcSlow(DosFile* file, int character) {
    if (!file || !file->writing || file->failed) return -1;
    if (dosWriteBudget == 0) {
        file->failed = true;
        if (dosWriteFailuresLeft > 0 && --dosWriteFailuresLeft == 0) dosWriteBudget = -1;
        return -1;
    }
    if (dosWriteBudget > 0) --dosWriteBudget;
    if (!makeRoom(file, 2)) return -1;
    if (character == '\n' && !file->binary) file->writeBuffer[file->writeLength++] = '\r';
    file->writeBuffer[file->writeLength++] = static_cast<char>(character);
    return 0;
}

int dosWrite(DosFile* file, const char* text) {
    if (!file || !text) return -1;
    if (file->writing && !file->failed && dosWriteBudget < 0 && !file->binary)
        return writeBulk(file, text);
    for (const char* c = text; *c; ++c) {
        if (dosPutc(file, static_cast<unsigned char>(*c)) != 0) return -1;
    }
    return 0;
}

int dosWriteLine(DosFile* file, const char* text, size_t length) {
    if (!file || !text) return -1;
    bool bulk = file->writing && !file->failed && dosWriteBudget < 0 && !file->binary;
    if (!bulk || length + 2 > bufferSize) {
        int written = dosWrite(file, text);
        return dosPutc(file, '\n') == 0 ? written : -1;
    }
    if (!makeRoom(file, length + 2)) return -1;
    char* to = file->writeBuffer + file->writeLength;
    std::memcpy(to, text, length);
    to[length] = '\r';
    to[length + 1] = '\n';
    file->writeLength += length + 2;
    return 0;
}

// Plain runs are copied straight from the read buffer; a CR, an LF or a Ctrl-Z goes
// through dosGetc, which knows what each means. A lone CR ends the line as an LF does.
int dosReadLine(DosFile* file, char* buffer, int size) {
    if (!file || !buffer || size < 2) return -1;
    size_t capacity = static_cast<size_t>(size) - 1;
    if (readWholeLine(file, buffer, capacity)) return '\n';
    size_t stored = 0;
    int last = 0;
    while (last != '\n' && stored < capacity) {
        size_t run = plainRun(file, capacity - stored);
        if (run > 0) {
            std::memcpy(buffer + stored, file->readBuffer + file->readPosition, run);
            file->readPosition += run;
            stored += run;
            last = static_cast<unsigned char>(buffer[stored - 1]);
            if (stored == capacity) break;
        }
        last = dosGetc(file);
        if (last == -1) break;
        // dosGetc gives a CR only when no LF follows it: old Mac-style text ends its lines so.
        if (last == '\r') last = '\n';
        buffer[stored++] = static_cast<char>(last);
    }
    buffer[stored] = '\0';
    if (last == -1 && stored > 0) return '\n';
    return last;
}

void dosRewind(DosFile* file) {
    if (!file) return;
    flushWrites(file);
    lseek(file->descriptor, 0, SEEK_SET);
    file->ended = false;
    file->readPosition = file->readLength = 0;
}

bool dosWriteFailed(DosFile* file) {
    return file && file->failed;
}

int dosSync(DosFile* file) {
    if (!file) return -1;
    if (!flushWrites(file)) return -1;
    if (file->writing && fsync(file->descriptor) != 0) file->failed = true;
    return file->failed ? -1 : 0;
}

long dosFileLength(DosFile* file) {
    struct stat status {};
    if (!file || fstat(file->descriptor, &status) != 0) return -1;
    return static_cast<long>(status.st_size);
}

long dosReadAt(DosFile* file, long offset, char* buffer, size_t length) {
    if (!file || file->writing || offset < 0) return -1;
    ssize_t got;
    do {
        got = pread(file->descriptor, buffer, length, offset);
    } while (got < 0 && errno == EINTR);
    if (got > 0) dosBytesRead += got;
    return static_cast<long>(got);
}

int dosClose(DosFile* file) {
    if (!file) return -1;
    bool ok = flushWrites(file);
    hostForgetClosedStream(file->descriptor);
    if (close(file->descriptor) != 0 && file->writing) ok = false;
    bool failed = file->failed;
    delete file;
    return ok && !failed ? 0 : -1;
}
