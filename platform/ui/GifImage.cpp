// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/GifImage.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {
namespace {

// GIF side lengths are 16-bit fields that can read up to 65535. With each side held to 16384,
// their product is at most 2 to the 28th and can't overflow.
constexpr int MaxSide = 1 << 14;
// Larger pictures than any the program carries are left to the plug-in.
constexpr std::size_t MaxPixels = 1 << 22;
// GIF codes are at most 12 bits wide, so 4096 slots cover every code that can be read.
constexpr int MaxCodes = 1 << 12;

// Walks the bytes of a GIF file, refusing to read past their end.
class Cursor {
public:
    // Only a view is kept, so the caller's bytes must outlive the cursor.
    explicit Cursor(QByteArrayView bytes) : bytes(bytes) {}

    // byte() and take() make no check of their own, so this has to be asked first. Comparing with
    // what remains avoids a sum that could overflow.
    bool has(qsizetype count) const { return count <= bytes.size() - at; }
    std::uint8_t byte() { return static_cast<std::uint8_t>(bytes[at++]); }
    int le16() {
        // Read in a statement of its own because the operands of | may be evaluated in either
        // order, which could swap the bytes. Bytes 0x2C, 0x01 give 0x012C, or 300.
        const int low = byte();
        return low | byte() << 8;
    }
    QByteArrayView take(qsizetype count) {
        const QByteArrayView taken = bytes.sliced(at, count);
        at += count;
        return taken;
    }

    // The data sub-blocks that follow, joined; nothing when the terminator is missing.
    std::optional<QByteArray> subBlocks() {
        QByteArray joined;
        while (has(1)) {
            const std::uint8_t size = byte();
            // A zero length is the terminator; met at once, it gives an empty array, which differs
            // from the nullopt for truncated data.
            if (size == 0)
                return joined;
            if (!has(size))
                return std::nullopt;
            joined.append(take(size));
        }
        return std::nullopt;
    }

private:
    QByteArrayView bytes;
    qsizetype at = 0;
};

std::vector<QRgb> ReadPalette(Cursor& cursor, std::uint8_t flags) {
    // The low three bits give the table size: 0 means 2 entries, 7 means 256. An empty result
    // means either no table or a truncated one, so callers that care test bit 0x80 themselves.
    const qsizetype entries = qsizetype(2) << (flags & 7);
    if (!(flags & 0x80) || !cursor.has(entries * 3))
        return {};
    std::vector<QRgb> palette;
    palette.reserve(static_cast<std::size_t>(entries));
    for (qsizetype i = 0; i < entries; ++i) {
        // Named locals fix the reading order, which function arguments would leave open.
        const int red = cursor.byte();
        const int green = cursor.byte();
        const int blue = cursor.byte();
        palette.push_back(qRgb(red, green, blue));
    }
    return palette;
}

// Decodes the LZW codes of `data` into exactly `count` colour indices; false when the codes are
// broken or give fewer indices.
bool DecodeLzw(const QByteArray& data, int minimumCodeSize, std::vector<std::uint8_t>& indices,
               std::size_t count) {
    if (minimumCodeSize < 2 || minimumCodeSize > 8)
        return false;
    // With a minimum size of 2, codes 0 to 3 are colours, 4 clears the table, 5 ends the data and
    // 6 is the first free code.
    const int clear = 1 << minimumCodeSize;
    const int end = clear + 1;
    // Each code's string is a chain: its last index is in suffix and the rest is the string of
    // prefix. Keeping first and length spares walking the chain to learn them.
    std::array<std::uint16_t, MaxCodes> prefix{};
    std::array<std::uint8_t, MaxCodes> suffix{};
    std::array<std::uint8_t, MaxCodes> first{};
    std::array<std::uint16_t, MaxCodes> length{};
    for (int code = 0; code < clear; ++code) {
        suffix[code] = first[code] = static_cast<std::uint8_t>(code);
        length[code] = 1;
    }

    int codeSize = minimumCodeSize + 1;
    int next = end + 1;
    int previous = -1;
    std::uint32_t bits = 0;
    int bitCount = 0;
    qsizetype at = 0;
    indices.clear();
    while (indices.size() < count) {
        // Codes are packed from the lowest bit up. Fewer than 12 bits are left before a byte is
        // added, so the 32-bit buffer can't overflow.
        while (bitCount < codeSize && at < data.size()) {
            bits |= std::uint32_t(static_cast<std::uint8_t>(data[at++])) << bitCount;
            bitCount += 8;
        }
        if (bitCount < codeSize)
            return false;
        const int code = static_cast<int>(bits & ((1u << codeSize) - 1));
        bits >>= codeSize;
        bitCount -= codeSize;

        if (code == clear) {
            codeSize = minimumCodeSize + 1;
            next = end + 1;
            previous = -1;
            continue;
        }
        // After a clear only a plain colour may come, since there is no previous string to extend.
        // Later a code may be at most next, and never next once the table is full, or the writes
        // below would leave the arrays.
        if (code == end || (previous < 0 && code > clear) || code > next ||
            (code == next && next >= MaxCodes))
            return false;
        // A copy walks the chain, because code itself is still needed to define the next entry.
        int written = code;
        if (code == next) {
            // The code being defined: the previous string and its own first index.
            prefix[code] = static_cast<std::uint16_t>(previous);
            suffix[code] = first[previous];
            first[code] = first[previous];
            length[code] = static_cast<std::uint16_t>(length[previous] + 1);
        }
        const std::size_t start = indices.size();
        indices.resize(start + length[written]);
        // The chain yields the last index first, so the string is filled from its end.
        for (std::size_t i = length[written]; i-- > 0;) {
            indices[start + i] = suffix[written];
            written = prefix[written];
        }
        if (previous >= 0 && next < MaxCodes) {
            if (code != next) {
                prefix[next] = static_cast<std::uint16_t>(previous);
                suffix[next] = first[code];
                first[next] = first[previous];
                length[next] = static_cast<std::uint16_t>(length[previous] + 1);
            }
            ++next;
            // Widths grow when the next free code no longer fits: with 3-bit codes, defining 7
            // makes next 8 and the width 4. At 12 bits the width stays until a clear.
            if (next == 1 << codeSize && codeSize < 12)
                ++codeSize;
        }
        previous = code;
    }
    // The last string may run past the picture; the surplus is dropped.
    indices.resize(count);
    return true;
}

} // namespace

QImage decodeSimpleGif(QByteArrayView bytes) {
    Cursor cursor(bytes);
    // Six signature bytes and seven of screen description are read below without further checks.
    if (!cursor.has(13))
        return {};
    const QByteArrayView signature = cursor.take(6);
    if (signature != "GIF87a" && signature != "GIF89a")
        return {};
    const int width = cursor.le16();
    const int height = cursor.le16();
    const std::uint8_t screenFlags = cursor.byte();
    cursor.take(2); // background colour and aspect ratio: the image covers the whole screen
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide ||
        std::size_t(width) * std::size_t(height) > MaxPixels)
        return {};
    const std::vector<QRgb> globalPalette = ReadPalette(cursor, screenFlags);
    // A flagged but truncated table is an error; an absent one is fine if the image brings its
    // own.
    if (screenFlags & 0x80 && globalPalette.empty())
        return {};

    int transparent = -1;
    while (cursor.has(1)) {
        const std::uint8_t introducer = cursor.byte();
        if (introducer == 0x21) {
            if (!cursor.has(1))
                return {};
            const std::uint8_t label = cursor.byte();
            const auto data = cursor.subBlocks();
            if (!data)
                return {};
            // The fourth byte is the transparent index, valid only when bit 0 of the first is set.
            // It is remembered until the image block.
            if (label == 0xF9 && data->size() >= 4 && (data->at(0) & 1))
                transparent = static_cast<std::uint8_t>(data->at(3));
            continue;
        }
        if (introducer != 0x2C || !cursor.has(9))
            return {};
        const int left = cursor.le16();
        const int top = cursor.le16();
        const int imageWidth = cursor.le16();
        const int imageHeight = cursor.le16();
        const std::uint8_t imageFlags = cursor.byte();
        if (left != 0 || top != 0 || imageWidth != width || imageHeight != height ||
            imageFlags & 0x40)
            return {};
        std::vector<QRgb> palette =
            imageFlags & 0x80 ? ReadPalette(cursor, imageFlags) : globalPalette;
        if (palette.empty() || !cursor.has(1))
            return {};
        const int minimumCodeSize = cursor.byte();
        const auto data = cursor.subBlocks();
        std::vector<std::uint8_t> indices;
        const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        if (!data || !DecodeLzw(*data, minimumCodeSize, indices, count))
            return {};

        // Alpha depends on the index being named, even if it lies outside the palette and changes
        // no entry.
        const bool hasAlpha = transparent >= 0;
        // The transparent colour keeps its red, green and blue, as the plug-in keeps them.
        if (hasAlpha && static_cast<std::size_t>(transparent) < palette.size())
            palette[static_cast<std::size_t>(transparent)] &= RGB_MASK;
        QImage image(width, height, hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const std::uint8_t index = indices[std::size_t(y) * std::size_t(width) + x];
                // Codes can yield indices beyond a short palette, such as 3 with two entries; the
                // whole picture is then refused.
                if (index >= palette.size())
                    return {};
                row[x] = palette[index];
            }
        }
        return image;
    }
    return {};
}

} // namespace platform
