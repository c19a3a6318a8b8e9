// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The program's built-in resources, addressed like the camera firmware tools address them:
// by a type name ("OWNER_DATA", "BITMAP", "PNG", "ttc", "ICON") and a number.
// Returns the resource's bytes unchanged, or nothing when there is no such resource.
std::optional<std::string> LoadResource(std::string_view type, int number);

// The path under which a resource is compiled in, for code that hands it to Qt directly.
std::string ResourcePath(std::string_view type, int number);

} // namespace platform
