// The line that marks a billing period as billed.
#include "timelog/billed_line.h"

#include <cstring>

#include "support/file_utils.h"
#include "support/format_text.h"

namespace {

bool isInvoiceCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '/' || c == '.' || c == '_';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The start of the last run of digits, or the length when there is none.
size_t lastDigitsAt(const char* number, size_t length) {
    size_t end = length;
    while (end > 0 && !isDigit(number[end - 1]))
        --end;
    size_t start = end;
    while (start > 0 && isDigit(number[start - 1]))
        --start;
    return end == 0 ? length : start;
}

size_t digitRunLength(const char* text) {
    size_t length = 0;
    while (isDigit(text[length]))
        ++length;
    return length;
}

}  // namespace

bool readBilledLine(const char* line, char (&number)[invoiceSize]) {
    if (!startsWithNoCase(line, "BILLED")) return false;
    const char* at = line + 6;
    while (*at == ' ' || *at == '\t')
        ++at;
    if (*at != '=') return false;
    ++at;
    while (*at == ' ' || *at == '\t')
        ++at;
    size_t length = 0;
    while (isInvoiceCharacter(at[length]) && length < invoiceSize - 1)
        ++length;
    memcpy(number, at, length);
    number[length] = '\0';
    // A mark without a readable number still closes its period as billed.
    if (length == 0) copyText(number, "?");
    return true;
}

void formatBilledLine(char* out, size_t size, const char* number, const char* date) {
    char line[64];
    formatText(line, "BILLED=%s %s", number, date);
    copyText(out, size, line);
}

bool isInvoiceNumber(const char* text) {
    size_t length = strlen(text);
    if (length == 0 || length >= invoiceSize) return false;
    for (size_t index = 0; index < length; ++index) {
        if (!isInvoiceCharacter(text[index])) return false;
    }
    return true;
}

void nextInvoiceNumber(char (&out)[invoiceSize], const char* number) {
    copyText(out, number);
    size_t length = strlen(out);
    size_t start = lastDigitsAt(out, length);
    if (start == length) {
        if (length < invoiceSize - 1) copyText(out + length, invoiceSize - length, "2");
        return;
    }
    size_t end = start + digitRunLength(out + start);
    bool allNines = strspn(out + start, "9") >= end - start;
    if (allNines && length >= invoiceSize - 1) return;  // no room for one more digit
    size_t digit = end;
    while (digit > start && out[digit - 1] == '9')
        out[--digit] = '0';
    if (digit > start) {
        ++out[digit - 1];
        return;
    }
    memmove(out + start + 1, out + start, length - start + 1);
    out[start] = '1';
}

bool invoiceIsLater(const char* later, const char* earlier) {
    size_t laterStart = lastDigitsAt(later, strlen(later));
    size_t earlierStart = lastDigitsAt(earlier, strlen(earlier));
    if (laterStart != earlierStart || strncmp(later, earlier, laterStart) != 0) return false;
    const char* a = later + laterStart;
    const char* b = earlier + earlierStart;
    while (*a == '0' && isDigit(a[1]))
        ++a;
    while (*b == '0' && isDigit(b[1]))
        ++b;
    size_t aLength = digitRunLength(a);
    size_t bLength = digitRunLength(b);
    if (aLength != bLength) return aLength > bLength;
    return strncmp(a, b, aLength) > 0;
}
