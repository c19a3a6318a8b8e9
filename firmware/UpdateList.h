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
    std::vector<std::string> notes; // lines 4 to the end, whole
    int lineCount = 0;
    TransferOwner* owner = nullptr; // the page, which the download worker reports to
};

// Reads the update list's lines into `info` (version, file name, digest, notes, lineCount); the
// fields are appended to, so callers clear them first. Lines end with LF or CR LF; an empty line
// is a line, missing lines leave their fields empty.
void ParseUpdateList(std::string_view list, FirmwareInfo& info);

// True when `offered` is greater than `installed` as plain text: byte by byte, unsigned, the first
// difference deciding, a proper prefix being the smaller. Numbers are not interpreted, so
// "V1.10" is not newer than "V1.9", while "V1.9a" is.
bool IsNewerVersion(std::string_view offered, std::string_view installed);
