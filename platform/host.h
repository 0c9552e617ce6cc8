// Start and end of the host: the terminal (or the test script) behind the text screen.
#pragma once

// Opens the terminal backend. On failure (not a terminal) writes one line to
// stderr and returns -1. Waits while the terminal is smaller than 40x16.
int hostOpenTerminal();
// Restores the terminal and writes the held-back standard error text.
void hostClose();
// True after SIGTERM, SIGHUP or SIGINT from outside; the host restores the
// terminal and ends the program at its next key wait, flush or delay.
bool hostQuitRequested();
