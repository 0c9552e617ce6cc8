// What the command line was asked to do, and what its commands share.
#pragma once
#include <cstdint>
#include <string>

enum CommandName : int16_t {
    CommandNone,
    CommandHelp,
    CommandVersion,
    CommandStart,
    CommandStop,
    CommandStatus,
    CommandAdd,
    CommandTotal,
    CommandExport,
    CommandReport
};

// The options, one bit each.
enum CommandOption : uint16_t {
    OptionProject = 1,
    OptionAll = 2,
    OptionBill = 4,
    OptionCsv = 8,
    OptionJson = 16,
    OptionWeek = 32,
    OptionMonth = 64,
    OptionFrom = 128,
    OptionTo = 256,
    OptionPause = 512
};

constexpr int mostWords = 64;

struct CommandArguments {
    CommandName name;
    uint16_t options;  // the CommandOption bits given
    const char* project;
    const char* from;
    const char* to;
    const char* pause;
    const char* words[mostWords];  // the arguments that are no options
    int wordCount;
};

extern CommandArguments arguments;

// The exit statuses.
constexpr int exitDone = 0;
constexpr int exitRefused = 1;
constexpr int exitUsage = 2;

// Writes "zorbel: " and the text as one line on standard error; returns status.
int commandError(int status, const std::string& text);
// Code page 437 text as UTF-8 on standard output.
void writeOutput(const std::string& cp437Text);
// Refuses (usage) every option given that is not in allowed; 0 when none is.
int onlyOptions(uint16_t allowed);
// The words from first on joined by blanks, as code page 437 into text; -1 (with the
// error written) when a character has no code page 437 form.
int joinedWords(int first, std::string& text, const char* what);

// The project named by -p (or the one the screen would open) made active; -1 with the
// error written when there is no such project.
int chooseCommandProject();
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
// The lock, a read and a rewrite, with the errors said: see command_pass.cpp.
int lockForCommand(int& lock);
// The notice a pass left, as the command's error; exitDone when it left none.
int passNoticeError();

// The commands.
int runHelp();
int runVersion();
int runStart();
int runStop();
int runAdd();
int runStatus();
int runTotal();
int runExport();
int runReport();

// The command's share of a Command pass (see command_pass.cpp): each line handed over.
struct EntryFields;
struct DosFile;
void clockCommandLine(char* line, EntryFields& fields, DosFile* work);
void clockCommandEnd(DosFile* work);
void exportEntry(const EntryFields& fields);
void reportEntry(const EntryFields& fields);
void totalPeriodFigures(int32_t hours, int32_t remainder, const char* name, int32_t wage,
                        int32_t wageCents, int16_t vat, int16_t vatTenths);

// Text padded with blanks to at least width characters, on the right or on the left.
std::string alignedLeft(const std::string& text, size_t width);
std::string alignedRight(const std::string& text, size_t width);
