// The Total mode: entries summed into billing periods, each closed by a bill summary.
#include "core/total_mode.h"

#include <cstdint>
#include <cstring>

#include "billing/bill_number.h"
#include "billing/bill_summary.h"
#include "billing/period_entries.h"
#include "billing/template_expansion.h"
#include "config/config_file.h"
#include "config/settings.h"
#include "core/billed_periods.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "screen/messages.h"
#include "support/file_utils.h"
#include "support/format_text.h"
#include "timelog/duration.h"
#include "timelog/line_check.h"

int16_t rateSeen = 0;
int16_t periodNumber = 0;
int16_t lineDuration = 0;
int16_t previousDuration = 0;
char periodName[17] = "";
char rateText[48] = "";
int32_t periodLastLine = 0;

namespace {

// A BILLED line bills the entries from the last setting line before it: the first entry
// line since that line which the find text left out, and the first of those that stands
// before an entry the period sums (marking the period would bill it unseen).
int32_t stretchLeftOutLine = 0;
int32_t periodLeftOutLine = 0;

int64_t minutesOf(int64_t duration) {
    return duration / 100 * 60 + duration % 100;
}

// In the minutes form both values are hours x 100 + minutes: the minutes carry at 60.
void addToPeriodTotal(int32_t duration) {
    if (activeSlot().timeForm == 1) {
        int64_t minutes = minutesOf(periodTotal) + minutesOf(duration);
        periodTotal = minutes / 60 * 100 + minutes % 60;
    } else {
        periodTotal += duration;
    }
}

// A billed period's bill carries its number; any other the next of the sequence, which
// the command line gives every period as it closes and the screen a bill when printed
// (the log's last number is then read only for a pass that prints a bill).
void setBillInvoice(const char* billedAs) {
    copyText(summaryBilledAs, billedAs);
    numberBillOf(billedAs);
    summaryMarkedBilled = false;
    summaryUnbilledLine = periodLeftOutLine;
    if (activePassClient() != nullptr) settleBillNumber();
}

// The command line gives every unbilled period of the pass a number of its own (close
// marks them in the same order); the screen moves on when the user marks one.
void afterPeriodSummary() {
    bool unbilled = summaryBilledAs[0] == '\0';
    if (summaryMarkedBilled) addBilledMark(periodLastLine, billInvoice);
    bool ofTheCommandLine = activePassClient() != nullptr;
    if ((unbilled && ofTheCommandLine) || summaryMarkedBilled) moveBillNumberOn();
    periodLeftOutLine = 0;
    clearPeriodEntries();
}

// Hours left out of a bill are never left out in silence: the summary of a period that
// holds lines not counted is preceded by a notice that names the first.
void noticeUncountedLines() {
    if (periodUncountedLines == 0) return;
    char notice[48];
    formatText(notice, "%l line%s not counted, first: line %l", periodUncountedLines,
               periodUncountedLines == 1 ? "" : "s", periodFirstUncountedLine);
    periodUncountedLines = 0;
    showPassNotice(notice);
}

// The summary takes the total in a 32-bit cell: a larger one gets a notice, no bill.
void showPeriodSummary(const char* name, const char* billedAs) {
    setBillInvoice(billedAs);
    if (periodTotal > INT32_MAX) {
        showPassNotice("Total too large");
        clearPeriodEntries();  // they belong to no later period
        return;
    }
    const ProjectSlot& slot = activeSlot();
    auto total = static_cast<int32_t>(periodTotal);
    int32_t hours = total / 100;
    int32_t fraction = total - 100 * hours;
    const PassClient* client = activePassClient();
    if (client && client->closePeriod) {
        client->closePeriod(client->context, PassPeriod{hours, fraction, name, slot.wage,
                                                        slot.wageCents, slot.vat, slot.vatTenths});
    } else {
        noticeUncountedLines();
        showBillSummary(hours, fraction, name, slot.wage, slot.wageCents, slot.vat, slot.vatTenths,
                        rateText);
    }
    afterPeriodSummary();
}

// The summary shows the rates of the period that ends; the closing line's rates follow.
void closePeriod(const char* billedAs) {
    const ProjectSlot& slot = activeSlot();
    ++periodNumber;
    formatText(periodName, "P%03d", periodNumber);
    formatText(rateText, "Hourly rate=%l.%02l, Tax=%d%c%01d%c", slot.wage, slot.wageCents, slot.vat,
               '.', slot.vatTenths, '%');
    showPeriodSummary(periodName, billedAs);
    rateSeen = 0;
    periodTotal = 0;
    dayCount = 0;
}

}  // namespace

int16_t takeLogSetting(char* line) {
    char billedAs[invoiceSize];
    if (readBilledLine(line, billedAs)) {
        cutAtFirstLineEnd(line);
        lineSettingKind = billedSettingLine;
        if (currentMode == Total && periodTotal > 0) closePeriod(billedAs);
        stretchLeftOutLine = 0;
        return 0;
    }
    if (!isLogSettingLine(line)) {
        cutAtFirstLineEnd(line);
        return 0;
    }
    // A rate or tax line that closes a period changes nothing until the period is closed:
    // recognised first, applied after.
    bool closes = currentMode == Total && periodTotal > 0;
    int16_t kind = applySettingLine(line, closes ? deferTaxLine | deferRateLine : 0);
    if (kind == 0) return 0;
    lineSettingKind = kind;
    if (closes) {
        closePeriod("");
        applySettingLine(line, 0);
    }
    stretchLeftOutLine = 0;
    rateSeen = 1;
    return kind;
}

// The line comes without its line end, as the pass hands it over; its rates, if any,
// took effect before it was handed over. The fields are the line's: its times were read
// with them, once.
void totalHandler(char* line, EntryFields& fields, DosFile* work, bool matches) {
    previousDuration = lineDuration;
    lineDuration = lineIsEntry != 0 ? durationOfTimes(lineTimes) : 0;
    if (matches) {
        matchFound = 1;
        if (lineDuration != 0) {
            if (dayCount < INT32_MAX) ++dayCount;
            addToPeriodTotal(durationValue);
            periodLastLine = passLineNumber;
            if (periodLeftOutLine == 0) periodLeftOutLine = stretchLeftOutLine;
            notePeriodEntry(fields, durationValue);
        } else if (!lineIsRateLine()) {
            countUncountedLine(line, fields, lineIsEntry != 0, logLineNumber());
        }
    }
    writeLogLine(work, line);
}

void noteEntryLeftOut(bool matches) {
    if (currentMode == Total && lineIsEntry != 0 && !matches && stretchLeftOutLine == 0)
        stretchLeftOutLine = logLineNumber();
}

// A pass that summed nothing at all says so; after closed periods a zero rest stays silent.
void totalEndAction() {
    if (currentMode != Total || matchFound == 0) return;
    if (periodTotal > 0) {
        copyText(rateText, "Last page");
        showPeriodSummary(findText, "");
    } else if (periodNumber == 0) {
        showPassNotice("Total is 0 or negative");
    }
}

void beginTotalPeriods() {
    rateSeen = 0;
    periodNumber = 0;
    periodLastLine = 0;
    stretchLeftOutLine = 0;
    periodLeftOutLine = 0;
    beginBillNumbers();
    beginPeriodEntries(currentMode == Total && billTemplateHoldsItemLines());
}

void resetTotalModeState() {
    periodLastLine = 0;
    stretchLeftOutLine = 0;
    periodLeftOutLine = 0;
    rateSeen = 0;
    periodNumber = 0;
    lineDuration = 0;
    previousDuration = 0;
    periodName[0] = '\0';
    rateText[0] = '\0';
}
