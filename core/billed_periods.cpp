// Billed periods: the BILLED lines of the log as a first read finds them, and those a
// pass writes.
#include "core/billed_periods.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "calendar/date_picker.h"
#include "config/settings.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "platform/host_clock.h"
#include "screen/messages.h"
#include "support/file_utils.h"
#include "support/format_text.h"
#include "timelog/log_line.h"

int16_t lineSettingKind = 0;

namespace {

// A line that ends a period: its number in the log, the latest entry date before it, and
// the invoice number for a BILLED line ("" for a rate or tax line).
struct PeriodEnd {
    int32_t line;
    int32_t latestDay;
    char number[invoiceSize];
};

std::vector<PeriodEnd> periodEnds;
bool findingPeriodEnds = false;
int32_t latestDaySeen = 0;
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
    PeriodEnd end{passLineNumber, latestDaySeen, ""};
    if (lineSettingKind == billedSettingLine) {
        readBilledLine(lineCopy, end.number);
        copyText(lastNumberInLog, end.number);
    }
    periodEnds.push_back(end);
}

// The first period end after the line.
const PeriodEnd* periodEndAfter(int32_t lineNumber) {
    auto after =
        std::upper_bound(periodEnds.begin(), periodEnds.end(), lineNumber,
                         [](int32_t line, const PeriodEnd& end) { return line < end.line; });
    return after == periodEnds.end() ? nullptr : &*after;
}

}  // namespace

void findBilledPeriods() {
    periodEnds.clear();
    lastNumberInLog[0] = '\0';
    allowedNumber[0] = '\0';
    latestDaySeen = 0;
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
    const PeriodEnd* end = periodEndAfter(lineNumber);
    return end ? end->number : "";
}

const char* billedInvoiceOfEntry() {
    return billedInvoiceOfLine(passLineNumber);
}

const char* billedInvoiceOfDay(int32_t day) {
    for (const PeriodEnd& end : periodEnds) {
        if (end.number[0] != '\0' && end.latestDay >= day) return end.number;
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
    periodEnds.clear();
    findingPeriodEnds = false;
    latestDaySeen = 0;
    lastNumberInLog[0] = '\0';
    allowedNumber[0] = '\0';
    pendingMarks.clear();
    numberAfterMarks[0] = '\0';
}
