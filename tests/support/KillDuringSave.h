// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

// Saves "ActionConfig" in `folder` again and again in a child process that is killed right
// before its n-th file call (writes cut to 7 bytes), for every n until a save runs through, and
// expects the old or the new complete file after each kill. Gives the number of kill points.
int KillEverySaveStep(const std::filesystem::path& folder);
