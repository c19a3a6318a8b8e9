// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace pagestest {

// A language as the name of a test case, which may hold no blank: "SimplifiedChinese".
inline std::string LanguageCaseName(std::string_view language) {
    std::string name(language);
    std::erase(name, ' ');
    return name;
}

} // namespace pagestest
