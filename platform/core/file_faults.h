// Faults the test script injects into the file services.
#pragma once

#include "platform/dos_files.h"  // dosWriteBudget, read inline by dosPutc

// Called between the steps of dosReplace (nullptr: none).
extern void (*dosReplaceHook)(int step);
