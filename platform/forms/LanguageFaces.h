// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace platform {

// Makes the faces of `languageName` the ones the skin fonts are drawn with from now on
// (ChooseLanguageFaces), and gives every window made from a control table its font in them.
void UseLanguageFaces(const std::string& languageName);

} // namespace platform
