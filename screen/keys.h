// The keys the screen acts on, by the BIOS codes the keyboard returns.
#pragma once
#include <cstdint>

#include "platform/key_codes.h"

using KeyCode = uint16_t;

constexpr KeyCode keyEsc = biosKeyEsc;
constexpr KeyCode keyEnter = biosKeyEnter;
constexpr KeyCode keyBackspace = biosKeyBackspace;
constexpr KeyCode keyTab = biosKeyTab;
constexpr KeyCode keyUp = biosKeyUp;
constexpr KeyCode keyDown = biosKeyDown;
constexpr KeyCode keyLeft = biosKeyLeft;
constexpr KeyCode keyRight = biosKeyRight;
constexpr KeyCode keyHome = biosKeyHome;
constexpr KeyCode keyEnd = biosKeyEnd;
constexpr KeyCode keyIns = biosKeyIns;
constexpr KeyCode keyDel = biosKeyDel;
constexpr KeyCode keyPgUp = biosKeyPgUp;
constexpr KeyCode keyPgDn = biosKeyPgDn;
constexpr KeyCode keyCtrlPgUp = biosKeyCtrlPgUp;
constexpr KeyCode keyCtrlPgDn = biosKeyCtrlPgDn;
constexpr KeyCode keyF1 = biosKeyF1;
constexpr KeyCode keyPadPlus = biosKeyPadPlus;
constexpr KeyCode keyPadMinus = biosKeyPadMinus;
constexpr KeyCode keyPlainPlus = biosKeyPlainPlus;
constexpr KeyCode keyPlainMinus = biosKeyPlainMinus;
constexpr KeyCode keyCtrlC = biosKeyCtrlC;
constexpr KeyCode keyCtrlK = biosKeyCtrlK;
constexpr KeyCode keyCtrlU = biosKeyCtrlU;
constexpr KeyCode keyCtrlBreak = biosKeyCtrlBreak;
// A typed character without a code page 437 form: the editors refuse it with a beep.
constexpr KeyCode keyForeignCharacter = biosKeyForeignCharacter;
