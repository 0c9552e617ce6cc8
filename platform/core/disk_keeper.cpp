// A large file, such as the new log of a pass, is taken to the disk by a second thread
// while the program goes on writing it: the sync that makes the whole file durable before
// it replaces the old one then waits for the last part only, not for all of it. The
// thread only syncs; every write stays in the program's own thread.
#include "platform/core/disk_keeper.h"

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

std::atomic<bool> dosKeepingFails{false};

struct DiskKeeper {
    int descriptor = -1;
    std::mutex lock;
    std::condition_variable wake;
    std::thread worker;
    long long asked = 0;  // bytes written that the thread is to take to the disk
    long long kept = 0;   // bytes the disk has taken
    bool stopping = false;
    bool failed = false;
};

namespace {

// Waits for bytes to keep; a stop ends the thread once it has kept what it was asked to.
void keepWritten(DiskKeeper* keeper) {
    std::unique_lock<std::mutex> held(keeper->lock);
    for (;;) {
        keeper->wake.wait(held,
                          [keeper] { return keeper->stopping || keeper->asked > keeper->kept; });
        if (keeper->asked <= keeper->kept) return;
        long long asked = keeper->asked;
        held.unlock();
        bool synced = !dosKeepingFails && syncFileData(keeper->descriptor) == 0;
        held.lock();
        keeper->kept = asked;
        // An error the kernel reports once must reach the program: a later sync may no
        // longer see it.
        if (!synced) keeper->failed = true;
    }
}

}  // namespace

DiskKeeper* startDiskKeeper(int descriptor) {
    auto* keeper = new (std::nothrow) DiskKeeper;
    if (!keeper) return nullptr;
    keeper->descriptor = descriptor;
    // The program's signals (quit, resize) go to its own thread, never to this one.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    bool started = true;
    try {
        keeper->worker = std::thread(keepWritten, keeper);
    } catch (const std::system_error&) {
        started = false;
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (started) return keeper;
    delete keeper;
    return nullptr;
}

void askDiskToKeep(DiskKeeper* keeper, long long bytes) {
    if (!keeper) return;
    {
        std::lock_guard<std::mutex> held(keeper->lock);
        keeper->asked = bytes;
    }
    keeper->wake.notify_one();
}

bool stopDiskKeeper(DiskKeeper* keeper) {
    if (!keeper) return true;
    {
        std::lock_guard<std::mutex> held(keeper->lock);
        keeper->stopping = true;
    }
    keeper->wake.notify_one();
    keeper->worker.join();
    bool kept = !keeper->failed;
    delete keeper;
    return kept;
}
