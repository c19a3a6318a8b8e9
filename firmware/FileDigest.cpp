// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/FileDigest.h"

#include "platform/OpenFile.h"

#include "firmware/Sha1.h"

#include "platform/Descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace {

using platform::Descriptor;

// Large reads: an image of a few dozen megabytes takes a few hundred calls, and each piece is
// hashed straight from this buffer.
constexpr std::size_t readBytes = 256 * 1024;

std::string Hex(const Sha1::Digest& digest) {
    constexpr const char* digits = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : digest) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

} // namespace

std::optional<std::string> FileDigestHex(const std::filesystem::path& file) {
    const Descriptor in(platform::openWithoutWaiting(file, O_RDONLY));
    if (in.get() < 0)
        return std::nullopt;
    const auto buffer = std::make_unique<std::uint8_t[]>(readBytes);
    Sha1 hash;
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer.get(), readBytes);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return Hex(hash.Finish());
        hash.Add(buffer.get(), static_cast<std::size_t>(got));
    }
}
