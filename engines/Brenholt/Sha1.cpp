/*
 * Computes the SHA-1 digest of a string as 40 lower-case hex digits: sha1Hex pads a copy of the
 * text to whole 64-byte blocks, and block folds each in turn into the five-word state.
 */
#include "Sha1.h"

#include <array>
#include <cstdint>

namespace brenholt {

namespace {

uint32_t rotl(uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }

void block(std::array<uint32_t, 5> &h, const unsigned char *p)
{
    uint32_t w[80];
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t(p[4 * i]) << 24 | uint32_t(p[4 * i + 1]) << 16 | uint32_t(p[4 * i + 2]) << 8 | p[4 * i + 3];
    for (int i = 16; i < 80; ++i)
        w[i] = rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (int i = 0; i < 80; ++i) {
        uint32_t f, k;
        if (i < 20) { f = (b & c) | (~b & d); k = 0x5A827999; }
        else if (i < 40) { f = b ^ c ^ d; k = 0x6ED9EBA1; }
        else if (i < 60) { f = (b & c) | (b & d) | (c & d); k = 0x8F1BBCDC; }
        else { f = b ^ c ^ d; k = 0xCA62C1D6; }
        const uint32_t t = rotl(a, 5) + f + e + k + w[i];
        e = d; d = c; c = rotl(b, 30); b = a; a = t;
    }
    // Added to the old state, not stored over it, so the result carries on from the blocks before.
    h[0] += a; h[1] += b; h[2] += c; h[3] += d; h[4] += e;
}

}  // namespace

std::string sha1Hex(const std::string &text)
{
    std::array<uint32_t, 5> h{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    std::string data = text;
    // Taken from text, since padding lengthens data.
    const uint64_t bits = uint64_t(text.size()) * 8;
    data.push_back(char(0x80));
    // Leaves eight bytes of the last block for the length: 3 bytes of text pad to 56 and fill one
    // block, while 56 bytes pad to 120 and need two.
    while (data.size() % 64 != 56)
        data.push_back(0);
    for (int i = 7; i >= 0; --i)
        data.push_back(char(bits >> (8 * i)));
    for (size_t i = 0; i < data.size(); i += 64)
        block(h, reinterpret_cast<const unsigned char *>(data.data() + i));
    static const char hex[] = "0123456789abcdef";
    std::string out;
    // Goes from the top four bits down, so leading zeros are kept.
    for (uint32_t v : h)
        for (int s = 28; s >= 0; s -= 4)
            out.push_back(hex[(v >> s) & 0xF]);
    return out;
}

}  // namespace brenholt
