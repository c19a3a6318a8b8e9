// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// A JSON string literal of UTF-8 text: quotes, backslash and control characters escaped.
std::string JsonString(std::string_view text);
