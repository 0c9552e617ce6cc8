// The changes zorbel made to a project's log, each kept with the log as it was before, so
// that undo can put it back: the journal ZB_UNDO.<code> and the copies ZB_UNDO0.<code> to
// ZB_UNDO9.<code> beside the log. A name with '_' is no print file's (those are letters and
// digits after "ZB").
#pragma once
#include <cstdint>

#include "platform/dos_files.h"
#include "timelog/billed_line.h"

constexpr int undoStepsKept = 10;

// One change in the journal.
struct UndoStep {
    int copy;            // the digit of its copy
    bool logBefore;      // false: there was no log before the change (undo removes it)
    DosFileStamp after;  // the log as the change left it
    char when[17];       // "YYYY-MM-DD HH:MM"
    char what[80];       // what made it: the command line, or the screen's pass
    // The INVOICE the change wrote back into the project's part of the configuration, and
    // the one there before; both "" when it wrote none (and in a journal older than these).
    char invoiceBefore[invoiceSize];
    char invoiceWritten[invoiceSize];
};

// What the next change of a log is called in its journal: the command line as typed, or
// the screen's pass.
void nameNextChange(const char* what);
// The next change of the log writes the project's INVOICE back, from before to written,
// once the log is replaced: its step says so, for undo to put it back. ("", "") for none.
void noteInvoiceWriteBack(const char* before, const char* written);

// Around one replacement of the active project's log: the log before it saved under its
// copy's name, then the step written to the journal when the log was replaced.
struct UndoSaving {
    bool saved;
    UndoStep step;
    UndoStep earlier[undoStepsKept];  // the steps it follows, oldest first
    int earlierCount;
};
void saveLogBeforeChange(UndoSaving& saving);
void recordChange(UndoSaving& saving, bool replaced);

// The active project's journal, oldest first (at most undoStepsKept); count 0 when there is
// none. writeUndoSteps puts it in place durably (or removes it when count is 0); 0 or -1.
void readUndoSteps(UndoStep steps[undoStepsKept], int& count);
int writeUndoSteps(const UndoStep steps[], int count);
// The name of a step's copy of the log; -1 when it would not fit.
int undoCopyName(char* name, int copy);

void resetUndoStepsState();
