// Terminal input bytes to BIOS key codes: the longest known sequence wins, a lone ESC
// is Esc once no more bytes follow in time, ESC before a key is Alt with that key.
// Typed characters are UTF-8 where the bytes form it, else the locale's 8-bit set.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class KeyDecodeResult {
    key,       // a key was decoded from the bytes consumed
    dropped,   // the bytes consumed stand for nothing the program can receive
    needMore,  // the bytes may start a longer sequence: wait briefly for more
};

class KeyDecoder {
   public:
    // Code points of the bytes 0x80-0xFF in an 8-bit character set; 0 where a byte has none.
    using EightBitCharacters = std::array<char32_t, 128>;

    // The usual sequences of xterm-like terminals, the Linux console and rxvt; characters
    // in UTF-8 only.
    KeyDecoder();
    // The locale's 8-bit set, for bytes that are no UTF-8 (many terminals send UTF-8
    // whatever the locale says, so that is tried first).
    void setEightBitCharacters(const EightBitCharacters& characters) { eightBit_ = characters; }
    // Teaches the decoder one more sequence (from terminfo); it overrides a known one.
    void addSequence(const std::string& sequence, uint16_t key);
    // Decodes the start of the bytes. With complete set no more bytes will come in time,
    // so a partial sequence is taken as what it is (ESC alone: Esc).
    KeyDecodeResult decode(const unsigned char* bytes, size_t length, bool complete, uint16_t* key,
                           size_t* consumed) const;

   private:
    struct Sequence {
        std::string bytes;
        uint16_t key;
    };
    std::vector<Sequence> sequences_;
    EightBitCharacters eightBit_{};

    KeyDecodeResult decodeEscape(const unsigned char* bytes, size_t length, bool complete,
                                 uint16_t* key, size_t* consumed) const;
    KeyDecodeResult decodeAlt(const unsigned char* bytes, size_t length, bool complete,
                              uint16_t* key, size_t* consumed) const;
    KeyDecodeResult decodeCharacter(const unsigned char* bytes, size_t length, bool complete,
                                    uint16_t* key, size_t* consumed) const;
    KeyDecodeResult decodeEightBit(unsigned char byte, uint16_t* key, size_t* consumed) const;
};

// Modified forms of the keys that have them, by the xterm modifier number (2 Shift,
// 3 Alt, 5 Ctrl, ...): index 0 plain, 1 Shift, 2 Ctrl, 3 Alt.
struct ModifiedKey {
    uint16_t forms[4];
};
uint16_t modifiedForm(const ModifiedKey& key, int modifier);
ModifiedKey functionKey(int number);  // F1..F12
