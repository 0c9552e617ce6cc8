// Bill and report templates: .c. codes replaced by the program's values.
#pragma once
#include <cstdint>

#include "platform/dos_files.h"
#include "timelog/billed_line.h"

// A bill template line that begins with this marker is an item line: written once for
// every entry of the period, its codes giving that entry's fields, hours (.h.) and
// amount (.a.).
constexpr char itemLineMarker[] = ".*.";
// The invoice number .i. gives: the billed period's, or the one its bill will get.
extern char billInvoice[invoiceSize];
// Bills written so far (each print that reached its file counts).
extern int printedBills;

int expandTemplateLine(const char* text, DosFile* out, int32_t wage, int32_t wageCents, int16_t vat,
                       int16_t vatTenths);
// Whether the project's bill template has an item line: only then does a Total pass keep
// the entries of its periods.
bool billTemplateHoldsItemLines();
int printBill(const char* periodName, int32_t wage, int32_t wageCents, int16_t vat,
              int16_t vatTenths);
const char* printFileStem(const char* periodName);

// A run that prints all its bills or none: while held, each bill is written to a work
// file of its own, and placeHeldPrintFiles puts them all in place (the count that failed
// is returned) or dropHeldPrintFiles removes them.
void holdPrintFiles(bool hold);
int placeHeldPrintFiles();
void dropHeldPrintFiles();
void resetPrintFileState();
