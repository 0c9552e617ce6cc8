// What the commands share: errors, output, the chosen project and the log's lock.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/log_pass.h"
#include "screen/messages.h"
#include "timelog/log_line.h"

// Writes "zorbel: " and the text as one line on standard error; returns status.
int commandError(int status, const std::string& text);
// Code page 437 text as UTF-8 on standard output.
void writeOutput(const std::string& cp437Text);
// Refuses (usage) every option given that is not in allowed (or a lock option, which
// every command takes); 0 when none is.
int onlyOptions(uint32_t allowed);
// The words from first on joined by blanks, as code page 437 into text; -1 (with the
// error written) when a character has no code page 437 form.
int joinedWords(int first, std::string& text, const char* what);
// All the words as the FIND text of a pass; exitUsage (with the error written) when they
// are no code page 437 text or longer than the find text holds.
int joinedFindText(std::string& find);

// The project named by -p (or the one the screen would open) made active; -1 with the
// error written when there is no such project.
int chooseCommandProject();
// The slot of the project whose code is code (in any case), -1 when there is none.
int slotOfCode(const char* code);
// The projects that --all covers, or only the active one.
int firstCommandSlot();
int lastCommandSlot();
void activateSlot(int slot);
// A file name for a message: a DOS name with a drive as the configuration writes it,
// any other in the host's form; the folder of the active project's files on the host.
std::string shownPath(const char* name);
// The host path a DOS name stands for, from the root ("" when its drive is not mapped).
std::string absoluteHostPath(const char* name);
std::string shownFolder();
// How long the lock is waited for (--wait, --no-wait); exitUsage with the error written.
int lockWaitFromOptions(long& milliseconds);
// A pass whose every line goes to the command: the entries of any date may be the ones it
// looks for.
void beginEveryLinePass();
// The lock and a read, with the errors said; each command hands the pass its own client.
int lockForCommand(int& lock);
// readLog under the lock, which is released afterwards however the read ends.
int readLogAndUnlock(int lock, const PassClient& client);
// Every line of the log of the project in slot handed to the client, under the lock (and
// after beforeRead, when given, with the lock held): readLog's 0, or 1 when there is no log;
// -1 with the error written when the log cannot be locked or read.
int readWholeProjectLog(int slot, const PassClient& client, void (*beforeRead)() = nullptr);
// Only a line that is no entry, or an entry without end or with an end not after its start,
// can be one that is not counted: the others are not looked at again.
bool mayBeUncounted(const PassLine& handed);
// While it lives, the notices that would go to the message row go to kept.
struct NoticesKept {
    KeptNotice* outer;
    explicit NoticesKept(KeptNotice& kept) : outer(keepNoticesIn(&kept)) {}
    ~NoticesKept() { keepNoticesIn(outer); }
    NoticesKept(const NoticesKept&) = delete;
    NoticesKept& operator=(const NoticesKept&) = delete;
};
// The notice a pass left, as the command's error; exitDone when it left none.
int passNoticeError();

// One line on standard error when the selection of a command held lines not counted:
// how many, and the file and number of the first. Nothing when count is 0.
void warnUncountedLines(int32_t count, const std::string& fileName, int32_t firstLine);
// The same for the lines of the active project's last pass.
void warnUncountedLines();
// The lines not counted over the projects of a command, and where the first is.
struct UncountedLines {
    int32_t count;
    std::string firstFile;
    int32_t firstLine;
};
// Adds those of the active project's last pass.
void noteUncountedLines(UncountedLines& lines);

// The whole of a host file, or standard input for "-"; false when it cannot be read (a
// folder in its place, say), with text as far as it came.
bool readHostFile(const char* name, std::string& text);

// Text padded with blanks to at least width characters, on the right or on the left.
std::string alignedLeft(const std::string& text, size_t width);
std::string alignedRight(const std::string& text, size_t width);

// The description of the entry line just handed over, as the log holds it: all after the
// fourth TAB, without its line end (the fields keep only its first characters).
const char* entryDescriptionAsWritten(const EntryFields& fields, char* lineAsRead);
