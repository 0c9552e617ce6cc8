// The command line of zorbel: start, stop, status, add, total, export, report.
#pragma once

#include "cli/command_state.h"

// What the command line was asked to do (read by every command).
extern CommandArguments arguments;

// Runs the command that the arguments name, without a screen and without waiting for a
// key; returns the exit status: 0 done, 1 refused, 2 a usage error.
int zorbelCommand(int argc, char** argv);
