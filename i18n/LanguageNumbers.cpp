// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/LanguageNumbers.h"

// Both lookups walk the one LanguageNumbers array and shift by one between index and camera
// number, so 5 gives "Japanese" and "Japanese" gives 5.
std::string_view LanguageNameForNumber(int number) {
    if (number < 1 || number > static_cast<int>(LanguageNumbers.size()))
        return LanguageNumbers.front();
    return LanguageNumbers[static_cast<size_t>(number - 1)];
}

std::optional<int> LanguageNumberForName(std::string_view name) {
    for (size_t i = 0; i < LanguageNumbers.size(); ++i)
        if (LanguageNumbers[i] == name)
            return static_cast<int>(i + 1);
    return std::nullopt;
}
