// Billed periods: what a first read of the log finds about its BILLED lines, the numbers
// the next bills get, and the BILLED lines a pass writes after a period's last entry.
#pragma once
#include <cstdint>

#include "platform/dos_files.h"
#include "timelog/billed_line.h"

struct PassClient;

// What kind of setting the line just handed to takeLogSetting was: 0 none, 1 a tax, 2 a
// rate, 3 a BILLED line.
constexpr int16_t billedSettingLine = 3;
extern int16_t lineSettingKind;

// A read of the whole log (the directory locked by the caller) that notes every line
// which ends a period (rate, tax and BILLED lines). The pass state it uses is put back.
void findBilledPeriods();
// Nothing known of the log's billed periods: for a pass that needs no first read (Total
// learns a period's number from its BILLED line, the next bill's when it prints one).
void forgetBilledPeriods();
// After findBilledPeriods: the number of the billed period the log's line belongs to
// (the first period-ending line after it is a BILLED line), or "".
const char* billedInvoiceOfLine(int32_t lineNumber);
// The same for the line a pass has just handed over (passLineNumber): whether the entry
// is billed ("" when not) and under which number, for lists and exports.
const char* billedInvoiceOfEntry();
// The number of the billed period an entry of the date (as entryPlaceOf orders dates)
// would go into, or "": a date not later than that period's last entry.
const char* billedInvoiceOfDay(int32_t day);
// Whether Record or Delete may change the entry just handed over: yes when it is billed
// only after the user says so ("Billed as ... - go on"), once per number and pass. A pass
// on a date asks before it begins, for the date: it asks nothing here.
bool mayChangeBilledEntry();
// Asks "Billed as ... - go on" for a billed period's number; true for "" or yes.
bool mayChangeBilledAs(const char* number);

// The BILLED lines the next rewrite writes, each after the line of its number.
void addBilledMark(int32_t afterLine, const char* number);
bool billedMarksPending();
// Marks of a pass that could not write them: never written by a later pass.
void dropBilledMarks();
// A pass that copies the log and writes the pending BILLED lines (lock held); 0 done. A
// caller without a screen (the command line) gives its client: the pass refuses, rather
// than going on, when the backup cannot be made.
int writeBilledMarks(const char* code, const PassClient* caller = nullptr);
// The project's INVOICE moves on past the numbers just written into the log (when it numbers
// its bills): 0, or -1 when the configuration could not be written (the message says so).
int16_t saveInvoiceAfterMarks();
// Writes the BILLED lines due after the line just handed over (every pass calls it; only
// writeBilledMarks' rewrite writes them).
void placeBilledMarks(DosFile* work, int32_t lineNumber);
// Called for every line of a pass, after its setting and its split (lineIsEntry).
void noteBilledPeriodLine();
void resetBilledPeriodsState();
