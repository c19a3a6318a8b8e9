// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CameraNames.h"

#include "platform/CameraDiscovery.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Tries the name as a path first and asks for the mounted volumes only when that finds nothing,
// then gathers every label match so that several can be told from one. Labels are compared through
// unsigned char, as toupper must not be given a negative value.
bool SameLabel(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::toupper(x) == std::toupper(y); });
}

} // namespace

std::variant<fs::path, std::string> CameraFolderNamed(const std::string& name,
                                                      const CliContext& context) {
    std::error_code ignored;
    // A slash marks a path, so such a name is never compared with labels.
    if (name.empty() || name.find('/') != std::string::npos || fs::exists(name, ignored))
        return fs::path(name);
    std::vector<fs::path> labelled;
    for (const platform::MountedVolume& camera : platform::MountedCameras(context.volumes))
        if (SameLabel(camera.label, name))
            labelled.push_back(camera.root);
    if (labelled.size() > 1)
        return std::to_string(labelled.size()) + " mounted cameras are labelled \"" + name +
               "\"; name the folder of the one meant";
    return labelled.empty() ? fs::path(name) : labelled.front();
}
