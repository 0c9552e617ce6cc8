// The bill summary of one billing period: hours, fee, amount, VAT and total.
#pragma once
#include <cstdint>

#include "config/file_names.h"
#include "timelog/billed_line.h"

struct BillFigures {
    char amountText[16];
    char vatText[16];
    char totalText[16];
};

extern BillFigures billFigures;
// The print file that the summary on screen has written (empty until it prints a bill).
extern char summaryPrintFile[fileNameSize];
// The rate text under the summary on screen, shown again after a question covered it.
extern char summaryMessage[48];
// The invoice number of the billed period the summary shows ("" for one not billed), set
// by the caller; and whether the user has marked the period as billed on the summary.
extern char summaryBilledAs[invoiceSize];
extern bool summaryMarkedBilled;
// The log line (as an editor counts) of the first entry that a BILLED line after the
// period's last entry would mark as billed though the bill does not hold it (the find text
// left it out); 0 for none. Such a period is not marked.
extern int32_t summaryUnbilledLine;

// The figures of a summary without showing it: periodTotal, periodFraction, billFigures;
// -1 (with the notice shown) when a figure does not fit its cell.
int computeBillFigures(int32_t hours, int32_t remainder, int32_t wage, int32_t wageCents,
                       int16_t vat, int16_t vatTenths);
int showBillSummary(int32_t hours, int32_t remainder, const char* periodName, int32_t wage,
                    int32_t wageCents, int16_t vat, int16_t vatTenths, const char* message);
int splitHundredths(int32_t value, int32_t& whole, int32_t& fraction);
void resetBillSummaryState();
