// undo: the last change zorbel made to a project's log taken back, the log put back as it
// was before, when nobody has changed it since; the INVOICE the change wrote back into the
// configuration too, when nobody has set another since.
#include "cli/undo_command.h"

#include <string>

#include "cli/command_line.h"
#include "cli/command_state.h"
#include "cli/command_support.h"
#include "config/file_names.h"
#include "config/last_project.h"
#include "config/settings.h"
#include "core/undo_steps.h"
#include "platform/dos_files.h"
#include "support/file_utils.h"

namespace {

std::string stepText(const UndoStep& step) {
    return std::string("\"") + step.what + "\" of " + step.when;
}

int refuse(const std::string& why) {
    return commandError(exitRefused, std::string(activeCode) + ": " + why + ": nothing taken back");
}

// The log as it was before the step: its copy put in its place, or no log.
int putBack(const UndoStep& step) {
    if (!step.logBefore)
        return dosDelete(logFileName) == 0 ? exitDone : refuse("the log cannot be removed");
    char copy[fileNameSize];
    if (undoCopyName(copy, step.copy) != 0 || !fileExists(copy))
        return refuse(std::string(baseName(copy)) + ", the log before " + stepText(step) +
                      ", is missing");
    if (dosReplace(copy, logFileName) != 0) return refuse("the log cannot be replaced");
    return exitDone;
}

std::string moreText(int count) {
    if (count == 0) return "";
    return "; " + std::to_string(count) + (count == 1 ? " change" : " changes") +
           " before it can be taken back";
}

// Under the log's lock: the journal's last step taken back, into last; count the steps
// left before it. journalWritten false when the log was put back but the journal that
// drops the step could not be written.
int takeBackLast(UndoStep& last, int& count, bool& journalWritten) {
    int lock = -1;
    if (lockForCommand(lock) != exitDone) return exitRefused;
    HeldDirectoryLock held{lock};
    UndoStep steps[undoStepsKept];
    readUndoSteps(steps, count);
    if (count == 0) return refuse("no change by zorbel is kept");
    last = steps[--count];
    DosFileStamp now{};
    if (!dosFileStamp(logFileName, &now) || !(now == last.after))
        return refuse("the log was changed by another program since " + stepText(last));
    if (putBack(last) != exitDone) return exitRefused;
    // The log put back is the one the step before left, under a new stamp.
    if (count > 0) dosFileStamp(logFileName, &steps[count - 1].after);
    journalWritten = writeUndoSteps(steps, count) == 0;
    return exitDone;
}

// The INVOICE the step wrote back goes back to the number before it, but only over the
// number it wrote: one set since, by hand or by a later change, is kept and named. A
// configuration holding the number before already (its write-back failed) needs nothing.
int putBackInvoice(const UndoStep& step) {
    if (step.invoiceWritten[0] == '\0') return exitDone;
    KeptNotice notice{};
    std::string held;
    int16_t written = -1;
    {
        NoticesKept kept{notice};
        written = writeProjectValueOver("INVOICE", step.invoiceBefore, currentProject,
                                        step.invoiceWritten, held);
    }
    const std::string before = step.invoiceBefore;
    if (written == 0) writeOutput("  INVOICE put back to " + before + "\n");
    if (written == 1 && held != before)
        writeOutput("  INVOICE left at " + (held.empty() ? "(none)" : held) +
                    ": set since this change wrote " + step.invoiceWritten + " (it was " + before +
                    ")\n");
    if (written >= 0) return exitDone;
    std::string why = notice.text[0] ? notice.text : "no configuration file";
    why.erase(why.find_last_not_of(' ') + 1);  // "Can't open .CFG file " ends in a blank
    return commandError(exitPartlyDone, std::string(activeCode) + ": the log is taken back, but " +
                                            "INVOICE is not put back to " + before + " (" + why +
                                            "): set it by hand");
}

}  // namespace

int runUndo() {
    if (onlyOptions(OptionProject) != exitDone) return exitUsage;
    if (arguments.wordCount > 0)
        return commandError(exitUsage, std::string(arguments.words[0]) + ": undo takes no text");
    UndoStep last{};
    int count = 0;
    bool journalWritten = true;
    if (takeBackLast(last, count, journalWritten) != exitDone) return exitRefused;
    writeOutput(std::string(activeCode) + ": took back " + stepText(last) + moreText(count) + "\n");
    // The journal still names the step taken back, whose log is no longer there: the next
    // undo refuses, as for a log changed by another program.
    if (!journalWritten)
        commandError(exitPartlyDone, std::string(activeCode) +
                                         ": the log is taken back, but the undo journal cannot "
                                         "be written: no earlier change can be taken back");
    // The configuration's own lock is taken once the log's is given back, as close writes it.
    int invoice = putBackInvoice(last);
    return journalWritten ? invoice : exitPartlyDone;
}
