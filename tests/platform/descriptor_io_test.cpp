// Whole reads and writes on host descriptors while a signal keeps interrupting them.
#include "platform/core/descriptor_io.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace {

void ignoreTick(int) {}

// A tick every 100 microseconds, its handler installed without SA_RESTART as the program's
// are, delivered to this thread alone: the other thread blocks it.
class InterruptingTicks {
   public:
    InterruptingTicks() {
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        action.sa_handler = ignoreTick;
        sigaction(SIGALRM, &action, &previous);
        // A writer whose reader gave up gets EPIPE: the test fails instead of ending.
        action.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &action, &previousPipe);
        itimerval every{{0, 100}, {0, 100}};
        setitimer(ITIMER_REAL, &every, nullptr);
    }
    ~InterruptingTicks() {
        itimerval off{};
        setitimer(ITIMER_REAL, &off, nullptr);
        sigaction(SIGALRM, &previous, nullptr);
        sigaction(SIGPIPE, &previousPipe, nullptr);
    }
    static std::thread unticked(void (*work)(int, std::string*), int descriptor,
                                std::string* bytes) {
        sigset_t tick, before;
        sigemptyset(&tick);
        sigaddset(&tick, SIGALRM);
        pthread_sigmask(SIG_BLOCK, &tick, &before);
        std::thread thread(work, descriptor, bytes);
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        return thread;
    }

   private:
    struct sigaction previous {
    }, previousPipe{};
};

// A slow reader and a slow writer: the other end waits on a full or an empty pipe.
void readSlowly(int descriptor, std::string* into) {
    char piece[4096];
    for (ssize_t got; (got = read(descriptor, piece, sizeof piece)) > 0; usleep(20))
        into->append(piece, static_cast<size_t>(got));
}
void writeSlowly(int descriptor, std::string* bytes) {
    for (size_t at = 0; at < bytes->size(); at += 4096, usleep(20))
        hostWriteAll(descriptor, bytes->data() + at, std::min<size_t>(4096, bytes->size() - at));
    close(descriptor);
}

std::string someBytes() {
    std::string bytes;
    for (int i = 0; bytes.size() < 1024 * 1024; ++i)
        bytes += std::to_string(i) + ",";
    return bytes;
}

TEST(DescriptorIo, SignalsInterruptingReadsAndWritesLoseNoByte) {
    const std::string sent = someBytes();
    InterruptingTicks ticks;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    std::string received;
    std::thread reader = InterruptingTicks::unticked(readSlowly, pipeEnds[0], &received);
    EXPECT_TRUE(hostWriteAll(pipeEnds[1], sent.data(), sent.size()));
    close(pipeEnds[1]);
    reader.join();
    close(pipeEnds[0]);
    EXPECT_TRUE(received == sent) << received.size() << " of " << sent.size() << " bytes";

    ASSERT_EQ(pipe(pipeEnds), 0);
    std::string toSend = sent;
    std::thread writer = InterruptingTicks::unticked(writeSlowly, pipeEnds[1], &toSend);
    received.clear();
    char piece[65536];
    ssize_t got = 0;
    while ((got = hostRead(pipeEnds[0], piece, sizeof piece)) > 0)
        received.append(piece, static_cast<size_t>(got));
    close(pipeEnds[0]);  // a read that gave up early must not leave the writer waiting
    writer.join();
    EXPECT_EQ(got, 0);
    EXPECT_TRUE(received == sent) << received.size() << " of " << sent.size() << " bytes";
}

}  // namespace
