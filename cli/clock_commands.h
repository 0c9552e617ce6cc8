// start, stop and add: a period begun, ended or added where Record would put it.
#pragma once

#include "platform/dos_files.h"
#include "timelog/log_line.h"

int runStart();
int runStop();
int runAdd();
// Their share of a Command pass (see command_pass.cpp): each line handed over, the end.
void clockCommandLine(char* line, EntryFields& fields, DosFile* work);
void clockCommandEnd(DosFile* work);
