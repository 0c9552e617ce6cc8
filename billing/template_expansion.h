// Bill and report templates: .c. codes replaced by the program's values.
#pragma once
#include <cstdint>

#include "platform/dos_files.h"

int expandTemplateLine(const char* text, DosFile* out, int32_t wage, int32_t wageCents, int16_t vat,
                       int16_t vatTenths);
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
