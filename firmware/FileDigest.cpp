// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/FileDigest.h"

#include "platform/Descriptor.h"
#include "platform/OpenFile.h"

#include <QCryptographicHash>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace {

using platform::Descriptor;

// Large reads: an image of a few dozen megabytes takes a few hundred calls, and each piece is
// hashed straight from this buffer.
constexpr std::size_t readBytes = 256 * 1024;

std::string Hex(const QCryptographicHash& hash) {
    return hash.result().toHex().toStdString();
}

} // namespace

std::optional<FileDigests> DigestsOfFile(const std::filesystem::path& file) {
    const Descriptor in(platform::OpenWithoutWaiting(file, O_RDONLY));
    if (in.Get() < 0)
        return std::nullopt;
    const auto buffer = std::make_unique<char[]>(readBytes);
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    QCryptographicHash sha256(QCryptographicHash::Sha256);
    for (;;) {
        const ssize_t got = ::read(in.Get(), buffer.get(), readBytes);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return FileDigests{Hex(sha1), Hex(sha256)};
        const QByteArrayView piece(buffer.get(), static_cast<qsizetype>(got));
        sha1.addData(piece);
        sha256.addData(piece);
    }
}
