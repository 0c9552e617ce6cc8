// Teletype console for exminst: "\n" moves down without returning, "\r" returns.
#pragma once

void consoleClear();
void consolePrint(const char* text);
void consoleGetCursor(int* column, int* row);
void consoleSetCursor(int column, int row);
// Reads a character without echo: 0 and then the scan code for an extended key.
int consoleGetch();
void consoleSolidCursor();
void consoleNormalCursor();
// Forgets a half-read extended key (tests).
void consoleReset();
