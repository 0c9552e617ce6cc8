// BIOS key codes of a US PC keyboard: scan code high, character low.
#include "platform/core/bios_keys.h"

#include <cctype>
#include <cstring>

namespace {

// Scan codes of the printable ASCII characters, from 0x20.
const uint8_t scanCodes[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D,  //  !"#$%&'()*+
    0x33, 0x0C, 0x34, 0x35, 0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // ,-./01234567
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35, 0x03, 0x1E, 0x30, 0x2E,  // 89:;<=>?@ABC
    0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // DEFGHIJKLMNO
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A,  // PQRSTUVWXYZ[
    0x2B, 0x1B, 0x07, 0x0C, 0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // \]^_`abcdefg
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13, 0x1F,  // hijklmnopqrs
    0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // tuvwxyz{|}~
};

uint16_t controlKey(uint8_t character) {
    switch (character) {
        case 0x00:
            return 0x0300;  // Ctrl+@ / Ctrl+Space
        case 0x03:
            return biosKeyCtrlBreak;
        case 0x08:
            return biosKeyBackspace;
        case 0x09:
            return biosKeyTab;
        case 0x0A:
        case 0x0D:
            return biosKeyEnter;
        case 0x1B:
            return biosKeyEsc;
        case 0x1C:
            return 0x2B1C;
        case 0x1D:
            return 0x1B1D;
        case 0x1E:
            return 0x071E;
        case 0x1F:
            return 0x0C1F;
        default:
            return static_cast<uint16_t>(biosScanCode(character + 0x60) << 8 | character);
    }
}

}  // namespace

uint8_t biosScanCode(uint8_t character) {
    if (character < 0x20 || character > 0x7E) return 0;
    return scanCodes[character - 0x20];
}

uint16_t biosKeyForCharacter(uint8_t character) {
    if (character == '+') return biosKeyPadPlus;
    if (character == '-') return biosKeyPadMinus;
    if (character == 0x7F) return biosKeyBackspace;
    if (character < 0x20) return controlKey(character);
    return static_cast<uint16_t>(biosScanCode(character) << 8 | character);
}

uint16_t biosAltKeyForCharacter(uint8_t character) {
    if (character >= '1' && character <= '9')
        return static_cast<uint16_t>((0x77 + character - '0') << 8);
    switch (character) {
        case '0':
            return 0x8100;
        case '-':
            return 0x8200;
        case '=':
            return 0x8300;
        case 0x7F:
        case 0x08:
            return 0x0E00;
        case 0x0D:
            return 0x1C00;
        case 0x09:
            return 0xA500;
        case 0x1B:
            return 0x0100;
    }
    bool shifted = std::isupper(character) || std::strchr("!@#$%^&*()_+{}:\"~|<>?", character);
    if (shifted && !std::isalpha(character)) return 0;
    return static_cast<uint16_t>(biosScanCode(character) << 8);
}
