// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <string>
#include <string_view>

// The text of "ActionConfig" and the record lines a store holds.

// The UTF-8 byte order mark some editors put before the first line, when `text` starts with it;
// empty otherwise.
std::string_view ByteOrderMarkOf(std::string_view text);

// Every line of `text` that starts with "[", in order, each with "\n" appended, a byte order
// mark before the first line passed over. CR LF, LF and a lone CR each end a line. Other lines
// (comments, blanks) are dropped.
std::deque<std::string> RecordLinesOf(std::string_view text);

// The file text of held lines: each "\n" written as CR LF.
std::string FileTextOf(const std::deque<std::string>& lines);

// True when `text` is exactly FileTextOf(lines), found without building that text.
bool IsFileTextOf(const std::deque<std::string>& lines, std::string_view text);
