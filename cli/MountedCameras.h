#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A camera drive the system has mounted: where, and the volume's label.
struct MountedCamera {
    std::filesystem::path folder;
    std::string label;
};

// Every mounted drive that holds an "ActionConfig", in the order the system lists its mounts.
std::vector<MountedCamera> FindMountedCameras();
