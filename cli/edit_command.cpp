// edit: a copy of the project's log opened in $VISUAL, $EDITOR or vi with the folder locked;
// the copy is checked as check checks a log and put in place by the durable replacement,
// as a change that undo can take back. An editor that fails leaves the log untouched.
#include "cli/edit_command.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/check_command.h"
#include "cli/command_line.h"
#include "cli/command_state.h"
#include "cli/command_support.h"
#include "config/settings.h"
#include "core/file_names.h"
#include "core/log_pass.h"
#include "platform/dos_files.h"
#include "platform/standard_output.h"
#include "support/file_utils.h"
#include "timelog/log_line.h"

extern char** environ;

namespace {

// The editor the user chose, as the shell reads it (it may carry options).
std::string editorCommand() {
    const char* visual = dosGetEnv("VISUAL");
    if (visual && visual[0]) return visual;
    const char* editor = dosGetEnv("EDITOR");
    return editor && editor[0] ? editor : "vi";
}

// Ctrl-C typed in the editor is the editor's: zorbel waits on, as git does.
struct EditorOwnsInterrupt {
    struct sigaction interrupt {
    }, quit{};
    EditorOwnsInterrupt() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGINT, &ignore, &interrupt);
        sigaction(SIGQUIT, &ignore, &quit);
    }
    ~EditorOwnsInterrupt() {
        sigaction(SIGINT, &interrupt, nullptr);
        sigaction(SIGQUIT, &quit, nullptr);
    }
};

// The editor's exit status (128 + N when signal N ended it), or -1 when it could not be
// started.
int runEditor(const std::string& editor, const std::string& path) {
    // exec: the editor's own status comes back, also when a Ctrl-C ended it.
    std::string script = "exec " + editor + " \"$@\"";
    std::vector<std::string> words{"sh", "-c", script, editor, path};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    EditorOwnsInterrupt owned;
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    int spawned = posix_spawn(&child, "/bin/sh", nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child) return -1;
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool sameContent(const char* one, const char* other) {
    DosFile* first = dosOpen(one, "rb");
    DosFile* second = first ? dosOpen(other, "rb") : nullptr;
    OpenDosFile closeFirst{first}, closeSecond{second};
    if (!first || !second) return false;
    for (;;) {
        int character = dosGetc(first);
        if (character != dosGetc(second)) return false;
        if (character == -1) return true;
    }
}

// On a terminal the user says whether an edit with named lines is accepted; elsewhere it is
// not.
bool acceptDespite(const std::vector<std::string>& named) {
    if (!isatty(0)) return false;
    std::string question = "Keep the edit with " + std::to_string(named.size()) +
                           (named.size() == 1 ? " named line" : " named lines") + "? [y/N] ";
    hostFlushStandardOutput();  // the named lines before the question; a failure stays noted
    dosWriteStandardError(question.c_str());
    char answer[16] = "";
    if (!std::fgets(answer, sizeof answer, stdin)) return false;
    return answer[0] == 'y' || answer[0] == 'Y';
}

int refuseKeepingCopy(const std::string& copy, const std::string& why) {
    dosKeepFile(copy.c_str());
    return commandError(exitRefused, std::string(activeCode) + ": " + why +
                                         ": the log is unchanged (the edit is kept in " +
                                         absoluteHostPath(copy.c_str()) + ")");
}

// The edited copy, checked, as the new log.
int putEditInPlace(const std::string& copy) {
    if (sameContent(copy.c_str(), logFileName)) {
        deleteFile(copy.c_str());
        writeOutput(std::string(activeCode) + ": no change\n");
        return exitDone;
    }
    std::vector<std::string> named;
    if (checkedLines(copy.c_str(), named) != 0)
        return refuseKeepingCopy(copy, std::string("the edit cannot be read (") + passNotice + ")");
    for (const std::string& line : named)
        writeOutput(std::string(activeCode) + " " + line + "\n");
    if (!named.empty() && !acceptDespite(named)) return refuseKeepingCopy(copy, "lines named");
    if (copyToWorkFile(copy.c_str(), workFileName) != 0 || replaceLogByWorkFile(activeCode) != 0)
        return refuseKeepingCopy(copy, passNotice[0] ? passNotice : "the log cannot be replaced");
    deleteFile(copy.c_str());
    writeOutput(std::string(activeCode) + ": the edit is in the log (zorbel undo takes it back)\n");
    return exitDone;
}

}  // namespace

int runEdit() {
    if (onlyOptions(OptionProject) != exitDone) return exitUsage;
    if (arguments.wordCount > 0)
        return commandError(exitUsage, std::string(arguments.words[0]) + ": edit takes no text");
    beginPass();
    int lock = -1;
    if (lockForCommand(lock) != exitDone) return exitRefused;
    HeldDirectoryLock held{lock};
    if (!fileExists(logFileName))
        return commandError(exitRefused, std::string(activeCode) + ": no log to edit (" +
                                             shownPath(logFileName) + ")");
    char copyName[fileNameSize];
    std::string copy = composeFileName(copyName, "~ZBEDIT", "tmp") == 0 ? copyName : "";
    if (copy.empty() || copyToWorkFile(logFileName, copy.c_str()) != 0)
        return commandError(exitRefused, std::string(activeCode) +
                                             ": no copy of the log for the "
                                             "editor: nothing changed");
    std::string editor = editorCommand();
    int status = runEditor(editor, dosHostPath(copy.c_str()));
    if (status == 0) return putEditInPlace(copy);
    deleteFile(copy.c_str());
    std::string how =
        status < 0 ? "could not be started" : "ended with status " + std::to_string(status);
    return commandError(exitRefused, std::string(activeCode) + ": the editor (" + editor + ") " +
                                         how + ": the log is unchanged");
}
