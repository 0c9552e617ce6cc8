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
    CommandCheck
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

// The exit statuses.
constexpr int exitDone = 0;
constexpr int exitRefused = 1;
constexpr int exitUsage = 2;
