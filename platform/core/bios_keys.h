// The BIOS key code of a typed character, for the key decoder and the test script.
#pragma once
#include <cstdint>

#include "platform/key_codes.h"

// The key code of a typed character: ASCII with its key's scan code ('+' and '-' as the
// keypad's keys, control characters as Enter, Tab, Backspace, Esc or Ctrl+letter),
// other code page 437 bytes with scan code 0.
uint16_t biosKeyForCharacter(uint8_t character);
// Alt with a character's key (Alt+A 0x1E00, Alt+1 0x7800), or 0 when there is none.
uint16_t biosAltKeyForCharacter(uint8_t character);
// The scan code of a printable ASCII character's key, 0 when it has none.
uint8_t biosScanCode(uint8_t character);
