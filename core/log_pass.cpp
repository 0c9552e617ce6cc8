// One pass over the active project's log: the line loop, its selection and the replacement.
#include "core/log_pass.h"

#include <cstring>

#include "calendar/date_picker.h"
#include "config/config_file.h"
#include "config/file_names.h"
#include "config/last_project.h"
#include "config/settings.h"
#include "core/billed_periods.h"
#include "core/entry_place.h"
#include "core/held_entries.h"
#include "core/main_loop.h"
#include "core/pass_modes.h"
#include "core/scope.h"
#include "core/total_mode.h"
#include "core/undo_steps.h"
#include "screen/messages.h"
#include "screen/wipes.h"
#include "support/file_utils.h"
#include "support/format_text.h"
#include "timelog/line_check.h"
#include "timelog/log_line.h"

int16_t searchState = SearchNone;
char findText[17] = "";
int16_t matchFound = 0;
int16_t entryHandled = 0;
int32_t dayCount = 0;
int64_t periodTotal = 0;
int32_t periodFraction = 0;
int16_t lineIsEntry = 0;
char passNotice[41] = "";
int32_t passLineNumber = 0;
int32_t continuedPieces = 0;
int32_t rateLineNumber = 0;  // the number of the last rate or tax line the pass took
bool logReplaced = false;

namespace {

// A Record pass on a date: where the entry of a date without entries goes, found by a
// first read (recordPlaceLine 0: at the end).
EntryPlace recordPlace{};
bool findingRecordPlace = false;
int32_t recordPlaceLine = 0;
// The caller of the pass that runs: set for the pass's length only.
const PassClient* passClient = nullptr;

struct ClientOfPass {
    const PassClient* outer;
    explicit ClientOfPass(const PassClient* client) : outer(passClient) { passClient = client; }
    ~ClientOfPass() { passClient = outer; }
    ClientOfPass(const ClientOfPass&) = delete;
    ClientOfPass& operator=(const ClientOfPass&) = delete;
};

bool clientTakesLines() {
    return passClient && passClient->takeLine;
}

constexpr char noPathNotice[] = "No such PATH";
constexpr char notWritableNotice[] = "PATH not writable";
constexpr char lockedNotice[] = "Log in use by another zorbel";
constexpr char logFullNotice[] = "Disk full - log unchanged";
constexpr char reportFullNotice[] = "Disk full - no report list";
constexpr char newLogFullNotice[] = "Disk full - no log created";
constexpr char backupFullNotice[] = "Backup not made - disk full";
constexpr char backupFailedNotice[] = "Backup not made";

// The directory of the project's files; an empty PATH is the current directory.
bool directoryExists() {
    const char* directory = dataPath("");
    return directory[0] == '\0' || dosIsDirectory(directory);
}

struct PassFiles {
    DosFile* log;
    DosFile* work;
    DosFile* report;
    bool logUnchanged;  // the work file came out as the log's bytes: nothing to replace
    char* lineAsRead;   // logLineSize bytes, kept only for a client that takes the lines
};

void handToClient(char* line, bool matches, PassFiles& files) {
    bool isEntry = lineIsEntry != 0;
    PassLine handed{line,    files.lineAsRead, entryFields,    isEntry,
                    matches, lineIsRateLine(), passLineNumber, logLineNumber()};
    passClient->takeLine(passClient->context, handed, files.work);
}

void handOverLine(char* line, bool matches, PassFiles& files) {
    if (clientTakesLines()) {
        handToClient(line, matches, files);
        return;
    }
    switch (currentMode) {
        case Record:
            recordHandler(line, entryFields, files.work, matches);
            break;
        case Total:
            totalHandler(line, entryFields, files.work, matches);
            break;
        case Delete:
            deleteHandler(line, entryFields, files.work, matches);
            break;
        case Report:
            reportHandler(line, entryFields, files.work, files.report, matches);
            break;
        default:  // Project, Help, Command and Abort copy the line through
            writeLogLine(files.work, line);
            break;
    }
}

// The log a line loop reads, while it runs: a line written as it was read goes out as
// the log's own bytes. A line written from the loop's own buffer is compared whole.
DosFile* logOfLoop = nullptr;
const LineBuffer* bufferOfLoop = nullptr;

// Sets them for one line loop and puts back those of a loop around it, also when a key
// wait throws.
struct LogOfLoop {
    DosFile* outerLog = logOfLoop;
    const LineBuffer* outerBuffer = bufferOfLoop;
    LogOfLoop(DosFile* log, const LineBuffer& buffer) {
        logOfLoop = log;
        bufferOfLoop = &buffer;
    }
    ~LogOfLoop() {
        logOfLoop = outerLog;
        bufferOfLoop = outerBuffer;
    }
    LogOfLoop(const LogOfLoop&) = delete;
    LogOfLoop& operator=(const LogOfLoop&) = delete;
};

// The line holds no CR: an LF at its end is its only line end. A line that can set
// nothing only loses that; one that may set something is taken by the settings, and no
// longer known to be as read.
void applyLineSettings(LineBuffer& line) {
    if (!maySetSomething(line.text)) {
        if (line.length > 0 && line.text[line.length - 1] == '\n')
            endLineAt(line, line.length - 1);
        else
            line.asRead = false;  // the last line of a log without its line end
        return;
    }
    if (takeLogSetting(line.text) != 0) rateLineNumber = passLineNumber;
    line.asRead = false;
    endLineAt(line, strlen(line.text));
}

// The new entry of a Record pass on a date without entries goes before this line, in
// date order.
void placeRecordEntry(DosFile* work) {
    if (currentMode == Record && entryHandled == 0 && searchState == SearchNone)
        offerNewEntry(work);
}

void passLine(LineBuffer& held, PassFiles& files) {
    lineSettingKind = 0;
    applyLineSettings(held);
    if (clientTakesLines()) memcpy(files.lineAsRead, held.text, held.length + 1);
    lineIsEntry = 0;
    // Only an entry is summed or reported: a note or rate line whose text after the
    // first blank starts with digits has no duration.
    if (splitMeasuredLogLine(held, entryFields) == 0) {
        lineIsEntry = 1;
        // The rewrite in normal form adds the LF, its only one.
        if (held.length > 0 && held.text[held.length - 1] == '\n') endLineAt(held, held.length - 1);
    }
    // lineCopy holds the line as the split found it: a line written anew is its copy now.
    if (!held.asRead) memcpy(lineCopy, held.text, held.length + 1);  // both logLineSize bytes
    char* line = held.text;
    size_t length = held.length;
    noteBilledPeriodLine();
    if (lineIsEntry != 0 && findingRecordPlace) noteEntryPlace(recordPlace, passLineNumber);
    if (passLineNumber == recordPlaceLine && files.work) placeRecordEntry(files.work);
    spinStep();
    placeHeldEntries(line, files.work);
    bool matches = lineMatches(held);
    noteEntryLeftOut(matches);
    if (lineSelected(line, length, matches))
        handOverLine(line, matches, files);
    else
        writeLogLine(files.work, line);
    placeBilledMarks(files.work, passLineNumber);
}

// How the line loop ended.
enum class LoopEnd { AllLines, WriteFailed, BytesLost };

// Stops as soon as a write to the work file has failed (the rest would be lost anyway)
// or the log turns out to hold bytes that reading as text loses.
LoopEnd runLineLoop(PassFiles& files) {
    LineBuffer line;
    char lineAsRead[logLineSize];
    files.lineAsRead = lineAsRead;
    LogOfLoop loop{files.log, line};
    passLineNumber = 0;
    continuedPieces = 0;
    rateLineNumber = 0;
    bool lastPieceCut = false;
    int last;
    size_t length;
    while ((last = readLine(files.log, line.text, LineBuffer::size, &length)) != -1) {
        endLineAt(line, length);
        line.asRead = true;
        if (dosReadLostBytes(files.log)) return LoopEnd::BytesLost;
        // A line that filled the buffer leaves its line end to a piece of its own; written
        // as an empty line it would add one more to the log on every pass.
        bool lineEndOnly = lastPieceCut && length == 1 && line.text[0] == '\n';
        bool continues = lastPieceCut;
        lastPieceCut = last != '\n';
        if (lineEndOnly) continue;
        ++passLineNumber;
        if (continues) ++continuedPieces;
        passLine(line, files);
        if (dosWriteFailed(files.work)) return LoopEnd::WriteFailed;
    }
    // The Ctrl-Z that ends the text is seen only by the read that finds nothing after it.
    return dosReadLostBytes(files.log) ? LoopEnd::BytesLost : LoopEnd::AllLines;
}

// The copy is written beside the old backup and takes its place in one step: a copy
// that fails keeps the backup made before.
int writeBackup(const char* backupName) {
    char workName[fileNameSize];
    if (composeFileName(workName, "~ZBBACK", "tmp") != 0) return -1;
    if (dosIsLink(backupName)) return -1;
    int copied = copyToWorkFile(logFileName, workName);
    if (copied != 0) return copied;
    if (dosPutInPlace(workName, backupName) == 0) return 0;
    deleteFile(workName);
    return -1;
}

// -1 when the backup asked for could not be made.
int makeBackupOnce(const char* code) {
    if (settings.backup == 0) return 0;
    // A log that reading would cut is left to the pass, which stops on it: an older
    // backup stays as it was.
    if (dosTextWouldLoseBytes(logFileName)) return 0;
    settings.backup = 0;
    char backupName[fileNameSize];
    int written = composeFileName(backupName, "ZBBACKUP", code) != 0 ? -1 : writeBackup(backupName);
    if (written == -2) showPassNotice(backupFullNotice);
    if (written == -1) showPassNotice(backupFailedNotice);
    return written == 0 ? 0 : -1;
}

// While a pass runs, the copies it makes (backup, report list, saved log, bills) are no
// more open than the log.
struct CopiesLikeTheLog {
    CopiesLikeTheLog() { dosLimitNewFileModes(logFileName); }
    ~CopiesLikeTheLog() { dosLimitNewFileModes(nullptr); }
};

// Why the work file cannot be made in a folder that is there: something else holds its
// name, or the folder may not be written.
void showWorkFileRefused() {
    if (!directoryExists()) {
        showPassNotice(noPathNotice);
        return;
    }
    if (!dosIsDirectory(workFileName) && !dosIsLink(workFileName)) {
        showPassNotice(notWritableNotice);
        return;
    }
    char notice[48];
    formatText(notice, "%s is no file", baseName(workFileName));
    showPassNotice(notice);
}

// The report list is written beside the old one and takes its place only when the pass
// found something to list: a pass that finds nothing, or a full disk, keeps the last list.
char reportWorkName[fileNameSize] = "";

// A link or a folder where the list goes is refused before the pass, as the work file is.
DosFile* openReportList() {
    if (dosIsLink(reportFileName) || dosIsDirectory(reportFileName)) return nullptr;
    if (composeFileName(reportWorkName, "~ZBREP", "tmp") != 0) return nullptr;
    return openWorkFile(reportWorkName);
}

// A report list begun in a pass that does not end: the last complete one stays.
void dropReportList(PassFiles& files) {
    if (!files.report) return;
    closeFile(files.report);
    deleteFile(reportWorkName);
}

// The work file first: when it is refused, no earlier report list has been replaced.
int openPassFiles(PassFiles& files) {
    if (currentMode == Report && activeSlot().reportForm[0] == '\0') {
        showPassNotice("No format for list");
        return -1;
    }
    files.work = openWorkFile(workFileName);
    if (files.work && currentMode == Report) files.report = openReportList();
    bool reportOpen = currentMode != Report || files.report;
    if (files.work && reportOpen) files.log = openForReading(logFileName);
    // A pass that changes no byte leaves the log as it was: no new file, no new time.
    if (files.log) dosShadowFile(files.work, logFileName);
    if (files.log) return 0;
    dropReportList(files);
    if (files.work) closeFile(files.work);
    if (!files.work)
        showWorkFileRefused();
    else
        showPassNotice(reportOpen ? "No PROJECT file" : noPathNotice);
    if (files.work) deleteFile(workFileName);
    return -1;
}

// A name beside the log that no pass writes: ZBSAVED, then ZBSAVE1 to ZBSAVE9.
int freeSavedName(char* name, const char* code) {
    if (composeFileName(name, "ZBSAVED", code) == 0 && !fileExists(name)) return 0;
    char stem[9] = "ZBSAVE1";
    for (; stem[6] <= '9'; ++stem[6]) {
        if (composeFileName(name, stem, code) == 0 && !fileExists(name)) return 0;
    }
    return -1;
}

// The log could not be replaced: the new content must not stay in the work file,
// which the next pass overwrites.
void saveNewLogAside(const char* code) {
    char savedName[fileNameSize];
    char notice[48];
    if (freeSavedName(savedName, code) == 0 && copyTextFile(workFileName, savedName) == 0) {
        formatText(notice, "New log kept in %s", baseName(savedName));
        deleteFile(workFileName);
    } else {
        dosKeepFile(workFileName);  // the only copy of the new log: no way out removes it
        formatText(notice, "New log kept in %s", baseName(workFileName));
    }
    showPassNotice(notice);
}

// Every change zorbel makes to a log can be taken back: the log before it is saved first.
// 0 when the log was replaced; -1 when it was not (its new content saved aside, if any, with
// a notice that says where).
int replaceLog(const char* code) {
    UndoSaving undo{};
    saveLogBeforeChange(undo);
    bool replaced = replaceFile(workFileName, logFileName) == 0;
    recordChange(undo, replaced);
    if (replaced) return 0;
    if (fileExists(workFileName)) saveNewLogAside(code);
    return -1;
}

// The main screen is drawn again right after the pass: a notice, not a status, lets
// the user read where the list went.
void showListWritten() {
    char notice[48];
    formatText(notice, "List in %s", baseName(reportFileName));
    showPassNotice(notice);
}

// A complete list of what the pass found takes the old list's place; otherwise the old
// list stays.
void placeReportList(bool reportWritten, bool workWritten) {
    bool placed = reportWritten && workWritten && matchFound != 0 &&
                  dosPutInPlace(reportWorkName, reportFileName) == 0;
    if (!placed) deleteFile(reportWorkName);
    if (!reportWritten && workWritten) showPassNotice(reportFullNotice);
    if (placed) showListWritten();
}

// An incomplete work file leaves the log as it was.
int closePassFiles(PassFiles& files, bool linesWritten) {
    bool reportWritten = !files.report || closeFile(files.report) == 0;
    files.logUnchanged = linesWritten && dosEndShadow(files.work) == 1;
    bool workWritten = closeFile(files.work) == 0 && linesWritten;
    closeFile(files.log);
    if (files.report) placeReportList(reportWritten, workWritten);
    if (!workWritten) {
        deleteFile(workFileName);
        showPassNotice(logFullNotice);
        return -1;
    }
    return 0;
}

void endClientLines(DosFile* work) {
    if (passClient && passClient->endOfLines) passClient->endOfLines(passClient->context, work);
}

void endOfLines(PassFiles& files) {
    if (searchState != SearchNone && matchFound == 0) showPassNotice("RECORD not found");
    recordEndAction(files.work);
    writeHeldEntries(files.work);
    totalEndAction();
    endClientLines(files.work);
}

// A key wait that throws (the test script runs dry) leaves no file open and no work
// file or incomplete report list behind.
void abandonPassFiles(PassFiles& files) {
    dropReportList(files);
    if (files.work) closeFile(files.work);
    if (files.log) closeFile(files.log);
    deleteFile(workFileName);
}

// Abandons the pass files when the scope is left before the pass has finished with
// them (a key wait that throws); files set to nullptr hands them back to the pass.
struct UnfinishedPassFiles {
    PassFiles* files;
    ~UnfinishedPassFiles() {
        if (files) abandonPassFiles(*files);
    }
};

int createNewLog(const char* code) {
    // Written under the work file's name first, so that no half-written log can appear.
    PassFiles files{};
    files.work = openWorkFile(workFileName);
    if (!files.work) {
        showWorkFileRefused();
        return -1;
    }
    DosFile* work = files.work;
    UnfinishedPassFiles unfinished{&files};
    int written = writeNewLog(work);
    unfinished.files = nullptr;
    if (closeFile(work) != 0 || written != 0) {
        deleteFile(workFileName);
        showPassNotice(newLogFullNotice);
        return -1;
    }
    replaceLog(code);
    return 0;
}

constexpr char losingLogNotice[] = "NUL or Ctrl-Z in the log - unchanged";

// Lines are read as text: a NUL or a Ctrl-Z inside would cut what follows, so such a
// log is left as it is.
int abandonLosingPass(PassFiles& files) {
    abandonPassFiles(files);
    restoreRates();
    showPassNotice(losingLogNotice);
    return -1;
}

int passOverLog(const char* code, int16_t passMode) {
    logReplaced = false;
    if (!fileExists(logFileName)) return createNewLog(code);
    CopiesLikeTheLog likeTheLog;
    // A command cannot show the notice and go on: it refuses with the log untouched.
    if (makeBackupOnce(code) != 0 && passClient) return -1;
    PassFiles files{};
    if (openPassFiles(files) != 0) return -1;
    resetHeldEntriesState();
    beginTotalPeriods();
    UnfinishedPassFiles unfinished{&files};
    LoopEnd end = runLineLoop(files);
    if (end == LoopEnd::AllLines) endOfLines(files);
    unfinished.files = nullptr;
    currentMode = passMode;
    if (end == LoopEnd::BytesLost) return abandonLosingPass(files);
    int closed = closePassFiles(files, end == LoopEnd::AllLines);
    if (closed == 0 && files.logUnchanged) deleteFile(workFileName);
    logReplaced = closed == 0 && !files.logUnchanged && replaceLog(code) == 0;
    restoreRates();
    return closed;
}

// The line loop without a work file: every line is handed over as in a pass, the log
// stays as it is. 1 when there is no log.
int readLogWithoutClient() {
    if (!fileExists(logFileName)) return 1;
    if (refuseLosingLog() != 0) return -1;
    CopiesLikeTheLog likeTheLog;
    PassFiles files{};
    files.log = openForReading(logFileName);
    if (!files.log) {
        showPassNotice("No PROJECT file");
        return -1;
    }
    beginTotalPeriods();
    {
        OpenDosFile open{files.log};
        runLineLoop(files);
        endOfLines(files);
    }
    restoreRates();
    return 0;
}

// A Record pass on a date: a first read finds where an entry of a date without entries
// goes. The read hands the lines to no handler.
void findRecordPlace(int16_t passMode) {
    recordPlaceLine = 0;
    if (passMode != Record || searchState != SearchNone || !fileExists(logFileName)) return;
    currentMode = Project;
    recordPlace = entryPlaceOf(pickedDateText);
    findingRecordPlace = true;
    readLogWithoutClient();
    findingRecordPlace = false;
    recordPlaceLine = entryPlaceLine(recordPlace);
    currentMode = passMode;
}

// Record and Delete on a date inside a billed period change what was billed: only when
// the user says so.
bool mayChangeBilledDate(int16_t passMode) {
    if ((passMode != Record && passMode != Delete) || searchState != SearchNone) return true;
    return mayChangeBilledAs(billedInvoiceOfDay(entryPlaceOf(pickedDateText).day));
}

bool billedMarksWritten = false;

int passInScope(const char* code, int16_t passMode) {
    billedMarksWritten = false;
    dropBilledMarks();
    findRecordPlace(passMode);
    // The scope may have chosen the mode (the Search submenu): the pass runs in currentMode.
    int16_t mode = currentMode;
    if (mode == Record || mode == Delete) findBilledPeriods();
    if (mode == Total) forgetBilledPeriods();
    if (!mayChangeBilledDate(mode)) return -1;
    int passed = passOverLog(code, passMode);
    if (passed != 0 || !billedMarksPending()) return passed;
    passed = writeBilledMarks(code);
    billedMarksWritten = passed == 0;
    return passed;
}

void resetRecordPlace() {
    recordPlace = EntryPlace{};
    findingRecordPlace = false;
    recordPlaceLine = 0;
}

}  // namespace

void showPassNotice(const char* text) {
    copyText(passNotice, text);
    showMessage(text, Notice);
}

// A line that matches is always selected: of the picked date in the date modes, found
// or with an empty find text in the others. Else the picked date still selects it.
bool lineSelected(const char* line, size_t length, bool matches) {
    if (matches) return true;
    if (searchState == SearchNone) return length <= incompleteEntryLength;
    return strstr(line, pickedDateText) != nullptr;
}

void writeLogLine(DosFile* work, const char* line) {
    // Nearly every line of a pass goes out as it came in: from where it was read.
    size_t readable = bufferOfLoop && line == bufferOfLoop->text ? LineBuffer::size : 0;
    if (logOfLoop && dosWriteLineAsRead(logOfLoop, work, line, readable)) return;
    dosWrite(work, line);
    dosPutc(work, '\n');
}

void writeEntryLine(DosFile* work, const char* date, const EntryFields& fields,
                    const char* description) {
    char text[logLineSize];
    formatEntryLine(text, date, fields, description ? description : fields.description, "");
    writeLogLine(work, text);
}

void beginPass() {
    saveRates();
    resetLineCheckState();
    passNotice[0] = '\0';
    entryHandled = 0;
    searchState = SearchNone;
    matchFound = 0;
    dayCount = 0;
    buildFileNames();
    refreshDerived();
}

// A second zorbel in the same directory shares the work file: it must wait its turn.
// The names are those beginPass built, composed again to learn whether one was refused.
int lockLogDirectory(long waitMilliseconds) {
    if (buildFileNames() != 0) {
        showPassNotice(noPathNotice);
        return -1;
    }
    int lock = dosLockDirectoryWithin(logFileName, waitMilliseconds);
    if (lock < 0) showPassNotice(lock == -1 && directoryExists() ? lockedNotice : noPathNotice);
    return lock < 0 ? -1 : lock;
}

int replaceLogByWorkFile(const char* code) {
    CopiesLikeTheLog likeTheLog;
    passNotice[0] = '\0';
    // The backup BACKUP asks for comes first, as in a pass: without it nothing is replaced.
    if (makeBackupOnce(code) != 0) {
        deleteFile(workFileName);
        return -1;
    }
    return replaceLog(code);
}

int rewriteLog(const char* code, const PassClient& client) {
    ClientOfPass during{&client};
    return passOverLog(code, currentMode);
}

int readLog(const PassClient& client) {
    ClientOfPass during{&client};
    return readLogWithoutClient();
}

const PassClient* activePassClient() {
    return passClient;
}

int readLogAlone() {
    ClientOfPass none{nullptr};
    return readLogWithoutClient();
}

int rewriteLogAlone(const char* code) {
    ClientOfPass none{nullptr};
    return passOverLog(code, currentMode);
}

// What reading as text would cut must not be summed short either: such a log is refused
// before the first line is handed over, so that nothing is counted or written from it.
int refuseLosingLog() {
    if (!dosTextWouldLoseBytes(logFileName)) return 0;
    showPassNotice(losingLogNotice);
    return -1;
}

int32_t logLineNumber() {
    return passLineNumber - continuedPieces;
}

bool lineIsRateLine() {
    return passLineNumber != 0 && rateLineNumber == passLineNumber;
}

namespace {

// How the journal of undo names a pass of the screen.
void nameScreenPass(int16_t passMode) {
    const char* const names[] = {"Record", "Total", "Search", "Delete", "Project", "rEport"};
    char what[48];
    formatText(what, "the screen's %s pass", passMode >= 0 && passMode <= 5 ? names[passMode] : "");
    if (passMode == Record || passMode == Delete)
        formatText(what, "the screen's %s pass on %s", names[passMode], pickedDateText);
    nameNextChange(what);
}

}  // namespace

int runLogPass(const char* code) {
    int16_t passMode = currentMode;
    beginPass();
    int scope = chooseScope();
    if (scope != 0) return scope;
    nameScreenPass(passMode);
    int passed = 0;
    {
        int lock = lockLogDirectory();
        if (lock < 0) return -1;
        HeldDirectoryLock held{lock};  // no way out leaves the directory locked
        passed = passInScope(code, passMode);
    }
    // The configuration's own lock is taken once the log's is given back.
    if (passed == 0 && billedMarksWritten) saveInvoiceAfterMarks();
    return passed;
}

int writeNewLog(DosFile* log) {
    char header[logLineSize];
    formatText(header, "Zorbel v1.5 - %s - %s\n", activeCode, activeSlot().owner);
    writeText(log, header);
    if (currentMode == Record && pickedDateText[0] != '\0') offerNewEntry(log);
    writeHeldEntries(log);
    endClientLines(log);
    return dosWriteFailed(log) ? -1 : 0;
}

void resetLogPassState() {
    searchState = SearchNone;
    logReplaced = false;
    findText[0] = '\0';
    matchFound = 0;
    entryHandled = 0;
    dayCount = 0;
    periodTotal = 0;
    periodFraction = 0;
    lineIsEntry = 0;
    passNotice[0] = '\0';
    passLineNumber = 0;
    reportWorkName[0] = '\0';
    continuedPieces = 0;
    rateLineNumber = 0;
    resetRecordPlace();
    resetHeldEntriesState();
    passClient = nullptr;
    logOfLoop = nullptr;
}
