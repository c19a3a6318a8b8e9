// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/Assignment.h"
#include "cli/Camera.h"
#include "cli/Cli.h"

#include <optional>
#include <string_view>
#include <vector>

// Every setting a loaded camera holds, as assignments another camera or a preset can take.
// Nothing when one holds a number outside its values, which no camera can be set to: standard
// error then names the camera, the setting and what it holds, followed by `refusal` (", which
// ...; what was not done").
std::optional<std::vector<Assignment>>
HeldAssignments(const Camera& camera, std::string_view refusal, CliContext& context);
