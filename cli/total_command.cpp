// total: the Total pass without a screen, one aligned row of bill figures per period.
#include "cli/total_command.h"

#include <cstring>
#include <string>
#include <vector>

#include "billing/bill_pdf.h"
#include "billing/bill_summary.h"
#include "billing/template_expansion.h"
#include "calendar/date_picker.h"
#include "cli/command_line.h"
#include "cli/command_state.h"
#include "cli/command_support.h"
#include "config/file_names.h"
#include "config/settings.h"
#include "core/billed_periods.h"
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
int periodsBilled = 0;  // billed periods that --unbilled leaves out
int billsRefused = 0;
// A run that prints bills first goes through the log for their names only: it prints
// all of them or, when one of the files is there already, none.
bool namingBills = false;
std::vector<std::string> billNames;
std::vector<bool> billAgain;            // a billed period's print file, which --again replaces
std::string unbillablePeriod;           // the first period whose figures cannot be worked out
std::vector<std::string> billsWritten;  // print files waiting to be put in place
std::vector<std::string> pdfsWanted;    // --pdf: the PDF of each of them

// The columns: period name, entries, hours, rate, amount, VAT, total, rate text.
std::string row(const char* name, const char* entries, const char* hours, const char* rate,
                const char* amount, const char* vat, const char* total, const char* rates) {
    return alignedLeft(name, 16) + alignedRight(entries, 8) + alignedRight(hours, 10) +
           alignedRight(rate, 10) + alignedRight(amount, 13) + alignedRight(vat, 13) +
           alignedRight(total, 13) + "  " + rates + "\n";
}

// A figure of the summary without the blanks that right-align it in its 12 characters; the
// summary leaves a zero whole part blank, a line of figures writes it (0.00, not .00).
std::string trimmed(const char* text) {
    while (*text == ' ')
        ++text;
    return *text == '.' ? "0" + std::string(text) : std::string(text);
}

std::string printFileName(const char* period) {
    char printName[fileNameSize];
    char stem[7];
    copyText(stem, printFileStem(period));
    formatText(printName, "%s%s.%s", dataPath("ZB"), stem, activeCode);
    return printName;
}

void printPeriodBill(const char* period, int32_t wage, int32_t wageCents, int16_t vat,
                     int16_t vatTenths) {
    std::string printName = printFileName(period);
    KeptNotice refusal{};
    {
        NoticesKept kept{refusal};
        printBill(period, wage, wageCents, vat, vatTenths);
    }
    if (refusal.text[0] != '\0') {
        commandError(exitRefused, std::string(activeCode) + " " + period + ": " + refusal.text);
        ++billsRefused;
        return;
    }
    billsWritten.push_back(printName);
    char pdfName[fileNameSize] = "";
    if (arguments.options & OptionPdf) billPdfName(pdfName, period, billInvoice);
    pdfsWanted.push_back(pdfName);
}

// Each bill's PDF beside it, once the bills are in place.
int writePdfs() {
    int failed = 0;
    for (size_t index = 0; index < billsWritten.size(); ++index) {
        const char* pdf = pdfsWanted[index].c_str();
        if (pdf[0] == '\0') continue;
        if (writeBillPdf(billsWritten[index].c_str(), pdf) == 0) {
            writeOutput("  PDF written to " + shownPath(pdf) + "\n");
            continue;
        }
        commandError(exitPartlyDone,
                     shownPath(pdf) + ": the PDF could not be written (the bills are printed)");
        ++failed;
    }
    return failed == 0 ? exitDone : exitPartlyDone;
}

// Every bill of the run goes in place, or none: one that could not be written leaves
// no print file new and none replaced. The print files are as private as the log.
int placeBills() {
    holdPrintFiles(false);
    if (billsRefused != 0) {
        dropHeldPrintFiles();
        if (!billsWritten.empty()) commandError(exitRefused, "no bill printed");
        return exitRefused;
    }
    dosLimitNewFileModes(logFileName);
    int failed = placeHeldPrintFiles();
    dosLimitNewFileModes(nullptr);
    // The bills are put in place one rename each: one refused after others went in leaves
    // those printed, which the error says.
    if (failed == static_cast<int>(billsWritten.size()))
        return commandError(exitRefused, "no bill could be put in place");
    if (failed != 0)
        return commandError(exitPartlyDone, std::to_string(failed) +
                                                " bill(s) could not be put in place, the "
                                                "others are printed");
    for (const std::string& name : billsWritten)
        writeOutput("  bill printed to " + shownPath(name.c_str()) + "\n");
    return writePdfs();
}

// An issued bill is replaced only when the user says so, which a command cannot ask; two
// periods of one run must not print to the same file either, and a run prints every bill
// or none.
int refuseTakenBillNames() {
    if (!unbillablePeriod.empty())
        return commandError(exitRefused, unbillablePeriod + ", no bill printed");
    for (size_t index = 0; index < billNames.size(); ++index) {
        const char* name = billNames[index].c_str();
        if (fileExists(name) && !billAgain[index])
            return commandError(exitRefused, shownPath(name) +
                                                 ": a bill of this name exists - not replaced, "
                                                 "no bill printed");
        for (size_t earlier = 0; earlier < index; ++earlier) {
            if (billNames[earlier] == billNames[index])
                return commandError(exitRefused, shownPath(name) +
                                                     ": two periods would print to this file, "
                                                     "no bill printed");
        }
    }
    return exitDone;
}

void showPeriodFigures(void* context, const PassPeriod& period);
// total's own client: a row, and a bill with --bill, for each closed period.
const PassClient totalClient{nullptr, nullptr, nullptr, showPeriodFigures};

int readTotals(const std::string& find) {
    if (!fileExists(logFileName))
        return commandError(exitRefused, shownPath(logFileName) + ": no log yet");
    if (refuseLosingLog() != 0) return passNoticeError();
    if (arguments.options & OptionBill) {
        namingBills = true;
        billNames.clear();
        billAgain.clear();
        unbillablePeriod.clear();
        int read = readTotalPass(find, totalClient);
        namingBills = false;
        if (read < 0) return passNoticeError();
        if (refuseTakenBillNames() != exitDone) return exitRefused;
    }
    std::string owner = activeSlot().owner;
    writeOutput((owner.empty() ? "" : owner + " - ") + "Project " + activeCode + "\n" +
                row("Period", "Entries", "Hours", "Rate", "Amount", "VAT", "Total", "Rates"));
    billsWritten.clear();
    pdfsWanted.clear();
    holdPrintFiles((arguments.options & OptionBill) != 0);
    int read = readTotalPass(find, totalClient);
    bool billing = (arguments.options & OptionBill) != 0;
    if (billing && (read != 0 || periodsShown == 0)) ++billsRefused;
    int placed = billing ? placeBills() : exitDone;
    if (read == 1) return commandError(exitRefused, shownPath(logFileName) + ": no log yet");
    warnUncountedLines();
    if (periodsShown == 0 && periodsBilled > 0 && !(arguments.options & OptionBill)) {
        writeOutput("  every period found is billed\n");
        return exitDone;
    }
    if (periodsShown == 0) return passNoticeError();
    return billsRefused ? exitRefused : placed;  // placed: done, none or partly done
}

}  // namespace

// The Total pass over the log, with the find text of the command.
int readTotalPass(const std::string& find, const PassClient& client) {
    findBilledPeriods();
    currentMode = Total;
    beginPass();
    periodTotal = periodFraction = durationValue = 0;
    // The bills' date fields give today, as the screen's do.
    setCalendarToday();
    if (arguments.options & OptionAll)
        copyText(findText, find.c_str());
    else if (arguments.wordCount == 0)
        prefillCurrentMonth();
    else  // an empty FIND given is the empty find text: the whole log
        copyText(findText, find.c_str());
    searchState = findText[0] == '\0' ? SearchAll : SearchText;
    return readLog(client);
}

namespace {

// A billed period's bill was sent: it is printed again only with --again.
void nameBill(const char* name, int figures, const char* refusal) {
    std::string period = std::string(activeCode) + " " + (name[0] ? name : "(whole log)");
    bool billed = summaryBilledAs[0] != '\0';
    bool again = (arguments.options & OptionAgain) != 0;
    if (figures != 0 && unbillablePeriod.empty()) unbillablePeriod = period + ": " + refusal;
    if (figures == 0 && billed && !again && unbillablePeriod.empty())
        unbillablePeriod = period + ": billed as " + summaryBilledAs +
                           " (--again prints its bill again, --unbilled leaves it out)";
    if (figures != 0) return;
    billNames.push_back(printFileName(name));
    billAgain.push_back(billed);
    if (!(arguments.options & OptionPdf)) return;
    char pdfName[fileNameSize];
    if (!billPdfName(pdfName, name, billInvoice)) {
        if (unbillablePeriod.empty()) unbillablePeriod = period + ": the PDF's name is too long";
        return;
    }
    billNames.push_back(pdfName);
    billAgain.push_back(billed);
}

// A closed period of the Total pass: its row, and its bill when --bill asks.
void showPeriodFigures(void*, const PassPeriod& period) {
    if ((arguments.options & OptionUnbilled) && summaryBilledAs[0] != '\0') {
        ++periodsBilled;
        return;
    }
    const char* name = period.name;
    int32_t wage = period.wage, wageCents = period.wageCents;
    KeptNotice refusal{};
    int figures;
    {
        NoticesKept kept{refusal};
        figures = computeBillFigures(period.hours, period.remainder, wage, wageCents, period.vat,
                                     period.vatTenths);
    }
    if (namingBills) {
        nameBill(name, figures, refusal.text);
        return;
    }
    if (figures != 0) {
        commandError(exitRefused, std::string(activeCode) + " " + (name[0] ? name : "(whole log)") +
                                      ": " + refusal.text);
        ++billsRefused;
        return;
    }
    char hoursText[16], entries[12], rate[16];
    formatText(hoursText, "%l.%02l", periodTotal, periodFraction);
    formatText(entries, "%l", dayCount);
    formatText(rate, "%l.%02l", wage, wageCents);
    std::string rates = rateText;
    if (summaryBilledAs[0] != '\0') rates += std::string(", billed as ") + summaryBilledAs;
    // The last page of a pass over the whole log bears the empty find text as its name.
    writeOutput(row(name[0] ? name : "(whole log)", entries, hoursText, rate,
                    trimmed(billFigures.amountText).c_str(), trimmed(billFigures.vatText).c_str(),
                    trimmed(billFigures.totalText).c_str(), rates.c_str()));
    ++periodsShown;
    if (arguments.options & OptionBill)
        printPeriodBill(name, wage, wageCents, period.vat, period.vatTenths);
}

}  // namespace

int runTotal() {
    if (onlyOptions(OptionProject | OptionAll | OptionBill | OptionAgain | OptionUnbilled |
                    OptionPdf) != exitDone)
        return exitUsage;
    if ((arguments.options & OptionPdf) && !(arguments.options & OptionBill))
        return commandError(exitUsage, "--pdf: only with --bill");
    std::string find;
    if (joinedFindText(find) != exitDone) return exitUsage;
    periodsShown = periodsBilled = billsRefused = 0;
    currentMode = Total;
    beginPass();
    int lock = -1;
    if (lockForCommand(lock) != exitDone) return exitRefused;
    HeldDirectoryLock held{lock};
    return readTotals(find);
}
