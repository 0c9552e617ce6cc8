// total: the Total pass without a screen, one aligned row of bill figures per period.
#pragma once
#include <cstdint>
#include <string>

int runTotal();
// The Total pass over the log (lock held) with the command's find text, as total reads it:
// FIND, or the current month without one; the billed periods found first.
int readTotalPass(const std::string& find);
// The figures of a billing period that the Command pass closes (see command_pass.cpp).
void totalPeriodFigures(int32_t hours, int32_t remainder, const char* name, int32_t wage,
                        int32_t wageCents, int16_t vat, int16_t vatTenths);
