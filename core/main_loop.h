// Program entry, the main menu loop, the mode codes and the project menu.
#pragma once
#include <cstdint>

enum PassMode : int16_t {
    Record = 0,
    Total = 1,
    Search = 2,
    Delete = 3,
    Project = 4,
    Report = 5,
    Help = 6,
    Quit = 7,
    Command = 8,  // a pass whose lines its caller takes (a PassClient: the command line)
    Abort = 99
};

extern int16_t currentMode;
extern const char mainMenuItems[];

int chooseProject();
// The whole run of zorbel on an opened host; returns the exit status.
int zorbelMain(int argc, char** argv);
// Puts every subsystem's state back as at program start (tests).
void resetProgramState();
