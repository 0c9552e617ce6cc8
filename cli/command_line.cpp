// The command line of zorbel: the arguments read, the configuration read, one command run.
#include "cli/command_line.h"

#include <cstring>

#include "cli/check_command.h"
#include "cli/clock_commands.h"
#include "cli/close_command.h"
#include "cli/command_state.h"
#include "cli/command_support.h"
#include "cli/edit_command.h"
#include "cli/export_command.h"
#include "cli/git_setup.h"
#include "cli/help_text.h"
#include "cli/import_command.h"
#include "cli/log_command.h"
#include "cli/merge_log.h"
#include "cli/projects_command.h"
#include "cli/report_command.h"
#include "cli/status_command.h"
#include "cli/total_command.h"
#include "cli/undo_command.h"
#include "config/config_file.h"
#include "config/config_location.h"
#include "config/settings.h"
#include "core/undo_steps.h"
#include "platform/dos_files.h"
#include "platform/standard_output.h"
#include "screen/messages.h"

CommandArguments arguments;

namespace {

struct NamedCommand {
    const char* text;
    CommandName name;
};

const NamedCommand commandNames[] = {
    {"--help", CommandHelp},
    {"-h", CommandHelp},
    {"--version", CommandVersion},
    {"start", CommandStart},
    {"stop", CommandStop},
    {"status", CommandStatus},
    {"add", CommandAdd},
    {"total", CommandTotal},
    {"export", CommandExport},
    {"report", CommandReport},
    {"merge-log", CommandMergeLog},
    {"git-setup", CommandGitSetup},
    {"log", CommandLog},
    {"import", CommandImport},
    {"cancel", CommandCancel},
    {"continue", CommandContinue},
    {"undo", CommandUndo},
    {"edit", CommandEdit},
    {"projects", CommandProjects},
    {"check", CommandCheck},
    {"close", CommandClose},
};

struct NamedOption {
    const char* text;
    CommandOption option;
    bool takesValue;
};

const NamedOption optionNames[] = {
    {"-p", OptionProject, true},
    {"--project", OptionProject, true},
    {"--all", OptionAll, false},
    {"--bill", OptionBill, false},
    {"--csv", OptionCsv, false},
    {"--json", OptionJson, false},
    {"--week", OptionWeek, false},
    {"--month", OptionMonth, false},
    {"--from", OptionFrom, true},
    {"--to", OptionTo, true},
    {"-b", OptionPause, true},
    {"--pause", OptionPause, true},
    {"--wait", OptionWait, true},
    {"--no-wait", OptionNoWait, false},
    {"--at", OptionAt, true},
    {"--format", OptionFormat, true},
    {"--keep-running", OptionKeepRunning, false},
    {"--overlap", OptionOverlap, false},
    {"--again", OptionAgain, false},
    {"--unbilled", OptionUnbilled, false},
    {"--force", OptionForce, false},
    {"--pdf", OptionPdf, false},
    {"--map", OptionMap, true},
    {"--dry-run", OptionDryRun, false},
    {"--timeclock", OptionTimeclock, false},
};

CommandName commandOf(const char* text) {
    for (const NamedCommand& command : commandNames) {
        if (std::strcmp(text, command.text) == 0) return command.name;
    }
    return CommandNone;
}

const NamedOption* optionOf(const char* text) {
    for (const NamedOption& option : optionNames) {
        if (std::strcmp(text, option.text) == 0) return &option;
    }
    return nullptr;
}

int storeValue(CommandOption option, const char* value) {
    if (option == OptionMap) {
        if (arguments.mapCount >= mostMaps) return commandError(exitUsage, "too many --map");
        arguments.maps[arguments.mapCount++] = value;
    }
    if (option == OptionProject) arguments.project = value;
    if (option == OptionFrom) arguments.from = value;
    if (option == OptionTo) arguments.to = value;
    if (option == OptionPause) arguments.pause = value;
    if (option == OptionWait) arguments.wait = value;
    if (option == OptionAt) arguments.at = value;
    if (option == OptionFormat) arguments.format = value;
    return exitDone;
}

int storeWord(const char* word) {
    if (arguments.wordCount >= mostWords) return commandError(exitUsage, "too many arguments");
    arguments.words[arguments.wordCount++] = word;
    return exitDone;
}

// Only "-x" and "--name" are read as options: a longer text after one '-' is a word, such
// as the find text "-Nov-2026" of a project that writes its months by name.
bool looksLikeOption(const char* word) {
    return word[0] == '-' && word[1] != '\0' && (word[2] == '\0' || word[1] == '-');
}

// Options may stand anywhere after the command; after "--" every argument is a word.
int readArguments(int argc, char** argv) {
    bool optionsEnded = false;
    for (int index = 2; index < argc; ++index) {
        const char* word = argv[index];
        if (!optionsEnded && std::strcmp(word, "--") == 0) {
            optionsEnded = true;
            continue;
        }
        const NamedOption* option = optionsEnded ? nullptr : optionOf(word);
        if (!option && !optionsEnded && looksLikeOption(word))
            return commandError(exitUsage, std::string(word) + ": no such option");
        if (!option) {
            if (storeWord(word) != exitDone) return exitUsage;
            continue;
        }
        if (option->takesValue && index + 1 >= argc)
            return commandError(exitUsage, std::string(word) + ": a value must follow");
        arguments.options |= option->option;
        if (option->takesValue && storeValue(option->option, argv[++index]) != exitDone)
            return exitUsage;
    }
    return exitDone;
}

// A configuration that is there but cannot be read is an error, never the defaults.
int readSettings() {
    if (readConfiguration() == 0) return exitDone;
    const char* name = configurationFileName();
    return commandError(exitRefused, (name ? shownPath(name) : std::string("the configuration")) +
                                         ": the configuration file cannot be read");
}

bool changesTheLog(CommandName name) {
    return name == CommandStart || name == CommandStop || name == CommandAdd ||
           name == CommandImport || name == CommandContinue || name == CommandCancel ||
           name == CommandUndo || name == CommandEdit || name == CommandClose;
}

// A reader's output waits in memory until its lock is released: a slow consumer of it
// (a pager) never keeps another zorbel from the log.
bool readsTheLog(CommandName name) {
    return name == CommandTotal || name == CommandExport || name == CommandReport ||
           name == CommandStatus || name == CommandLog;
}

int runCommand() {
    switch (arguments.name) {
        case CommandStart:
            return runStart();
        case CommandStop:
            return runStop();
        case CommandStatus:
            return runStatus();
        case CommandAdd:
            return runAdd();
        case CommandContinue:
            return runContinue();
        case CommandCancel:
            return runCancel();
        case CommandUndo:
            return runUndo();
        case CommandEdit:
            return runEdit();
        case CommandTotal:
            return runTotal();
        case CommandExport:
            return runExport();
        case CommandReport:
            return runReport();
        case CommandCheck:
            return runCheck();
        case CommandMergeLog:
            return runMergeLog();
        case CommandGitSetup:
            return runGitSetup();
        case CommandLog:
            return runLog();
        case CommandImport:
            return runImport();
        case CommandProjects:
            return runProjects();
        case CommandClose:
            return runClose();
        default:
            return runHelp();
    }
}

// The journal of undo names a change by the command line that made it.
void nameTheChange(int argc, char** argv) {
    std::string typed = "zorbel";
    for (int index = 1; index < argc; ++index)
        typed += std::string(" ") + argv[index];
    std::string text;
    hostCp437OfUtf8(typed.c_str(), text);
    for (char& character : text) {
        if (static_cast<unsigned char>(character) < 0x20) character = ' ';
    }
    nameNextChange(text.c_str());
}

int dispatch(int argc, char** argv) {
    arguments = CommandArguments{};
    arguments.name = commandOf(argv[1]);
    if (arguments.name == CommandNone)
        return commandError(exitUsage,
                            std::string(argv[1]) + ": no such command (zorbel --help lists them)");
    if (arguments.name == CommandVersion) return runVersion();
    if (readArguments(argc, argv) != exitDone) return exitUsage;
    nameTheChange(argc, argv);
    long lockWait = 0;  // a --wait that is no number is a usage error before anything runs
    if (lockWaitFromOptions(lockWait) != exitDone) return exitUsage;
    if (readSettings() != exitDone) return exitRefused;
    if (arguments.name != CommandHelp && chooseCommandProject() != 0) return exitUsage;
    return runCommand();
}

}  // namespace

int zorbelCommand(int argc, char** argv) {
    KeptNotice notice{};  // no screen: the notices are kept for the command to name
    NoticesKept kept{notice};
    CommandName name = argc > 1 && argv && argv[1] ? commandOf(argv[1]) : CommandNone;
    hostHoldStandardOutput(readsTheLog(name));
    int status = argc > 1 && argv && argv[1] ? dispatch(argc, argv) : exitUsage;
    hostHoldStandardOutput(false);
    dosReleaseReplaced();  // the old log's blocks are freed before the command ends
    if (hostFlushStandardOutput() == 0 || status != exitDone) return status;
    if (changesTheLog(name))
        return commandError(exitChangedUnsaid,
                            "standard output: write failed, the log was changed");
    // Not the log, but files all the same: a run again would print the bills again, and
    // set-up that is done must not read as refused.
    if (name == CommandTotal && (arguments.options & OptionBill))
        return commandError(exitChangedUnsaid,
                            "standard output: write failed, the bills were printed");
    if (name == CommandGitSetup)
        return commandError(exitChangedUnsaid,
                            "standard output: write failed, the folder was set up");
    return commandError(exitRefused, "standard output: write failed");
}
