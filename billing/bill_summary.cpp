// The bill summary of one billing period: hours, fee, amount, VAT and total.
#include "billing/bill_summary.h"

#include <cstring>

#include "billing/bill_number.h"
#include "billing/bill_pdf.h"
#include "billing/template_expansion.h"
#include "config/file_names.h"
#include "config/settings.h"
#include "core/log_pass.h"
#include "screen/menu_bar.h"
#include "screen/messages.h"
#include "screen/screen_frame.h"
#include "screen/wipes.h"
#include "support/file_utils.h"
#include "support/format_text.h"

BillFigures billFigures;
char summaryPrintFile[fileNameSize] = "";
char summaryMessage[48] = "";
char summaryBilledAs[invoiceSize] = "";
bool summaryMarkedBilled = false;
int32_t summaryUnbilledLine = 0;

namespace {

const char billMenuItems[] = "Bill\0Return";
const char moneyFormat[] = "%9l.%02l";

// Writes a row text, cut at the right edge of the logical screen.
void putRowText(int row, int column, const char* text, int emphasis) {
    int length = static_cast<int>(strlen(text));
    if (length > 40 - column) length = 40 - column;
    putText(row, column, text, length, emphasis);
}

// Every figure of a bill is a 32-bit cell of hundredths, shown as "%9l.%02l".
constexpr int64_t figureLimit = UINT32_MAX;

// Money in cents as "%9l.%02l", for a value that fits its cell.
void formatMoney(char (&out)[16], int64_t cents) {
    int32_t whole = 0;
    int32_t fraction = 0;
    splitHundredths(static_cast<int32_t>(static_cast<uint32_t>(cents)), whole, fraction);
    formatText(out, moneyFormat, whole, fraction);
}

struct BillAmounts {
    int64_t hoursShown;  // hundredths of an hour
    int64_t rate;        // cents per hour
    int64_t amount;
    int64_t tax;
};

// The figures in 64 bits: the whole hours charged exactly, the fraction rounded half up
// to the cent; the tenths of the tax on the whole units only, truncated.
BillAmounts billAmounts(int32_t hours, int32_t remainder, int32_t wage, int32_t wageCents,
                        int16_t vat, int16_t vatTenths) {
    int64_t rest = remainder;
    if (activeSlot().timeForm == 1) rest = rest * 100 / 60;
    BillAmounts bill{};
    bill.hoursShown = int64_t{hours} * 100 + rest;
    bill.rate = int64_t{wage} * 100 + wageCents;
    bill.amount = bill.rate * hours + (bill.rate * rest + 50) / 100;
    int64_t units = bill.amount / 100;
    int64_t cents = bill.amount - 100 * units;
    bill.tax = units * vat + units * vatTenths / 10 + (cents * vat + 50) / 100;
    return bill;
}

// A figure that its cell cannot hold gives a notice instead of a wrong bill.
bool billFits(const BillAmounts& bill) {
    const int64_t figures[] = {bill.hoursShown, bill.rate, bill.amount, bill.tax,
                               bill.amount + bill.tax};
    for (int64_t figure : figures) {
        if (figure < 0) {
            showPassNotice("Total is 0 or negative");
            return false;
        }
        if (figure > figureLimit) {
            showPassNotice("Total too large");
            return false;
        }
    }
    return true;
}

void drawHeading(const char* periodName) {
    char row[64];
    formatText(row, " %s - Project %s", activeSlot().owner, activeCode);
    putRowText(1, 2, row, 0);
    formatText(row, " %l Day(s)  %s", dayCount, periodName);
    putRowText(2, 2, row, 0);
    formatText(row, "   Total Hours:      %9l.%02l", periodTotal, periodFraction);
    putRowText(4, 2, row, 0);
}

void drawMoneyRows(int32_t wage, int32_t wageCents, int16_t vat, int16_t vatTenths) {
    const char* prefix = activeSlot().prefix;
    char row[64];
    formatText(row, "    Hourly Fee: %s  %9l.%02l", prefix, wage, wageCents);
    putRowText(6, 2, row, 0);
    formatText(row, "        Amount: %s  %s", prefix, billFigures.amountText);
    putRowText(7, 2, row, 0);
    formatText(row, "    VAT  %2d%c%01d%c: %s  %s", vat, '.', vatTenths, '%', prefix,
               billFigures.vatText);
    putRowText(8, 2, row, 0);
    putRowText(10, 2, "         Total: ", 0);
    formatText(row, "%s  %s", prefix, billFigures.totalText);
    putRowText(10, 18, row, 1);
}

void drawBilledAs() {
    if (summaryBilledAs[0] == '\0') return;
    char row[48];
    formatText(row, " billed as %s", summaryBilledAs);
    putRowText(3, 2, row, 0);
}

// Asks; the question takes the summary's rate text away, which comes back after it.
bool askOnSummary(const char* question) {
    bool yes = showMessage(question, Question) == answerYes;
    showMessage(summaryMessage, Status);
    return yes;
}

// A billed period's bill has been sent: printing it again is asked for first.
bool mayPrintAgain() {
    if (summaryBilledAs[0] == '\0') return true;
    char question[64];
    formatText(question, "Billed as %s - print again ([n]/y) ?", summaryBilledAs);
    return askOnSummary(question);
}

// A bill just printed for a period not yet billed: the period may be marked as billed
// with the bill's number (the pass writes the line once it has read the log).
void offerBilledMark() {
    if (summaryBilledAs[0] != '\0' || !billMayBeMarked()) return;
    if (summaryUnbilledLine != 0) {
        char notice[48];
        formatText(notice, "Not marked: line %l is not in the bill", summaryUnbilledLine);
        showMessage(notice, Notice);
        return;
    }
    if (!askOnSummary("Mark period as billed ([n]/y) ?")) return;
    summaryMarkedBilled = true;
    copyText(summaryBilledAs, billInvoice);
    drawBilledAs();
}

// BILL_PDF=1: the bill just printed also as a PDF beside it; one there already is
// replaced only when the user says so.
void writeSummaryPdf(const char* periodName) {
    char name[fileNameSize];
    if (!billPdfName(name, periodName, billInvoice)) {
        showMessage("PDF name too long", Notice);
        return;
    }
    char text[64];
    formatText(text, "%s exists - replace ([n]/y) ?", baseName(name));
    if (fileExists(name) && !askOnSummary(text)) return;
    if (writeBillPdf(summaryPrintFile, name) != 0) {
        showMessage("PDF not written", Notice);
        return;
    }
    formatText(text, "PDF in %s", baseName(name));
    showMessage(text, Status);
}

void printOnSummary(const char* periodName, int32_t wage, int32_t wageCents, int16_t vat,
                    int16_t vatTenths) {
    if (!mayPrintAgain()) return;
    int printed = printedBills;
    printBill(periodName, wage, wageCents, vat, vatTenths);
    if (printedBills == printed) return;
    if (settings.billPdf == 1) writeSummaryPdf(periodName);
    offerBilledMark();
}

// Bill as often as chosen; the highlight stays on the item last chosen.
void runBillMenu(const char* periodName, int32_t wage, int32_t wageCents, int16_t vat,
                 int16_t vatTenths) {
    int choice = 0;
    do {
        choice = menuBar(billMenuItems, 2, choice);
        if (choice == 0) printOnSummary(periodName, wage, wageCents, vat, vatTenths);
    } while (choice != 1);
}

}  // namespace

int computeBillFigures(int32_t hours, int32_t remainder, int32_t wage, int32_t wageCents,
                       int16_t vat, int16_t vatTenths) {
    BillAmounts bill = billAmounts(hours, remainder, wage, wageCents, vat, vatTenths);
    if (!billFits(bill)) return -1;
    int32_t whole = 0;
    int32_t fraction = 0;
    splitHundredths(static_cast<int32_t>(static_cast<uint32_t>(bill.hoursShown)), whole, fraction);
    periodTotal = whole;
    periodFraction = fraction;
    formatMoney(billFigures.amountText, bill.amount);
    formatMoney(billFigures.vatText, bill.tax);
    formatMoney(billFigures.totalText, bill.amount + bill.tax);
    return 0;
}

int showBillSummary(int32_t hours, int32_t remainder, const char* periodName, int32_t wage,
                    int32_t wageCents, int16_t vat, int16_t vatTenths, const char* message) {
    if (computeBillFigures(hours, remainder, wage, wageCents, vat, vatTenths) != 0) return -1;
    summaryPrintFile[0] = '\0';
    copyText(summaryMessage, message);
    blankScreen();
    drawHeading(periodName);
    drawBilledAs();
    drawMoneyRows(wage, wageCents, vat, vatTenths);
    showMessage(message, Status);
    runBillMenu(periodName, wage, wageCents, vat, vatTenths);
    wipeWorkArea();
    return 0;
}

int splitHundredths(int32_t value, int32_t& whole, int32_t& fraction) {
    uint32_t all = static_cast<uint32_t>(value);
    uint32_t units = all / 100u;
    whole = static_cast<int32_t>(units);
    fraction = static_cast<int32_t>(all - 100u * units);
    return 0;
}

void resetBillSummaryState() {
    billFigures = BillFigures{};
    summaryPrintFile[0] = '\0';
    summaryMessage[0] = '\0';
    summaryBilledAs[0] = '\0';
    summaryMarkedBilled = false;
    summaryUnbilledLine = 0;
}
