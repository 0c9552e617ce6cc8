// Bill and report templates: .c. codes replaced by the program's values.
#pragma once
#include <cstdint>

#include "platform/dos_files.h"

int expandTemplateLine(const char* text, DosFile* out, int32_t wage, int32_t wageCents, int16_t vat,
                       int16_t vatTenths);
int printBill(const char* periodName, int32_t wage, int32_t wageCents, int16_t vat,
              int16_t vatTenths);
const char* printFileStem(const char* periodName);
