// Terminal input bytes to BIOS key codes: the longest known sequence wins, a lone ESC
// is Esc once no more bytes follow in time, ESC before a key is Alt with that key.
#pragma once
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
    // The usual sequences of xterm-like terminals, the Linux console and rxvt.
    explicit KeyDecoder(bool utf8 = true);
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
    bool utf8_;

    KeyDecodeResult decodeEscape(const unsigned char* bytes, size_t length, bool complete,
                                 uint16_t* key, size_t* consumed) const;
    KeyDecodeResult decodeAlt(const unsigned char* bytes, size_t length, bool complete,
                              uint16_t* key, size_t* consumed) const;
    KeyDecodeResult decodeCharacter(const unsigned char* bytes, size_t length, bool complete,
                                    uint16_t* key, size_t* consumed) const;
};

// Modified forms of the keys that have them, by the xterm modifier number (2 Shift,
// 3 Alt, 5 Ctrl, ...): index 0 plain, 1 Shift, 2 Ctrl, 3 Alt.
struct ModifiedKey {
    uint16_t forms[4];
};
uint16_t modifiedForm(const ModifiedKey& key, int modifier);
ModifiedKey functionKey(int number);  // F1..F12
