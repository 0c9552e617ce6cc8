// exminst on the terminal; --help and --version answer without it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "installer/program_run.h"
#include "platform/host.h"
#include "platform/standard_output.h"

namespace {

const char usageText[] =
    "Usage: exminst\n"
    "       exminst --help | -h | --version\n"
    "\n"
    "Finds every .EXM application on drive C: (and on drive A: when present), asks for\n"
    "a hotkey and a name for each, and writes them into the application list\n"
    "C:\\_DAT\\APNAME.LST (A:\\APNAME.LST on drive A:), through the work file APNAME.BAK\n"
    "beside it, which takes the list's place (no copy of the previous list is kept).\n"
    "\n"
    "Drive C: is the folder named by DOS_DRIVE_C, drive A: the one named by DOS_DRIVE_A.\n"
    "Exit status: 0 done, nonzero when the drive is not set or there is no terminal.\n";

// 0 or 2 when the argument asked for a text, -1 when the installer should run.
int answerArgument(int argc, char** argv) {
    if (argc < 2) return -1;
    std::string argument = argv[1];
    if (argument == "--help" || argument == "-h") {
        hostWriteStandardOutput(usageText, sizeof usageText - 1);
    } else if (argument == "--version") {
        hostWriteStandardOutput(std::string("exminst ") + exminst::installerVersion + "\n");
    } else {
        std::fprintf(stderr, "exminst: %s: no such option (exminst --help)\n", argv[1]);
        return 2;
    }
    return hostFlushStandardOutput() == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    int answered = answerArgument(argc, argv);
    if (answered >= 0) return answered;
    // Said before the terminal opens, so that the line stays on the user's screen.
    const char* driveC = std::getenv("DOS_DRIVE_C");
    if (driveC == nullptr || driveC[0] == '\0') {
        std::fputs("exminst: set DOS_DRIVE_C to the folder that stands for drive C:\n", stderr);
        return 2;
    }
    if (hostOpenTerminal() != 0) return 2;
    int status = exminst::runInstaller();
    hostClose();
    return status;
}
