// Making a large file durable while it is still being written.
#pragma once

struct DiskSyncer;
// A second thread that syncs what has been written to descriptor to the disk; nullptr
// when no thread can be started (the file is then made durable by its last sync only).
DiskSyncer* startDiskSyncer(int descriptor);
// The file now holds this many bytes: the syncer takes them to the disk when it can.
void askDiskToSync(DiskSyncer* syncer, long long bytes);
// Ends the thread and frees the syncer; false when the disk failed to sync a part.
bool stopDiskSyncer(DiskSyncer* syncer);
