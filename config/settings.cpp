// The eight project slots, the global settings and the values derived from the active slot.
#include "config/settings.h"

#include <cstring>

#include "support/file_utils.h"
#include "support/format_text.h"

namespace {

constexpr ProjectSlot defaultSlot{"PRJ", "", "", "$  ", "", 0,  0,  0,       10,
                                  0,     19, 0,  0,     0,  15, 25, "00.00", ""};
constexpr GlobalSettings defaultSettings{
    7, 0x70, 8, 1, 0, 0, "Start", "Pause", "End", "Total", "Description", "Zorbel Time & Billing",
    0};

// The step in display units: a granularity below 1 minute counts as 1, and in the
// minutes form one above 60 counts as 60, so the spinner never leaves the hour.
int16_t stepOf(int16_t granularity, int16_t timeForm) {
    int32_t minutes = granularity < 1 ? 1 : granularity;
    if (timeForm == 1 && minutes > 60) minutes = 60;
    int32_t step = timeForm == 1 ? minutes : minutes * 100 / 60;
    return static_cast<int16_t>(step > 100 ? 100 : step);
}

// The default pause in the slot's time form; held within 0 to 99:59 so it fits five characters.
void formatPauseText(ProjectSlot& slot) {
    int minutes = slot.pause < 0 ? 0 : (slot.pause > 5999 ? 5999 : slot.pause);
    int hours = minutes / 60;
    int rest = minutes - 60 * hours;
    if (slot.timeForm == 1)
        formatText(slot.pauseText, "%02d:%02d", hours, rest);
    else
        formatText(slot.pauseText, "%02d.%02d", hours, rest * 100 / 60);
}

}  // namespace

ProjectSlot projectSlots[slotCount] = {defaultSlot, defaultSlot, defaultSlot, defaultSlot,
                                       defaultSlot, defaultSlot, defaultSlot, defaultSlot};
GlobalSettings settings = defaultSettings;
int16_t currentProject = 0;
int16_t projectCount = 0;
char activeCode[4] = "PRJ";

const char* timeFormat = "%02d.%02d";
int16_t halfStep = 12;
int16_t roundUpFrom = 48;

int16_t savedVat = 0;
int16_t savedVatTenths = 0;
int32_t savedWage = 0;
int32_t savedWageCents = 0;

void setDefaults() {
    settings.normal = defaultSettings.normal;
    settings.hilite = defaultSettings.hilite;
    settings.shadow = defaultSettings.shadow;
    for (ProjectSlot& slot : projectSlots) {
        slot.timeForm = defaultSlot.timeForm;
        slot.granularity = defaultSlot.granularity;
        slot.step = stepOf(slot.granularity, slot.timeForm);
        slot.twoDigitYear = defaultSlot.twoDigitYear;
        slot.dateForm = defaultSlot.dateForm;
        slot.century = defaultSlot.century;
        slot.wage = defaultSlot.wage;
        slot.wageCents = defaultSlot.wageCents;
        slot.pause = defaultSlot.pause;
        copyText(slot.owner, defaultSlot.owner);
        copyText(slot.prefix, defaultSlot.prefix);
        copyText(slot.project, defaultSlot.project);
        copyText(slot.path, defaultSlot.path);
        copyText(slot.reportForm, defaultSlot.reportForm);
    }
}

void refreshDerived() {
    ProjectSlot& slot = activeSlot();
    slot.step = stepOf(slot.granularity, slot.timeForm);
    halfStep = static_cast<int16_t>(slot.step / 2);
    roundUpFrom = static_cast<int16_t>(60 - halfStep);
    timeFormat = slot.timeForm != 0 ? "%02d:%02d" : "%02d.%02d";
    formatPauseText(slot);
}

void saveRates() {
    const ProjectSlot& slot = activeSlot();
    savedVat = slot.vat;
    savedVatTenths = slot.vatTenths;
    savedWage = slot.wage;
    savedWageCents = slot.wageCents;
}

void restoreRates() {
    ProjectSlot& slot = activeSlot();
    slot.vat = savedVat;
    slot.vatTenths = savedVatTenths;
    slot.wage = savedWage;
    slot.wageCents = savedWageCents;
}

void resetSettingsState() {
    for (ProjectSlot& slot : projectSlots)
        slot = defaultSlot;
    settings = defaultSettings;
    currentProject = 0;
    projectCount = 0;
    copyText(activeCode, "PRJ");
    savedVat = savedVatTenths = 0;
    savedWage = savedWageCents = 0;
    setDefaults();
    refreshDerived();
}
