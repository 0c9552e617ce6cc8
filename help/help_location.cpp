// Where the help file is looked for: beside the program, then in the installed share folder.
#include "help/help_location.h"

#include <cstring>
#include <string>

#include "help/help_viewer.h"
#include "platform/dos_files.h"
#include "support/file_utils.h"

char helpFilePath[160] = "";
char installedHelpFilePath[160] = "";

namespace {

constexpr char helpFileName[] = "ZORBEL.HLP";

constexpr char installedPart[] = "share\\zorbel\\ZORBEL.HLP";

// The folder above the program's folder, closed by a backslash: "\usr\local\" for
// "\usr\local\bin\zorbel". A root folder is its own parent; a program named without a
// folder has the parent "..\", one in a relative folder of one part the current folder.
std::string parentFolderOf(const std::string& programPath) {
    size_t last = programPath.rfind('\\');
    if (last == std::string::npos) return "..\\";
    size_t previous = last == 0 ? std::string::npos : programPath.rfind('\\', last - 1);
    if (previous != std::string::npos) return programPath.substr(0, previous + 1);
    if (last == 0 || programPath[last - 1] == ':') return programPath.substr(0, last + 1);
    return "";
}

}  // namespace

// A directory too long for the buffer leaves the name alone: the current directory.
void buildHelpFilePath(const char* programPath) {
    const char* lastSeparator = strrchr(programPath, '\\');
    size_t directoryLength =
        lastSeparator ? static_cast<size_t>(lastSeparator - programPath) + 1 : 0;
    if (directoryLength + sizeof helpFileName > sizeof helpFilePath) directoryLength = 0;
    memcpy(helpFilePath, programPath, directoryLength);
    memcpy(helpFilePath + directoryLength, helpFileName, sizeof helpFileName);
}

void buildInstalledHelpFilePath(const char* programPath) {
    std::string path = parentFolderOf(programPath ? programPath : "") + installedPart;
    copyText(installedHelpFilePath, path.size() < sizeof installedHelpFilePath ? path.c_str() : "");
}

const char* helpFileInUse() {
    if (fileExists(helpFilePath)) return helpFilePath;
    if (fileExists(installedHelpFilePath)) return installedHelpFilePath;
    return nullptr;
}

void showHelpFilePlaces() {
    std::string text = "Looked for the help file at:\n";
    const char* places[] = {helpFilePath, installedHelpFilePath};
    for (const char* place : places) {
        if (place[0] != '\0') text += dosHostPath(place) + "\n";
    }
    showHelpTopic(text.c_str());
}

void resetHelpLocationState() {
    helpFilePath[0] = '\0';
    installedHelpFilePath[0] = '\0';
}
