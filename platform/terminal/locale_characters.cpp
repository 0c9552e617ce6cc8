// Typed bytes in the locale's 8-bit character set (ISO-8859-1, ISO-8859-15, KOI8-R ...).
#include "platform/terminal/locale_characters.h"

#include <langinfo.h>
#include <stdlib.h>
#include <wchar.h>

#include <cstring>

#include "platform/portable.h"

KeyDecoder::EightBitCharacters localeEightBitCharacters() {
    KeyDecoder::EightBitCharacters characters{};
    // Only a set of one byte per character has a meaning for a lone byte; wide characters
    // must be Unicode code points, as glibc gives them.
    if (!wideCharactersAreUnicode) return characters;
    if (MB_CUR_MAX != 1 || std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return characters;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        char input = static_cast<char>(byte);
        wchar_t wide = 0;
        mbstate_t state{};
        if (mbrtowc(&wide, &input, 1, &state) == 1 && wide > 0 && wide < 0x110000)
            characters[byte - 0x80] = static_cast<char32_t>(wide);
    }
    return characters;
}
