// close: every unbilled period that total shows for the same FIND gets a BILLED line after
// its last entry, with the number its bill carries; the project's INVOICE moves on.
#include "cli/close_command.h"

#include <string>
#include <vector>

#include "billing/bill_summary.h"
#include "billing/template_expansion.h"
#include "cli/command_line.h"
#include "cli/command_state.h"
#include "cli/command_support.h"
#include "cli/total_command.h"
#include "config/last_project.h"
#include "config/settings.h"
#include "core/billed_periods.h"
#include "core/file_names.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "platform/dos_files.h"
#include "support/file_utils.h"

namespace {

// What one close finds: the periods it marks and those billed before, said once the log
// has been written. The run owns it; the pass reaches it while close reads the log.
struct CloseReport {
    std::vector<std::string> closed;
    std::vector<std::string> billedBefore;
};
CloseReport* runningClose = nullptr;

std::string shownName(const char* name) {
    return std::string(activeCode) + " " + (name[0] ? name : "(whole log)");
}

// The log is locked while it is read and rewritten; the configuration is written after.
int closeLocked(const std::string& find, CloseReport& report) {
    int lock = -1;
    if (lockForCommand(lock) != exitDone) return exitRefused;
    HeldDirectoryLock held{lock};
    runningClose = &report;
    int read = readTotalPass(find);
    runningClose = nullptr;
    if (read == 1) return commandError(exitRefused, shownPath(logFileName) + ": no log yet");
    if (read < 0) return passNoticeError();
    if (!billedMarksPending()) {
        std::string why =
            report.billedBefore.empty() ? "no hours found" : report.billedBefore.front();
        return commandError(exitRefused, why + ", nothing closed");
    }
    if (writeBilledMarks(activeCode) != 0) return passNoticeError();
    return exitDone;
}

void saveNextInvoice() {
    ProjectSlot& slot = activeSlot();
    if (!isInvoiceNumber(slot.invoice)) return;
    copyText(slot.invoice, invoiceAfterMarks());
    if (writeProjectValue("INVOICE", slot.invoice, currentProject) != 0)
        writeOutput("  INVOICE not written back: the log's BILLED lines keep the sequence\n");
}

}  // namespace

void closePeriodFound(const char* name) {
    if (!runningClose) return;
    if (summaryBilledAs[0] != '\0') {
        runningClose->billedBefore.push_back(shownName(name) + ": billed as " + summaryBilledAs);
        return;
    }
    summaryMarkedBilled = true;  // the pass writes the period's BILLED line
    runningClose->closed.push_back(shownName(name) + ": billed as " + billInvoice);
}

int runClose() {
    if (onlyOptions(OptionProject | OptionAll) != exitDone) return exitUsage;
    std::string find;
    if (joinedWords(0, find, "FIND") != exitDone) return exitUsage;
    if (find.size() > sizeof findText - 1)
        return commandError(exitUsage, "FIND " + find + ": longer than 16 characters");
    CloseReport report;
    currentMode = Total;
    beginPass();
    int closed = closeLocked(find, report);
    if (closed != exitDone) return closed;
    for (const std::string& period : report.closed)
        writeOutput(period + "\n");
    saveNextInvoice();
    return exitDone;
}
