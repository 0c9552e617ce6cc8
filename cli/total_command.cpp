// total: the Total pass without a screen, one aligned row of bill figures per period.
#include "cli/total_command.h"

#include <cstring>

#include "billing/bill_summary.h"
#include "billing/template_expansion.h"
#include "cli/command_line.h"
#include "cli/command_state.h"
#include "cli/command_support.h"
#include "config/settings.h"
#include "core/file_names.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "core/scope.h"
#include "core/total_mode.h"
#include "platform/dos_files.h"
#include "screen/messages.h"
#include "support/file_utils.h"
#include "support/format_text.h"
#include "timelog/duration.h"

namespace {

int periodsShown = 0;
int billsRefused = 0;

// The columns: period name, entries, hours, rate, amount, VAT, total, rate text.
std::string row(const char* name, const char* entries, const char* hours, const char* rate,
                const char* amount, const char* vat, const char* total, const char* rates) {
    return alignedLeft(name, 16) + alignedRight(entries, 8) + alignedRight(hours, 10) +
           alignedRight(rate, 10) + alignedRight(amount, 13) + alignedRight(vat, 13) +
           alignedRight(total, 13) + "  " + rates + "\n";
}

// A figure of the summary without the blanks that right-align it in its 12 characters.
const char* trimmed(const char* text) {
    while (*text == ' ')
        ++text;
    return text;
}

void printPeriodBill(const char* period, int32_t wage, int32_t wageCents, int16_t vat,
                     int16_t vatTenths) {
    char printName[fileNameSize];
    char stem[7];
    copyText(stem, printFileStem(period));
    formatText(printName, "%s%s.%s", dataPath("ZB"), stem, activeCode);
    // An issued bill is replaced only when the user says so, which a command cannot ask.
    if (fileExists(printName)) {
        commandError(exitRefused,
                     std::string(printName) + ": a bill of this name exists - not replaced");
        ++billsRefused;
        return;
    }
    screenlessNotice[0] = '\0';
    printBill(period, wage, wageCents, vat, vatTenths);
    if (screenlessNotice[0] != '\0') {
        commandError(exitRefused, std::string(activeCode) + " " + period + ": " + screenlessNotice);
        ++billsRefused;
        return;
    }
    writeOutput(std::string("  bill printed to ") + printName + "\n");
}

}  // namespace

void totalPeriodFigures(int32_t hours, int32_t remainder, const char* name, int32_t wage,
                        int32_t wageCents, int16_t vat, int16_t vatTenths) {
    screenlessNotice[0] = '\0';
    if (computeBillFigures(hours, remainder, wage, wageCents, vat, vatTenths) != 0) {
        commandError(exitRefused, std::string(activeCode) + " " + (name[0] ? name : "(whole log)") +
                                      ": " + screenlessNotice);
        ++billsRefused;
        return;
    }
    char hoursText[16], entries[8], rate[16];
    formatText(hoursText, "%l.%02l", periodTotal, periodFraction);
    formatText(entries, "%d", dayCount);
    formatText(rate, "%l.%02l", wage, wageCents);
    // The last page of a pass over the whole log bears the empty find text as its name.
    writeOutput(row(name[0] ? name : "(whole log)", entries, hoursText, rate,
                    trimmed(billFigures.amountText), trimmed(billFigures.vatText),
                    trimmed(billFigures.totalText), rateText));
    ++periodsShown;
    if (arguments.options & OptionBill) printPeriodBill(name, wage, wageCents, vat, vatTenths);
}

int runTotal() {
    if (onlyOptions(OptionProject | OptionAll | OptionBill) != exitDone) return exitUsage;
    std::string find;
    if (joinedWords(0, find, "FIND") != exitDone) return exitUsage;
    if (find.size() > sizeof findText - 1)
        return commandError(exitUsage, "FIND " + find + ": longer than 16 characters");
    currentMode = Total;
    beginPass();
    periodTotal = periodFraction = durationValue = 0;
    periodsShown = billsRefused = 0;
    if (arguments.options & OptionAll)
        copyText(findText, find.c_str());
    else if (find.empty())
        prefillCurrentMonth();
    else
        copyText(findText, find.c_str());
    searchState = findText[0] == '\0' ? 2 : 1;
    std::string heading =
        row("Period", "Entries", "Hours", "Rate", "Amount", "VAT", "Total", "Rates");
    int lock = -1;
    if (lockForCommand(lock) != exitDone) return exitRefused;
    writeOutput(std::string(activeSlot().owner) + " - Project " + activeCode + "\n" + heading);
    int read = readLogAndUnlock(lock);
    if (read == 1) return commandError(exitRefused, std::string(logFileName) + ": no log yet");
    if (periodsShown == 0) return passNoticeError();
    return billsRefused ? exitRefused : exitDone;
}
