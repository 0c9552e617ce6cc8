// The line that marks a billing period as billed: BILLED=<invoice number> <date>. The
// configuration reader knows no such key and passes over it; for zorbel it closes the
// period whose last entry stands before it.
#pragma once
#include <cstddef>

// An invoice number holds at most 20 characters: letters, digits and - / . _
constexpr size_t invoiceSize = 21;

// True, with the number, for a BILLED line (the key in any case, blanks before '='); a
// line without a readable number gives "?".
bool readBilledLine(const char* line, char (&number)[invoiceSize]);
// The line without its line end; size is at least 48.
void formatBilledLine(char* out, size_t size, const char* number, const char* date);
// Whether text can stand as an invoice number (not empty, no blank, at most 20).
bool isInvoiceNumber(const char* text);
// The next number of a sequence: its last run of digits counted up, its width kept
// (2027-009 gives 2027-010, 99 gives 100); a number without digits gets a 2 after it.
// A number of 20 characters that would need a 21st stays as it is.
void nextInvoiceNumber(char (&out)[invoiceSize], const char* number);
// Whether later continues the sequence of earlier past it: the same text before the last
// run of digits, and digits that count higher.
bool invoiceIsLater(const char* later, const char* earlier);
