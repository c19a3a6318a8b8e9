// SPDX-License-Identifier: GPL-3.0-or-later
// A trusted comment comes from the server's signature: whatever it holds, reading it ends, and
// what is read is what the comment says, in the form the checks expect.

#include "firmware/TrustedComment.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

namespace {

void Require(bool holds) {
    if (!holds)
        std::abort();
}

bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = ReadTrustedComment(text);
    const auto* fields = std::get_if<TrustedComment>(&read);
    if (!fields)
        return 0;
    Require(!fields->timestamp || *fields->timestamp >= 0);
    if (fields->file) {
        Require(!fields->file->empty());
        Require(fields->file->find_first_of(" \t") == std::string::npos);
        Require(text.find("file:" + *fields->file) != std::string_view::npos);
    }
    if (fields->sha256)
        Require(fields->sha256->size() == 64 &&
                std::all_of(fields->sha256->begin(), fields->sha256->end(), IsLowerHex));
    // Reading is a function of the text alone.
    const auto again = ReadTrustedComment(text);
    const auto& same = std::get<TrustedComment>(again);
    Require(same.timestamp == fields->timestamp && same.file == fields->file &&
            same.sha256 == fields->sha256);
    return 0;
}
