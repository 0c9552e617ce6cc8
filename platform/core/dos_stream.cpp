// DOS text streams over host files: CR LF on disk, Ctrl-Z ends the text.
#include "platform/core/dos_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "platform/command_signals.h"
#include "platform/core/descriptor_io.h"
#include "platform/core/disk_syncer.h"
#include "platform/core/dos_names.h"
#include "platform/core/dos_work_files.h"
#include "platform/core/file_faults.h"
#include "platform/dos_files.h"
#include "platform/portable.h"

long dosWriteBudget = -1;
int dosWriteFailuresLeft = -1;
long long dosBytesRead = 0;

namespace {
constexpr size_t bufferSize = 64 * 1024;
// Bytes written between two syncs of the disk syncer: a few of them for a large log.
constexpr long long syncStep = 4 * 1024 * 1024;
}  // namespace

struct DosFile {
    int descriptor = -1;
    bool writing = false;
    bool binary = false;
    bool failed = false;
    bool ended = false;      // Ctrl-Z or the end of the file seen
    bool lostBytes = false;  // a NUL read, or bytes after a Ctrl-Z
    // Whether the file holds an LF: 0 not known yet, 1 it does, -1 it holds none.
    signed char lineFeeds = 0;
    size_t readPosition = 0;
    size_t readLength = 0;
    long long bufferOffset = 0;  // where in the file the read buffer's first byte stands
    // The bytes the last line read stands in, at lineAt of the read buffer, when they are
    // what writing its text and line end gives; 0 when not.
    size_t lineAt = 0;
    size_t lineBytes = 0;
    // Which file the stream reads or shadows, once asked (0 and 0 not known).
    dev_t device = 0;
    ino_t inode = 0;
    size_t writeLength = 0;
    long long written = 0;    // bytes handed to the host
    long long lastAsked = 0;  // of those, the ones the syncer was last asked to sync
    DiskSyncer* syncer = nullptr;
    bool syncerTried = false;
    // While what is written equals the file it replaces, it is compared, not written.
    int shadow = -1;
    long long shadowOffset = 0;
    std::unique_ptr<char[]> shadowBuffer;
    unsigned char readBuffer[bufferSize];
    char writeBuffer[bufferSize];
};

namespace {

// A large file, such as the new log of a pass, goes to the disk while it is written:
// the sync that makes it durable at the end then waits for the last part only.
void syncWrittenPart(DosFile* file) {
    file->written += static_cast<long long>(file->writeLength);
    if (file->written - file->lastAsked < syncStep) return;
    if (!file->syncerTried) {
        file->syncerTried = true;
        file->syncer = startDiskSyncer(file->descriptor);
    }
    file->lastAsked = file->written;
    askDiskToSync(file->syncer, file->written);
}

// Before the file's own sync or its close: a part the disk failed to sync fails the file.
void stopSyncing(DosFile* file) {
    if (!stopDiskSyncer(file->syncer)) file->failed = true;
    file->syncer = nullptr;
}

// Whether the buffer holds the shadowed file's next bytes.
bool bufferMatchesShadow(DosFile* file) {
    size_t matched = 0;
    while (matched < file->writeLength) {
        ssize_t got =
            pread(file->shadow, file->shadowBuffer.get() + matched, file->writeLength - matched,
                  file->shadowOffset + static_cast<long long>(matched));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        dosBytesRead += got;
        matched += static_cast<size_t>(got);
    }
    return std::memcmp(file->shadowBuffer.get(), file->writeBuffer, file->writeLength) == 0;
}

void endShadow(DosFile* file) {
    if (file->shadow < 0) return;
    close(file->shadow);
    file->shadow = -1;
    file->shadowBuffer.reset();
}

// The bytes found equal so far go to the file after all: from here on it is written.
bool writeShadowedPart(DosFile* file) {
    for (long long at = 0; at < file->shadowOffset;) {
        size_t part = static_cast<size_t>(std::min<long long>(bufferSize, file->shadowOffset - at));
        ssize_t got = pread(file->shadow, file->shadowBuffer.get(), part, at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 ||
            !hostWriteAll(file->descriptor, file->shadowBuffer.get(), static_cast<size_t>(got)))
            return false;
        dosBytesRead += got;
        at += got;
        file->written += got;
    }
    return true;
}

// Under a shadow, a buffer equal to the shadowed file's bytes is only counted.
bool shadowTakesBuffer(DosFile* file) {
    if (file->shadow < 0) return false;
    if (bufferMatchesShadow(file)) {
        file->shadowOffset += static_cast<long long>(file->writeLength);
        file->writeLength = 0;
        return true;
    }
    if (!writeShadowedPart(file)) file->failed = true;
    endShadow(file);
    return false;
}

bool flushWrites(DosFile* file) {
    if (!file->writing || file->writeLength == 0) return !file->failed;
    hostQuitIfAsked();
    if (shadowTakesBuffer(file)) return !file->failed;
    if (!hostWriteAll(file->descriptor, file->writeBuffer, file->writeLength))
        file->failed = true;
    else
        syncWrittenPart(file);
    file->writeLength = 0;
    return !file->failed;
}

// Room for count more bytes in the write buffer; false when the flush failed.
bool makeRoom(DosFile* file, size_t count) {
    return file->writeLength + count <= bufferSize || flushWrites(file);
}

// Plain bytes into the buffer, flushing as it fills.
bool bufferBytes(DosFile* file, const char* bytes, size_t length) {
    if (file->writeLength + length <= bufferSize) {  // the common case: room for all
        std::memcpy(file->writeBuffer + file->writeLength, bytes, length);
        file->writeLength += length;
        return true;
    }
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

// How many of count characters the injected write budget still lets through.
size_t budgetAllows(size_t count) {
    if (dosWriteBudget < 0) return count;
    size_t allowed = std::min(count, static_cast<size_t>(dosWriteBudget));
    dosWriteBudget -= static_cast<long>(allowed);
    // A disk that gets room again after so many failed writes.
    if (allowed < count && dosWriteFailuresLeft > 0 && --dosWriteFailuresLeft == 0)
        dosWriteBudget = -1;
    return allowed;
}

bool writable(const DosFile* file) {
    return file && file->writing && !file->failed;
}

// Characters without a line end among them; false once a write failed.
bool putPlain(DosFile* file, const char* text, size_t count) {
    size_t allowed = budgetAllows(count);
    if (!bufferBytes(file, text, allowed)) return false;
    if (allowed < count) file->failed = true;
    return !file->failed;
}

// One line end: CR LF in a text stream, one character of the budget.
bool putLineEnd(DosFile* file) {
    if (budgetAllows(1) == 0) file->failed = true;
    if (file->failed || !makeRoom(file, 2)) return false;
    if (!file->binary) file->writeBuffer[file->writeLength++] = '\r';
    file->writeBuffer[file->writeLength++] = '\n';
    return true;
}

bool fillReadBuffer(DosFile* file) {
    if (file->ended) return false;
    hostQuitIfAsked();
    ssize_t got = hostRead(file->descriptor, file->readBuffer, bufferSize);
    if (got <= 0) {
        file->ended = true;
        return false;
    }
    file->bufferOffset += static_cast<long long>(file->readLength);
    file->readPosition = 0;
    file->readLength = static_cast<size_t>(got);
    file->lineBytes = 0;
    dosBytesRead += got;
    return true;
}

// True when unread bytes are in the buffer, after a refill when it was used up.
bool bytesAvailable(DosFile* file) {
    return file->readPosition < file->readLength || fillReadBuffer(file);
}

int nextByte(DosFile* file) {
    return bytesAvailable(file) ? file->readBuffer[file->readPosition++] : -1;
}

int peekByte(DosFile* file) {
    return bytesAvailable(file) ? file->readBuffer[file->readPosition] : -1;
}

// Ctrl-Z, CR and LF after the end mark hold no text: a padded tail loses nothing.
bool tailHoldsText(DosFile* file) {
    while (bytesAvailable(file)) {
        unsigned char byte = file->readBuffer[file->readPosition++];
        if (byte != dosEndOfText && byte != '\r' && byte != '\n') return true;
    }
    return false;
}

// The Ctrl-Z just read ends the text; what stands after it is never read as text.
void endAtCtrlZ(DosFile* file) {
    if (tailHoldsText(file)) file->lostBytes = true;
    file->ended = true;
    file->readPosition = file->readLength;
}

bool isTextStop(unsigned char byte) {
    return byte == '\n' || byte == '\r' || byte == dosEndOfText || byte == '\0';
}

// The number of bytes at from, at most count, before the first one that a text line
// must look at: LF, CR, Ctrl-Z or NUL (LF alone in a binary stream). One scan.
size_t plainLength(const unsigned char* from, size_t count, bool binary) {
    if (binary) {
        const void* found = std::memchr(from, '\n', count);
        return found ? static_cast<size_t>(static_cast<const unsigned char*>(found) - from) : count;
    }
    size_t at = 0;
    const ByteBlock lineFeed = blockOf('\n'), carriageReturn = blockOf('\r');
    const ByteBlock endOfText = blockOf(static_cast<char>(dosEndOfText)), nul = blockOf('\0');
    for (; at + 16 <= count; at += 16) {
        ByteBlock bytes = loadBlock(from + at);
        ByteBlock stops =
            eitherBytes(eitherBytes(equalBytes(bytes, lineFeed), equalBytes(bytes, carriageReturn)),
                        eitherBytes(equalBytes(bytes, endOfText), equalBytes(bytes, nul)));
        if (uint32_t marked = markedBytes(stops)) return at + lowestSetBit(marked);
    }
    while (at < count && !isTextStop(from[at]))
        ++at;
    return at;
}

// Copies the plain bytes at the read position into the line, at most room of them;
// returns how many.
size_t copyPlainRun(DosFile* file, char* line, size_t room) {
    const unsigned char* from = file->readBuffer + file->readPosition;
    size_t run =
        plainLength(from, std::min(room, file->readLength - file->readPosition), file->binary);
    std::memcpy(line, from, run);
    file->readPosition += run;
    return run;
}

// Nearly every line of a log: its text and CR LF wholly in the read buffer, with room for
// both in the line. Stored as the byte by byte reading stores it, the text and one LF,
// and noted as read from its bytes; false, with nothing read, for any other line.
bool readCrLfLine(DosFile* file, char* line, size_t capacity, size_t* length) {
    if (file->binary) return false;
    const unsigned char* from = file->readBuffer + file->readPosition;
    size_t available = file->readLength - file->readPosition;
    size_t run = plainLength(from, std::min(capacity, available), false);
    if (run >= capacity || run + 1 >= available || from[run] != '\r' || from[run + 1] != '\n')
        return false;
    std::memcpy(line, from, run);
    line[run] = '\n';
    line[run + 1] = '\0';
    file->lineFeeds = 1;
    file->lineAt = file->readPosition;
    file->lineBytes = run + 2;
    file->readPosition += run + 2;
    if (length) *length = run + 1;
    return true;
}

// Whether an LF stands anywhere after the read position: the rest of the buffer first,
// then the rest of the file, read beside the stream without moving it.
bool lineFeedAhead(DosFile* file) {
    const unsigned char* rest = file->readBuffer + file->readPosition;
    if (std::memchr(rest, '\n', file->readLength - file->readPosition)) return true;
    off_t offset = lseek(file->descriptor, 0, SEEK_CUR);
    if (offset < 0) return false;
    unsigned char chunk[8192];
    for (;;) {
        ssize_t got = pread(file->descriptor, chunk, sizeof chunk, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        if (std::memchr(chunk, '\n', static_cast<size_t>(got))) return true;
        offset += got;
    }
}

// A CR that is not followed by an LF: a line end only where no line ends in an LF.
bool loneCrEndsLine(DosFile* file) {
    if (file->lineFeeds == 0) file->lineFeeds = lineFeedAhead(file) ? 1 : -1;
    return file->lineFeeds < 0;
}

// A CR at the read position: true when it ends the line (with the LF after it, or alone
// in a file of CR lines), false when it is a stray one, which is dropped.
bool takeCarriageReturn(DosFile* file) {
    if (peekByte(file) == '\n') {
        ++file->readPosition;
        file->lineFeeds = 1;
        return true;
    }
    return loneCrEndsLine(file);
}

// Reads the stop byte at the read position (plainLength found one there). True when it
// ended the line: an LF, a CR LF or a CR alone in a file without LFs, each stored as one
// LF; any other CR is dropped. A NUL is stored as it is; a Ctrl-Z ends the text.
bool takeStopByte(DosFile* file, char* line, size_t& stored) {
    unsigned char byte = file->readBuffer[file->readPosition++];
    if (file->binary) {
        line[stored++] = static_cast<char>(byte);
        return byte == '\n';
    }
    if (byte == dosEndOfText) {
        endAtCtrlZ(file);
        return false;
    }
    if (byte == '\r' && !takeCarriageReturn(file)) return false;
    if (byte == '\n') file->lineFeeds = 1;
    if (byte == '\0') file->lostBytes = true;
    line[stored++] = byte == '\r' ? '\n' : static_cast<char>(byte);
    return line[stored - 1] == '\n';
}

// Appending after a Ctrl-Z would hide the new text from every reader: drop it first.
void dropTrailingCtrlZ(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || status.st_size == 0) return;
    unsigned char last = 0;
    if (pread(descriptor, &last, 1, status.st_size - 1) == 1 && last == dosEndOfText) {
        if (ftruncate(descriptor, status.st_size - 1) != 0) return;
    }
}

// The file as opened, not the name: a name swapped after the open changes nothing.
bool descriptorIsRegularFile(int descriptor) {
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

// Writing creates the file fresh: it replaces a regular file of the name, taking over its
// protection, and never writes through a link. Until the stream is closed a quit by
// signal removes the incomplete file.
int openDescriptor(const std::string& path, char kind) {
    if (kind == 'r') return open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (kind == 'a') return openForAppending(path);
    int descriptor = hostCreateFresh(path, 0666, true);
    if (descriptor >= 0) hostRegisterForRemoval(path, descriptor, false);
    return descriptor;
}

// The file a descriptor is open on; false when it cannot be told.
bool identityOf(int descriptor, dev_t& device, ino_t& inode) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) return false;
    device = status.st_dev;
    inode = status.st_ino;
    return true;
}

bool shadowsFileOf(DosFile* to, DosFile* from) {
    if (from->inode == 0 && !identityOf(from->descriptor, from->device, from->inode)) return false;
    return to->inode != 0 && to->inode == from->inode && to->device == from->device;
}

// Where the line that dosReadLine just stored ends in the file, past its CR LF: its bytes
// are those of the text and its line end as written when the line ended in CR LF, all in
// the read buffer, and no other byte was dropped (a stray CR). A line holding a NUL is
// never noted: any text compared with it stops there, and writing it stops there too.
void noteLineBytes(DosFile* file, long long startOffset, size_t stored, bool lineEnded) {
    long long endOffset = file->bufferOffset + static_cast<long long>(file->readPosition);
    auto bytes = static_cast<size_t>(endOffset - startOffset);
    file->lineBytes = 0;
    if (file->binary || !lineEnded || startOffset < file->bufferOffset || bytes != stored + 1)
        return;
    if (file->readBuffer[file->readPosition - 2] != '\r') return;
    size_t lineAt = file->readPosition - bytes;
    if (std::memchr(file->readBuffer + lineAt, '\0', bytes)) return;
    file->lineAt = lineAt;
    file->lineBytes = bytes;
}

// A shadow of the file the line was read from, at the place it was read from, takes the
// line without a look: its bytes are the shadowed ones. Bytes waiting in the write buffer
// before it are compared with that file's bytes the read buffer still holds, or else
// with the shadowed file.
bool shadowTakesLineRead(DosFile* to, DosFile* from) {
    if (to->shadow < 0 || !shadowsFileOf(to, from)) return false;
    long long lineOffset = from->bufferOffset + static_cast<long long>(from->lineAt);
    long long waiting = static_cast<long long>(to->writeLength);
    if (to->shadowOffset + waiting != lineOffset) return false;
    long long waitingAt = to->shadowOffset - from->bufferOffset;
    if (waiting > 0 && waitingAt >= 0) {
        if (std::memcmp(from->readBuffer + waitingAt, to->writeBuffer, to->writeLength) != 0)
            return false;
        to->writeLength = 0;
    }
    // Begun before the read buffer: compared with the shadowed file itself.
    if (to->writeLength > 0 && (!flushWrites(to) || to->shadow < 0)) return false;
    to->shadowOffset = lineOffset + static_cast<long long>(from->lineBytes);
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
    if (!descriptorIsRegularFile(descriptor)) {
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

int dosGetc(DosFile* file) {
    if (!file || file->writing) return -1;
    file->lineBytes = 0;
    int byte = nextByte(file);
    if (byte == -1 || file->binary) return byte;
    if (byte == dosEndOfText) {
        endAtCtrlZ(file);
        return -1;
    }
    if (byte == '\0') file->lostBytes = true;
    if (byte == '\r' && peekByte(file) == '\n') byte = nextByte(file);
    // A CR after the last LF read is then stray for this reader too, as for dosReadLine.
    if (byte == '\n') file->lineFeeds = 1;
    return byte;
}

int dosPutc(DosFile* file, int character) {
    if (!writable(file)) return -1;
    char byte = static_cast<char>(character);
    bool written = byte == '\n' ? putLineEnd(file) : putPlain(file, &byte, 1);
    return written ? 0 : -1;
}

// Each run up to an LF at once.
int dosWrite(DosFile* file, const char* text) {
    if (!file || !text) return -1;
    if (!*text) return 0;
    if (!writable(file)) return -1;
    for (;;) {
        const char* stop = lineEndOrTextEnd(text);
        if (!putPlain(file, text, static_cast<size_t>(stop - text))) return -1;
        if (*stop == '\0') return 0;
        if (!putLineEnd(file)) return -1;
        text = stop + 1;
        if (*text == '\0') return 0;
    }
}

// Plain runs are copied straight from the read buffer; only the byte that stops a run
// is looked at by itself.
int dosReadLine(DosFile* file, char* buffer, int size, size_t* length) {
    if (length) *length = 0;
    if (!file || !buffer || size < 2 || file->writing) return -1;
    const size_t capacity = static_cast<size_t>(size) - 1;
    if (readCrLfLine(file, buffer, capacity, length)) return '\n';
    size_t stored = 0;
    bool lineEnded = false;
    long long startOffset = file->bufferOffset + static_cast<long long>(file->readPosition);
    while (!lineEnded && stored < capacity && bytesAvailable(file)) {
        stored += copyPlainRun(file, buffer + stored, capacity - stored);
        if (stored < capacity && file->readPosition < file->readLength)
            lineEnded = takeStopByte(file, buffer, stored);
    }
    noteLineBytes(file, startOffset, stored, lineEnded);
    buffer[stored] = '\0';
    if (length) *length = stored;
    if (lineEnded || (stored > 0 && stored < capacity)) return '\n';
    return stored > 0 ? static_cast<unsigned char>(buffer[stored - 1]) : -1;
}

bool dosLoneCrEndsLine(DosFile* file) {
    return file && !file->writing && loneCrEndsLine(file);
}

bool dosReadLostBytes(DosFile* file) {
    return file && file->lostBytes;
}

// The bytes as they are, a buffer at a time: the commands that only read a log ask this
// before every read, so it must cost little more than the read itself.
bool dosTextWouldLoseBytes(const char* name) {
    DosFile* file = dosOpen(name, "rb");
    if (!file) return false;
    bool lost = false;
    while (!lost && bytesAvailable(file)) {
        const unsigned char* from = file->readBuffer + file->readPosition;
        size_t count = file->readLength - file->readPosition;
        file->readPosition = file->readLength;
        if (std::memchr(from, '\0', count)) lost = true;
        const void* mark = lost ? nullptr : std::memchr(from, dosEndOfText, count);
        if (!mark) continue;
        file->readPosition =
            static_cast<size_t>(static_cast<const unsigned char*>(mark) - file->readBuffer);
        lost = tailHoldsText(file);
        break;
    }
    dosClose(file);
    return lost;
}

void dosRewind(DosFile* file) {
    if (!file) return;
    flushWrites(file);
    lseek(file->descriptor, 0, SEEK_SET);
    file->ended = false;
    file->readPosition = file->readLength = 0;
    file->bufferOffset = 0;
    file->lineBytes = 0;
}

bool dosWriteFailed(DosFile* file) {
    return file && file->failed;
}

int dosSync(DosFile* file) {
    if (!file) return -1;
    if (!flushWrites(file)) return -1;
    stopSyncing(file);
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

bool dosShadowFile(DosFile* file, const char* name) {
    if (!writable(file) || file->shadow >= 0 || file->written != 0 || file->writeLength != 0)
        return false;
    std::string path = dosTranslateName(name);
    int shadow = path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (shadow < 0) return false;
    if (!identityOf(shadow, file->device, file->inode)) file->inode = 0;
    file->shadow = shadow;
    file->shadowOffset = 0;
    file->shadowBuffer.reset(new char[bufferSize]);
    return true;
}

bool dosWriteLineAsRead(DosFile* from, DosFile* to, const char* text, size_t readable) {
    if (!from || from->writing || from->lineBytes == 0 || !writable(to) || to->binary) return false;
    // An injected write fault counts characters as the text is written: that path alone.
    if (dosWriteBudget >= 0 || !text) return false;
    size_t textLength = from->lineBytes - 2;
    const char* bytes = reinterpret_cast<const char*>(from->readBuffer) + from->lineAt;
    // Within what may be read the text is compared whole; else it stops the comparison at
    // its NUL, and a shorter one is read no further.
    bool same = readable > textLength ? std::memcmp(text, bytes, textLength) == 0
                                      : std::strncmp(text, bytes, textLength) == 0;
    if (!same || text[textLength] != '\0') return false;
    if (shadowTakesLineRead(to, from)) return true;
    // A flush that failed on the way is this line's failure.
    return bufferBytes(to, reinterpret_cast<const char*>(from->readBuffer) + from->lineAt,
                       from->lineBytes) &&
           !to->failed;
}

namespace {

// Ends the comparison; a stream found equal to the whole shadowed file is left unwritten
// (1) only when the caller may leave it so, else the equal part is written after all.
int finishShadow(DosFile* file, bool mayLeaveUnwritten) {
    if (!file || file->shadow < 0) return 0;
    bool flushed = flushWrites(file);
    if (file->shadow < 0 || !flushed) return flushed ? 0 : -1;
    struct stat status {};
    bool same = mayLeaveUnwritten && fstat(file->shadow, &status) == 0 &&
                status.st_size == file->shadowOffset;
    if (!same && !writeShadowedPart(file)) file->failed = true;
    endShadow(file);
    if (file->failed) return -1;
    return same ? 1 : 0;
}

}  // namespace

int dosEndShadow(DosFile* file) {
    return finishShadow(file, true);
}

// A stream closed while it still shadows a file holds all that was written to it.
int dosClose(DosFile* file) {
    if (!file) return -1;
    if (finishShadow(file, false) < 0) file->failed = true;
    bool ok = flushWrites(file);
    stopSyncing(file);
    hostForgetClosedStream(file->descriptor);
    if (close(file->descriptor) != 0 && file->writing) ok = false;
    bool failed = file->failed;
    delete file;
    return ok && !failed ? 0 : -1;
}
