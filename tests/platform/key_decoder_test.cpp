// Terminal input bytes to BIOS key codes.
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "screen/keys.h"

namespace {

using Keys = std::vector<uint16_t>;

// Decodes all bytes as the terminal loop does: a partial sequence is completed once the
// escape wait runs out.
Keys decodeAll(const std::string& input, const KeyDecoder& decoder = KeyDecoder()) {
    Keys keys;
    size_t at = 0;
    bool complete = false;
    // The loop ends only if each round either consumes bytes or switches complete on. A decoder
    // that answered needMore again with complete set, or reported zero bytes consumed with another
    // result, would hang the test.
    while (at < input.size()) {
        auto bytes = reinterpret_cast<const unsigned char*>(input.data()) + at;
        uint16_t key = 0;
        size_t consumed = 0;
        KeyDecodeResult result =
            decoder.decode(bytes, input.size() - at, complete, &key, &consumed);
        if (result == KeyDecodeResult::needMore) {
            complete = true;
            continue;
        }
        // The next sequence gets its own chance to wait. A lone "\x1b" runs through decode twice:
        // needMore first, then keyEsc with one byte consumed once complete is true.
        complete = false;
        at += consumed;
        // A result that is neither key nor needMore still moves past its bytes but adds nothing,
        // which is how the tests below come to expect an empty Keys.
        if (result == KeyDecodeResult::key) keys.push_back(key);
    }
    return keys;
}

// Makes a failing case readable in the test output: "\x1b[A" is printed as \E[A and byte 0x7F as
// \x7F. The loop variable has to be unsigned char, since a negative char would be widened to an
// int and print as more than two hex digits.
std::string shown(const std::string& bytes) {
    std::string text;
    char hex[8];
    for (unsigned char c : bytes) {
        if (c == 0x1B) {
            text += "\\E";
        } else if (c < 0x20 || c >= 0x7F) {
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            text += hex;
        } else {
            text += static_cast<char>(c);
        }
    }
    return text;
}

struct Case {
    std::string bytes;
    uint16_t key;
};

// Each input must give exactly one key, so a stray second key or a dropped sequence fails as well
// as a wrong code. The braces in Keys{c.key} matter: parentheses would build a vector of that many
// zeros.
void expectEach(const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(decodeAll(c.bytes), Keys{c.key}) << shown(c.bytes);
}

// Different terminals send different bytes for one key, so several rows share an expected code:
// Home is accepted in five spellings. Plus and minus give the keypad codes whether they come as
// keypad sequences or as plain characters.
TEST(KeyDecoder, EveryKeyOfTheProgram) {
    expectEach({
        {"\x1b", keyEsc},
        {"\r", keyEnter},
        {"\x7f", keyBackspace},
        {"\x08", keyBackspace},
        {"\t", keyTab},
        {"\x1b[A", keyUp},
        {"\x1bOA", keyUp},
        {"\x1b[B", keyDown},
        {"\x1b[D", keyLeft},
        {"\x1b[C", keyRight},
        {"\x1b[H", keyHome},
        {"\x1bOH", keyHome},
        {"\x1b[1~", keyHome},
        {"\x1b[7~", keyHome},
        {"\x1b[F", keyEnd},
        {"\x1b[4~", keyEnd},
        {"\x1b[8~", keyEnd},
        {"\x1b[2~", keyIns},
        {"\x1b[3~", keyDel},
        {"\x1b[5~", keyPgUp},
        {"\x1b[6~", keyPgDn},
        {"\x1b[5;5~", keyCtrlPgUp},
        {"\x1b[6;5~", keyCtrlPgDn},
        {"\x1b[5^", keyCtrlPgUp},
        {"\x1bOk", keyPadPlus},
        {"\x1bOm", keyPadMinus},
        {"+", keyPadPlus},
        {"-", keyPadMinus},
        {"\x03", keyCtrlBreak},
        {"\x1bOM", keyEnter},
    });
}

// The five tables run in parallel, one column per function key from F1 to F12. The codes are not
// one unbroken run: F10 is 0x4400 but F11 is 0x8500, so they are listed instead of computed from
// the index.
TEST(KeyDecoder, FunctionKeysWithShiftCtrlAndAlt) {
    const char* plainForms[12] = {"\x1bOP",   "\x1bOQ",   "\x1bOR",   "\x1bOS",
                                  "\x1b[15~", "\x1b[17~", "\x1b[18~", "\x1b[19~",
                                  "\x1b[20~", "\x1b[21~", "\x1b[23~", "\x1b[24~"};
    const uint16_t plain[12] = {0x3B00, 0x3C00, 0x3D00, 0x3E00, 0x3F00, 0x4000,
                                0x4100, 0x4200, 0x4300, 0x4400, 0x8500, 0x8600};
    const uint16_t shift[12] = {0x5400, 0x5500, 0x5600, 0x5700, 0x5800, 0x5900,
                                0x5A00, 0x5B00, 0x5C00, 0x5D00, 0x8700, 0x8800};
    const uint16_t ctrl[12] = {0x5E00, 0x5F00, 0x6000, 0x6100, 0x6200, 0x6300,
                               0x6400, 0x6500, 0x6600, 0x6700, 0x8900, 0x8A00};
    const uint16_t alt[12] = {0x6800, 0x6900, 0x6A00, 0x6B00, 0x6C00, 0x6D00,
                              0x6E00, 0x6F00, 0x7000, 0x7100, 0x8B00, 0x8C00};
    for (int i = 0; i < 12; ++i) {
        std::string base = plainForms[i];
        // xterm's modified forms: ESC [ 1 ; m P for F1-F4, ESC [ n ; m ~ beyond.
        auto modified = [&](int modifier) {
            // F1 to F4 change their introducer when modified and keep just the final letter:
            // "\x1bOP" with modifier 2 becomes "\x1b[1;2P". The others have the modifier inserted
            // before the tilde, so "\x1b[15~" becomes "\x1b[15;2~".
            if (i < 4) return std::string("\x1b[1;") + std::to_string(modifier) + base.back();
            return base.substr(0, base.size() - 1) + ";" + std::to_string(modifier) + "~";
        };
        expectEach({{base, plain[i]},
                    {modified(2), shift[i]},
                    {modified(5), ctrl[i]},
                    {modified(3), alt[i]}});
    }
    // Further spellings of F1, two plain and one with the shift modifier placed directly after the
    // O.
    expectEach({{"\x1b[11~", 0x3B00}, {"\x1b[[A", 0x3B00}, {"\x1bO2P", 0x5400}});
}

TEST(KeyDecoder, AltAndCtrlWithLettersDigitsAndPunctuation) {
    // Letters stand in keyboard order because scans is matched to them by index. The scan codes
    // jump where a keyboard row ends, from 0x19 for p to 0x1E for a, and from 0x26 for l to 0x2C
    // for z.
    const char letters[] = "qwertyuiopasdfghjklzxcvbnm";
    const uint8_t scans[] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18,
                             0x19, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25,
                             0x26, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32};
    for (int i = 0; i < 26; ++i) {
        // The scan code fills the high byte and the character the low byte, so q (scan 0x10,
        // character 0x71) is 0x1071. With Alt the low byte stays zero, giving 0x1000 for both
        // cases of the letter.
        uint16_t scan = static_cast<uint16_t>(scans[i] << 8);
        char letter = letters[i];
        char upper = static_cast<char>(letter - 32);
        // Keeping the low five bits turns a letter into its control character: q, 0x71, becomes
        // 0x11 and is expected as 0x1011.
        char control = static_cast<char>(letter & 0x1F);
        std::vector<Case> cases = {{std::string(1, letter), static_cast<uint16_t>(scan | letter)},
                                   {std::string(1, upper), static_cast<uint16_t>(scan | upper)},
                                   {std::string("\x1b") + letter, scan},
                                   {std::string("\x1b") + upper, scan}};
        // Ctrl+C is Ctrl-Break, Ctrl+H Backspace, Ctrl+I Tab, Ctrl+J and Ctrl+M Enter.
        if (std::string("chijm").find(letter) == std::string::npos)
            cases.push_back({std::string(1, control), static_cast<uint16_t>(scan | control)});
        expectEach(cases);
    }
    // The digits sit in a separate literal because a hex escape takes in every hex digit that
    // follows, so "\x1b1" would be read as one oversized escape. Alt+[ and Alt+O are also the
    // beginnings of longer sequences and can be told apart only when nothing more arrives.
    expectEach({
        {"\x1b"
         "1",
         0x7800},
        {"\x1b"
         "9",
         0x8000},
        {"\x1b"
         "0",
         0x8100},
        {"\x1b"
         "=",
         0x8300},
        {"\x1b\r", 0x1C00},
        {"\x1b\x7f", 0x0E00},
        {"\x1b[", 0x1A00},
        {"\x1bO", 0x1800},
        {"1", 0x0231},
        {" ", 0x3920},
        {"~", 0x297E},
        {"/", 0x352F},
        {"\x1b[Z", 0x0F00},
        {"\x1b[1;5A", 0x8D00},
        {"\x1b[1;3B", 0xA000},
        {"\x1b[1;2C", keyRight},
    });
}

// Characters outside ASCII have no scan code here: the high byte is zero and the low byte is the
// code page 437 position, as in 0x0084 for ä.
TEST(KeyDecoder, Utf8BecomesCodePage437AndCharactersWithoutOneAreRefused) {
    expectEach(
        {{"ä", 0x0084}, {"Ü", 0x009A}, {"é", 0x0082}, {"ß", 0x00E1}, {"£", 0x009C}, {"½", 0x00AB}});
    // The refused character still produces a key, and the letters on both sides must come through
    // unharmed.
    EXPECT_EQ(decodeAll("a€b"), (Keys{0x1E61, keyForeignCharacter, 0x3062}))
        << "the euro has no code page 437 form: a key the editors refuse";
    EXPECT_EQ(decodeAll("\xf0\x9f\x98\x80"), Keys{keyForeignCharacter}) << "four bytes";
    EXPECT_EQ(decodeAll("\xc3"), Keys{}) << "a cut-off character";
    EXPECT_EQ(decodeAll("\xff"
                        "a"),
              Keys{0x1E61});
    // Decoded carelessly, C0 A9 would give 0x29, a closing parenthesis, and ED A0 80 the surrogate
    // U+D800. Neither may type anything.
    EXPECT_EQ(decodeAll("\xc0\xa9\xed\xa0\x80"), Keys{}) << "overlong form and surrogate";
    EXPECT_EQ(decodeAll("\xc2\x85"), Keys{}) << "a C1 control types nothing";
}

// Bytes 0x80-0xFF of ISO-8859-1 and ISO-8859-15, as the locale's tables give them.
KeyDecoder::EightBitCharacters latin(bool latin9) {
    KeyDecoder::EightBitCharacters characters{};
    // ISO-8859-1 bytes equal their Unicode code points, so the table starts as an identity. The
    // counter is an int because an 8-bit one would wrap after 0xFF and never leave the loop.
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        characters[byte - 0x80] = static_cast<char32_t>(byte);
    // Pairs of byte and code point for the eight positions where ISO-8859-15 differs from
    // ISO-8859-1.
    const char32_t changed[8][2] = {{0xA4, 0x20AC}, {0xA6, 0x160}, {0xA8, 0x161}, {0xB4, 0x17D},
                                    {0xB8, 0x17E},  {0xBC, 0x152}, {0xBD, 0x153}, {0xBE, 0x178}};
    for (const auto& byteAndCharacter : changed) {
        if (latin9) characters[byteAndCharacter[0] - 0x80] = byteAndCharacter[1];
    }
    return characters;
}

TEST(KeyDecoder, BytesThatAreNoUtf8AreReadInTheLocalesEightBitSet) {
    KeyDecoder latin1, latin9;
    latin1.setEightBitCharacters(latin(false));
    latin9.setEightBitCharacters(latin(true));
    // The decoder is held by reference, so both decoders must be set up before the table and
    // outlive it. In the third row E9 could open a three-byte UTF-8 character, but the t after it
    // rules that out and the byte is read as é.
    struct LocaleCase {
        const char* bytes;
        const KeyDecoder& decoder;
        Keys keys;
    } cases[] = {
        {"\xe9", latin1, {0x0082}},
        {"\xe4\xfc", latin1, {0x0084, 0x0081}},
        {"\xe9t\xe9", latin1, {0x0082, 0x1474, 0x0082}},
        {"\xc3\xa9", latin1, {0x0082}},  // valid UTF-8 wins whatever the locale
        {"\xe2\x82\xac", latin1, {keyForeignCharacter}},
        {"\xa4", latin1, {keyForeignCharacter}},  // the currency sign
        {"\xa4", latin9, {keyForeignCharacter}},  // the euro
        {"\xbd", latin1, {0x00AB}},               // one half
        {"\xbd", latin9, {keyForeignCharacter}},  // oe
        {"\x1b\xe9", latin1, {0x0082}},           // Alt with a letter that has no Alt key
    };
    for (const LocaleCase& c : cases)
        EXPECT_EQ(decodeAll(c.bytes, c.decoder), c.keys) << shown(c.bytes);
}

TEST(KeyDecoder, SequencesInARowAndLoneEscapes) {
    EXPECT_EQ(decodeAll("\x1b[A\x1b[Bx"), (Keys{keyUp, keyDown, 0x2D78}));
    // The first escape stands as a key of its own and must not swallow the one that starts the
    // arrow sequence.
    EXPECT_EQ(decodeAll("\x1b\x1b[A"), (Keys{keyEsc, keyUp}));
    EXPECT_EQ(decodeAll("\x1b[200~paste"), (Keys{0x1970, 0x1E61, 0x1F73, 0x1474, 0x1265}))
        << "an unknown control sequence is skipped whole";
    EXPECT_EQ(decodeAll("\x1b[<0;3;4M"), Keys{}) << "a mouse report";
}

// One buffer is offered at different lengths. Neither the first byte nor all three settle the
// matter while more may come; with complete set, the single byte becomes Esc, and consumed tells
// the caller how far to advance.
TEST(KeyDecoder, PartialSequenceWaitsForMoreUntilComplete) {
    KeyDecoder decoder;
    uint16_t key = 0;
    size_t consumed = 0;
    auto bytes = reinterpret_cast<const unsigned char*>("\x1b[5");
    EXPECT_EQ(decoder.decode(bytes, 1, false, &key, &consumed), KeyDecodeResult::needMore);
    EXPECT_EQ(decoder.decode(bytes, 3, false, &key, &consumed), KeyDecodeResult::needMore);
    EXPECT_EQ(decoder.decode(bytes, 1, true, &key, &consumed), KeyDecodeResult::key);
    EXPECT_EQ(key, keyEsc);
    EXPECT_EQ(consumed, 1u);
}

TEST(KeyDecoder, TaughtSequenceOverridesTheTable) {
    KeyDecoder decoder;
    // Untaught, this sequence means Home, so the result shows that the added entry wins over the
    // built-in one. The second sequence adds a new entry.
    decoder.addSequence("\x1b[1~", keyEnd);
    decoder.addSequence("\x1b[99z", keyCtrlPgUp);
    EXPECT_EQ(decodeAll("\x1b[1~\x1b[99z", decoder), (Keys{keyEnd, keyCtrlPgUp}));
}

}  // namespace
