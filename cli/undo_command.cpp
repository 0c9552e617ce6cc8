// undo: the last change zorbel made to a project's log taken back, the log put back as it
// was before, when nobody has changed it since.
#include "cli/undo_command.h"

#include <string>

#include "cli/command_line.h"
#include "cli/command_state.h"
#include "cli/command_support.h"
#include "config/settings.h"
#include "core/file_names.h"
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

}  // namespace

int runUndo() {
    if (onlyOptions(OptionProject) != exitDone) return exitUsage;
    if (arguments.wordCount > 0)
        return commandError(exitUsage, std::string(arguments.words[0]) + ": undo takes no text");
    int lock = -1;
    if (lockForCommand(lock) != exitDone) return exitRefused;
    HeldDirectoryLock held{lock};
    UndoStep steps[undoStepsKept];
    int count = 0;
    readUndoSteps(steps, count);
    if (count == 0) return refuse("no change by zorbel is kept");
    const UndoStep last = steps[--count];
    DosFileStamp now{};
    if (!dosFileStamp(logFileName, &now) || !(now == last.after))
        return refuse("the log was changed by another program since " + stepText(last));
    if (putBack(last) != exitDone) return exitRefused;
    // The log put back is the one the step before left, under a new stamp.
    if (count > 0) dosFileStamp(logFileName, &steps[count - 1].after);
    writeUndoSteps(steps, count);
    writeOutput(std::string(activeCode) + ": took back " + stepText(last) + moreText(count) + "\n");
    return exitDone;
}
