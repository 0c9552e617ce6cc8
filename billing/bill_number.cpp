// The number a bill gets.
#include "billing/bill_number.h"

#include <cstring>

#include "billing/template_expansion.h"
#include "config/file_names.h"
#include "config/settings.h"
#include "support/file_utils.h"
#include "timelog/billed_scan.h"

namespace {

char lastNumberInLog[invoiceSize] = "";
bool lastNumberKnown = false;
// The number the pass's next unbilled bill gets; empty until a bill needs it.
char sequenceNext[invoiceSize] = "";
bool numberPending = false;

const char* lastBilledNumber() {
    if (!lastNumberKnown) {
        readLastBilledNumber(logFileName, lastNumberInLog);
        lastNumberKnown = true;
    }
    return lastNumberInLog;
}

}  // namespace

void knowLastBilledNumber(const char* number) {
    copyText(lastNumberInLog, number);
    lastNumberKnown = true;
}

void forgetLastBilledNumber() {
    lastNumberInLog[0] = '\0';
    lastNumberKnown = false;
}

bool logHasBilledPeriods() {
    return lastBilledNumber()[0] != '\0';
}

void nextBillInvoice(char (&out)[invoiceSize]) {
    const char* configured = activeSlot().invoice;
    // A mark without a readable number ("?") starts no sequence.
    const char* last = isInvoiceNumber(lastBilledNumber()) ? lastBilledNumber() : "";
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

void beginBillNumbers() {
    sequenceNext[0] = '\0';
    numberPending = false;
}

void numberBillOf(const char* billedAs) {
    copyText(billInvoice, billedAs);
    numberPending = billedAs[0] == '\0';
}

void settleBillNumber() {
    if (!numberPending) return;
    if (sequenceNext[0] == '\0') nextBillInvoice(sequenceNext);
    copyText(billInvoice, sequenceNext);
    numberPending = false;
}

void moveBillNumberOn() {
    settleBillNumber();
    nextInvoiceNumber(sequenceNext, billInvoice);
}

bool billMayBeMarked() {
    return isInvoiceNumber(activeSlot().invoice) || logHasBilledPeriods();
}

void resetBillNumberState() {
    forgetLastBilledNumber();
    beginBillNumbers();
}
