// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One record line of "ActionConfig": "[" + fourteen comma-terminated fields + "]". Fields 1 and
// 2 (group, item) are the record's key; the others mean what the owning page says.
using RecordValues = std::array<std::int32_t, 14>;

// Reads up to fourteen comma-separated integers from the line with its brackets removed. Reading
// stops at the first field that is not a number; fields not read are 0. A number too big for 32
// bits reads as 0 and reading goes on past it, so one bad field does not wipe the others.
void ParseRecord(std::string_view line, RecordValues& values);

// Replaces `line` with the numeric form of the values: "[v1,...,v14,]\n".
void FormatRecord(const RecordValues& values, std::string& line);

// Gives `line` the values. A line whose fourteen fields all read as numbers becomes
// FormatRecord(values). One that does not read whole (a NUL, a word, a number too big, fewer
// fields) stays as it is, byte for byte, while its values do not change; when they do, only the
// changed fields get new text and the others keep theirs, so an unrelated change never writes
// zeros over fields that merely did not read. Fields it lacks are added only as far as a changed
// one.
void UpdateRecord(const RecordValues& values, std::string& line);

// The line with every "[" and "]" removed, as the record readers see it.
std::string WithoutBrackets(std::string_view line);

// Reads one integer the way "%d" does: blanks skipped, an optional sign, at least one digit.
// Nothing when there is no number at `pos` or it does not fit 32 bits; `pos` then is unchanged.
std::optional<std::int32_t> ScanInteger(std::string_view text, std::size_t& pos);
