// The 8-bit character set of the user's locale, for typed bytes that are no UTF-8.
#pragma once
#include "platform/terminal/key_decoder.h"

// Code points of the bytes 0x80-0xFF in the locale's character set (LC_CTYPE as set by
// setlocale); all 0 in a UTF-8 or multibyte locale and where a byte has no character.
KeyDecoder::EightBitCharacters localeEightBitCharacters();
