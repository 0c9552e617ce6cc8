// The eight project slots, the global settings and the values derived from the active slot.
#pragma once
#include <cstdint>

constexpr int slotCount = 8;

struct ProjectSlot {
    char project[4];
    char owner[25];
    char path[129];
    char prefix[4];
    char reportForm[79];
    int16_t pause;
    int16_t vat;
    int16_t vatTenths;
    int32_t wage;
    int32_t wageCents;
    int16_t century;
    int16_t timeForm;
    int16_t dateForm;
    int16_t twoDigitYear;
    int16_t granularity;
    int16_t step;
    char pauseText[6];
    // INVOICE: the number the next bill gets, in the form the later ones keep.
    char invoice[21];
};

struct GlobalSettings {
    int16_t normal;
    int16_t hilite;
    int16_t shadow;
    int16_t center;
    int16_t backup;
    int16_t lastProject;
    char name1[9];
    char name2[9];
    char name3[9];
    char name4[9];
    char name5[20];
    char title[25];
    // BILL_PDF=1: the screen's Bill also writes the bill as a PDF.
    int16_t billPdf;
};

extern ProjectSlot projectSlots[slotCount];
extern GlobalSettings settings;
extern int16_t currentProject;
extern int16_t projectCount;
extern char activeCode[4];

extern const char* timeFormat;
extern int16_t halfStep;
extern int16_t roundUpFrom;

extern int16_t savedVat;
extern int16_t savedVatTenths;
extern int32_t savedWage;
extern int32_t savedWageCents;

inline ProjectSlot& activeSlot() {
    return projectSlots[currentProject];
}

void setDefaults();
void refreshDerived();
void saveRates();
void restoreRates();
// Puts every value of this file back as at program start (tests).
void resetSettingsState();
