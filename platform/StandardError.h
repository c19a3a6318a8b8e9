// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace platform {

// Writes `text` to the standard error whole, as it is (the caller ends its lines). The window's
// programs say what went wrong this way rather than through std::cerr, whose streams and the
// locale behind them a start would otherwise set up, though it says nothing.
void SayOnStandardError(std::string_view text);

} // namespace platform
