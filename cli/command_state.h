// What the command line was asked to do: the command, its options and words, and the
// exit statuses.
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
    CommandReport,
    CommandMergeLog,
    CommandGitSetup,
    CommandLog,
    CommandImport,
    CommandCancel,
    CommandContinue,
    CommandUndo,
    CommandEdit,
    CommandCheck,
    CommandProjects,
    CommandClose
};

// The options, one bit each.
enum CommandOption : uint32_t {
    OptionProject = 1,
    OptionAll = 2,
    OptionBill = 4,
    OptionCsv = 8,
    OptionJson = 16,
    OptionWeek = 32,
    OptionMonth = 64,
    OptionFrom = 128,
    OptionTo = 256,
    OptionPause = 512,
    OptionWait = 1024,
    OptionNoWait = 2048,
    OptionAt = 4096,
    OptionFormat = 8192,
    OptionKeepRunning = 16384,
    OptionOverlap = 32768,
    OptionAgain = 65536,
    OptionUnbilled = 131072,
    OptionForce = 262144,
    OptionPdf = 524288,
    OptionMap = 1048576,
    OptionDryRun = 2097152,
    OptionTimeclock = 4194304
};

// Options every command that takes the log's lock accepts.
constexpr uint32_t lockOptions = OptionWait | OptionNoWait;

constexpr int mostWords = 64;
// import --map TAG=CODE, given again for each tag.
constexpr int mostMaps = 64;

struct CommandArguments {
    CommandName name;
    uint32_t options;  // the CommandOption bits given
    const char* project;
    const char* from;
    const char* to;
    const char* pause;
    const char* wait;
    const char* at;                // stop --at: a TIME, or the DATE of DATE TIME
    const char* format;            // status --format
    const char* words[mostWords];  // the arguments that are no options
    const char* maps[mostMaps];    // import's --map TAG=CODE, in the order given
    int mapCount;
    int wordCount;
};

// The exit statuses.
constexpr int exitDone = 0;
constexpr int exitRefused = 1;
constexpr int exitUsage = 2;
// The log was changed as asked, but what the command had to say could not be written
// (standard output full or closed).
constexpr int exitChangedUnsaid = 3;
// Part of what was asked was done before a fault refused the rest: the error says which
// logs were changed (a start that had ended another project's period, an import that had
// written some projects). A script must look before it runs the command again.
constexpr int exitPartlyDone = 4;
// How long a command waits for another zorbel's lock unless --wait or --no-wait says.
constexpr long defaultLockWaitMilliseconds = 5000;
