// Making a large file durable while it is still being written.
#pragma once

struct DiskKeeper;
// A second thread that asks the disk to keep what has been written to descriptor;
// nullptr when no thread can be started (the file is then kept by its last sync only).
DiskKeeper* startDiskKeeper(int descriptor);
// The file now holds this many bytes: the keeper takes them to the disk when it can.
void askDiskToKeep(DiskKeeper* keeper, long long bytes);
// Ends the thread and frees the keeper; false when the disk failed to keep a part.
bool stopDiskKeeper(DiskKeeper* keeper);
