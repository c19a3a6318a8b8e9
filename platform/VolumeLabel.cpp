// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/VolumeLabel.h"

#include "platform/MountTable.h"
#include "platform/RuntimeLibrary.h"

#include <blkid/blkid.h>

#include <cctype>

#include <memory>
#include <optional>
#include <system_error>

namespace platform {
namespace {

// The libblkid calls the label read makes, opened on the first read.
struct Blkid {
    // The pointer types are taken from the declarations in blkid.h, so calls through them are
    // checked against the real signatures although the library is opened at run time.
    decltype(&blkid_new_probe_from_filename) newProbe = nullptr;
    decltype(&blkid_free_probe) freeProbe = nullptr;
    decltype(&blkid_probe_enable_superblocks) enableSuperblocks = nullptr;
    decltype(&blkid_probe_set_superblocks_flags) setSuperblocksFlags = nullptr;
    decltype(&blkid_do_safeprobe) safeProbe = nullptr;
    decltype(&blkid_probe_lookup_value) lookupValue = nullptr;
};

// The static is set up once, even with several threads calling, and keeps a failure too: when the
// library or one symbol is missing, later calls return null without trying again. The pointer
// returned stays valid while the program runs.
const Blkid* LoadBlkid() {
    static const std::optional<Blkid> loaded = []() -> std::optional<Blkid> {
        constexpr const char* purpose = "reading a camera's label from its device";
        void* library = OpenRuntimeLibrary("libblkid.so.1", purpose);
        Blkid calls;
        if (!library ||
            !ResolveSymbol(library, "blkid_new_probe_from_filename", calls.newProbe, purpose) ||
            !ResolveSymbol(library, "blkid_free_probe", calls.freeProbe, purpose) ||
            !ResolveSymbol(library, "blkid_probe_enable_superblocks", calls.enableSuperblocks,
                           purpose) ||
            !ResolveSymbol(library, "blkid_probe_set_superblocks_flags", calls.setSuperblocksFlags,
                           purpose) ||
            !ResolveSymbol(library, "blkid_do_safeprobe", calls.safeProbe, purpose) ||
            !ResolveSymbol(library, "blkid_probe_lookup_value", calls.lookupValue, purpose))
            return std::nullopt;
        return calls;
    }();
    return loaded ? &*loaded : nullptr;
}

} // namespace

std::optional<std::string> LabelOnDevice(const std::filesystem::path& device) {
    // Only devices and images: a FUSE or network source names no file, and probing a character
    // device or a pipe could block. A relative source ("slow-card-fs", "tmpfs") is no path:
    // looking it up would ask the working folder, which may be the card itself.
    if (!device.is_absolute())
        return std::nullopt;
    std::error_code error;
    const auto status = std::filesystem::status(device, error);
    if (error ||
        !(std::filesystem::is_block_file(status) || std::filesystem::is_regular_file(status)))
        return std::nullopt;
    const Blkid* blkid = LoadBlkid();
    if (!blkid)
        return std::nullopt;
    // The probe is freed on every return below, by the library's own call.
    const std::unique_ptr<blkid_struct_probe, decltype(blkid->freeProbe)> probe(
        blkid->newProbe(device.c_str()), blkid->freeProbe);
    if (!probe)
        return std::nullopt;
    blkid->enableSuperblocks(probe.get(), 1);
    // Narrows the superblock search to the label, the one value looked up afterwards.
    blkid->setSuperblocksFlags(probe.get(), BLKID_SUBLKS_LABEL);
    // Zero means one clear result; finding nothing, finding conflicting signatures and a read
    // error all end without a label.
    if (blkid->safeProbe(probe.get()) != 0)
        return std::nullopt;
    const char* label = nullptr;
    // An empty label counts as none, so VolumeLabel goes on to the folder's name.
    if (blkid->lookupValue(probe.get(), "LABEL", &label, nullptr) != 0 || !label || !*label)
        return std::nullopt;
    // Copied now, because the text belongs to the probe, which is freed on return.
    return std::string(label);
}

// The sources are tried from cheapest to last resort, and the device is opened only when the
// system gave no label.
std::string VolumeLabel(const std::string& systemLabel, const std::string& device,
                        const std::filesystem::path& mountRoot) {
    if (!systemLabel.empty())
        return systemLabel;
    if (!device.empty())
        if (auto label = LabelOnDevice(device))
            return *std::move(label);
    // Normalizing keeps a trailing slash, which leaves the last part empty; the parent path drops
    // it, so the name becomes "CAMERA". For "/" the result is empty.
    std::filesystem::path folder = mountRoot.lexically_normal();
    if (!folder.has_filename()) // "/media/me/CAMERA/"
        folder = folder.parent_path();
    return folder.filename().string();
}

namespace {

// "CAM\x201" as udev names a link for the label "CAM 1".
std::string UnescapedLinkName(const std::string& name) {
    std::string text;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // An escape counts only with both hex digits present; anything else, such as a name ending
        // in "\x2", is copied as it stands.
        if (name.compare(i, 2, "\\x") == 0 && i + 3 < name.size() &&
            std::isxdigit(static_cast<unsigned char>(name[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(name[i + 3]))) {
            // One byte for each escape, so "\xc3\xa9" comes back as the two UTF-8 bytes of a
            // single letter.
            text += static_cast<char>(std::stoi(name.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            text += name[i];
        }
    }
    return text;
}

// The label the system's disk links give `device`; empty when none does.
std::string SystemLabelOf(const std::filesystem::path& device) {
    std::error_code error;
    if (!device.is_absolute() || !std::filesystem::is_block_file(device, error))
        return {};
    // Both sides are resolved to the real node before comparing, since the mount source may itself
    // be a link, such as one under /dev/mapper.
    const auto target = std::filesystem::canonical(device, error);
    if (error)
        return {};
    // A missing folder gives an empty loop, and a link that can't be resolved is passed over.
    for (const auto& link : std::filesystem::directory_iterator("/dev/disk/by-label", error))
        if (std::filesystem::canonical(link.path(), error) == target && !error)
            return UnescapedLinkName(link.path().filename().string());
    return {};
}

} // namespace

std::string LabelOfMountedFolder(const std::filesystem::path& mountRoot) {
    // The source serves twice: to find the system's label, and as the device to probe when there
    // is none.
    const std::string source = MountSource(mountRoot.lexically_normal());
    return VolumeLabel(SystemLabelOf(source), source, mountRoot);
}

} // namespace platform
