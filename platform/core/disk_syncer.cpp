// A large file, such as the new log of a pass, is taken to the disk by a second thread
// while the program goes on writing it: the sync that makes the whole file durable before
// it replaces the old one then waits for the last part only, not for all of it. The
// thread only syncs; every write stays in the program's own thread.
#include "platform/core/disk_syncer.h"

#include <pthread.h>
#include <unistd.h>

#include <condition_variable>
#include <csignal>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "platform/core/file_faults.h"
#include "platform/portable.h"

std::atomic<bool> dosSyncingFails{false};

struct DiskSyncer {
    int descriptor = -1;
    std::mutex lock;
    std::condition_variable wake;
    std::thread worker;
    long long asked = 0;   // bytes written that the thread is to take to the disk
    long long synced = 0;  // bytes the disk has taken
    bool stopping = false;
    bool failed = false;
};

namespace {

// Waits for bytes to sync; a stop ends the thread once it has synced what it was asked to.
void syncWritten(DiskSyncer* syncer) {
    std::unique_lock<std::mutex> held(syncer->lock);
    for (;;) {
        syncer->wake.wait(held,
                          [syncer] { return syncer->stopping || syncer->asked > syncer->synced; });
        if (syncer->asked <= syncer->synced) return;
        long long asked = syncer->asked;
        held.unlock();
        bool synced = !dosSyncingFails && syncFileData(syncer->descriptor) == 0;
        held.lock();
        syncer->synced = asked;
        // An error the kernel reports once must reach the program: a later sync may no
        // longer see it.
        if (!synced) syncer->failed = true;
    }
}

}  // namespace

DiskSyncer* startDiskSyncer(int descriptor) {
    auto* syncer = new (std::nothrow) DiskSyncer;
    if (!syncer) return nullptr;
    syncer->descriptor = descriptor;
    // The program's signals (quit, resize) go to its own thread, never to this one.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    bool started = true;
    try {
        syncer->worker = std::thread(syncWritten, syncer);
    } catch (const std::system_error&) {
        started = false;
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (started) return syncer;
    delete syncer;
    return nullptr;
}

void askDiskToSync(DiskSyncer* syncer, long long bytes) {
    if (!syncer) return;
    {
        std::lock_guard<std::mutex> held(syncer->lock);
        syncer->asked = bytes;
    }
    syncer->wake.notify_one();
}

bool stopDiskSyncer(DiskSyncer* syncer) {
    if (!syncer) return true;
    {
        std::lock_guard<std::mutex> held(syncer->lock);
        syncer->stopping = true;
    }
    syncer->wake.notify_one();
    syncer->worker.join();
    bool synced = !syncer->failed;
    delete syncer;
    return synced;
}
