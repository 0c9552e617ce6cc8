// The command line's answer to SIGTERM, SIGINT and SIGHUP, and to a reader gone away.
#pragma once

// Handlers that only note the signal; a broken pipe becomes a failed write (EPIPE)
// instead of ending the program half-way. The command line calls it once at its start.
void hostCatchCommandSignals();
// A safe point: when a quit signal has come since hostCatchCommandSignals, the work files
// and temporary copies go and the program ends with 128 + the signal. The host layer
// calls it between its reads and writes and while it waits; never inside a replacement,
// so the log is either the old or the new one.
void hostQuitIfAsked();
