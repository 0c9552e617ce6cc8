// Fuzzes the terminal key decoder: every byte stream decodes to the end, and a key decided
// on the bytes read so far stays the same key when more bytes have arrived.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/terminal/key_decoder.h"

namespace {

struct Decoded {
    KeyDecodeResult result;
    uint16_t key;
    size_t consumed;
};

Decoded decodeStart(const KeyDecoder& decoder, const unsigned char* bytes, size_t length,
                    bool complete) {
    Decoded decoded{KeyDecodeResult::needMore, 0, 0};
    decoded.result = decoder.decode(bytes, length, complete, &decoded.key, &decoded.consumed);
    return decoded;
}

// With no more bytes to come the decoder always takes something, and never past the end.
Decoded decodeFinal(const KeyDecoder& decoder, const unsigned char* bytes, size_t length) {
    Decoded decoded = decodeStart(decoder, bytes, length, true);
    if (decoded.result == KeyDecodeResult::needMore) abort();
    if (decoded.consumed == 0 || decoded.consumed > length) abort();
    return decoded;
}

// The terminal reads in pieces: whatever the decoder decides on a shorter start must be
// what it decides on the whole, or a key would depend on how the bytes were read.
void expectSameOnEveryStart(const KeyDecoder& decoder, const unsigned char* bytes, size_t length,
                            const Decoded& whole) {
    size_t longest = length < 24 ? length : 24;
    for (size_t start = 1; start <= longest; ++start) {
        Decoded part = decodeStart(decoder, bytes, start, false);
        if (part.result == KeyDecodeResult::needMore) continue;
        if (part.consumed == 0 || part.consumed > start) abort();
        if (part.result != whole.result || part.consumed != whole.consumed) abort();
        if (part.result == KeyDecodeResult::key && part.key != whole.key) abort();
        return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte chooses whether bytes that are no UTF-8 have an 8-bit set to fall back on.
    KeyDecoder eightBitDecoder;
    if (data[0] & 1) {
        KeyDecoder::EightBitCharacters latin1{};
        for (size_t i = 0; i < latin1.size(); ++i)
            latin1[i] = static_cast<char32_t>(0x80 + i);
        eightBitDecoder.setEightBitCharacters(latin1);
    }
    const KeyDecoder& decoder = eightBitDecoder;
    const unsigned char* bytes = data + 1;
    size_t length = size - 1;
    while (length > 0) {
        Decoded whole = decodeFinal(decoder, bytes, length);
        expectSameOnEveryStart(decoder, bytes, length, whole);
        bytes += whole.consumed;
        length -= whole.consumed;
    }
    return 0;
}
