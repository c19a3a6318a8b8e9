// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class TransferOwner;

// What the firmware page knows about the server and its offer. The texts from the update list
// are 8-bit text as the server sent it, one byte per character (ISO 8859-1).
struct FirmwareInfo {
    std::string baseUrl;   // the server's "/firmware/" folder, ending with the slash
    std::string updateUrl; // baseUrl + "update.txt"
    std::filesystem::path programFolder;
    std::string version;            // line 1 of the update list, up to its first space
    std::string fileName;           // line 2, likewise
    std::string digest;             // line 3, likewise: SHA-1 as 40 lowercase hex digits
    std::string sha256;             // from a signed list's trusted comment, when it gives one
    std::vector<std::string> notes; // lines 4 to the end, whole, up to the limits below
    bool notesCut = false;          // notes were left out; the last line says so
    int lineCount = 0;
    TransferOwner* owner = nullptr; // the page, which the download worker reports to
};

// The notes kept for the page: a list can be a megabyte of lines, far more than the notes box
// shows or the window can lay out without stalling. The first notes line that would pass either
// limit and all after it are left out, and `notesCutLine` ends the notes instead.
inline constexpr size_t mostNotesLines = 200;
inline constexpr size_t mostNotesBytes = 16 * 1024;
inline constexpr std::string_view notesCutLine = "...";

// Reads the update list's lines into `info` (version, file name, digest, notes, notesCut,
// lineCount); the fields are appended to, so callers clear them first. Lines end with LF or
// CR LF; an empty line is a line, missing lines leave their fields empty.
void ParseUpdateList(std::string_view list, FirmwareInfo& info);
