// BIOS keyboard: 16-bit key codes, scan code in the high byte, character in the low byte.
// A typed character without a code page 437 form arrives as 0xFF00, which no PC key gives.
#pragma once
#include <cstdint>

// Never blocks.
bool keyWaiting();
// The key waiting in the buffer, left there for the next readKey (BIOS function 11h);
// false when none waits. Never blocks.
bool keyPeek(uint16_t* key);
// Blocks until a key arrives.
uint16_t readKey();
// Waits at most the given time for a key without spending CPU; true when one waits.
bool keyWaitFor(int milliseconds);
