// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Drives.h"

#include "bench/Processes.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

// Makes the files the bench measures on. A drive is a fresh copy of the demo folder whose
// ActionConfig is padded with whole records up to configBytes. StartOnce then lets the program
// write its own files there, and GrowEnglishLanguageFile adds keys to one of them. An image is
// kept when its size already fits, while a drive is rebuilt on each call.
void MakeDrive(const std::filesystem::path& demo, const std::filesystem::path& drive,
               std::size_t configBytes) {
    std::filesystem::remove_all(drive);
    std::filesystem::copy(demo, drive, std::filesystem::copy_options::recursive);
    const auto config = drive / "ActionConfig";
    std::size_t size = std::filesystem::file_size(config);
    std::ofstream out(config, std::ios::binary | std::ios::app);
    // Stops at the first record that reaches the size, so the file may end a few bytes above it;
    // one already large enough gets nothing.
    for (int item = 0; size < configBytes; ++item) {
        const std::string record = "[9," + std::to_string(item) + ",0,0,0,0,0,0,0,0,0,0,0,0,]\r\n";
        out << record;
        size += record.size();
    }
}

void StartOnce(const std::filesystem::path& drive, const std::vector<std::string>& environment) {
    Conversation driver({DRIVER, drive.string()}, environment);
    if (driver.Ask("state").empty() || driver.Ask("quit") != "ok")
        throw std::runtime_error("the program did not start on " + drive.string());
}

void GrowEnglishLanguageFile(const std::filesystem::path& drive, int keys) {
    const auto file = drive / "Language" / "Multi_English.ini";
    std::ifstream in(file, std::ios::binary);
    const std::string head((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (head.empty())
        throw std::runtime_error("no language file in " + drive.string());
    // After a UTF-16 little-endian byte order mark, each added ASCII character needs a zero byte
    // behind it: "B" becomes 42 00.
    const bool utf16 = head.starts_with("\xFF\xFE");
    std::string added;
    for (int key = 0; key < keys; ++key) {
        const std::string line =
            "\r\nBENCH_TEXT_" + std::to_string(key) + "=Bench text " + std::to_string(key);
        for (const char c : line) {
            added += c;
            if (utf16)
                added += '\0';
        }
    }
    std::ofstream(file, std::ios::binary | std::ios::app) << added;
}

void MakeImage(const std::filesystem::path& file, std::size_t bytes) {
    if (std::filesystem::exists(file) && std::filesystem::file_size(file) == bytes)
        return;
    // The fixed seed gives the same bytes each time. A block is 1 << 17 words of 8 bytes, 1 MiB,
    // so 200 MiB take 200 rounds.
    std::mt19937_64 random(13);
    std::vector<std::uint64_t> block(1 << 17);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (std::size_t written = 0; written < bytes;) {
        for (auto& word : block)
            word = random();
        const std::size_t size = std::min(bytes - written, block.size() * sizeof block[0]);
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(size));
        written += size;
    }
}

} // namespace bench
