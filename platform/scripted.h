// Scripted host for tests: queued keys, a test clock, drives on temporary folders,
// the screen read back as text. Linked instead of the terminal backend.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>

// Thrown when the program waits for a key and the script has none left, or when it
// has waited on the test clock for more than scriptIdleLimitSeconds without a key.
struct ScriptExhausted : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Clears everything: screen of the given size filled with blanks in attribute 7,
// no keys, clock at 2024-03-15 10:00:00, no fault injection, no beeps.
void scriptReset(int width = 40, int height = 16);

// Keys the user presses when the program next waits for one (readKey, keyWaitFor,
// hostDelayUnitsOrKey). keyWaiting alone does not make them arrive.
void scriptPressKeys(std::initializer_list<uint16_t> keys);
// Every character of the text as its key (letters, digits, punctuation, space), as the
// terminal delivers it: '+' and '-' as the keypad's keys, '\n' as Enter, UTF-8 as code
// page 437 with scan code 0 (a character without a code page 437 form as 0xFF00).
void scriptTypeText(const char* text);
// A terminal without colours (video mode 7) from now on.
void scriptSetMonochrome(bool monochrome);
// The terminal takes a new size (at least 40x16); the program sees it at its next flush,
// key wait or delay, as on a terminal.
void scriptResize(int width, int height);
// The user waits this long on the test clock before the next queued key arrives.
void scriptPause(long milliseconds);
// A key already in the keyboard buffer once the program has asked keyWaiting
// the given number of times more (0: at once).
void scriptKeyAfterPolls(int polls, uint16_t key);
int scriptKeysLeft();

void scriptSetClock(int year, int month, int day, int hour, int minute, int second);
// Milliseconds the test clock has advanced since scriptReset.
long scriptElapsedMilliseconds();
constexpr long scriptIdleLimitSeconds = 6 * 3600;

// Writes fail (as on a full disk) once this many more bytes have been written;
// -1 switches it off. With failures >= 0, that many writes fail and then the disk has
// room again (another program freed some).
void scriptFailWritesAfter(long bytes, int failures = -1);
// The disk reports an error for the syncs that take a large file to the disk while it is
// written.
void scriptFailDiskSyncing(bool failing);
// Called between the steps of dosReplace, with the step number from 1; a test may
// throw from it to stand for a crash at that instant.
void scriptSetReplaceHook(void (*hook)(int step));

// From here on (for the rest of the process) SIGTERM, SIGHUP and SIGINT end it at the
// program's next key wait, flush or delay, as on the terminal: the work files removed,
// exit status 128 + the signal. For a test's child process.
void scriptEndOnQuitSignals();
// The host folder stands for another file system: renames into or out of it fail as
// across devices. Cleared by scriptReset.
void scriptPutOnOtherDevice(const std::string& hostFolder);

// Screen read back: one line per row, characters in code page 437 shown as UTF-8.
std::string scriptScreenText();
std::string scriptScreenText(int row, int column, int height, int width);
// The same rows as two upper-case hex digits of attribute per cell, separated by blanks.
std::string scriptScreenAttributes(int row, int column, int height, int width);
// One whole physical row, without a line end.
std::string scriptRow(int row);
int scriptBeepCount();
// How often the program has sent its screen to the terminal since the reset.
long scriptFlushCount();
// The screen as the program last sent it to the terminal, as scriptScreenText shows it: what
// the user saw while the program waited, a notice during its delay for instance.
std::string scriptShownScreenText();
// What the program wrote to standard error.
std::string scriptStandardError();
// What the program wrote to standard output (kept since scriptReset).
std::string scriptStandardOutput();
// Whether standard output counts as a terminal (it does not after scriptReset).
void scriptSetOutputTerminal(bool terminal);
