// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/VolumeLabel.h"

#include "platform/MountTable.h"

#include <blkid/blkid.h>

#include <cctype>

#include <memory>
#include <system_error>

namespace platform {

// Names a mounted file system by trying sources in turn: the disk links, the label blkid reads
// from the device, and the mount folder's name. labelOfMountedFolder looks up the mount source
// once and uses it both to find a matching link and as the device to probe. A step that finds
// nothing gives an empty string or nullopt, which lets the next one run.
std::optional<std::string> labelOnDevice(const std::filesystem::path& device) {
    // Only devices and images: a FUSE or network source names no file, and probing a character
    // device or a pipe could block.
    std::error_code error;
    const auto status = std::filesystem::status(device, error);
    if (error ||
        !(std::filesystem::is_block_file(status) || std::filesystem::is_regular_file(status)))
        return std::nullopt;
    const std::unique_ptr<blkid_struct_probe, decltype(&blkid_free_probe)> probe(
        blkid_new_probe_from_filename(device.c_str()), &blkid_free_probe);
    if (!probe)
        return std::nullopt;
    blkid_probe_enable_superblocks(probe.get(), 1);
    blkid_probe_set_superblocks_flags(probe.get(), BLKID_SUBLKS_LABEL);
    // Only 0 is a clear find: no known signature, conflicting signatures and read errors all give
    // another value and end without a label.
    if (blkid_do_safeprobe(probe.get()) != 0)
        return std::nullopt;
    const char* label = nullptr;
    if (blkid_probe_lookup_value(probe.get(), "LABEL", &label, nullptr) != 0 || !label || !*label)
        return std::nullopt;
    // Copied because the text belongs to the probe, which is freed on return.
    return std::string(label);
}

std::string volumeLabel(const std::string& systemLabel, const std::string& device,
                        const std::filesystem::path& mountRoot) {
    if (!systemLabel.empty())
        return systemLabel;
    if (!device.empty())
        if (auto label = labelOnDevice(device))
            return *std::move(label);
    std::filesystem::path folder = mountRoot.lexically_normal();
    if (!folder.has_filename()) // "/media/me/CAMERA/"
        folder = folder.parent_path();
    // For "/" the parent is "/" again, so the name comes out empty.
    return folder.filename().string();
}

namespace {

// "CAM\x201" as udev names a link for the label "CAM 1".
std::string unescapedLinkName(const std::string& name) {
    std::string text;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Without two hex digits after it, the backslash is copied as it stands. In "CAM\x201" the
        // match at index 3 adds 0x20, a space, and the loop goes on at index 7 with "1".
        if (name.compare(i, 2, "\\x") == 0 && i + 3 < name.size() &&
            std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
            text += static_cast<char>(std::stoi(name.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            text += name[i];
        }
    }
    return text;
}

// The label the system's disk links give `device`; empty when none does.
std::string systemLabelOf(const std::filesystem::path& device) {
    std::error_code error;
    if (device.empty() || !std::filesystem::is_block_file(device, error))
        return {};
    // Both sides are resolved to the final device node, so a source that is itself a link still
    // matches.
    const auto target = std::filesystem::canonical(device, error);
    if (error)
        return {};
    for (const auto& link : std::filesystem::directory_iterator("/dev/disk/by-label", error))
        if (std::filesystem::canonical(link.path(), error) == target && !error)
            return unescapedLinkName(link.path().filename().string());
    return {};
}

} // namespace

std::string labelOfMountedFolder(const std::filesystem::path& mountRoot) {
    const std::string source = mountSource(mountRoot.lexically_normal());
    return volumeLabel(systemLabelOf(source), source, mountRoot);
}

} // namespace platform
