#include "cli/Camera.h"

#include "config/CFileClass.h"
#include "config/SaveFailureText.h"
#include "platform/MessageBox.h"

#include <cerrno>
#include <cstring>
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

// Why "ActionConfig" can't be read, in words for the shell; empty when it can.
std::string UnreadableBecause(const platform::FileResult& read) {
    switch (read.failure) {
    case platform::FileFailure::None:
        return {};
    case platform::FileFailure::TooLarge:
        return "\"ActionConfig\" is larger than " +
               std::to_string(platform::maxCardFileBytes >> 20) +
               " MiB; a camera's settings file is a few hundred bytes, so it is not read";
    case platform::FileFailure::NotAFile:
        return "\"ActionConfig\" is not a regular file (a FIFO, socket, device, or a link "
               "leading off the drive)";
    default:
        return std::string("can't read \"ActionConfig\": ") +
               (read.error != 0 ? std::strerror(read.error) : "read error");
    }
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
    // Read once here to name what is wrong; the store reads it again by the same rules.
    std::string bytes;
    if (const std::string why = UnreadableBecause(platform::readWholeFile(file, bytes));
        !why.empty())
        return Fail(why);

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
    if (!platform::readWholeFile(ConfigFile(), bytes))
        return Fail("\"ActionConfig\" could not be read back after writing");
    if (bytes != SavedText(*store))
        return Fail("\"ActionConfig\" could not be written");
    return true;
}
