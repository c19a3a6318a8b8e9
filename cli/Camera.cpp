// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Camera.h"

#include "config/CFileClass.h"
#include "config/SaveFailureText.h"
#include "platform/MessageBox.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string SavedText(const CFileClass& store) {
    std::string text;
    for (const std::string& line : store.Lines())
        for (const char c : line) {
            if (c == '\n')
                text += '\r';
            text += c;
        }
    return text;
}

bool ReadBytes(const fs::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Runs `action` with the message boxes it shows caught; true when it showed one. The store
// tells of a file it can't read or write that way.
bool ShowsMessageBox(const std::function<void()>& action) {
    bool shown = false;
    struct Restore {
        platform::MessageBoxPresenter previous;
        ~Restore() { platform::setMessageBoxPresenter(previous); }
    } restore{platform::setMessageBoxPresenter(
        [&shown](const std::string&, const std::string&) { shown = true; })};
    action();
    return shown;
}

} // namespace

Camera::Camera(fs::path cameraFolder) : folder(std::move(cameraFolder)) {}
Camera::~Camera() = default;
Camera::Camera(Camera&&) noexcept = default;
Camera& Camera::operator=(Camera&&) noexcept = default;

bool Camera::Fail(std::string reason) {
    error = std::move(reason);
    return false;
}

bool Camera::Load() {
    std::error_code status;
    if (!fs::is_directory(folder, status))
        return Fail("no such folder");
    const fs::path file = ConfigFile();
    if (fs::is_directory(file, status))
        return Fail("\"ActionConfig\" is a folder, not the camera's settings file");
    if (!fs::exists(file, status))
        return Fail("no \"ActionConfig\" here: not a camera drive");
    std::FILE* probe = std::fopen(file.c_str(), "rb");
    if (!probe)
        return Fail(std::string("can't read \"ActionConfig\": ") + std::strerror(errno));
    std::fclose(probe);

    // A camera whose file could not be read is never written from an empty store.
    if (ShowsMessageBox([&] { store = std::make_unique<CFileClass>(file); })) {
        store.reset();
        return Fail("can't read \"ActionConfig\"");
    }
    loadedText = SavedText(*store);
    return true;
}

bool Camera::CheckWritable() {
    const fs::path file = ConfigFile();
    struct statvfs volume {};
    if (::statvfs(file.c_str(), &volume) == 0 && (volume.f_flag & ST_RDONLY))
        return Fail("the drive is write-protected (mounted read-only)");
    struct stat info {};
    // root could write past missing write bits; the camera's read-only mark is honoured anyway.
    if (::stat(file.c_str(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return Fail("\"ActionConfig\" is marked read-only");
    if (::access(file.c_str(), W_OK) != 0)
        return Fail(std::string("can't write \"ActionConfig\": ") + std::strerror(errno));
    return true;
}

bool Camera::Change(const std::function<void()>& change) {
    if (ShowsMessageBox(change))
        return Fail("\"ActionConfig\" could not be written");
    return ConfirmSaved();
}

bool Camera::ConfirmSaved() {
    // A refused save puts the store back to the card's text, which must not read as success.
    if (store->FirstSaveFailure() != platform::FileFailure::None)
        return Fail(SaveFailureText(store->FirstSaveFailure()));
    if (SavedText(*store) == loadedText)
        return true;
    std::string bytes;
    if (!ReadBytes(ConfigFile(), bytes))
        return Fail("\"ActionConfig\" could not be read back after writing");
    if (bytes != SavedText(*store))
        return Fail("\"ActionConfig\" could not be written");
    return true;
}
