// Billed periods: the BILLED lines of the log as a first read finds them, and those a
// pass writes.
#include "core/billed_periods.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "billing/bill_number.h"
#include "calendar/date_picker.h"
#include "config/file_names.h"
#include "config/last_project.h"
#include "config/settings.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "core/undo_steps.h"
#include "platform/host_clock.h"
#include "screen/messages.h"
#include "support/file_utils.h"
#include "support/format_text.h"
#include "timelog/billed_scan.h"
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
char allowedNumber[invoiceSize] = "";  // a billed period the user let this pass change

struct BilledMark {
    int32_t afterLine;
    char number[invoiceSize];
};
std::vector<BilledMark> pendingMarks;
char numberAfterMarks[invoiceSize] = "";
// The date the BILLED lines get, set only while writeBilledMarks' rewrite places them.
char markDate[12] = "";

void notePeriodEnd() {
    if (lineSettingKind == billedSettingLine) {
        BilledPeriod period{lastPeriodEndLine, passLineNumber, latestDaySeen, ""};
        readBilledLine(lineCopy, period.number);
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

}  // namespace

void forgetBilledPeriods() {
    billedPeriods.clear();
    allowedNumber[0] = '\0';
    latestDaySeen = 0;
    lastPeriodEndLine = 0;
    forgetLastBilledNumber();
}

void findBilledPeriods() {
    forgetBilledPeriods();
    knowLastBilledNumber("");
    if (!logMayHoldBilledLines(logFileName)) return;
    int16_t mode = currentMode;
    int16_t search = searchState;
    int16_t found = matchFound;
    currentMode = Project;
    searchState = SearchNone;  // no "not found" at the end of a read that looks for nothing
    findingPeriodEnds = true;
    readLogAlone();
    findingPeriodEnds = false;
    currentMode = mode;
    searchState = search;
    matchFound = found;
    knowLastBilledNumber(billedPeriods.empty() ? "" : billedPeriods.back().number);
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

bool mayChangeBilledAs(const char* number) {
    if (number[0] == '\0') return true;
    char question[64];
    formatText(question, "Billed as %s - go on ([n]/y) ?", number);
    return showMessage(question, Question) == answerYes;
}

bool mayChangeBilledEntry() {
    if (searchState == SearchNone) return true;
    const char* number = billedInvoiceOfEntry();
    if (strcmp(number, allowedNumber) == 0) return true;
    if (!mayChangeBilledAs(number)) return false;
    copyText(allowedNumber, number);
    return true;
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

void dropBilledMarks() {
    pendingMarks.clear();
    numberAfterMarks[0] = '\0';
}

int writeBilledMarks(const char* code, const PassClient* caller) {
    int16_t mode = currentMode;
    currentMode = Project;
    searchState = SearchAll;
    matchFound = 1;
    // The INVOICE write-back that follows the marks belongs to this change of the log: undo
    // takes both back.
    const char* invoice = activeSlot().invoice;
    if (isInvoiceNumber(invoice) && strcmp(invoice, numberAfterMarks) != 0)
        noteInvoiceWriteBack(invoice, numberAfterMarks);
    HostDateTime now{};
    hostNow(&now);
    writeDateOf(markDate, sizeof markDate, now.day, now.month, now.year);
    int written = caller ? rewriteLog(code, *caller) : rewriteLogAlone(code);
    // A log that could not be replaced holds no mark: nothing is billed, no INVOICE moves.
    if (!logReplaced) written = -1;
    markDate[0] = '\0';
    noteInvoiceWriteBack("", "");
    currentMode = mode;
    pendingMarks.clear();
    return written;
}

int16_t saveInvoiceAfterMarks() {
    ProjectSlot& slot = activeSlot();
    if (!isInvoiceNumber(slot.invoice)) return 0;
    copyText(slot.invoice, numberAfterMarks);
    return writeProjectValue("INVOICE", slot.invoice, currentProject);
}

void placeBilledMarks(DosFile* work, int32_t lineNumber) {
    if (!work || markDate[0] == '\0') return;
    for (const BilledMark& mark : pendingMarks) {
        if (mark.afterLine != lineNumber) continue;
        char line[64];
        formatBilledLine(line, sizeof line, mark.number, markDate);
        writeLogLine(work, line);
    }
}

void noteBilledPeriodLine() {
    if (!findingPeriodEnds) return;
    if (lineIsEntry != 0)
        latestDaySeen =
            std::max(latestDaySeen, dayOrder(lineDate.fullYear, lineDate.month, lineDate.day));
    if (lineSettingKind != 0) notePeriodEnd();
}

void resetBilledPeriodsState() {
    lineSettingKind = 0;
    billedPeriods.clear();
    findingPeriodEnds = false;
    latestDaySeen = 0;
    lastPeriodEndLine = 0;
    allowedNumber[0] = '\0';
    dropBilledMarks();
    markDate[0] = '\0';
}
