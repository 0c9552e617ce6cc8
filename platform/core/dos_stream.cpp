// DOS text streams over host files: CR LF on disk, Ctrl-Z ends the text.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/core/dos_names.h"
#include "platform/core/file_faults.h"
#include "platform/dos_files.h"

long dosWriteBudget = -1;

namespace {
constexpr size_t bufferSize = 64 * 1024;
constexpr unsigned char ctrlZ = 0x1A;
}  // namespace

struct DosFile {
    int descriptor = -1;
    bool writing = false;
    bool binary = false;
    bool failed = false;
    bool ended = false;  // Ctrl-Z or the end of the file seen
    size_t readPosition = 0;
    size_t readLength = 0;
    std::string writeBuffer;
    unsigned char readBuffer[bufferSize];
};

namespace {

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

bool flushWrites(DosFile* file) {
    if (!file->writing || file->writeBuffer.empty()) return !file->failed;
    if (!writeAll(file->descriptor, file->writeBuffer.data(), file->writeBuffer.size()))
        file->failed = true;
    file->writeBuffer.clear();
    return !file->failed;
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

int openFlags(char kind) {
    if (kind == 'w') return O_WRONLY | O_CREAT | O_TRUNC;
    if (kind == 'a') return O_RDWR | O_CREAT | O_APPEND;
    return O_RDONLY;
}

bool isRegularFile(int descriptor) {
    struct stat status {};
    return fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

DosFile* dosOpen(const char* name, const char* mode) {
    if (!mode || !std::strchr("rwa", mode[0]) || std::strchr(mode, '+')) return nullptr;
    std::string path = dosTranslateName(name);
    if (path.empty()) return nullptr;
    char kind = mode[0];
    if (kind != 'r' && hostIsReadOnly(path)) return nullptr;
    int descriptor = open(path.c_str(), openFlags(kind) | O_CLOEXEC, 0666);
    if (descriptor < 0) return nullptr;
    if (!isRegularFile(descriptor)) {
        close(descriptor);
        return nullptr;
    }
    DosFile* file = new DosFile;
    file->descriptor = descriptor;
    file->writing = kind != 'r';
    file->binary = std::strchr(mode, 'b') != nullptr;
    if (kind == 'a' && !file->binary) dropTrailingCtrlZ(descriptor);
    return file;
}

int dosGetc(DosFile* file) {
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

int dosPutc(DosFile* file, int character) {
    if (!file || !file->writing || file->failed) return -1;
    if (dosWriteBudget == 0) {
        file->failed = true;
        return -1;
    }
    if (dosWriteBudget > 0) --dosWriteBudget;
    if (character == '\n' && !file->binary) file->writeBuffer += '\r';
    file->writeBuffer += static_cast<char>(character);
    if (file->writeBuffer.size() >= bufferSize && !flushWrites(file)) return -1;
    return 0;
}

int dosWrite(DosFile* file, const char* text) {
    if (!file || !text) return -1;
    for (const char* c = text; *c; ++c) {
        if (dosPutc(file, static_cast<unsigned char>(*c)) != 0) return -1;
    }
    return 0;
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

int dosClose(DosFile* file) {
    if (!file) return -1;
    bool ok = flushWrites(file);
    if (close(file->descriptor) != 0 && file->writing) ok = false;
    bool failed = file->failed;
    delete file;
    return ok && !failed ? 0 : -1;
}
