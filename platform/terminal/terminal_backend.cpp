// The real terminal behind the host layer: the grid drawn with ncursesw against a shadow
// of what the terminal shows, keys read raw from standard input and decoded here.
#include <curses.h>
#include <errno.h>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/bios_keys.h"
#include "platform/core/host_backend.h"
#include "platform/core/video_grid.h"
#include "platform/dos_files.h"
#include "platform/host.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/locale_characters.h"
#include "platform/terminal/terminal_cells.h"
#include "platform/terminal/terminal_keys.h"
#include "platform/terminal/terminal_terminfo.h"

namespace {

constexpr long escapeWaitMicroseconds = 30000;
constexpr long flushIntervalMicroseconds = 33000;
constexpr long inputPollIntervalMicroseconds = 2000;
constexpr int minimumWidth = 40, minimumHeight = 16;

volatile sig_atomic_t resizePending = 0;

// The handlers also write a byte into this pipe, which the input wait watches: a signal
// that comes just before the wait begins still ends it.
int signalPipe[2] = {-1, -1};

void wakeInputWait() {
    int savedErrno = errno;
    if (signalPipe[1] >= 0 && write(signalPipe[1], "", 1) < 0) {
        // A full pipe has a wake-up in it already.
    }
    errno = savedErrno;
}
void noteResize(int) {
    resizePending = 1;
    wakeInputWait();
}
void noteQuit(int signalNumber) {
    hostRequestQuit(signalNumber);
    wakeInputWait();
}

long long monotonicMicroseconds() {
    struct timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

// Where the grid lies on the terminal: terminal row = grid row + rowOffset.
int placeOffset(int focusStart, int focusSize, int terminalSize) {
    if (terminalSize >= focusSize) return (terminalSize - focusSize) / 2 - focusStart;
    // Too small for the frame: give up its leading cell first, then the trailing side.
    return -focusStart - std::min(1, focusSize - terminalSize);
}

class TerminalBackend : public HostBackend {
   public:
    bool open();
    void flush(bool urgent) override;
    bool keyWaiting() override;
    uint16_t peekKey() override { return keys_.empty() ? 0 : keys_.front(); }
    uint16_t readKey() override;
    bool waitForKey(long microseconds) override;
    void sleep(long microseconds) override;
    void now(HostDateTime* now) override { hostRealNow(now); }
    void beep() override { ::beep(); }
    void standardError(const std::string& text) override { heldStandardError_ += text; }
    void close() override;
    bool monochrome() const override { return terminal_.colors == 0; }
    void restoreForExit();

   private:
    SCREEN* screen_ = nullptr;
    bool open_ = false;
    TerminalCapabilities terminal_;
    KeyDecoder decoder_;
    std::string input_;
    long long escapeDeadline_ = 0;  // when a partial sequence is taken as it is
    long long lastFlush_ = 0, lastInputPoll_ = 0;
    bool flushPending_ = false;
    std::deque<uint16_t> keys_;
    std::vector<VideoCell> shadow_;
    std::vector<bool> shadowValid_;
    int rows_ = 0, columns_ = 0, rowOffset_ = 0, columnOffset_ = 0;
    VideoRect placedFocus_{-1, -1, -1, -1};
    bool placed_ = false;  // offsets and shadow fit the terminal's present size
    unsigned placedCursor_ = ~0u;
    const char* setCursorStyle_ = nullptr;  // terminfo Ss, where the terminal has it
    int shownCursorStyle_ = -1;
    std::string heldStandardError_;

    void safePoint();
    void applyResize();
    bool tooSmall() const { return rows_ < minimumHeight || columns_ < minimumWidth; }
    // While the too-small notice shows, no key reaches the program.
    bool keysReady() const { return !keys_.empty() && !tooSmall(); }
    void showCursorStyle(uint16_t shape);
    void drawNotice();
    void placeGrid();
    void drawChangedRows();
    void placeCursor();
    void readInput(long long timeoutMicroseconds);
    void decodeInput();
};

TerminalBackend terminalBackend;

void restoreAtExit() {
    terminalBackend.restoreForExit();
}

bool TerminalBackend::open() {
    setlocale(LC_ALL, "");
    use_extended_names(TRUE);
    bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    screen_ = newterm(nullptr, stdout, stdin);
    if (!screen_) return false;
    set_term(screen_);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);  // sends the keypad-transmit string, so terminfo's keys hold
    typeahead(-1);
    terminal_ = setUpTerminalColours(utf8);
    decoder_ = KeyDecoder();
    decoder_.setEightBitCharacters(localeEightBitCharacters());
    teachTerminfoKeys(decoder_);
    setCursorStyle_ = terminfoString("Ss");
    getmaxyx(stdscr, rows_, columns_);
    open_ = true;
    return true;
}

void TerminalBackend::safePoint() {
    if (int signalNumber = hostQuitSignal()) {
        restoreForExit();
        dosRemoveWorkFiles();
        dosReleaseReplaced();  // _exit runs no exit handlers
        _exit(128 + signalNumber);
    }
    if (resizePending) applyResize();
}

void TerminalBackend::applyResize() {
    resizePending = 0;
    struct winsize size {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resizeterm(size.ws_row, size.ws_col);
    getmaxyx(stdscr, rows_, columns_);
    placed_ = false;
    flushPending_ = true;
}

void TerminalBackend::drawNotice() {
    erase();
    const char* lines[] = {"Please enlarge", "the window", "to 40 x 16"};
    for (int i = 0; i < 3; ++i) {
        int length = static_cast<int>(std::strlen(lines[i]));
        mvaddnstr(rows_ / 2 - 1 + i, std::max(0, (columns_ - length) / 2), lines[i], columns_);
    }
    curs_set(0);
    placed_ = false;
}

void TerminalBackend::placeGrid() {
    const VideoGrid& grid = videoGrid();
    placedFocus_ = grid.focus;
    placed_ = true;
    rowOffset_ = grid.focusSet ? placeOffset(grid.focus.row, grid.focus.height, rows_) : 0;
    columnOffset_ = grid.focusSet ? placeOffset(grid.focus.column, grid.focus.width, columns_) : 0;
    shadow_.assign(static_cast<size_t>(rows_) * columns_, VideoCell{0, 0});
    shadowValid_.assign(rows_, false);
    erase();
    clearok(curscr, TRUE);
    videoMarkAllChanged();
}

void TerminalBackend::drawChangedRows() {
    VideoGrid& grid = videoGrid();
    for (int row = 0; row < rows_; ++row) {
        int gridRow = row - rowOffset_;
        bool inGrid = gridRow >= 0 && gridRow < grid.height;
        if (shadowValid_[row] && (!inGrid || !grid.rowChanged[gridRow])) continue;
        for (int column = 0; column < columns_; ++column) {
            VideoCell cell = videoCellAt(gridRow, column - columnOffset_);
            if (!inGrid || column - columnOffset_ < 0 || column - columnOffset_ >= grid.width)
                cell = VideoCell{' ', 7};
            VideoCell& shown = shadow_[static_cast<size_t>(row) * columns_ + column];
            if (shadowValid_[row] && shown.character == cell.character &&
                shown.attribute == cell.attribute)
                continue;
            drawTerminalCell(row, column, cell, terminal_);
            shown = cell;
        }
        shadowValid_[row] = true;
    }
    std::fill(grid.rowChanged.begin(), grid.rowChanged.end(), false);
    grid.anyChange = false;
}

void TerminalBackend::placeCursor() {
    const VideoGrid& grid = videoGrid();
    placedCursor_ = grid.cursorGeneration;
    int row = grid.cursorRow + rowOffset_;
    int column = std::min(grid.cursorColumn, grid.width - 1) + columnOffset_;
    bool hidden =
        (grid.cursorShape & 0x2000) || row < 0 || row >= rows_ || column < 0 || column >= columns_;
    if (hidden) {
        curs_set(0);
        return;
    }
    showCursorStyle(grid.cursorShape);
    move(row, column);
}

// The terminal's own cursor styles where it has them; else its very visible cursor
// (cvvis) stands for the block, as on the Linux console.
void TerminalBackend::showCursorStyle(uint16_t shape) {
    bool block = cursorShapeIsBlock(shape);
    if (!setCursorStyle_) {
        curs_set(block ? 2 : 1);
        return;
    }
    curs_set(1);
    int style = cursorStyleNumber(block);
    if (style == shownCursorStyle_) return;
    shownCursorStyle_ = style;
    sendCursorStyle(setCursorStyle_, style);
}

void TerminalBackend::flush(bool urgent) {
    if (!open_) return;
    safePoint();
    const VideoGrid& grid = videoGrid();
    VideoRect focus = grid.focus;
    bool focusMoved = focus.row != placedFocus_.row || focus.column != placedFocus_.column ||
                      focus.height != placedFocus_.height || focus.width != placedFocus_.width;
    bool idle = placed_ && !focusMoved && !grid.anyChange && grid.cursorGeneration == placedCursor_;
    if (idle && !flushPending_) return;
    long long now = monotonicMicroseconds();
    if (!urgent && now - lastFlush_ < flushIntervalMicroseconds) return;
    lastFlush_ = now;
    flushPending_ = false;
    if (tooSmall()) {
        drawNotice();
        refresh();
        return;
    }
    if (!placed_ || focusMoved) {
        // The program lays itself out for the terminal's size; the notice above kept the
        // grid while the terminal was too small.
        if (grid.width != columns_ || grid.height != rows_) videoTerminalResized(columns_, rows_);
        placeGrid();
    }
    drawChangedRows();
    placeCursor();
    refresh();
}

void TerminalBackend::readInput(long long timeoutMicroseconds) {
    struct pollfd inputs[2] = {{STDIN_FILENO, POLLIN, 0}, {signalPipe[0], POLLIN, 0}};
    struct timespec timeout = {static_cast<time_t>(timeoutMicroseconds / 1000000),
                               static_cast<long>(timeoutMicroseconds % 1000000) * 1000};
    lastInputPoll_ = monotonicMicroseconds();
    if (ppoll(inputs, signalPipe[0] >= 0 ? 2 : 1, &timeout, nullptr) <= 0) return;
    char bytes[256];
    if (inputs[1].revents & POLLIN) {
        while (read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
    }
    if (!(inputs[0].revents & (POLLIN | POLLHUP | POLLERR))) return;
    ssize_t got = read(STDIN_FILENO, bytes, sizeof bytes);
    if (got > 0) input_.append(bytes, static_cast<size_t>(got));
    if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) {
        // The terminal has gone away: nobody can answer any more.
        hostRequestQuit(SIGHUP);
    }
}

void TerminalBackend::decodeInput() {
    while (!input_.empty()) {
        bool complete = escapeDeadline_ != 0 && monotonicMicroseconds() >= escapeDeadline_;
        uint16_t key = 0;
        size_t consumed = 0;
        auto bytes = reinterpret_cast<const unsigned char*>(input_.data());
        KeyDecodeResult result = decoder_.decode(bytes, input_.size(), complete, &key, &consumed);
        if (result == KeyDecodeResult::needMore) {
            if (escapeDeadline_ == 0)
                escapeDeadline_ = monotonicMicroseconds() + escapeWaitMicroseconds;
            return;
        }
        escapeDeadline_ = 0;
        input_.erase(0, consumed);
        if (result != KeyDecodeResult::key) continue;
        if (!tooSmall()) {
            keys_.push_back(key);
        } else if (key == biosKeyCtrlBreak) {
            // The way out while nothing can be seen; other keys typed blind are dropped.
            hostRequestQuit(SIGINT);
        }
    }
}

bool TerminalBackend::keyWaiting() {
    if (!open_) return false;
    flush(false);
    if (keysReady()) return true;
    long long now = monotonicMicroseconds();
    bool partial = !input_.empty() && escapeDeadline_ != 0 && now >= escapeDeadline_;
    // A pass asks once per line: the kernel needs asking only every few milliseconds.
    if (now - lastInputPoll_ >= inputPollIntervalMicroseconds || partial) {
        readInput(0);
        decodeInput();
    }
    return keysReady();
}

bool TerminalBackend::waitForKey(long microseconds) {
    if (!open_) {
        hostRealSleep(microseconds);
        return false;
    }
    long long deadline = monotonicMicroseconds() + microseconds;
    for (;;) {
        flush(true);
        readInput(0);
        decodeInput();
        if (keysReady()) return true;
        long long now = monotonicMicroseconds();
        if (now >= deadline) return false;
        long long wait = deadline - now;
        if (escapeDeadline_ != 0) wait = std::max(0LL, std::min(wait, escapeDeadline_ - now));
        readInput(wait);
        decodeInput();
        if (keysReady()) return true;
    }
}

uint16_t TerminalBackend::readKey() {
    while (!waitForKey(3600 * 1000000L)) {
    }
    uint16_t key = keys_.front();
    keys_.pop_front();
    return key;
}

void TerminalBackend::sleep(long microseconds) {
    flush(true);
    hostRealSleep(microseconds);
    safePoint();
}

void TerminalBackend::restoreForExit() {
    if (!open_) return;
    open_ = false;
    if (shownCursorStyle_ >= 0) restoreCursorStyle(setCursorStyle_);
    curs_set(1);
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    std::fputs(heldStandardError_.c_str(), stderr);
    std::fflush(stderr);
    heldStandardError_.clear();
}

void TerminalBackend::close() {
    restoreForExit();
    hostInstallBackend(nullptr);
}

void installSignalHandlers() {
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) signalPipe[0] = signalPipe[1] = -1;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = noteQuit;
    for (int signalNumber : {SIGTERM, SIGHUP, SIGINT})
        sigaction(signalNumber, &action, nullptr);
    action.sa_handler = noteResize;
    for (int signalNumber : {SIGWINCH, SIGCONT})
        sigaction(signalNumber, &action, nullptr);
}

void waitWhileTooSmall(TerminalBackend& backend) {
    for (;;) {
        int rows, columns;
        getmaxyx(stdscr, rows, columns);
        if (rows >= minimumHeight && columns >= minimumWidth) return;
        backend.flush(true);
        hostRealSleep(100000);
        backend.keyWaiting();  // keeps the quit and resize checks going
    }
}

}  // namespace

int hostOpenTerminal() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "%s: needs a terminal (standard input and output are redirected)\n",
                     program_invocation_short_name);
        return -1;
    }
    setlocale(LC_ALL, "");
    if (const char* refusal = terminalRefusal()) {
        std::fprintf(stderr, "%s: %s (TERM=%s)\n", program_invocation_short_name, refusal,
                     std::getenv("TERM") ? std::getenv("TERM") : "");
        return -1;
    }
    if (!terminalBackend.open()) {
        std::fprintf(stderr, "%s: cannot use this terminal (TERM=%s)\n",
                     program_invocation_short_name, std::getenv("TERM") ? std::getenv("TERM") : "");
        return -1;
    }
    installSignalHandlers();
    std::atexit(restoreAtExit);
    hostInstallBackend(&terminalBackend);
    waitWhileTooSmall(terminalBackend);
    int rows, columns;
    getmaxyx(stdscr, rows, columns);
    videoResetGrid(columns, rows);
    return 0;
}
