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
#include "config/file_names.h"
#include "config/settings.h"
#include "core/billed_periods.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "platform/dos_files.h"
#include "support/file_utils.h"

namespace {

// What one close finds: the periods it marks and those billed before, said once the log
// has been written. The run owns it; the pass hands it back with each closed period.
struct CloseReport {
    std::vector<std::string> closed;
    std::vector<std::string> billedBefore;
    std::vector<std::string> leftOpen;  // periods whose mark would bill entries unseen
};

std::string shownName(const char* name) {
    return std::string(activeCode) + " " + (name[0] ? name : "(whole log)");
}

// A period of close's Total pass: marked billed, or named as billed before.
void closePeriodFound(void* context, const PassPeriod& period) {
    CloseReport& report = *static_cast<CloseReport*>(context);
    if (summaryBilledAs[0] != '\0') {
        report.billedBefore.push_back(shownName(period.name) + ": billed as " + summaryBilledAs);
        return;
    }
    if (summaryUnbilledLine != 0) {
        report.leftOpen.push_back(shownName(period.name) + ": not closed: line " +
                                  std::to_string(summaryUnbilledLine) +
                                  " would be marked billed but is not in its bill (close that "
                                  "entry's period first)");
        return;
    }
    summaryMarkedBilled = true;  // the pass writes the period's BILLED line
    report.closed.push_back(shownName(period.name) + ": billed as " + billInvoice);
}

// The log is locked while it is read and rewritten; the configuration is written after.
int closeLocked(const std::string& find, CloseReport& report) {
    int lock = -1;
    if (lockForCommand(lock) != exitDone) return exitRefused;
    HeldDirectoryLock held{lock};
    int read = readTotalPass(find, PassClient{&report, nullptr, nullptr, closePeriodFound});
    if (read == 1) return commandError(exitRefused, shownPath(logFileName) + ": no log yet");
    if (read < 0) return passNoticeError();
    if (!billedMarksPending()) {
        for (const std::string& open : report.leftOpen)
            commandError(exitRefused, open);
        if (!report.leftOpen.empty()) return commandError(exitRefused, "nothing closed");
        std::string why =
            report.billedBefore.empty() ? "no hours found" : report.billedBefore.front();
        return commandError(exitRefused, why + ", nothing closed");
    }
    // No screen: a backup that cannot be made refuses the rewrite.
    const PassClient marksClient{nullptr, nullptr, nullptr, nullptr};
    if (writeBilledMarks(activeCode, &marksClient) != 0) return passNoticeError();
    return exitDone;
}

void saveNextInvoice() {
    if (saveInvoiceAfterMarks() != 0)
        writeOutput("  INVOICE not written back: the log's BILLED lines keep the sequence\n");
}

}  // namespace

int runClose() {
    if (onlyOptions(OptionProject | OptionAll) != exitDone) return exitUsage;
    std::string find;
    if (joinedFindText(find) != exitDone) return exitUsage;
    CloseReport report;
    currentMode = Total;
    beginPass();
    int closed = closeLocked(find, report);
    if (closed != exitDone) return closed;
    for (const std::string& period : report.closed)
        writeOutput(period + "\n");
    saveNextInvoice();
    // Some periods marked, some left open: partly done, and each left open is named.
    for (const std::string& open : report.leftOpen)
        commandError(exitPartlyDone, open);
    return report.leftOpen.empty() ? exitDone : exitPartlyDone;
}
