// The main screen behind the menu bar: calendar, title bar, project line and clock.
#pragma once
#include <cstdint>

struct DateTime {
    int16_t year;
    uint8_t month, day, hour, minute, second;
};

int drawMainScreen();
int drawTitleBar(const char* owner);
void drawProjectLine();
void drawClock();
// Redraws the calendar area when midnight has passed; the menu rows stay.
void redrawMainScreenOnNewDay();
void readDateTime(DateTime& now);
// Forgets the running period found last (tests).
void resetMainScreenState();
