// start, stop, add, continue and cancel: a period begun, ended or added where Record would put it.
#pragma once

#include "platform/dos_files.h"
#include "timelog/log_line.h"

int runStart();
int runStop();
int runAdd();
// continue: a period begun now with the description of the latest entry; cancel: the
// running period removed.
int runContinue();
int runCancel();
// Their share of a Command pass (see command_pass.cpp): each line handed over, the end.
void clockCommandLine(char* line, EntryFields& fields, DosFile* work);
void clockCommandEnd(DosFile* work);
