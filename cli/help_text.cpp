// zorbel --help and --version: the usage, the configuration file in use, the log's place.
#include "cli/help_text.h"

#include <string>

#include "cli/command_state.h"
#include "cli/command_support.h"
#include "config/config_location.h"
#include "config/file_names.h"
#include "config/settings.h"
#include "platform/dos_files.h"
#include "platform/standard_output.h"

namespace {

const char usageText[] =
    "Usage: zorbel                  the full-screen program\n"
    "       zorbel COMMAND [OPTIONS]\n"
    "\n"
    "Commands:\n"
    "  start [-p CODE] [--keep-running] [--overlap] [TEXT]\n"
    "                                begin a period now, with the description TEXT;\n"
    "                                a period running in another project ends at the\n"
    "                                same minute unless --keep-running\n"
    "  continue [-p CODE] [--keep-running] [--overlap]\n"
    "                                begin a period now with the description of the\n"
    "                                latest entry (of the project it is in, without -p)\n"
    "  stop [-p CODE] [--at [DATE] TIME] [--force] [TEXT]\n"
    "                                end the running period now, or at TIME (the first\n"
    "                                after its start) or at DATE TIME; in a billed\n"
    "                                period only with --force\n"
    "  cancel [-p CODE]              remove the running period\n"
    "  status [-p CODE] [--all] [--format FORMAT]\n"
    "                                say what is running (exit 1 when nothing is);\n"
    "                                FORMAT for a prompt: %p project, %d description,\n"
    "                                %s start, %S since, %e elapsed H:MM, %m minutes,\n"
    "                                %% a %; nothing is printed while nothing runs\n"
    "  add [-p CODE] DATE START END [-b PAUSE] [--overlap] [--force] [TEXT]\n"
    "                                add a past period; DATE as YYYY-MM-DD, in the\n"
    "                                project's date form, today or yesterday; times\n"
    "                                as HH:MM, H.MM or a bare hour H; an END not after\n"
    "                                START is on the next day\n"
    "                                start, continue and add refuse a period that\n"
    "                                shares time with an entry of any project, unless\n"
    "                                --overlap; a date of a billed period only with\n"
    "                                --force\n"
    "  undo [-p CODE]                take back the last change zorbel made to the log\n"
    "                                (ten are kept), unless it was changed since;\n"
    "                                the INVOICE a close wrote back goes back too\n"
    "  edit [-p CODE]                the log in $VISUAL, $EDITOR or vi; checked as\n"
    "                                check checks it, then put in place (undo takes\n"
    "                                it back); an editor that fails changes nothing\n"
    "  total [-p CODE] [FIND] [--all] [--unbilled] [--bill [--pdf] [--again]]\n"
    "                                the bill figures of every billing period (this\n"
    "                                month without FIND, the whole log with --all);\n"
    "                                --bill also prints each bill from ZBBILL.<code>\n"
    "                                (all of them or none), --pdf each also as\n"
    "                                <code>-<period>-<invoice>.pdf; a billed period's\n"
    "                                bill only with --again; --unbilled leaves billed\n"
    "                                periods out\n"
    "  close [-p CODE] [FIND] [--all]\n"
    "                                mark the periods total shows for FIND as billed:\n"
    "                                a line BILLED=<invoice> <date> after the last\n"
    "                                entry of each, numbered from the project's INVOICE\n"
    "  log [-p CODE | --all] [--week | --month | --from DATE --to DATE | FIND]\n"
    "                                the entries one a line with a total line, this\n"
    "                                week by default\n"
    "  export [-p CODE | --all] [--week | --month | --from DATE --to DATE | FIND]\n"
    "         [--csv | --json | --timeclock]\n"
    "                                the entries (the whole log by default) as CSV (the\n"
    "                                default), JSON or hledger's and ledger's timeclock,\n"
    "                                each with the invoice number of its bill if billed\n"
    "  report [-p CODE | --all] [--week | --month | --from DATE --to DATE]\n"
    "                                hours per day and project, this week by default;\n"
    "                                a Billed row gives the hours already billed\n"
    "  import timewarrior|watson|timeclock FILE [-p CODE] [--map TAG=CODE]...\n"
    "         [--dry-run] [--force] [--overlap]\n"
    "                                add the periods of timew export, Watson's frames\n"
    "                                or a timeclock file (FILE - reads standard input);\n"
    "                                an entry already in the log is not added again,\n"
    "                                one in a billed period only with --force, one that\n"
    "                                shares time with an entry or another period only\n"
    "                                with --overlap\n"
    "  check [-p CODE | --all]       every log line that is not counted but looks meant\n"
    "                                to be, every entry that shares time with another,\n"
    "                                and every configuration line not read as written\n"
    "                                (exit 1 when there is any)\n"
    "  projects                      the project codes of the configuration, one a line\n"
    "  git-setup [FOLDER]            make the folder of the logs (the project's PATH)\n"
    "                                a git work tree whose merges of a log go through\n"
    "                                merge-log\n"
    "  merge-log BASE OURS THEIRS [PATH]\n"
    "                                git's merge driver: the logs merged entry by entry\n"
    "                                into OURS (exit 1 when a conflict is left)\n"
    "  --wait SECONDS, --no-wait     how long to wait for another zorbel's lock on\n"
    "                                the folder (any command; 5 seconds by default)\n"
    "  --help, -h                    this text\n"
    "  --version                     the program's name and version\n"
    "\n"
    "\n"
    "Options may stand anywhere after the command; after -- every argument is a word\n"
    "(FIND or TEXT), as is one of more than two characters that begins with a single -,\n"
    "such as the find text -Nov-2026.\n"
    "A period over midnight is kept as one entry on each date (21:00-24:00 and\n"
    "00:00-01:30); a period of more than 24 hours is refused.\n"
    "Exit status: 0 done, 1 refused (nothing changed), 2 a usage error, 3 the log was\n"
    "changed but standard output failed, 4 partly done (the error names what was\n"
    "changed), 128+N ended by signal N (the log is the old or the new one).\n";

// A DOS name with a drive is shown with the host path it stands for; any other name is
// a host path already, shown in the host's form from the root.
std::string placeText(const char* name) {
    std::string host = absoluteHostPath(name);
    if (name[0] == '\0' || name[1] != ':') return host.empty() ? std::string(name) : host;
    return host.empty() || host == name ? std::string(name) : std::string(name) + " (" + host + ")";
}

// The variable's path and the host's paths are the host's own text; the log's DOS name
// comes from the configuration, in code page 437.
void writeConfigurationLine() {
    const char* name = configurationFileName();
    const char* variable = dosGetEnv("ZORBEL");
    if (!name && variable && variable[0]) {
        hostWriteStandardOutput(std::string("ZORBEL names ") + variable +
                                ", which is not there; defaults in use\n");
        return;
    }
    if (!name) {
        writeOutput("Configuration file: none (set ZORBEL to its path); defaults in use\n");
        return;
    }
    hostWriteStandardOutput("Configuration file: " + placeText(name) + "\n");
}

void writeLogPlace() {
    writeOutput(std::string("Log of project ") + activeCode + ": ");
    if (logFileName[0] != '\0' && logFileName[1] == ':') {
        writeOutput(logFileName);
        std::string host = dosHostPath(logFileName);
        if (!host.empty()) hostWriteStandardOutput(" (" + host + ")");
    } else {
        hostWriteStandardOutput(placeText(logFileName));
    }
    hostWriteStandardOutput(std::string("\n"));
}

}  // namespace

int runHelp() {
    buildFileNames();
    hostWriteStandardOutput(usageText, sizeof usageText - 1);
    hostWriteStandardOutput(std::string("\n"));
    writeConfigurationLine();
    writeLogPlace();
    return exitDone;
}

int runVersion() {
    hostWriteStandardOutput(std::string("zorbel 1.5\n"));
    return exitDone;
}
