// Faults the test script injects into the file services.
#pragma once

// Bytes that may still be written through DosFile before writes fail; -1: no limit.
extern long dosWriteBudget;
// Called between the steps of dosReplace (nullptr: none).
extern void (*dosReplaceHook)(int step);
