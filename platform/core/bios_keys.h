// BIOS key codes of a US PC keyboard, for the key decoder and the test script.
#pragma once
#include <cstdint>

// The key code of a typed character: ASCII with its key's scan code ('+' and '-' as the
// keypad's keys, control characters as Enter, Tab, Backspace, Esc or Ctrl+letter),
// other code page 437 bytes with scan code 0.
uint16_t biosKeyForCharacter(uint8_t character);
// Alt with a character's key (Alt+A 0x1E00, Alt+1 0x7800), or 0 when there is none.
uint16_t biosAltKeyForCharacter(uint8_t character);
// The scan code of a printable ASCII character's key, 0 when it has none.
uint8_t biosScanCode(uint8_t character);

constexpr uint16_t biosKeyCtrlBreak = 0x0000;
constexpr uint16_t biosKeyEsc = 0x011B;
constexpr uint16_t biosKeyEnter = 0x1C0D;
constexpr uint16_t biosKeyBackspace = 0x0E08;
constexpr uint16_t biosKeyTab = 0x0F09;
constexpr uint16_t biosKeyPadPlus = 0x4E2B;
constexpr uint16_t biosKeyPadMinus = 0x4A2D;
// A typed character code page 437 has no form for (a euro sign): no PC key gives this
// code, so every program takes it as a key it does not know.
constexpr uint16_t biosKeyForeignCharacter = 0xFF00;
