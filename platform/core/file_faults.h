// Faults the test script injects into the file services; no program sets them.
#pragma once

// Characters that may still be written through any stream before writes fail, as on a
// full disk; -1: no limit.
extern long dosWriteBudget;
// Called between the steps of dosReplace (nullptr: none).
extern void (*dosReplaceHook)(int step);
