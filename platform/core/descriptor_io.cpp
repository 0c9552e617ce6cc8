// Whole reads and writes on host descriptors. The program's signal handlers are installed
// without SA_RESTART: any read or write may come back with EINTR.
#include "platform/core/descriptor_io.h"

#include <unistd.h>

#include <cerrno>

bool hostWriteAll(int descriptor, const char* bytes, size_t length) {
    while (length > 0) {
        ssize_t written = write(descriptor, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

ssize_t hostRead(int descriptor, void* buffer, size_t length) {
    ssize_t got;
    do {
        got = read(descriptor, buffer, length);
    } while (got < 0 && errno == EINTR);
    return got;
}
