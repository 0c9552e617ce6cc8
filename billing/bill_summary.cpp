// The bill summary of one billing period: hours, fee, amount, VAT and total.
#include "billing/bill_summary.h"

#include <cstring>

#include "billing/template_expansion.h"
#include "config/settings.h"
#include "core/log_pass.h"
#include "screen/menu_bar.h"
#include "screen/messages.h"
#include "screen/screen_frame.h"
#include "support/format_text.h"

BillFigures billFigures;

namespace {

const char billMenuItems[] = "Bill\0Return";
const char moneyFormat[] = "%9l.%02l";

// Writes a row text, cut at the right edge of the logical screen.
void putRowText(int row, int column, const char* text, int emphasis) {
    int length = static_cast<int>(strlen(text));
    if (length > 40 - column) length = 40 - column;
    putText(row, column, text, length, emphasis);
}

// Money in cents as "%9l.%02l"; the unsigned split keeps wrapped values positive.
void formatMoney(char (&out)[16], uint32_t cents) {
    int32_t whole = 0;
    int32_t fraction = 0;
    splitHundredths(static_cast<int32_t>(cents), whole, fraction);
    formatText(out, moneyFormat, whole, fraction);
}

void drawHeading(const char* periodName) {
    char row[64];
    formatText(row, " %s - Project %s", activeSlot().owner, activeCode);
    putRowText(1, 2, row, 0);
    formatText(row, " %d Day(s)  %s", dayCount, periodName);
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

// Bill as often as chosen; the highlight stays on the item last chosen.
void runBillMenu(const char* periodName, int32_t wage, int32_t wageCents, int16_t vat,
                 int16_t vatTenths) {
    int choice = 0;
    do {
        choice = menuBar(billMenuItems, 2, choice);
        if (choice == 0) printBill(periodName, wage, wageCents, vat, vatTenths);
    } while (choice != 1);
}

}  // namespace

void computeBillFigures(int32_t hours, int32_t remainder, int32_t wage, int32_t wageCents,
                        int16_t vat, int16_t vatTenths) {
    // Money and time arithmetic wraps at 32 bits and divides unsigned, as the bills always have.
    uint32_t rest = static_cast<uint32_t>(remainder);
    if (activeSlot().timeForm == 1) rest = rest * 100u / 60u;
    uint32_t hoursShown = static_cast<uint32_t>(hours) * 100u + rest;
    splitHundredths(static_cast<int32_t>(hoursShown), periodTotal, periodFraction);

    uint32_t rate = static_cast<uint32_t>(wage) * 100u + static_cast<uint32_t>(wageCents);
    uint32_t amount = rate * static_cast<uint32_t>(hours) + (rate * rest + 50u) / 100u;
    uint32_t units = amount / 100u;
    uint32_t cents = amount - 100u * units;
    uint32_t percent = static_cast<uint32_t>(vat);
    uint32_t tenths = static_cast<uint32_t>(vatTenths);
    uint32_t tax = units * percent + (units * tenths) / 10u + (cents * percent + 50u) / 100u;
    formatMoney(billFigures.amountText, amount);
    formatMoney(billFigures.vatText, tax);
    formatMoney(billFigures.totalText, amount + tax);
}

int showBillSummary(int32_t hours, int32_t remainder, const char* periodName, int32_t wage,
                    int32_t wageCents, int16_t vat, int16_t vatTenths, const char* message) {
    computeBillFigures(hours, remainder, wage, wageCents, vat, vatTenths);
    blankScreen();
    drawHeading(periodName);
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
}
