// Files created fresh, never through a link, and the register of what a quit by signal removes.
#pragma once
#include <sys/types.h>

#include <string>

// Opens the path for writing as a new file: a stale regular file of that name is removed
// first, a link or any other entry that is no regular file refuses it (-1, nothing
// touched); the create is exclusive and follows no link. The new file gets the given
// permission bits (the umask applies), or, with copyOldProtection, the mode, owner and group of the
// regular file it replaced. Returns the descriptor or -1.
int hostCreateFresh(const std::string& path, mode_t mode, bool copyOldProtection);

// The file stays registered until it is forgotten: a quit by signal removes it.
void hostRegisterForRemoval(const std::string& path, int descriptor, bool untilForgotten);
// Forgets the file at the path (before it is renamed or removed).
void hostForgetFile(const std::string& path);
// The stream on this descriptor was closed: a file registered only while open is forgotten.
void hostForgetClosedStream(int descriptor);
// Forgets every registered file (a test starts afresh).
void hostForgetAllFiles();
// Lets go of the second folder that every lock of a file behind a link holds.
void hostReleaseLinkedFolderLocks();
// Gives the work file the mode, owner and group of the file whose place it takes, or the
// usual mode of a new file when there is none.
void hostTakeOverProtection(const std::string& work, const std::string& target);
// Shared by the scripted host's fault injection: the rename would cross devices.
bool hostRenameCrossesDevice(const std::string& from, const std::string& to);
