// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>

// Which of the program's nine languages the desktop speaks, by the usual rules for messages:
// LANGUAGE (a colon-separated list of preferences) unless the locale is "C" or "POSIX", then
// LC_ALL, LC_MESSAGES and LANG, the first one set. "fr_FR.UTF-8" gives French, "zh_TW" and
// "zh_HK" Traditional Chinese, other "zh" Simplified Chinese; English when none of the nine is
// asked for.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
std::string DesktopLanguage(const EnvironmentLookup& environment);

// The same from this process's environment.
std::string DesktopLanguage();
