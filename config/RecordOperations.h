// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

class ActionConfigFile;

// The firmware version record (group 2): its version text (field 2) and file name (field 3).
struct VersionTexts {
    std::string version;
    std::string fileName;
};

// Raised for a version text that the version record can't hold: see IsStorableVersionText.
class UnsafeVersionText : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The longest text a field of the version record holds.
inline constexpr size_t longestVersionText = 64;

// True when `text` can be stored as a field of the version record: at most 64 printable ASCII
// characters (blank to tilde) without a comma or a bracket. The record format escapes nothing, and
// the camera reads its file as plain ASCII.
bool IsStorableVersionText(std::string_view text);

// Writes record (1,4) as [1,4,0,...,0,]: the request to format the SD card. Saves.
void WriteFormatRecord(ActionConfigFile& store);

// Fields 2 and 3 of a group-2 record line: the characters between its first and second comma
// and between its second and third, brackets left out.
VersionTexts VersionTextsOf(std::string_view line);

// The group-2 record line as held, or the default a writer would append when the file lacks it.
std::string HeldVersionRecord(const ActionConfigFile& store);

// Appends fields 2 and 3 of the group-2 record to the two texts (callers pass empty texts); a
// missing record reads as its default, and nothing is written.
void ReadVersionStrings(const ActionConfigFile& store, VersionTexts& texts);

// Writes the group-2 record in its text form "[2,version,file,0,...,0,]" plus eleven blanks, and
// saves. Throws UnsafeVersionText, writing nothing, when a text is not storable.
void WriteVersionStrings(const VersionTexts& texts, ActionConfigFile& store);

// Writes the Reset All defaults into records (1,1), (1,2) and the general fields of (1,3),
// keeping the camera clock; saves after each.
void ResetAllRecords(ActionConfigFile& store);
