// The key strings terminfo knows for the terminal in use, taught to the key decoder.
#include "platform/terminal/terminal_keys.h"

#include <curses.h>
#include <term.h>

#include <string>

#include "platform/core/bios_keys.h"

namespace {

struct NamedKey {
    const char* capability;
    uint16_t key;
};

// kbs is left out: terminals disagree with their own entry, so 0x7F and 0x08 are both Backspace.
const NamedKey namedKeys[] = {
    {"kcuu1", 0x4800}, {"kcud1", 0x5000},         {"kcuf1", 0x4D00},
    {"kcub1", 0x4B00}, {"kri", 0x4800},           {"kind", 0x5000},
    {"kRIT", 0x4D00},  {"kLFT", 0x4B00},          {"khome", 0x4700},
    {"kend", 0x4F00},  {"kHOM", 0x4700},          {"kEND", 0x4F00},
    {"kich1", 0x5200}, {"kdch1", 0x5300},         {"kpp", 0x4900},
    {"knp", 0x5100},   {"kcbt", 0x0F00},          {"kent", biosKeyEnter},
    {"kPRV5", 0x8400}, {"kNXT5", 0x7600},         {"kUP5", 0x8D00},
    {"kDN5", 0x9100},  {"kLFT5", 0x7300},         {"kRIT5", 0x7400},
    {"kHOM5", 0x7700}, {"kEND5", 0x7500},         {"kIC5", 0x9200},
    {"kDC5", 0x9300},  {"kUP3", 0x9800},          {"kDN3", 0xA000},
    {"kLFT3", 0x9B00}, {"kRIT3", 0x9D00},         {"kPRV3", 0x9900},
    {"kNXT3", 0xA100}, {"kpADD", biosKeyPadPlus}, {"kpSUB", biosKeyPadMinus},
};

void teach(KeyDecoder& decoder, const char* capability, uint16_t key) {
    char* sequence = tigetstr(const_cast<char*>(capability));
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) return;
    // Only escape sequences: a terminal whose keys send plain bytes keeps their meaning.
    if (sequence[0] == 0x1B && sequence[1] != 0) decoder.addSequence(sequence, key);
}

}  // namespace

void teachTerminfoKeys(KeyDecoder& decoder) {
    for (const NamedKey& named : namedKeys)
        teach(decoder, named.capability, named.key);
    // ncurses numbers F13-F24 as Shift, F25-F36 Ctrl, F37-F48 Ctrl+Shift, F49-F60 Alt.
    const int formOfBlock[5] = {0, 1, 2, 2, 3};
    for (int block = 0; block < 5; ++block) {
        for (int number = 1; number <= 12; ++number) {
            std::string capability = "kf" + std::to_string(block * 12 + number);
            teach(decoder, capability.c_str(), functionKey(number).forms[formOfBlock[block]]);
        }
    }
}
