// Where the help file is looked for: beside the program, then in the installed share folder.
#pragma once

// ZORBEL.HLP beside the program.
extern char helpFilePath[160];
// ZORBEL.HLP in share\zorbel\ beside the program's folder ("" when the path is too long).
extern char installedHelpFilePath[160];

// helpFilePath from the program's path in DOS form: only a backslash separates.
void buildHelpFilePath(const char* programPath);
// installedHelpFilePath from the program's path in DOS form: only a backslash separates.
void buildInstalledHelpFilePath(const char* programPath);
// The help file to read: helpFilePath when it exists, else installedHelpFilePath when
// that exists, else nullptr.
const char* helpFileInUse();
// Draws the places looked at, for the notice that no help file is there.
void showHelpFilePlaces();
// Empties helpFilePath and installedHelpFilePath (tests).
void resetHelpLocationState();
