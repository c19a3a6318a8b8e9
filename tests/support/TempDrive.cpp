// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TempDrive.h"

#include "platform/InstanceLock.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

// Gives a test its own temporary folder as working directory and takes it away afterwards. The
// constructor notes the old directory before moving in, and the destructor moves back there before
// deleting. `Read`, `Write` and `Exists` join their names to `root`, while `ReadTestData` reads
// from the separate test data folder.
TempDrive::TempDrive() : previousDirectory(std::filesystem::current_path()) {
    // `mkdtemp` writes the chosen name over the X's in place, so `root` can be taken from the
    // string only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "camera-drive-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary drive folder");
    root = pattern;
    std::filesystem::current_path(root);
}

TempDrive::~TempDrive() {
    // A test that took this drive's camera lock leaves no lock file in /tmp.
    if (const auto lock = platform::CameraLockFile(root); !lock.empty())
        ::unlink(lock.c_str());
    std::error_code ignored;
    std::filesystem::current_path(previousDirectory, ignored);
    // A test may have taken rights from the folder, and without them its entries could not be
    // deleted.
    std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(root, ignored);
}

void TempDrive::Write(const std::filesystem::path& name, std::string_view bytes) const {
    // An absolute `name` would replace `root` in this join, so it must be relative.
    const auto file = root / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDrive::Read(const std::filesystem::path& name) const {
    std::ifstream in(root / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TempDrive::Exists(const std::filesystem::path& name) const {
    return std::filesystem::exists(root / name);
}

std::string ReadTestData(const std::filesystem::path& name) {
    std::ifstream in(std::filesystem::path(TEST_DATA_DIR) / name, std::ios::binary);
    // Throws so that missing data is not mistaken for an empty file.
    if (!in)
        throw std::runtime_error("missing test data " + name.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
