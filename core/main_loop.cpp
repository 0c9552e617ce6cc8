// Program entry, the main menu loop and the project menu.
#include "core/main_loop.h"

#include <cstring>
#include <string>

#include "billing/bill_number.h"
#include "billing/bill_summary.h"
#include "billing/period_entries.h"
#include "billing/template_expansion.h"
#include "calendar/date_picker.h"
#include "calendar/month.h"
#include "config/config_file.h"
#include "config/last_project.h"
#include "config/settings.h"
#include "core/billed_periods.h"
#include "core/log_pass.h"
#include "core/total_mode.h"
#include "core/undo_steps.h"
#include "help/help_location.h"
#include "help/help_viewer.h"
#include "platform/dos_files.h"
#include "platform/video.h"
#include "screen/main_screen.h"
#include "screen/menu_bar.h"
#include "screen/messages.h"
#include "screen/screen_frame.h"
#include "screen/wipes.h"
#include "support/file_utils.h"
#include "timelog/line_check.h"
#include "timelog/log_line.h"

int16_t currentMode = Record;
const char mainMenuItems[] = "Record\0Total\0Search\0Delete\0Project\0rEport\0Help\0Quit";

namespace {

void runMainMenu() {
    for (;;) {
        clockRunning = true;
        currentMode = static_cast<int16_t>(menuBar(mainMenuItems, 8, currentMode));
        clockRunning = false;
        if (currentMode == Quit) return;
        runLogPass(activeCode);
        wipeAfterPass();
        drawMainScreen();
        // The replaced log's blocks are freed once the screen is back.
        videoFlush();
        dosReleaseReplaced();
    }
}

int endOnStartupFault(const char* text) {
    dosWriteStandardError(text);
    closeScreen();
    return 1;
}

}  // namespace

int chooseProject() {
    // Eight codes of three characters and "Return", each closed by a NUL.
    char items[slotCount * 4 + sizeof "Return"];
    size_t used = 0;
    for (int slot = 0; slot < projectCount && slot < slotCount; ++slot) {
        copyText(items + used, 4, projectSlots[slot].project);
        used += strlen(items + used) + 1;
    }
    memcpy(items + used, "Return", sizeof "Return");
    int choice = menuBar(items, projectCount + 1, 0);
    if (choice < projectCount) {
        currentProject = static_cast<int16_t>(choice);
        copyText(activeCode, projectSlots[choice].project);
    }
    refreshDerived();
    return 0;
}

int zorbelMain(int argc, char** argv) {
    std::string programPath = dosProgramPath(argc > 0 && argv && argv[0] ? argv[0] : "");
    buildHelpFilePath(programPath.c_str());
    buildInstalledHelpFilePath(programPath.c_str());
    if (readConfiguration() != 0) return endOnStartupFault("No configuration file");
    if (activeCode[0] == '\0') return endOnStartupFault("no projects defined");
    openScreen();
    blankScreen();
    drawMainScreen();
    findText[0] = '\0';
    currentMode = Record;
    runMainMenu();
    writeLastProject();
    closeScreen();
    return 0;
}

void resetProgramState() {
    resetSettingsState();
    resetScreenFrameState();
    resetMessagesState();
    resetMainScreenState();
    resetMenuBarState();
    resetMonthState();
    resetDatePickerState();
    resetLogLineState();
    resetBillSummaryState();
    resetBillNumberState();
    resetPrintFileState();
    resetLogPassState();
    resetFileNamesState();
    resetTotalModeState();
    resetBilledPeriodsState();
    resetPeriodEntriesState();
    resetUndoStepsState();
    resetLineCheckState();
    resetHelpViewerState();
    resetHelpLocationState();
    currentMode = Record;
}
