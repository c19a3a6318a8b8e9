// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Conversions between the program's UTF-8 texts and the UTF-16 little-endian bytes of the
// language files. Malformed input becomes U+FFFD instead of failing: a damaged file must
// still load.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

std::u16string DecodeUtf16Le(std::string_view bytes);
std::string EncodeUtf16Le(std::u16string_view text);

} // namespace platform
