// The undo journal of a project's log and the copies of the log before each change.
#include "core/undo_steps.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "config/file_names.h"
#include "config/settings.h"
#include "core/log_pass.h"
#include "platform/host_clock.h"
#include "support/file_utils.h"
#include "support/format_text.h"
#include "timelog/log_line.h"

namespace {

char nextChangeName[80] = "";
char nextInvoiceBefore[invoiceSize] = "";
char nextInvoiceWritten[invoiceSize] = "";

// A step's INVOICE write-back is a line of its own right after the step's line: a journal
// without such lines reads as it always did, and a zorbel that knows none passes over them
// (they begin with no digit).
const char invoiceLineHead[] = "INVOICE\t";

int journalName(char* name) {
    return composeFileName(name, "ZB_UNDO", activeCode);
}

std::string stepLine(const UndoStep& step) {
    const DosFileStamp& after = step.after;
    return std::to_string(step.copy) + "\t" + (step.logBefore ? "1" : "0") + "\t" +
           std::to_string(after.device) + "\t" + std::to_string(after.inode) + "\t" +
           std::to_string(after.size) + "\t" + std::to_string(after.modified) + "\t" +
           std::to_string(after.changed) + "\t" + step.when + "\t" + step.what;
}

std::string invoiceLine(const UndoStep& step) {
    return std::string(invoiceLineHead) + step.invoiceBefore + "\t" + step.invoiceWritten;
}

// The fields of a journal line, TAB by TAB; false when it has fewer than wanted.
bool splitFields(char* line, char* fields[], int wanted) {
    for (int index = 0; index < wanted; ++index) {
        fields[index] = line;
        char* tab = std::strchr(line, '\t');
        if (index == wanted - 1) return true;
        if (!tab) return false;
        *tab = '\0';
        line = tab + 1;
    }
    return true;
}

bool readStepLine(char* line, UndoStep& step) {
    cutAtFirstLineEnd(line);
    char* fields[9];
    if (!splitFields(line, fields, 9) || fields[0][0] < '0' || fields[0][0] > '9') return false;
    step = UndoStep{};
    step.copy = fields[0][0] - '0';
    step.logBefore = fields[1][0] == '1';
    step.after.device = std::strtoull(fields[2], nullptr, 10);
    step.after.inode = std::strtoull(fields[3], nullptr, 10);
    step.after.size = std::strtoll(fields[4], nullptr, 10);
    step.after.modified = std::strtoll(fields[5], nullptr, 10);
    step.after.changed = std::strtoll(fields[6], nullptr, 10);
    copyText(step.when, fields[7]);
    copyText(step.what, fields[8]);
    return true;
}

bool isInvoiceLine(const char* line) {
    return std::strncmp(line, invoiceLineHead, sizeof invoiceLineHead - 1) == 0;
}

// An INVOICE line's numbers for its step; a line whose numbers are no invoice numbers
// puts back nothing.
void readInvoiceLine(char* line, UndoStep& step) {
    cutAtFirstLineEnd(line);
    char* fields[3];
    if (!splitFields(line, fields, 3) || !isInvoiceNumber(fields[1]) || !isInvoiceNumber(fields[2]))
        return;
    copyText(step.invoiceBefore, fields[1]);
    copyText(step.invoiceWritten, fields[2]);
}

void deleteCopy(int copy) {
    char name[fileNameSize];
    if (undoCopyName(name, copy) == 0) deleteFile(name);
}

void writeWhen(char* when, size_t size) {
    HostDateTime now{};
    hostNow(&now);
    formatText(when, size, "%04d-%02d-%02d %02d:%02d", now.year, now.month, now.day, now.hour,
               now.minute);
}

// The steps a new one follows: none when the log is no longer as the last step left it
// (changed by hand: the older copies can no longer be put back in order); the oldest goes
// when ten are kept. The copies of the steps let go are removed.
void dropUnreachable(UndoStep steps[], int& count, bool logThere, const DosFileStamp& now) {
    bool followsLast = count > 0 && logThere && steps[count - 1].after == now;
    int dropped = followsLast ? (count == undoStepsKept ? 1 : 0) : count;
    for (int index = 0; index < dropped; ++index)
        deleteCopy(steps[index].copy);
    for (int index = dropped; index < count; ++index)
        steps[index - dropped] = steps[index];
    count -= dropped;
}

}  // namespace

void nameNextChange(const char* what) {
    copyText(nextChangeName, what);
}

void noteInvoiceWriteBack(const char* before, const char* written) {
    copyText(nextInvoiceBefore, before);
    copyText(nextInvoiceWritten, written);
}

int undoCopyName(char* name, int copy) {
    char stem[9] = "ZB_UNDO0";
    stem[7] = static_cast<char>('0' + copy % undoStepsKept);
    return composeFileName(name, stem, activeCode);
}

void readUndoSteps(UndoStep steps[undoStepsKept], int& count) {
    count = 0;
    char name[fileNameSize];
    DosFile* journal = journalName(name) == 0 ? openForReading(name) : nullptr;
    if (!journal) return;
    char line[logLineSize];
    bool afterStep = false;  // an INVOICE line belongs to the step read just before it
    while (readLine(journal, line, logLineSize) != -1) {
        if (isInvoiceLine(line)) {
            if (afterStep) readInvoiceLine(line, steps[count - 1]);
            afterStep = false;
            continue;
        }
        UndoStep step{};
        afterStep = readStepLine(line, step);
        if (!afterStep) continue;
        if (count == undoStepsKept) {  // more than a journal holds: the newest are kept
            for (int index = 1; index < count; ++index)
                steps[index - 1] = steps[index];
            --count;
        }
        steps[count++] = step;
    }
    closeFile(journal);
}

int writeUndoSteps(const UndoStep steps[], int count) {
    char name[fileNameSize], work[fileNameSize];
    if (journalName(name) != 0 || composeFileName(work, "~ZBUNDO", "tmp") != 0) return -1;
    if (count == 0) return fileExists(name) ? deleteFile(name) : 0;
    DosFile* file = openWorkFile(work);
    if (!file) return -1;
    for (int index = 0; index < count; ++index) {
        writeLogLine(file, stepLine(steps[index]).c_str());
        if (steps[index].invoiceWritten[0] != '\0')
            writeLogLine(file, invoiceLine(steps[index]).c_str());
    }
    if (closeFile(file) == 0 && dosPutInPlace(work, name) == 0) return 0;
    deleteFile(work);
    return -1;
}

void saveLogBeforeChange(UndoSaving& saving) {
    saving = UndoSaving{};
    readUndoSteps(saving.earlier, saving.earlierCount);
    DosFileStamp now{};
    bool logThere = dosFileStamp(logFileName, &now);
    dropUnreachable(saving.earlier, saving.earlierCount, logThere, now);
    int count = saving.earlierCount;
    UndoStep& step = saving.step;
    step.copy = count > 0 ? (saving.earlier[count - 1].copy + 1) % undoStepsKept : 0;
    step.logBefore = logThere;
    writeWhen(step.when, sizeof step.when);
    copyText(step.what, nextChangeName[0] ? nextChangeName : "a change");
    copyText(step.invoiceBefore, nextInvoiceBefore);
    copyText(step.invoiceWritten, nextInvoiceWritten);
    char copy[fileNameSize];
    if (undoCopyName(copy, step.copy) != 0) return;
    deleteFile(copy);
    saving.saved = !logThere || dosSaveCopy(logFileName, copy) == 0;
}

// The journal is written once, after the replacement. A change whose copy could not be made
// has no step: undo then finds the log changed since the last step and refuses, rather than
// putting back an older log over this change.
void recordChange(UndoSaving& saving, bool replaced) {
    bool recorded = saving.saved && replaced && dosFileStamp(logFileName, &saving.step.after);
    if (saving.saved && !recorded) deleteCopy(saving.step.copy);
    if (recorded) saving.earlier[saving.earlierCount++] = saving.step;
    writeUndoSteps(saving.earlier, saving.earlierCount);
}

void resetUndoStepsState() {
    nextChangeName[0] = '\0';
    nextInvoiceBefore[0] = '\0';
    nextInvoiceWritten[0] = '\0';
}
