// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The text of `key` in the language file the program carries for `languageName`, read from
// the resource itself: for the windows shown before a camera is open, when there is no card to
// hold the language files. Backslash-n becomes a line feed, as LoadText gives it; English for an
// unknown language; the English text when the language lacks the key; empty when no file has it.
std::string BuiltInText(std::string_view languageName, std::string_view key);
