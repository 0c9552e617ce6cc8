// The menu bar on text rows -3 and -2 with its separator on row -1.
#pragma once
#include <cstdint>

extern int16_t menuRowLength;
extern int16_t menuWrapColumn;

// labels: count NUL-closed texts one after the other. Returns the chosen index;
// Esc chooses the last.
int menuBar(const char* labels, int count, int initial);
void resetMenuBarState();
