// SPDX-License-Identifier: GPL-3.0-or-later
// Version comparison must be a total order whatever the texts hold, or a server could be offered
// and refused the same version in turn: three texts from the input, split at line feeds, are
// checked for reflexivity, antisymmetry and transitivity.

#include "firmware/VersionOrder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

std::string_view TakeText(std::string_view& input) {
    const std::size_t end = input.find('\n');
    const std::string_view text = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    return text;
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

void Require(bool holds) {
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string_view a = TakeText(input);
    const std::string_view b = TakeText(input);
    const std::string_view c = TakeText(input);

    Require(CompareVersions(a, a) == 0);
    const int ab = Sign(CompareVersions(a, b));
    const int bc = Sign(CompareVersions(b, c));
    const int ac = Sign(CompareVersions(a, c));
    Require(ab == -Sign(CompareVersions(b, a)));
    Require((ab == 0) == (a == b));
    Require((bc == 0) == (b == c));
    if (ab <= 0 && bc <= 0)
        Require(ac <= 0 && (ac < 0 || (ab == 0 && bc == 0)));
    if (ab >= 0 && bc >= 0)
        Require(ac >= 0 && (ac > 0 || (ab == 0 && bc == 0)));
    return 0;
}
