// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/JsonValues.h"

#include <QJsonDocument>

namespace {

// Length of the well-formed UTF-8 sequence starting at `pos`, or 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos) {
    const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(pos);
    std::size_t length = 0;
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    // Must come before the loop, which would otherwise read past the end of a sequence cut short.
    if (pos + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(pos + i) & 0xC0) != 0x80)
            return 0;
    // Overlong forms, surrogates and code points past U+10FFFF.
    const unsigned char second = byte(pos + 1);
    // For example, ED A0 80 would be the surrogate U+D800: its second byte is above 0x9F, so it is
    // refused.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

} // namespace

// Collects well-formed UTF-8 in runs and converts each run whole; a byte that fits no sequence
// becomes the character of the same number, as in Latin-1. The bytes 61 E9 62 give "a", U+00E9 and
// "b".
QString JsonText(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    std::size_t runStart = 0;
    const auto flushRun = [&](std::size_t end) {
        text += QString::fromUtf8(bytes.data() + runStart, static_cast<qsizetype>(end - runStart));
    };
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t length = Utf8SequenceLength(bytes, pos);
        if (length > 0) {
            pos += length;
            continue;
        }
        flushRun(pos);
        text += QChar(static_cast<unsigned char>(bytes[pos]));
        runStart = ++pos;
    }
    flushRun(bytes.size());
    return text;
}

// The compact form has no line breaks of its own, so one object is one line. Flushing is left to
// the caller.
void PrintJsonLine(const QJsonObject& object, std::ostream& out) {
    out << QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString() << "\n";
}
