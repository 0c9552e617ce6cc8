// Bill and report templates: .c. codes replaced by the program's values.
#include "billing/template_expansion.h"

#include <cstring>
#include <string>
#include <vector>

#include "billing/bill_number.h"
#include "billing/bill_summary.h"
#include "billing/period_entries.h"
#include "calendar/date_picker.h"
#include "calendar/month.h"
#include "config/file_names.h"
#include "config/settings.h"
#include "core/log_pass.h"
#include "screen/messages.h"
#include "support/file_utils.h"
#include "support/format_text.h"
#include "timelog/log_line.h"

char billInvoice[invoiceSize] = "";
int printedBills = 0;

namespace {

// The entry an item line is being expanded for: its share of the bill.
const ItemCharge* currentItem = nullptr;

// Template pieces are read in lines of at most 79 characters.
constexpr int templatePieceSize = 80;
// DOS gives a path at most 127 characters; a longer print file name is refused.
constexpr size_t printNameLimit = 127;
constexpr size_t stemSize = 17;

// The description as the codes show it: at most 40 characters, up to its line end.
void copyDescription(char (&out)[48]) {
    static_assert(sizeof entryFields.description <= 40, "the codes show the whole field");
    copyText(out, sizeof entryFields.description + 1, entryFields.description);
    cutAtFirstLineEnd(out);
}

const char* monthLongName(int month) {
    if (month < 1 || month > 12) return "???";
    return monthLongNames[month];
}

// An item line's hours and amount; outside item lines they are empty.
void formatItemHours(char (&out)[48]) {
    out[0] = '\0';
    if (!currentItem) return;
    int64_t hundredths = currentItem->hundredths;
    formatText(out, "%4l.%02l", static_cast<int32_t>(hundredths / 100),
               static_cast<int32_t>(hundredths % 100));
}

void formatItemAmount(char (&out)[48]) {
    out[0] = '\0';
    if (!currentItem) return;
    int64_t cents = currentItem->cents;
    formatText(out, "%9l.%02l", static_cast<int32_t>(cents / 100),
               static_cast<int32_t>(cents % 100));
}

// The value of one code character, or false when the character is no code.
bool formatCode(char code, char (&out)[48], int32_t wage, int32_t wageCents, int16_t vat,
                int16_t vatTenths) {
    switch (code) {
        case '1':
            copyText(out, entryFields.start);
            break;
        case '2':
            copyText(out, entryFields.pause);
            break;
        case '3':
            copyText(out, entryFields.end);
            break;
        case '4':
            copyText(out, durationText);
            break;
        case '5':
            copyDescription(out);
            break;
        case 'D':
            formatText(out, "%d", calendarDate.day);
            break;
        case 'M':
            copyText(out, monthLongName(calendarDate.month));
            break;
        case 'S':
            formatText(out, "%l.%02l", periodTotal, periodFraction);
            break;
        case 'T':
            copyText(out, entryFields.date);
            break;
        case 'V':
            copyText(out, billFigures.vatText);
            break;
        case 'Y':
            formatText(out, "%d", displayYear);
            break;
        case 'b':
            copyText(out, activeSlot().pauseText);
            break;
        case 'd':
            formatText(out, "%l", dayCount);
            break;
        case 'g':
            copyText(out, billFigures.totalText);
            break;
        case 'm':
            formatText(out, "%d", calendarDate.month);
            break;
        case 'o':
            copyText(out, activeSlot().owner);
            break;
        case 'p':
            copyText(out, activeCode);
            break;
        case 's':
            copyText(out, billFigures.amountText);
            break;
        case 't':
            copyText(out, settings.title);
            break;
        case 'v':
            formatText(out, "%d.%d", vat, vatTenths);
            break;
        case 'w':
            formatText(out, "%l.%02l", wage, wageCents);
            break;
        case 'i':
            copyText(out, billInvoice);
            break;
        case 'h':
            formatItemHours(out);
            break;
        case 'a':
            formatItemAmount(out);
            break;
        default:
            return false;
    }
    return true;
}

// The print file name from the period and the project; false when it would be too long.
bool buildPrintFileName(char (&name)[fileNameSize], const char* periodName) {
    char stem[7];
    copyText(stem, printFileStem(periodName));
    char code[4];
    copyText(code, activeCode);
    const char* base = dataPath("ZB");
    if (strlen(base) + strlen(stem) + 1 + strlen(code) > printNameLimit) return false;
    formatText(name, "%s%s.%s", base, stem, code);
    return true;
}

// The project's own files share the print file's "ZB" and extension: a period named
// after one of them (a find text "Bill" or "data") must not print over it.
bool namesProjectFile(const char* periodName) {
    static const char* const ownStems[] = {"BILL",  "DATA",  "REP",   "BACKUP", "SAVED",
                                           "SAVE1", "SAVE2", "SAVE3", "SAVE4",  "SAVE5",
                                           "SAVE6", "SAVE7", "SAVE8", "SAVE9"};
    char stem[7];
    copyText(stem, printFileStem(periodName));
    toUpperText(stem);
    for (const char* own : ownStems) {
        if (strcmp(stem, own) == 0) return true;
    }
    return false;
}

// The pieces of one item line (the marker taken off), expanded once for every entry of
// the period with that entry's fields; the fields of the line the pass split last are
// put back afterwards.
void expandItemLine(const std::vector<std::string>& pieces, DosFile* out, int32_t wage,
                    int32_t wageCents, int16_t vat, int16_t vatTenths) {
    EntryFields lastFields = entryFields;
    char lastDuration[sizeof durationText];
    copyText(lastDuration, durationText);
    std::vector<ItemCharge> charges = periodItemCharges(int64_t{wage} * 100 + wageCents);
    for (size_t index = 0; index < periodEntryCount() && !dosWriteFailed(out); ++index) {
        const PeriodEntry& entry = periodEntry(index);
        entryFields = entry.fields;
        copyText(durationText, entry.durationText);
        currentItem = &charges[index];
        for (const std::string& piece : pieces)
            expandTemplateLine(piece.c_str(), out, wage, wageCents, vat, vatTenths);
    }
    currentItem = nullptr;
    entryFields = lastFields;
    copyText(durationText, lastDuration);
}

bool endsLine(const char* piece) {
    size_t length = strlen(piece);
    return length > 0 && piece[length - 1] == '\n';
}

// The rest of an item line whose first piece has been read: pieces up to its line end.
void readItemLine(DosFile* source, std::vector<std::string>& pieces) {
    char piece[templatePieceSize];
    while (!endsLine(pieces.back().c_str()) && readLine(source, piece, templatePieceSize) != -1)
        pieces.emplace_back(piece);
}

void expandTemplateFile(DosFile* source, DosFile* out, int32_t wage, int32_t wageCents, int16_t vat,
                        int16_t vatTenths) {
    char piece[templatePieceSize];
    bool lineStart = true;
    while (readLine(source, piece, templatePieceSize) != -1) {
        if (lineStart && strncmp(piece, itemLineMarker, 3) == 0) {
            std::vector<std::string> pieces{piece + 3};
            readItemLine(source, pieces);
            expandItemLine(pieces, out, wage, wageCents, vat, vatTenths);
        } else {
            expandTemplateLine(piece, out, wage, wageCents, vat, vatTenths);
            lineStart = endsLine(piece);
        }
        if (dosWriteFailed(out)) return;
    }
}

}  // namespace

bool billTemplateHoldsItemLines() {
    DosFile* source = openForReading(billFileName);
    if (!source) return false;
    OpenDosFile open{source};
    char piece[templatePieceSize];
    bool lineStart = true;
    while (readLine(source, piece, templatePieceSize) != -1) {
        if (lineStart && strncmp(piece, itemLineMarker, 3) == 0) return true;
        lineStart = endsLine(piece);
    }
    return false;
}

namespace {

// A bill already issued under this name is replaced only when the user says so; the
// summary's own earlier print of it is rewritten without asking.
bool mayWritePrintFile(const char* name) {
    if (!fileExists(name) || strcmp(name, summaryPrintFile) == 0) return true;
    char question[48];
    formatText(question, "%s exists - replace ([n]/y) ?", baseName(name));
    if (showMessage(question, Question) == answerYes) return true;
    showMessage(summaryMessage, Status);  // the question took the summary's rate text away
    return false;
}

// Bills written but not yet in place: the work file and the print file it becomes.
struct HeldPrintFile {
    std::string work;
    std::string name;
};
bool holdingPrintFiles = false;
std::vector<HeldPrintFile> heldPrintFiles;

// A held bill has a work file of its own: ~ZBPR001.tmp and on.
int composePrintWorkName(char* workName) {
    if (!holdingPrintFiles) return composeFileName(workName, "~ZBPRINT", "tmp");
    char stem[9];
    formatText(stem, "~ZBPR%03d", static_cast<int>(heldPrintFiles.size() % 1000) + 1);
    return composeFileName(workName, stem, "tmp");
}

// The bill is written beside the old one and takes its name in one step, so a bill
// cut short by a full disk leaves the previous one whole.
void writePrintFile(DosFile* source, const char* name, int32_t wage, int32_t wageCents, int16_t vat,
                    int16_t vatTenths) {
    char workName[fileNameSize];
    DosFile* out = nullptr;
    if (composePrintWorkName(workName) == 0) out = dosCreateWorkFile(workName);
    if (out == nullptr) {
        showMessage("Can't open print file ", Notice);
        return;
    }
    expandTemplateFile(source, out, wage, wageCents, vat, vatTenths);
    if (closeFile(out) != 0) {
        deleteFile(workName);
        showMessage("Print file incomplete", Notice);
        return;
    }
    if (holdingPrintFiles) {
        heldPrintFiles.push_back({workName, name});
        copyText(summaryPrintFile, name);
        ++printedBills;
        return;
    }
    if (dosPutInPlace(workName, name) != 0) {
        deleteFile(workName);
        showMessage("Can't open print file ", Notice);
        return;
    }
    copyText(summaryPrintFile, name);
    ++printedBills;
    char status[48];
    formatText(status, "Bill in %s", baseName(name));
    showMessage(status, Status);
}

}  // namespace

int expandTemplateLine(const char* text, DosFile* out, int32_t wage, int32_t wageCents, int16_t vat,
                       int16_t vatTenths) {
    size_t n = strlen(text);
    size_t i = 0;
    char value[48];
    while (i < n) {
        // A point that opens no code is copied alone: its code character may open the next code.
        if (text[i] == '.' && i + 2 < n && text[i + 2] == '.' &&
            formatCode(text[i + 1], value, wage, wageCents, vat, vatTenths)) {
            dosWrite(out, value);
            i += 3;
            continue;
        }
        dosPutc(out, static_cast<unsigned char>(text[i]));
        ++i;
    }
    return 0;
}

int printBill(const char* periodName, int32_t wage, int32_t wageCents, int16_t vat,
              int16_t vatTenths) {
    DosFile* source = openForReading(billFileName);
    if (source == nullptr) {
        showMessage("Can't open ZBBILL file ", Notice);
        return -1;
    }
    OpenDosFile open{source};  // also when a key wait throws (the test script runs dry)
    settleBillNumber();
    char name[fileNameSize];
    bool named = buildPrintFileName(name, periodName);
    if (named && namesProjectFile(periodName)) {
        char notice[48];
        formatText(notice, "Print file would replace %s", baseName(name));
        showMessage(notice, Notice);
    } else if (!named) {
        showMessage("Can't open print file ", Notice);
    } else if (mayWritePrintFile(name)) {
        writePrintFile(source, name, wage, wageCents, vat, vatTenths);
    }
    return 0;
}

const char* printFileStem(const char* periodName) {
    static char stem[stemSize];
    size_t length = 0;
    for (const char* p = periodName; *p != '\0' && length < stemSize - 1; ++p) {
        char c = *p;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            stem[length++] = c;
    }
    stem[length] = '\0';
    return stem;
}

void holdPrintFiles(bool hold) {
    holdingPrintFiles = hold;
}

int placeHeldPrintFiles() {
    int failed = 0;
    for (const HeldPrintFile& held : heldPrintFiles) {
        if (dosPutInPlace(held.work.c_str(), held.name.c_str()) == 0) continue;
        deleteFile(held.work.c_str());
        ++failed;
    }
    heldPrintFiles.clear();
    return failed;
}

void dropHeldPrintFiles() {
    for (const HeldPrintFile& held : heldPrintFiles)
        deleteFile(held.work.c_str());
    heldPrintFiles.clear();
}

void resetPrintFileState() {
    billInvoice[0] = '\0';
    printedBills = 0;
    holdingPrintFiles = false;
    heldPrintFiles.clear();
}
