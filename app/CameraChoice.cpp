// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CameraChoice.h"

#include "app/CameraChooser.h"
#include "app/WaitingWindow.h"

namespace {

// Turns a camera search into one folder to open, an error, or an empty choice when the user quits.
// A single camera is taken without asking, and several go to the chooser. When the search finds
// none, the waiting window runs first and its cameras go through the same selection.
CameraChoice ChooseAmong(std::vector<platform::MountedVolume> cameras) {
    if (cameras.size() == 1)
        return {cameras.front().root, {}};
    CameraChooser chooser(std::move(cameras));
    chooser.exec();
    if (const auto camera = chooser.ChosenCamera())
        return {camera->root, {}};
    return {};
}

} // namespace

CameraChoice ChooseCamera(const std::optional<std::filesystem::path>& givenFolder,
                          const std::filesystem::path& workingDirectory,
                          const platform::VolumeLister& volumes) {
    return ChooseCamera(platform::FindCamera(givenFolder, workingDirectory, volumes), volumes);
}

CameraChoice ChooseCamera(platform::CameraSearch search, const platform::VolumeLister& volumes) {
    using Outcome = platform::CameraSearch::Outcome;
    switch (search.outcome) {
    case Outcome::NotACamera:
        return {std::nullopt, search.error};
    case Outcome::Found:
    case Outcome::Several:
        return ChooseAmong(std::move(search.cameras));
    case Outcome::None:
        break;
    }
    // Only Outcome::None gets here. The wait may end with several cameras, so its result still
    // passes through ChooseAmong.
    WaitingWindow waiting(volumes);
    if (waiting.exec() != QDialog::Accepted)
        return {};
    return ChooseAmong(waiting.FoundCameras());
}
