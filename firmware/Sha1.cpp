// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/Sha1.h"

#include <bit>
#include <cstring>

namespace {

std::uint32_t LoadBigEndian(const std::uint8_t* bytes) {
    // Each byte is widened to unsigned 32 bits before the shift; as a plain int, a first byte of
    // 80 or more in hexadecimal would be shifted into the sign bit.
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

// The 80 rounds of one block, written out so that the compiler keeps the five working words and
// the sixteen-word message window in registers instead of rotating an array.
struct Rounds {
    std::uint32_t w[16];

    // The message word of round `t` (t >= 16), computed in place in the window.
    std::uint32_t Next(int t) {
        // Modulo 16 the slots t + 13, t + 8, t + 2 and t are the words of 3, 8, 14 and 16 rounds
        // ago; round 16 reads slots 13, 8, 2 and 0. The oldest word is then overwritten, so this
        // must run exactly once per round, in rising order.
        const std::uint32_t word =
            std::rotl(w[(t + 13) & 15] ^ w[(t + 8) & 15] ^ w[(t + 2) & 15] ^ w[t & 15], 1);
        w[t & 15] = word;
        return word;
    }
};

// Takes each bit from `c` where `b` has a 1 and from `d` where it has a 0.
inline std::uint32_t Choose(std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return d ^ (b & (c ^ d));
}
inline std::uint32_t Parity(std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return b ^ c ^ d;
}
// A bit is set where at least two of the three words have it.
inline std::uint32_t Majority(std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return (b & c) | (d & (b | c));
}

} // namespace

// One round: e gains the round's sum and b turns by 30; the caller rotates the names of the
// five words instead of moving their values.
#define SHA1_ROUND(a, b, c, d, e, f, k, word)                                                      \
    do {                                                                                           \
        e += std::rotl(a, 5) + f(b, c, d) + (k) + (word);                                          \
        b = std::rotl(b, 30);                                                                      \
    } while (0)

// Each round shifts the names by one place, so after five rounds they are back where they began
// and the next five can start with a, b, c, d, e again. `word` is evaluated once per round, as
// Rounds::Next requires.
#define SHA1_FIVE(t, f, k, word)                                                                   \
    SHA1_ROUND(a, b, c, d, e, f, k, word(t));                                                      \
    SHA1_ROUND(e, a, b, c, d, f, k, word(t + 1));                                                  \
    SHA1_ROUND(d, e, a, b, c, f, k, word(t + 2));                                                  \
    SHA1_ROUND(c, d, e, a, b, f, k, word(t + 3));                                                  \
    SHA1_ROUND(b, c, d, e, a, f, k, word(t + 4))

#define SHA1_TWENTY(t, f, k, word)                                                                 \
    SHA1_FIVE(t, f, k, word);                                                                      \
    SHA1_FIVE(t + 5, f, k, word);                                                                  \
    SHA1_FIVE(t + 10, f, k, word);                                                                 \
    SHA1_FIVE(t + 15, f, k, word)

// Works on copies of the state and writes them back after the last block, so a count of 0 leaves
// the state as it was.
void Sha1::Compress(const std::uint8_t* blocks, std::size_t count) {
    std::uint32_t h0 = state[0], h1 = state[1], h2 = state[2], h3 = state[3], h4 = state[4];
    for (; count > 0; --count, blocks += 64) {
        Rounds r;
        for (int i = 0; i < 16; ++i)
            r.w[i] = LoadBigEndian(blocks + 4 * i);
        std::uint32_t a = h0, b = h1, c = h2, d = h3, e = h4;
        // Rounds 0 to 15 read the words loaded from the block; from round 16 on each word is
        // computed from the window.
        const auto first = [&r](int t) { return r.w[t]; };
        const auto later = [&r](int t) { return r.Next(t); };
        SHA1_FIVE(0, Choose, 0x5A827999u, first);
        SHA1_FIVE(5, Choose, 0x5A827999u, first);
        SHA1_FIVE(10, Choose, 0x5A827999u, first);
        // The change from loaded to computed words falls inside this group of five, after round
        // 15, so its rounds are written out singly.
        SHA1_ROUND(a, b, c, d, e, Choose, 0x5A827999u, r.w[15]);
        SHA1_ROUND(e, a, b, c, d, Choose, 0x5A827999u, later(16));
        SHA1_ROUND(d, e, a, b, c, Choose, 0x5A827999u, later(17));
        SHA1_ROUND(c, d, e, a, b, Choose, 0x5A827999u, later(18));
        SHA1_ROUND(b, c, d, e, a, Choose, 0x5A827999u, later(19));
        SHA1_TWENTY(20, Parity, 0x6ED9EBA1u, later);
        SHA1_TWENTY(40, Majority, 0x8F1BBCDCu, later);
        SHA1_TWENTY(60, Parity, 0xCA62C1D6u, later);
        // The block's result is added to the state it started from, and the sum is the start of
        // the next block.
        h0 += a;
        h1 += b;
        h2 += c;
        h3 += d;
        h4 += e;
    }
    state = {h0, h1, h2, h3, h4};
}

#undef SHA1_TWENTY
#undef SHA1_FIVE
#undef SHA1_ROUND

void Sha1::Add(const std::uint8_t* data, std::size_t size) {
    totalBytes += size;
    // Bytes left from an earlier call come first in the stream, so their block is filled up before
    // new data is hashed. With 60 bytes waiting and 100 added, 4 complete that block, 64 are
    // hashed in place and 32 wait.
    if (pendingSize > 0) {
        const std::size_t taken = std::min(size, pending.size() - pendingSize);
        std::memcpy(pending.data() + pendingSize, data, taken);
        pendingSize += taken;
        data += taken;
        size -= taken;
        // The block is still not full. Going on would set `pendingSize` to 0 below and lose the
        // waiting bytes.
        if (pendingSize < pending.size())
            return;
        Compress(pending.data(), 1);
        pendingSize = 0;
    }
    Compress(data, size / 64);
    // Fewer than 64 bytes remain after each call; Finish relies on that when it works out the
    // padding.
    pendingSize = size % 64;
    std::memcpy(pending.data(), data + size - pendingSize, pendingSize);
}

Sha1::Digest Sha1::Finish() {
    // Taken before the padding is added, since Add counts those bytes in `totalBytes` too.
    const std::uint64_t bits = totalBytes * 8;
    // The padding is one 80 byte (hexadecimal) and then zeros. With 3 bytes waiting it is 53 long,
    // and 3 + 53 + 8 = 64 fills one block; with 60 waiting it is 60 long and fills two. The
    // longest tail, with 56 waiting, is 72 bytes.
    std::uint8_t tail[128] = {0x80};
    // Padding up to 56 bytes past a block boundary, then the length in bits, big-endian.
    const std::size_t padding = (pendingSize < 56 ? 56 : 120) - pendingSize;
    for (int i = 0; i < 8; ++i)
        tail[padding + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    // This ends exactly on a block boundary, so the last block is hashed here and `state` is final
    // when it is read below.
    Add(tail, padding + 8);
    Digest digest;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j)
            digest[4 * i + j] = static_cast<std::uint8_t>(state[i] >> (24 - 8 * j));
    return digest;
}
