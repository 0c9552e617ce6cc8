// BIOS key codes of a US PC keyboard: scan code in the high byte, character in the low.
#pragma once
#include <cstdint>

// Ctrl+Break; the key decoder gives it for Ctrl+C as well.
constexpr uint16_t biosKeyCtrlBreak = 0x0000;
constexpr uint16_t biosKeyEsc = 0x011B;
constexpr uint16_t biosKeyEnter = 0x1C0D;
constexpr uint16_t biosKeyBackspace = 0x0E08;
constexpr uint16_t biosKeyTab = 0x0F09;
constexpr uint16_t biosKeyUp = 0x4800;
constexpr uint16_t biosKeyDown = 0x5000;
constexpr uint16_t biosKeyLeft = 0x4B00;
constexpr uint16_t biosKeyRight = 0x4D00;
constexpr uint16_t biosKeyHome = 0x4700;
constexpr uint16_t biosKeyEnd = 0x4F00;
constexpr uint16_t biosKeyIns = 0x5200;
constexpr uint16_t biosKeyDel = 0x5300;
constexpr uint16_t biosKeyPgUp = 0x4900;
constexpr uint16_t biosKeyPgDn = 0x5100;
constexpr uint16_t biosKeyCtrlPgUp = 0x8400;
constexpr uint16_t biosKeyCtrlPgDn = 0x7600;
constexpr uint16_t biosKeyF1 = 0x3B00;
constexpr uint16_t biosKeyPadPlus = 0x4E2B;
constexpr uint16_t biosKeyPadMinus = 0x4A2D;
// + and - without their keys' scan codes.
constexpr uint16_t biosKeyPlainPlus = 0x002B;
constexpr uint16_t biosKeyPlainMinus = 0x002D;
// Ctrl+C as a character without its key's scan code.
constexpr uint16_t biosKeyCtrlC = 0x0003;
constexpr uint16_t biosKeyCtrlK = 0x250B;
constexpr uint16_t biosKeyCtrlU = 0x1615;
// A typed character code page 437 has no form for (a euro sign): no PC key gives this
// code, so every program takes it as a key it does not know.
constexpr uint16_t biosKeyForeignCharacter = 0xFF00;
