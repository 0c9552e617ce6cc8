// The backend behind the host layer: the real terminal or the test script installs itself here.
#pragma once
#include <cstdint>
#include <string>

#include "platform/host_clock.h"

class HostBackend {
   public:
    virtual ~HostBackend() = default;
    // Sends the grid's changes to wherever it is shown.
    virtual void flush(bool urgent) = 0;
    // A key is in the keyboard buffer; never blocks.
    virtual bool keyWaiting() = 0;
    // Takes the next key, waiting as long as it takes.
    virtual uint16_t readKey() = 0;
    // The first key in the buffer, left there; only after keyWaiting gave true.
    virtual uint16_t peekKey() = 0;
    // Waits at most this long for a key; true when one waits (it stays in the buffer).
    virtual bool waitForKey(long microseconds) = 0;
    virtual void sleep(long microseconds) = 0;
    virtual void now(HostDateTime* now) = 0;
    virtual void beep() = 0;
    // Standard error text while the backend owns the screen.
    virtual void standardError(const std::string& text) = 0;
    // Gives the screen back; the backend stays installed.
    virtual void close() = 0;
    virtual bool monochrome() const = 0;
};

// Installs the backend (the core does not own it) and returns the previous one.
HostBackend* hostInstallBackend(HostBackend* backend);
HostBackend& hostBackend();

// Set by the terminal's signal handlers; read at safe points.
void hostRequestQuit(int signalNumber);
int hostQuitSignal();

// Real local time and sleeping, shared by every backend that runs in real time.
void hostRealNow(HostDateTime* now);
void hostRealSleep(long microseconds);
