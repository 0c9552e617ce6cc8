// Key codes as the PC BIOS returns them: scan code high, character low.
#pragma once
#include <cstdint>

using KeyCode = uint16_t;

constexpr KeyCode keyEsc = 0x011B;
constexpr KeyCode keyEnter = 0x1C0D;
constexpr KeyCode keyBackspace = 0x0E08;
constexpr KeyCode keyTab = 0x0F09;
constexpr KeyCode keyUp = 0x4800;
constexpr KeyCode keyDown = 0x5000;
constexpr KeyCode keyLeft = 0x4B00;
constexpr KeyCode keyRight = 0x4D00;
constexpr KeyCode keyHome = 0x4700;
constexpr KeyCode keyEnd = 0x4F00;
constexpr KeyCode keyIns = 0x5200;
constexpr KeyCode keyDel = 0x5300;
constexpr KeyCode keyPgUp = 0x4900;
constexpr KeyCode keyPgDn = 0x5100;
constexpr KeyCode keyCtrlPgUp = 0x8400;
constexpr KeyCode keyCtrlPgDn = 0x7600;
constexpr KeyCode keyPadPlus = 0x4E2B;
constexpr KeyCode keyPadMinus = 0x4A2D;
constexpr KeyCode keyPlainPlus = 0x002B;
constexpr KeyCode keyPlainMinus = 0x002D;
constexpr KeyCode keyCtrlC = 0x0003;
constexpr KeyCode keyCtrlK = 0x250B;
constexpr KeyCode keyCtrlU = 0x1615;
constexpr KeyCode keyCtrlBreak = 0x0000;
// A typed character without a code page 437 form: the editors refuse it with a beep.
constexpr KeyCode keyForeignCharacter = 0xFF00;
