#include "firmware/FileDigest.h"

#include <QCryptographicHash>

#include <array>
#include <fstream>

std::optional<std::string> FileDigestHex(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    std::array<char, 16000> piece;
    for (;;) {
        in.read(piece.data(), piece.size());
        const std::streamsize got = in.gcount();
        hash.addData(QByteArrayView(piece.data(), static_cast<qsizetype>(got)));
        if (got < static_cast<std::streamsize>(piece.size()))
            break;
    }
    if (in.bad())
        return std::nullopt;
    return hash.result().toHex().toStdString();
}
