// The Command pass of the log pass: every line that the pass hands over goes to the command.
#include "cli/command_pass.h"

#include <cstring>

#include "cli/check_command.h"
#include "cli/clock_commands.h"
#include "cli/close_command.h"
#include "cli/command_line.h"
#include "cli/command_state.h"
#include "cli/export_command.h"
#include "cli/import_command.h"
#include "cli/log_command.h"
#include "cli/report_command.h"
#include "cli/total_command.h"
#include "core/log_pass.h"
#include "timelog/line_check.h"

namespace {

// Only a line that is no entry, or an entry without end or with an end not after its start,
// can be one that is not counted: the others are not looked at again.
bool mayBeUncounted(const EntryFields& fields) {
    if (!lineIsEntry) return !lineIsRateLine();
    return fields.end[0] == '\0' || std::strcmp(fields.end, fields.start) <= 0;
}

}  // namespace

void commandHandler(char* line, EntryFields& fields, DosFile* work, bool matches) {
    switch (arguments.name) {
        case CommandStart:
        case CommandStop:
        case CommandAdd:
        case CommandContinue:
        case CommandCancel:
            clockCommandLine(line, fields, work);
            return;
        case CommandExport:
            if (lineIsEntry) exportEntry(fields, matches);
            if (mayBeUncounted(fields)) exportUncountedLine(line, fields, matches);
            return;
        case CommandReport:
            if (lineIsEntry) reportEntry(fields);
            if (mayBeUncounted(fields)) reportUncountedLine(line, fields);
            return;
        case CommandCheck:
        case CommandEdit:  // the edited copy is checked as check checks a log
            checkLogLine(line, fields);
            return;
        case CommandLog:
            if (lineIsEntry) logEntry(fields, matches);
            if (mayBeUncounted(fields)) logUncountedLine(line, fields, matches);
            return;
        case CommandImport:
            importLine(line, fields, work);
            return;
        default:
            writeLogLine(work, line);
            return;
    }
}

void commandEndAction(DosFile* work) {
    if (arguments.name == CommandStart || arguments.name == CommandStop ||
        arguments.name == CommandAdd || arguments.name == CommandContinue ||
        arguments.name == CommandCancel)
        clockCommandEnd(work);
    if (arguments.name == CommandImport) importEnd(work);
}

void commandPeriodSummary(int32_t hours, int32_t remainder, const char* name, int32_t wage,
                          int32_t wageCents, int16_t vat, int16_t vatTenths) {
    if (arguments.name == CommandClose) {
        closePeriodFound(name);
        return;
    }
    totalPeriodFigures(hours, remainder, name, wage, wageCents, vat, vatTenths);
}
