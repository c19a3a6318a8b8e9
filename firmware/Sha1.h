// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// SHA-1 of a stream of bytes fed in pieces of any size. Whole 64-byte blocks of a piece are
// hashed straight from the caller's memory, so large pieces cost no copying.
class Sha1 {
public:
    using Digest = std::array<std::uint8_t, 20>;

    void Add(const std::uint8_t* data, std::size_t size);
    // The digest of everything added; the object is spent afterwards.
    Digest Finish();

private:
    void Compress(const std::uint8_t* blocks, std::size_t count);

    std::array<std::uint32_t, 5> state{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    std::array<std::uint8_t, 64> pending{};
    std::size_t pendingSize = 0;
    std::uint64_t totalBytes = 0;
};
