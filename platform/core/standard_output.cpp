// Standard output of the command line: a buffer written to file descriptor 1 in large pieces.
#include "platform/standard_output.h"

#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/command_signals.h"
#include "platform/core/cp437.h"
#include "platform/core/descriptor_io.h"

namespace {

constexpr size_t outputBufferSize = 64 * 1024;
std::string buffer;
std::string* capture = nullptr;
bool captureIsTerminal = false;
bool writeFailed = false;
bool held = false;
// Held output beyond this goes to a file without a name (TMPDIR, else /tmp) and from there
// to standard output when it is written: a long export holds its memory flat.
constexpr size_t heldInMemory = 4 * 1024 * 1024;
int spillFile = -1;
bool spillFailed = false;

// Not hostWriteAll: a quit asked while a reader keeps the write waiting ends it here.
void writeBytes(const char* bytes, size_t length) {
    while (length > 0 && !writeFailed) {
        hostQuitIfAsked();
        ssize_t written = write(1, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) writeFailed = true;
        if (written > 0) {
            bytes += written;
            length -= static_cast<size_t>(written);
        }
    }
}

int openSpillFile() {
    const char* folder = std::getenv("TMPDIR");
    std::string name = std::string(folder && folder[0] ? folder : "/tmp") + "/zorbel-out-XXXXXX";
    int file = mkstemp(name.data());
    if (file >= 0) unlink(name.c_str());
    return file;
}

// The held buffer moved to the spill file; kept in memory when the file cannot take it.
void spillBuffer() {
    if (spillFailed) return;
    if (spillFile < 0) spillFile = openSpillFile();
    if (spillFile >= 0 && hostWriteAll(spillFile, buffer.data(), buffer.size())) {
        buffer.clear();
        return;
    }
    spillFailed = true;  // what is in the file stays there and goes out first
}

void writeSpilled() {
    if (spillFile < 0) return;
    char piece[64 * 1024];
    ssize_t read = 0;
    lseek(spillFile, 0, SEEK_SET);
    while ((read = hostRead(spillFile, piece, sizeof piece)) > 0)
        writeBytes(piece, static_cast<size_t>(read));
    if (read < 0) writeFailed = true;
    close(spillFile);
    spillFile = -1;
    spillFailed = false;
}

void writeBuffer() {
    writeSpilled();
    writeBytes(buffer.data(), buffer.size());
    buffer.clear();
}

// One UTF-8 character at text, or -1 when it is no valid sequence; text moves past it.
long nextCodePoint(const unsigned char*& text) {
    unsigned char lead = *text++;
    if (lead < 0x80) return lead;
    int length = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (length < 0 || lead >= 0xF8) return -1;
    long codePoint = lead & (0x3F >> length);
    for (int i = 0; i < length; ++i, ++text) {
        if ((*text & 0xC0) != 0x80) return -1;
        codePoint = codePoint << 6 | (*text & 0x3F);
    }
    return codePoint;
}

}  // namespace

void hostWriteStandardOutput(const char* text, size_t length) {
    if (capture) {
        capture->append(text, length);
        return;
    }
    // A caller's own large buffer goes out without a copy.
    if (!held && buffer.empty() && spillFile < 0 && length >= outputBufferSize / 4) {
        writeBytes(text, length);
        return;
    }
    buffer.append(text, length);
    if (!held && buffer.size() >= outputBufferSize) writeBuffer();
    if (held && buffer.size() >= heldInMemory) spillBuffer();
}

// Only a reader can keep a write waiting: a pipe, a socket or a terminal. Output to a
// file (or /dev/null) goes out at once, written once.
bool outputMayWait() {
    struct stat status {};
    if (capture || fstat(1, &status) != 0) return true;
    if (S_ISREG(status.st_mode)) return false;
    return !S_ISCHR(status.st_mode) || isatty(1) == 1;
}

void hostHoldStandardOutput(bool hold) {
    held = hold && outputMayWait();
}

int hostFlushStandardOutput() {
    if (!capture) writeBuffer();
    return writeFailed ? -1 : 0;
}

bool hostStandardOutputIsTerminal() {
    return capture ? captureIsTerminal : isatty(1) == 1;
}

bool hostLocaleIsUtf8() {
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

namespace {

// The UTF-8 form of every byte, worked out once from the code page's table.
struct Utf8Forms {
    char bytes[256][4];
    unsigned char lengths[256];
    Utf8Forms() : bytes{}, lengths{} {
        for (int byte = 0; byte < 256; ++byte) {
            std::string text;
            if (byte < 0x80)
                text += static_cast<char>(byte);
            else
                appendUtf8(text, cp437ToUnicode(static_cast<uint8_t>(byte)));
            lengths[byte] = static_cast<unsigned char>(text.size());
            std::memcpy(bytes[byte], text.data(), text.size());
        }
    }
};

const Utf8Forms& utf8Forms() {
    static const Utf8Forms forms;
    return forms;
}

}  // namespace

const char* hostUtf8OfCp437Byte(unsigned char byte, size_t& length) {
    const Utf8Forms& forms = utf8Forms();
    length = forms.lengths[byte];
    return forms.bytes[byte];
}

void hostAppendUtf8OfCp437(std::string& out, const char* text, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            continue;
        }
        size_t formLength = 0;
        const char* form = hostUtf8OfCp437Byte(byte, formLength);
        out.append(form, formLength);
    }
}

bool hostCp437OfUtf8(const char* text, std::string& out) {
    const auto* at = reinterpret_cast<const unsigned char*>(text);
    while (*at) {
        long codePoint = nextCodePoint(at);
        if (codePoint < 0) return false;
        int byte = codePoint < 0x80 ? static_cast<int>(codePoint)
                                    : unicodeToCp437(static_cast<char32_t>(codePoint));
        if (byte < 0) return false;
        out += static_cast<char>(byte);
    }
    return true;
}

void hostCaptureStandardOutput(std::string* into, bool terminal) {
    capture = into;
    captureIsTerminal = terminal;
    buffer.clear();
    writeFailed = false;
    held = false;
    if (spillFile >= 0) close(spillFile);
    spillFile = -1;
    spillFailed = false;
}
