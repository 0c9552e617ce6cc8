// total: the Total pass without a screen, one aligned row of bill figures per period.
#pragma once
#include <cstdint>

int runTotal();
// The figures of a billing period that the Command pass closes (see command_pass.cpp).
void totalPeriodFigures(int32_t hours, int32_t remainder, const char* name, int32_t wage,
                        int32_t wageCents, int16_t vat, int16_t vatTenths);
