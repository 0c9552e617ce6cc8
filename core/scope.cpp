// The scope step of a pass: the project menu, help, the find text or the date.
#include "core/scope.h"

#include "calendar/date_picker.h"
#include "calendar/month.h"
#include "config/settings.h"
#include "core/log_pass.h"
#include "core/main_loop.h"
#include "help/help_viewer.h"
#include "screen/keys.h"
#include "screen/line_editor.h"
#include "screen/menu_bar.h"
#include "support/format_text.h"
#include "timelog/duration.h"

namespace {

// The year as the log writes it: two digits with a leading zero in the short form.
const char* yearFormat() {
    return displayYear < 100 ? "%02d" : "%d";
}

// A Record or Delete pass leaves its date picked: the find text alone, as in a fresh
// run, must choose what a Total, Search or rEport pass selects and bills.
int chooseFindText() {
    pickedDateText[0] = '\0';
    periodTotal = 0;
    periodFraction = 0;
    durationValue = 0;
    if (currentMode == Total) prefillCurrentMonth();
    for (;;) {
        if (editLine(findText, "", 16, 3, 5, 1, "Find") == keyEsc) return keyEsc;
        searchState = findText[0] == '\0' ? SearchAll : SearchText;
        if (currentMode != Search) return 0;
        // The submenu offers every mode but Quit; Search again edits the text again.
        currentMode = static_cast<int16_t>(menuBar(mainMenuItems, 7, 0));
        if (currentMode != Search) return 0;
    }
}

int chooseDate() {
    return pickDate(0, 0) == keyEsc ? keyEsc : 0;
}

}  // namespace

// Total starts from the current month, written the way the log writes its dates.
void prefillCurrentMonth() {
    setCalendarToday();
    ProjectSlot& slot = activeSlot();
    char year[8];
    formatText(year, yearFormat(), displayYear);
    if (slot.dateForm == 0 || slot.dateForm == 1) {
        formatText(findText, "/%02d/%s", calendarDate.month, year);
    } else if (slot.dateForm == 2 || slot.dateForm == 3) {
        formatText(findText, "-%s-%s", monthShortNames[calendarDate.month], year);
    } else {
        slot.dateForm = 0;
    }
}

int chooseScope() {
    switch (currentMode) {
        case Project:
            chooseProject();
            return -1;
        case Help:
            showHelp();
            return -1;
        case Total:
        case Search:
        case Report:
            return chooseFindText();
        case Record:
        case Delete:
            return chooseDate();
        default:
            return -1;
    }
}
