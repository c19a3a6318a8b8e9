// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A fresh, empty camera drive folder that becomes the working directory for one test, as the
// program runs with the drive's root as its working directory. Removed afterwards.
class TempDrive {
public:
    TempDrive();
    ~TempDrive();
    TempDrive(const TempDrive&) = delete;
    TempDrive& operator=(const TempDrive&) = delete;

    const std::filesystem::path& Path() const { return root; }

    // Writes `bytes` to a file of the drive (relative name), creating folders as needed.
    void Write(const std::filesystem::path& name, std::string_view bytes) const;
    // The bytes of a file of the drive; empty when it is missing.
    std::string Read(const std::filesystem::path& name) const;
    bool Exists(const std::filesystem::path& name) const;

private:
    std::filesystem::path root;
    std::filesystem::path previousDirectory;
};

// The bytes of a file under tests/data.
std::string ReadTestData(const std::filesystem::path& name);
