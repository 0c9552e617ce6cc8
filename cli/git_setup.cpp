// zorbel git-setup. git runs as a child process from an argument vector, never through a
// shell; the driver line itself is read by git's shell, so its paths are quoted for it.
#include "cli/git_setup.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/command_state.h"
#include "cli/command_support.h"
#include "config/config_location.h"
#include "platform/dos_files.h"
#include "platform/standard_output.h"

extern char** environ;

namespace {

constexpr char attributesLine[] = "ZBDATA.* merge=zorbel -text";
constexpr char driverName[] = "zorbel project logs, merged entry by entry";

// Everything zorbel writes beside the logs and the configuration: the work files, the
// backup, the copies a failed replacement keeps, the old content a replacement holds, the
// undo journal and its copies of the log (ZB_UNDO*), the copy edit hands to the editor, the
// report list and the print files (ZB and the period's stem). The logs and the user's bill
// template are kept.
const char* const ignoredLines[] = {
    "# zorbel's own files beside the logs (written by zorbel git-setup)",
    "ZB*.*",
    "!ZBDATA.*",
    "!ZBBILL.*",
    "ZBDATA.bak",
    "ZBDATA.BAK",
    "~ZB*.tmp",
    ".~*.old",
};

void say(const std::string& text) {
    hostWriteStandardOutput(text + "\n");
}

// git with the words after its name; its standard output into out. The exit status, or -1
// when git cannot be run.
int runGit(const std::vector<std::string>& words, std::string& out, bool quiet = false) {
    std::vector<char*> argv;
    std::string program = "git";
    argv.push_back(program.data());
    std::vector<std::string> copies(words);
    for (std::string& word : copies)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    if (quiet) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int spawned = posix_spawnp(&child, "git", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runGit(const std::vector<std::string>& words) {
    std::string ignored;
    return runGit(words, ignored);
}

// Single quotes for the shell that git runs a driver with.
std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char character : text)
        quoted += character == '\'' ? std::string("'\\''") : std::string(1, character);
    return quoted + "'";
}

std::string programPath() {
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return length > 0 ? std::string(buffer, static_cast<size_t>(length)) : std::string("zorbel");
}

// The driver line: this zorbel, and the configuration it was set up with, so that a merge
// run by git from any shell reads the same projects.
std::string driverLine() {
    std::string line = shellQuoted(programPath()) + " merge-log %O %A %B %P";
    const char* configuration = configurationFileName();
    if (!configuration) return line;
    return "ZORBEL=" + shellQuoted(absoluteHostPath(configuration)) + " " + line;
}

// What the steps before a failing one changed, named in its error: the run was then
// partly done, not refused.
using StepsDone = std::vector<std::string>;

// Each step below: "" when done (or nothing was to do), else the error, nothing changed by
// the step itself.
std::string ensureWorkTree(const std::string& folder, StepsDone& done) {
    std::string out;
    if (runGit({"-C", folder, "rev-parse", "--is-inside-work-tree"}, out, true) == 0 &&
        out.rfind("true", 0) == 0)
        return "";
    if (runGit({"init", "-q", folder}) != 0) return folder + ": git init failed";
    say("Initialised a git repository in " + folder);
    done.push_back("git init");
    return "";
}

// Appends the lines the file lacks; says which file changed.
std::string ensureLines(const std::string& name, const std::vector<std::string>& wanted,
                        StepsDone& done) {
    std::string text;
    if (access(name.c_str(), F_OK) == 0 && !readHostFile(name.c_str(), text))
        return name + ": cannot be read, left as it was";
    std::string added;
    for (const std::string& line : wanted) {
        if (("\n" + text).find("\n" + line + "\n") == std::string::npos &&
            ("\n" + text).find("\n" + line + "\r\n") == std::string::npos)
            added += line + "\n";
    }
    if (added.empty()) {
        say(name + ": as it was");
        return "";
    }
    std::ofstream file(name, std::ios::binary | std::ios::app);
    file << (text.empty() || text.back() == '\n' ? "" : "\n") << added;
    file.close();
    if (file.fail()) return name + ": cannot be written";
    say(name + ": " + (text.empty() ? "written" : "lines added"));
    done.push_back(name.substr(name.find_last_of('/') + 1));
    return "";
}

// A key of the repository's own configuration (never the user's global one).
std::string ensureConfig(const std::string& folder, const std::string& key,
                         const std::string& value, StepsDone& done) {
    std::string current;
    runGit({"-C", folder, "config", "--local", "--get", key}, current, true);
    if (current == value + "\n") return "";
    if (runGit({"-C", folder, "config", "--local", key, value}) != 0)
        return folder + ": git config " + key + " failed";
    say("git config --local " + key + " " + value);
    done.push_back(key);
    return "";
}

// The steps in order, up to the first that fails: its error, or "".
std::string setUpSteps(const std::string& folder, StepsDone& done) {
    std::vector<std::string> ignored(std::begin(ignoredLines), std::end(ignoredLines));
    std::string error = ensureWorkTree(folder, done);
    if (error.empty()) error = ensureLines(folder + "/.gitattributes", {attributesLine}, done);
    if (error.empty()) error = ensureLines(folder + "/.gitignore", ignored, done);
    if (error.empty()) error = ensureConfig(folder, "merge.zorbel.name", driverName, done);
    if (error.empty()) error = ensureConfig(folder, "merge.zorbel.driver", driverLine(), done);
    return error;
}

}  // namespace

int runGitSetup() {
    if (onlyOptions(OptionProject)) return exitUsage;
    if (arguments.wordCount > 1)
        return commandError(exitUsage, "git-setup takes one FOLDER at most");
    std::string folder = arguments.wordCount == 1 ? arguments.words[0] : shownFolder();
    if (!dosIsDirectory(folder.c_str()))
        return commandError(exitRefused, folder + ": no such folder");
    StepsDone done;
    std::string error = setUpSteps(folder, done);
    if (!error.empty() && done.empty()) return commandError(exitRefused, error);
    if (!error.empty()) {
        std::string list;
        for (const std::string& step : done)
            list += (list.empty() ? "" : ", ") + step;
        return commandError(exitPartlyDone, error + " (done before it: " + list + ")");
    }
    say("Merges of the logs in " + folder + " go through zorbel merge-log");
    return exitDone;
}
