// Terminfo questions kept apart from the backend, whose names term.h's macros would take.
#include "platform/terminal/terminal_terminfo.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdio>

const char* terminalRefusal() {
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return "cannot use this terminal";
    bool addressable = terminfoString("cup") != nullptr;
    del_curterm(cur_term);
    return addressable ? nullptr : "this terminal cannot place the cursor";
}

const char* terminfoString(const char* capability) {
    char* value = tigetstr(const_cast<char*>(capability));
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
    return value;
}

bool cursorShapeIsBlock(uint16_t shape) {
    return ((shape >> 8) & 0x1F) <= 2;
}

int cursorStyleNumber(bool block) {
    return block ? 2 : 4;
}

// putp writes through stdio, which curses' own output does not flush.
void sendCursorStyle(const char* setCursorStyle, int style) {
    putp(tiparm(setCursorStyle, style));
    std::fflush(stdout);
}

void restoreCursorStyle(const char* setCursorStyle) {
    if (const char* reset = terminfoString("Se")) {
        putp(reset);
        std::fflush(stdout);
    } else if (setCursorStyle) {
        sendCursorStyle(setCursorStyle, 0);
    }
}
