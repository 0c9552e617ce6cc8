// Faults the test script injects into the file services; no program sets them.
#pragma once

#include <atomic>
#include <string>

// Characters that may still be written through any stream before writes fail, as on a
// full disk; -1: no limit.
extern long dosWriteBudget;
// Writes that still fail once dosWriteBudget is used up, after which writes succeed
// again; -1: all of them.
extern int dosWriteFailuresLeft;

// The syncs that take a large file to the disk while it is written report an error,
// as a failing disk does.
extern std::atomic<bool> dosSyncingFails;

// Called between the steps of dosReplace (nullptr: none).
extern void (*dosReplaceHook)(int step);

// A host folder that stands on a file system of its own: a rename between it (or any
// folder inside it) and anywhere else fails as across devices. Empty: none.
extern std::string dosOtherDeviceFolder;
