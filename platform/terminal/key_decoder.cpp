// Terminal input bytes to BIOS key codes, by longest match over a table of sequences.
#include "platform/terminal/key_decoder.h"

#include "platform/core/bios_keys.h"
#include "platform/core/cp437.h"

namespace {

constexpr unsigned char escape = 0x1B;

const ModifiedKey up{{0x4800, 0x4800, 0x8D00, 0x9800}};
const ModifiedKey down{{0x5000, 0x5000, 0x9100, 0xA000}};
const ModifiedKey right{{0x4D00, 0x4D00, 0x7400, 0x9D00}};
const ModifiedKey left{{0x4B00, 0x4B00, 0x7300, 0x9B00}};
const ModifiedKey home{{0x4700, 0x4700, 0x7700, 0x9700}};
const ModifiedKey end{{0x4F00, 0x4F00, 0x7500, 0x9F00}};
const ModifiedKey pageUp{{0x4900, 0x4900, 0x8400, 0x9900}};
const ModifiedKey pageDown{{0x5100, 0x5100, 0x7600, 0xA100}};
const ModifiedKey insert{{0x5200, 0x5200, 0x9200, 0xA200}};
const ModifiedKey del{{0x5300, 0x5300, 0x9300, 0xA300}};

// Keys sent as ESC [ n ~ (and ESC [ n ; m ~ with a modifier).
struct TildeKey {
    int number;
    ModifiedKey key;
};

std::vector<TildeKey> tildeKeys() {
    std::vector<TildeKey> keys = {{1, home},   {2, insert},   {3, del},  {4, end},
                                  {5, pageUp}, {6, pageDown}, {7, home}, {8, end}};
    const int functionNumbers[12] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
    for (int i = 0; i < 12; ++i)
        keys.push_back({functionNumbers[i], functionKey(i + 1)});
    return keys;
}

// Keys sent as ESC [ X, ESC O X and ESC [ 1 ; m X.
struct LetterKey {
    char letter;
    ModifiedKey key;
};

const LetterKey letterKeys[] = {
    {'A', up},
    {'B', down},
    {'C', right},
    {'D', left},
    {'H', home},
    {'F', end},
    {'P', functionKey(1)},
    {'Q', functionKey(2)},
    {'R', functionKey(3)},
    {'S', functionKey(4)},
};

// The length of the UTF-8 sequence a lead byte starts (0: no lead byte) and the range of its
// second byte, which keeps out overlong forms, surrogates and code points past U+10FFFF.
struct Utf8Lead {
    size_t length;
    unsigned char low, high;
};

Utf8Lead utf8Lead(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};
    if (lead == 0xED) return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// How many bytes from the start belong to a well-formed, perhaps unfinished, sequence.
size_t utf8Prefix(const unsigned char* bytes, size_t length, Utf8Lead form) {
    size_t count = 1;
    for (; count < form.length && count < length; ++count) {
        unsigned char low = count == 1 ? form.low : 0x80, high = count == 1 ? form.high : 0xBF;
        if (bytes[count] < low || bytes[count] > high) break;
    }
    return count;
}

// A typed character as its key; one without a code page 437 form arrives as a key that
// every program refuses, so that it is never stored as another character.
KeyDecodeResult characterKey(char32_t codePoint, uint16_t* key) {
    if (codePoint < 0xA0) return KeyDecodeResult::dropped;  // C1 controls type nothing
    int character = unicodeToCp437(codePoint);
    *key = character < 0x80 ? biosKeyForeignCharacter : static_cast<uint16_t>(character);
    return KeyDecodeResult::key;
}

}  // namespace

ModifiedKey functionKey(int number) {
    if (number == 11) return {{0x8500, 0x8700, 0x8900, 0x8B00}};
    if (number == 12) return {{0x8600, 0x8800, 0x8A00, 0x8C00}};
    auto code = [number](int first) { return static_cast<uint16_t>((first + number - 1) << 8); };
    return {{code(0x3B), code(0x54), code(0x5E), code(0x68)}};
}

uint16_t modifiedForm(const ModifiedKey& key, int modifier) {
    int bits = modifier - 1;  // 1 Shift, 2 Alt, 4 Ctrl
    if (bits & 4) return key.forms[2];
    if (bits & 2) return key.forms[3];
    if (bits & 1) return key.forms[1];
    return key.forms[0];
}

KeyDecoder::KeyDecoder() {
    const std::string csi = "\x1b[", ss3 = "\x1bO";
    for (const LetterKey& k : letterKeys) {
        addSequence(csi + k.letter, k.key.forms[0]);
        addSequence(ss3 + k.letter, k.key.forms[0]);
        for (int m = 2; m <= 8; ++m) {
            addSequence(csi + "1;" + std::to_string(m) + k.letter, modifiedForm(k.key, m));
            addSequence(ss3 + std::to_string(m) + k.letter, modifiedForm(k.key, m));
        }
    }
    for (const TildeKey& k : tildeKeys()) {
        std::string number = std::to_string(k.number);
        addSequence(csi + number + "~", k.key.forms[0]);
        addSequence(csi + number + "$", k.key.forms[1]);  // rxvt's Shift and Ctrl forms
        addSequence(csi + number + "^", k.key.forms[2]);
        for (int m = 2; m <= 8; ++m)
            addSequence(csi + number + ";" + std::to_string(m) + "~", modifiedForm(k.key, m));
    }
    const char consoleFunctionKeys[] = "ABCDE";  // the Linux console's F1-F5
    for (int i = 0; i < 5; ++i)
        addSequence(csi + "[" + consoleFunctionKeys[i], functionKey(i + 1).forms[0]);
    const ModifiedKey rxvtControlArrows[] = {up, down, right, left};
    for (int i = 0; i < 4; ++i)
        addSequence(ss3 + static_cast<char>('a' + i), rxvtControlArrows[i].forms[2]);
    addSequence(csi + "Z", 0x0F00);  // Shift+Tab
    addSequence(ss3 + "k", biosKeyPadPlus);
    addSequence(ss3 + "m", biosKeyPadMinus);
    addSequence(ss3 + "j", 0x372A);
    addSequence(ss3 + "o", 0x352F);
    addSequence(ss3 + "M", biosKeyEnter);
    for (char digit = '0'; digit <= '9'; ++digit)
        addSequence(ss3 + static_cast<char>('p' + digit - '0'), biosKeyForCharacter(digit));
    addSequence(ss3 + "n", biosKeyForCharacter('.'));
}

void KeyDecoder::addSequence(const std::string& sequence, uint16_t key) {
    if (sequence.empty()) return;
    for (Sequence& known : sequences_) {
        if (known.bytes == sequence) {
            known.key = key;
            return;
        }
    }
    sequences_.push_back({sequence, key});
}

KeyDecodeResult KeyDecoder::decode(const unsigned char* bytes, size_t length, bool complete,
                                   uint16_t* key, size_t* consumed) const {
    if (length == 0) return KeyDecodeResult::needMore;
    if (bytes[0] == escape) return decodeEscape(bytes, length, complete, key, consumed);
    return decodeCharacter(bytes, length, complete, key, consumed);
}

KeyDecodeResult KeyDecoder::decodeEscape(const unsigned char* bytes, size_t length, bool complete,
                                         uint16_t* key, size_t* consumed) const {
    std::string input(reinterpret_cast<const char*>(bytes), length);
    const Sequence* best = nullptr;
    bool longerPossible = false;
    for (const Sequence& known : sequences_) {
        if (input.compare(0, known.bytes.size(), known.bytes) == 0) {
            if (!best || known.bytes.size() > best->bytes.size()) best = &known;
        } else if (known.bytes.size() > length && known.bytes.compare(0, length, input) == 0) {
            longerPossible = true;
        }
    }
    if (longerPossible && !complete) return KeyDecodeResult::needMore;
    if (best) {
        *key = best->key;
        *consumed = best->bytes.size();
        return KeyDecodeResult::key;
    }
    if (length >= 2 && bytes[1] == '[') {
        // An unknown control sequence (a report, an exotic key): skip it whole.
        size_t final = 2;
        while (final < length && bytes[final] >= 0x20 && bytes[final] <= 0x3F)
            ++final;
        if (final < length && bytes[final] >= 0x40 && bytes[final] <= 0x7E) {
            *consumed = final + 1;
            return KeyDecodeResult::dropped;
        }
        if (final == length && !complete) return KeyDecodeResult::needMore;
    }
    if (length >= 3 && bytes[1] == 'O') {
        *consumed = 3;
        return KeyDecodeResult::dropped;
    }
    return decodeAlt(bytes, length, complete, key, consumed);
}

KeyDecodeResult KeyDecoder::decodeAlt(const unsigned char* bytes, size_t length, bool complete,
                                      uint16_t* key, size_t* consumed) const {
    if (length == 1 || bytes[1] == escape) {
        if (length == 1 && !complete) return KeyDecodeResult::needMore;
        *key = biosKeyEsc;
        *consumed = 1;
        return KeyDecodeResult::key;
    }
    KeyDecodeResult result = decodeCharacter(bytes + 1, length - 1, complete, key, consumed);
    ++*consumed;
    if (result == KeyDecodeResult::key && bytes[1] < 0x80) {
        uint16_t alt = biosAltKeyForCharacter(bytes[1]);
        if (alt != 0) *key = alt;
    }
    return result;
}

KeyDecodeResult KeyDecoder::decodeCharacter(const unsigned char* bytes, size_t length,
                                            bool complete, uint16_t* key, size_t* consumed) const {
    unsigned char lead = bytes[0];
    *consumed = 1;
    if (lead < 0x80) {
        *key = biosKeyForCharacter(lead);
        return KeyDecodeResult::key;
    }
    Utf8Lead form = utf8Lead(lead);
    size_t valid = form.length == 0 ? 0 : utf8Prefix(bytes, length, form);
    if (form.length != 0 && valid == form.length) {
        char32_t codePoint = lead & (0x7F >> form.length);
        for (size_t i = 1; i < valid; ++i)
            codePoint = codePoint << 6 | (bytes[i] & 0x3F);
        *consumed = valid;
        return characterKey(codePoint, key);
    }
    if (form.length != 0 && valid == length && !complete) return KeyDecodeResult::needMore;
    return decodeEightBit(lead, key, consumed);
}

KeyDecodeResult KeyDecoder::decodeEightBit(unsigned char byte, uint16_t* key,
                                           size_t* consumed) const {
    *consumed = 1;
    char32_t codePoint = eightBit_[byte - 0x80];
    if (codePoint == 0) return KeyDecodeResult::dropped;
    return characterKey(codePoint, key);
}
