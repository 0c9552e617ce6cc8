// Help topics searched by subject in ZORBEL.HLP beside the program.
#pragma once
#include <cstdint>

extern int16_t helpState;

void showHelp();
int16_t searchHelpFile(const char* subject);
void showHelpTopic(const char* text);
// Puts helpState back as at program start (tests).
void resetHelpViewerState();
