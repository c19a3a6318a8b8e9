// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The nine languages in the order of both language lists, numbered 1 to 9 as the camera stores
// them in its menu-language field: list index = number - 1. Names are shown untranslated.
inline constexpr std::array<std::string_view, 9> LanguageNumbers = {"English",
                                                                    "French",
                                                                    "German",
                                                                    "Italian",
                                                                    "Japanese",
                                                                    "Spanish",
                                                                    "Korean",
                                                                    "Simplified Chinese",
                                                                    "Traditional Chinese"};

// The name of a camera language number; English for any number outside 1 to 9.
std::string_view LanguageNameForNumber(int number);

// The number of a language name, matched case-sensitively and whole.
std::optional<int> LanguageNumberForName(std::string_view name);
