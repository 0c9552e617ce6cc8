// Looks at a log for its BILLED lines without a pass.
#include "timelog/billed_scan.h"

#include <strings.h>

#include <cstring>

#include "config/config_file.h"
#include "platform/dos_files.h"
#include "support/file_utils.h"
#include "timelog/log_line.h"

namespace {

// The key of a BILLED line ends before the '=' at: blanks back, the six letters, and a line
// end or the file's start before them. Where the block begins too late to tell, it may.
bool billedKeyBefore(const char* block, long at, bool fileStart) {
    while (at > 0 && (block[at - 1] == ' ' || block[at - 1] == '\t'))
        --at;
    if (at < 7 && !fileStart) return true;
    if (at < 6 || strncasecmp(block + at - 6, "BILLED", 6) != 0) return false;
    return at == 6 || block[at - 7] == '\n' || block[at - 7] == '\r';
}

}  // namespace

bool logMayHoldBilledLines(const char* name) {
    OpenDosFile log{dosOpen(name, "rb")};
    if (!log.file) return false;
    constexpr long reach = 64;  // bytes of the block before kept from the one before
    static char block[reach + 65536];
    for (long offset = 0;;) {
        long kept = offset == 0 ? 0 : reach;
        long got = dosReadAt(log.file, offset - kept, block, sizeof block);
        if (got <= kept) return false;
        for (long at = kept; at < got; ++at) {
            const void* mark = std::memchr(block + at, '=', static_cast<size_t>(got - at));
            if (!mark) break;
            at = static_cast<const char*>(mark) - block;
            if (billedKeyBefore(block, at, offset == 0)) return true;
        }
        offset += got - kept;
    }
}

// Line by line as the pass reads them: a piece of a line longer than the pass's buffer
// is a line of its own there, and may be a BILLED line as well.
void readLastBilledNumber(const char* name, char (&number)[invoiceSize]) {
    number[0] = '\0';
    if (!logMayHoldBilledLines(name)) return;
    OpenDosFile log{openForReading(name)};
    if (!log.file) return;
    char line[logLineSize];
    char found[invoiceSize];
    while (readLine(log.file, line, logLineSize) != -1) {
        if (maySetSomething(line) && readBilledLine(line, found))
            std::memcpy(number, found, sizeof found);
    }
}
