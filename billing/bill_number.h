// The number a bill gets: a billed period's own, or the next of the project's sequence
// (its INVOICE, or the one after the log's last BILLED number). The log's last number is
// read only when a bill needs it, unless the pass's first read already found it.
#pragma once

#include "timelog/billed_line.h"

// What a first read of the log found: its last BILLED number, "" for none.
void knowLastBilledNumber(const char* number);
// Nothing known: the log is read for it when a bill needs its number.
void forgetLastBilledNumber();
bool logHasBilledPeriods();
// The number the next bill gets: the project's INVOICE, or the one after the log's last
// BILLED number when INVOICE is not set or the log has gone past it; "1" for neither.
void nextBillInvoice(char (&out)[invoiceSize]);

// A pass begins its sequence: its first unbilled bill gets nextBillInvoice's number.
void beginBillNumbers();
// The summary's period: billed under billedAs, or ("") to get the sequence's next number,
// which settleBillNumber gives it.
void numberBillOf(const char* billedAs);
// billInvoice holds the bill's number from here on.
void settleBillNumber();
// The period's bill has taken billInvoice: the next unbilled bill gets the one after it.
void moveBillNumberOn();
// Whether a bill just printed may be marked as billed: the project numbers its bills, or
// the log has billed periods already.
bool billMayBeMarked();
void resetBillNumberState();
