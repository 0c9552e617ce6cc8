// Billed periods: the BILLED lines of the log as a first read finds them, and those a
// pass writes.
#include "core/billed_periods.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "calendar/date_picker.h"
#include "config/settings.h"
#include "core/file_names.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "platform/host_clock.h"
#include "screen/messages.h"
#include "support/file_utils.h"
#include "support/format_text.h"
#include "timelog/log_line.h"

int16_t lineSettingKind = 0;

namespace {

// A billed period of the log: from the line that ended the period before it (a rate line
// there opens this one) to its BILLED line, the latest entry date in it and its number.
// Only billed periods are kept, so the list grows with the bills, not with the log.
struct BilledPeriod {
    int32_t firstLine;
    int32_t line;
    int32_t latestDay;
    char number[invoiceSize];
};

std::vector<BilledPeriod> billedPeriods;
bool findingPeriodEnds = false;
int32_t latestDaySeen = 0;
int32_t lastPeriodEndLine = 0;
char lastNumberInLog[invoiceSize] = "";
char allowedNumber[invoiceSize] = "";  // a billed period the user let this pass change

struct BilledMark {
    int32_t afterLine;
    char number[invoiceSize];
};
std::vector<BilledMark> pendingMarks;
char numberAfterMarks[invoiceSize] = "";

int32_t dayOrderOfLine() {
    return (int32_t{lineDate.fullYear} * 13 + lineDate.month) * 32 + lineDate.day;
}

void notePeriodEnd() {
    if (lineSettingKind == billedSettingLine) {
        BilledPeriod period{lastPeriodEndLine, passLineNumber, latestDaySeen, ""};
        readBilledLine(lineCopy, period.number);
        copyText(lastNumberInLog, period.number);
        billedPeriods.push_back(period);
    }
    lastPeriodEndLine = passLineNumber;
}

// The first billed period whose BILLED line comes after the line.
const BilledPeriod* billedPeriodAfter(int32_t lineNumber) {
    auto after = std::upper_bound(
        billedPeriods.begin(), billedPeriods.end(), lineNumber,
        [](int32_t line, const BilledPeriod& period) { return line < period.line; });
    return after == billedPeriods.end() ? nullptr : &*after;
}

// The key of a BILLED line ends before the '=' at: blanks back, the six letters, and a line
// end or the file's start before them. Where the block begins too late to tell, it may.
bool billedKeyBefore(const char* block, long at, bool fileStart) {
    while (at > 0 && (block[at - 1] == ' ' || block[at - 1] == '\t'))
        --at;
    if (at < 7 && !fileStart) return true;
    if (at < 6 || strncasecmp(block + at - 6, "BILLED", 6) != 0) return false;
    return at == 6 || block[at - 7] == '\n' || block[at - 7] == '\r';
}

// A look at the log's raw bytes for a line that may be a BILLED line: a log without bills,
// the common case, then needs no first read at all.
bool logMayHoldBilledLines(const char* name) {
    DosFile* file = dosOpen(name, "rb");
    if (!file) return false;
    constexpr long reach = 64;  // bytes of the block before kept from the one before
    static char block[reach + 65536];
    bool found = false;
    for (long offset = 0; !found;) {
        long kept = offset == 0 ? 0 : reach;
        long got = dosReadAt(file, offset - kept, block, sizeof block);
        if (got <= kept) break;
        for (long at = kept; !found && at < got; ++at) {
            const void* mark = std::memchr(block + at, '=', static_cast<size_t>(got - at));
            if (!mark) break;
            at = static_cast<const char*>(mark) - block;
            found = billedKeyBefore(block, at, offset == 0);
        }
        offset += got - kept;
    }
    dosClose(file);
    return found;
}

}  // namespace

void findBilledPeriods() {
    billedPeriods.clear();
    lastNumberInLog[0] = '\0';
    allowedNumber[0] = '\0';
    latestDaySeen = 0;
    lastPeriodEndLine = 0;
    if (!logMayHoldBilledLines(logFileName)) return;
    int16_t mode = currentMode;
    int16_t search = searchState;
    int16_t found = matchFound;
    currentMode = Project;
    searchState = SearchNone;  // no "not found" at the end of a read that looks for nothing
    findingPeriodEnds = true;
    readLog();
    findingPeriodEnds = false;
    currentMode = mode;
    searchState = search;
    matchFound = found;
}

const char* billedInvoiceOfLine(int32_t lineNumber) {
    const BilledPeriod* period = billedPeriodAfter(lineNumber);
    return period && period->firstLine <= lineNumber ? period->number : "";
}

const char* billedInvoiceOfEntry() {
    return billedInvoiceOfLine(passLineNumber);
}

const char* billedInvoiceOfDay(int32_t day) {
    for (const BilledPeriod& period : billedPeriods) {
        if (period.latestDay >= day) return period.number;
    }
    return "";
}

void nextBillInvoice(char (&out)[invoiceSize]) {
    const char* configured = activeSlot().invoice;
    // A mark without a readable number ("?") starts no sequence.
    const char* last = isInvoiceNumber(lastNumberInLog) ? lastNumberInLog : "";
    if (!isInvoiceNumber(configured)) {
        if (last[0] != '\0')
            nextInvoiceNumber(out, last);
        else
            copyText(out, "1");
        return;
    }
    // A number the log holds is never given twice: a configured number that the log's
    // sequence has reached (a write-back that failed) gives way to the one after it.
    bool sameSequence = strcmp(configured, last) == 0 || invoiceIsLater(last, configured) ||
                        invoiceIsLater(configured, last);
    if (last[0] != '\0' && sameSequence && !invoiceIsLater(configured, last))
        nextInvoiceNumber(out, last);
    else
        copyText(out, configured);
}

bool mayChangeBilledEntry() {
    if (searchState == SearchNone) return true;
    const char* number = billedInvoiceOfEntry();
    if (number[0] == '\0' || strcmp(number, allowedNumber) == 0) return true;
    char question[64];
    formatText(question, "Billed as %s - go on ([n]/y) ?", number);
    if (showMessage(question, Question) != answerYes) return false;
    copyText(allowedNumber, number);
    return true;
}

bool logHasBilledPeriods() {
    return lastNumberInLog[0] != '\0';
}

void addBilledMark(int32_t afterLine, const char* number) {
    BilledMark mark{afterLine, ""};
    copyText(mark.number, number);
    pendingMarks.push_back(mark);
    nextInvoiceNumber(numberAfterMarks, number);
}

bool billedMarksPending() {
    return !pendingMarks.empty();
}

int writeBilledMarks(const char* code) {
    int16_t mode = currentMode;
    currentMode = Project;
    searchState = SearchAll;
    matchFound = 1;
    int written = rewriteLog(code);
    currentMode = mode;
    pendingMarks.clear();
    return written;
}

const char* invoiceAfterMarks() {
    return numberAfterMarks;
}

void placeBilledMarks(DosFile* work, int32_t lineNumber) {
    if (!work || pendingMarks.empty()) return;
    HostDateTime now{};
    hostNow(&now);
    char date[12];
    writeDateOf(date, sizeof date, now.day, now.month, now.year);
    for (const BilledMark& mark : pendingMarks) {
        if (mark.afterLine != lineNumber) continue;
        char line[64];
        formatBilledLine(line, sizeof line, mark.number, date);
        writeLogLine(work, line);
    }
}

void noteBilledPeriodLine() {
    if (!findingPeriodEnds) return;
    if (lineIsEntry != 0) latestDaySeen = std::max(latestDaySeen, dayOrderOfLine());
    if (lineSettingKind != 0) notePeriodEnd();
}

void resetBilledPeriodsState() {
    lineSettingKind = 0;
    billedPeriods.clear();
    findingPeriodEnds = false;
    latestDaySeen = 0;
    lastPeriodEndLine = 0;
    lastNumberInLog[0] = '\0';
    allowedNumber[0] = '\0';
    pendingMarks.clear();
    numberAfterMarks[0] = '\0';
}
