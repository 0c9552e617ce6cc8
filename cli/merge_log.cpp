// zorbel merge-log: three logs read whole (a merge holds them in memory), merged entry by
// entry, the result put in the place of OURS with CR LF line ends, its bytes otherwise as read.
#include "cli/merge_log.h"

#include <cstring>
#include <string>
#include <utility>

#include "cli/command_line.h"
#include "cli/command_state.h"
#include "cli/command_support.h"
#include "cli/log_merge.h"
#include "platform/dos_files.h"
#include "platform/standard_output.h"
#include "support/file_utils.h"

namespace {

constexpr char ctrlZ = static_cast<char>(dosEndOfText);

// The Ctrl-Z that may end a DOS text, and the line ends after it, end the text.
void dropTextEnd(std::string& bytes) {
    size_t end = bytes.find_last_not_of("\r\n\x1a");
    size_t mark = bytes.find(ctrlZ, end == std::string::npos ? 0 : end + 1);
    if (mark != std::string::npos) bytes.resize(mark);
}

// The lines of a file without their line ends (LF, CR LF); false when it cannot be read.
bool readLines(const char* name, LogLines& lines) {
    std::string bytes;
    if (std::strcmp(name, "-") == 0 || !readHostFile(name, bytes)) return false;
    dropTextEnd(bytes);
    size_t from = 0;
    while (from < bytes.size()) {
        size_t end = bytes.find('\n', from);
        if (end == std::string::npos) end = bytes.size();
        size_t length = end - from;
        if (length > 0 && bytes[end - 1] == '\r') --length;
        lines.push_back(bytes.substr(from, length));
        from = end + 1;
    }
    return true;
}

// A NUL inside a line would end the text dosWrite takes: such a line goes byte by byte.
bool writeLineBytes(DosFile* work, const std::string& line) {
    if (line.find('\0') == std::string::npos)
        return line.empty() || dosWrite(work, line.c_str()) == 0;
    for (char byte : line) {
        if (dosPutc(work, static_cast<unsigned char>(byte)) != 0) return false;
    }
    return true;
}

// The merge written beside OURS and put in its place: a write that fails (a full disk)
// leaves OURS as git handed it over, never cut short. The lines are written byte for byte,
// each with CR LF.
bool writeLines(const char* name, const LogLines& lines) {
    std::string workName = std::string(name) + ".zbmerge";
    DosFile* work = dosCreateBinaryWorkFile(workName.c_str());
    if (!work) return false;
    bool written = true;
    for (const std::string& line : lines)
        written = written && writeLineBytes(work, line) && dosWrite(work, "\r\n") == 0;
    written = dosClose(work) == 0 && written;
    if (written && dosPutInPlace(workName.c_str(), name) == 0) return true;
    dosDelete(workName.c_str());
    return false;
}

// The project whose log the path names (ZBDATA.<code>) made active; false when the
// configuration has none, and the entries are then compared but not rewritten.
bool chooseLogProject(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.size() < 8 || !startsWithNoCase(name.c_str(), "ZBDATA.")) return false;
    int slot = slotOfCode(name.c_str() + 7);
    if (slot < 0) return false;
    activateSlot(slot);
    return true;
}

}  // namespace

int runMergeLog() {
    if (onlyOptions(0)) return exitUsage;
    if (arguments.wordCount < 3 || arguments.wordCount > 4)
        return commandError(exitUsage,
                            "merge-log needs BASE OURS THEIRS [PATH] (git's %O %A %B %P)");
    const char* oursName = arguments.words[1];
    std::string path = arguments.wordCount == 4 ? arguments.words[3] : oursName;
    bool known = chooseLogProject(path);
    LogLines logs[3];
    for (int log = 0; log < 3; ++log) {
        if (!readLines(arguments.words[log], logs[log]))
            return commandError(exitRefused,
                                std::string(arguments.words[log]) + ": cannot be read");
    }
    LogMerge merged =
        mergeLogLines(std::move(logs[0]), std::move(logs[1]), std::move(logs[2]), known);
    if (!writeLines(oursName, merged.lines))
        return commandError(exitRefused, std::string(oursName) + ": the merge cannot be written");
    if (merged.conflicts == 0) return exitDone;
    // Git's merge driver protocol: a status other than 0 says the merge left conflicts, and
    // git then takes OURS, written above with both versions marked, as the file to resolve.
    // So this 1 does not mean that nothing changed.
    return commandError(exitRefused, path + ": " + std::to_string(merged.conflicts) +
                                         " marked lines, versions of what both sides changed "
                                         "(zorbel check names them)");
}
