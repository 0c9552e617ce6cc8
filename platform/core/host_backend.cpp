// Backend installation, the headless default backend, and the host's start and end.
#include "platform/core/host_backend.h"

#include <signal.h>
#include <time.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include "platform/host.h"

namespace {

volatile sig_atomic_t quitSignal = 0;

// Used when no terminal was opened and no script was set up: no screen, no keys.
class HeadlessBackend : public HostBackend {
   public:
    void flush(bool) override {}
    bool keyWaiting() override { return false; }
    uint16_t peekKey() override { return 0; }
    uint16_t readKey() override {
        throw std::runtime_error("no keyboard: the host was not opened");
    }
    bool waitForKey(long microseconds) override {
        hostRealSleep(microseconds);
        return false;
    }
    void sleep(long microseconds) override { hostRealSleep(microseconds); }
    void now(HostDateTime* now) override { hostRealNow(now); }
    void beep() override {}
    void standardError(const std::string& text) override {
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
    }
    void close() override {}
    bool monochrome() const override { return false; }
};

HeadlessBackend headless;
HostBackend* installed = &headless;

}  // namespace

HostBackend* hostInstallBackend(HostBackend* backend) {
    HostBackend* previous = installed;
    installed = backend ? backend : &headless;
    return previous;
}

HostBackend& hostBackend() {
    return *installed;
}

void hostRequestQuit(int signalNumber) {
    quitSignal = signalNumber;
}
int hostQuitSignal() {
    return quitSignal;
}
bool hostQuitRequested() {
    return quitSignal != 0;
}

void hostClose() {
    installed->close();
}

void hostRealNow(HostDateTime* now) {
    hostLocalOfUtc(static_cast<long long>(time(nullptr)), now);
}

void hostRealSleep(long microseconds) {
    if (microseconds <= 0) return;
    struct timespec rest = {microseconds / 1000000, (microseconds % 1000000) * 1000};
    while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
        if (quitSignal) return;
    }
}
