// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/HeldAssignments.h"

#include "config/SettingRecords.h"

#include <ostream>

std::optional<std::vector<Assignment>>
HeldAssignments(const Camera& camera, std::string_view refusal, CliContext& context) {
    std::vector<Assignment> settings;
    for (const SettingKey& setting : SettingKeys()) {
        const int number = HeldSettingNumber(camera.Store(), setting);
        // The number goes to its name and back: one outside the setting's values gets a name that
        // does not convert back, and a single such setting gives up the whole list.
        if (!ValueNumber(setting, ValueName(setting, number))) {
            context.err << "action-companion-cli: " << camera.Folder().string() << ": "
                        << setting.key << " holds " << ValueName(setting, number) << refusal
                        << "\n";
            return std::nullopt;
        }
        // Keeps a pointer to the key, so the keys must outlive the result.
        settings.push_back({&setting, number});
    }
    return settings;
}
