// SPDX-License-Identifier: GPL-3.0-or-later
// A camera named on the command line by its volume label, as `list` shows it, or by its folder.

#include "tests/cli/CliRun.h"
#include "tests/gui/DriverSession.h"

#include <gtest/gtest.h>

#include <filesystem>

using clitest::CliWorld;
using clitest::RunInProcess;
namespace fs = std::filesystem;

namespace {

// Three cameras: RIG1, RIG2 and one more that calls itself RIG2 as well.
class Rig : public testing::Test {
protected:
    Rig() {
        world.mounted = {{first.Root(), "RIG1"}, {second.Root(), "RIG2"}, {twin.Root(), "RIG2"}};
    }
    GuiDrive first{"rig-first.ActionConfig"};
    GuiDrive second{"rig-second.ActionConfig"};
    GuiDrive twin{"rig-second.ActionConfig"};
    CliWorld world;
};

TEST_F(Rig, ALabelNamesItsCameraWhateverItsCase) {
    for (const char* name : {"RIG1", "rig1", "Rig1"}) {
        const auto result = RunInProcess({"get", "tv-type", name}, world);

        EXPECT_EQ(result.status, 0) << name << ": " << result.err;
        EXPECT_EQ(result.out, "PAL\n") << name;
    }
    const auto show = RunInProcess({"show", "RIG1"}, world);
    EXPECT_TRUE(show.out.starts_with("camera: " + first.Root().string() + "\n")) << show.out;
}

TEST_F(Rig, ALabelTwoCamerasCarryIsAUsageError) {
    const auto result = RunInProcess({"show", "rig2"}, world);

    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("2 mounted cameras are labelled \"rig2\""), std::string::npos)
        << result.err;
}

TEST_F(Rig, ANameNeitherFolderNorLabelIsNoSuchFolder) {
    const auto result = RunInProcess({"show", "RIG3"}, world);

    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("RIG3"), std::string::npos) << result.err;
}

// A folder of that name in the working directory is what the user means.
TEST_F(Rig, AFolderOfTheLabelsNameWins) {
    const fs::path here = fs::current_path();
    fs::current_path(second.Root().parent_path());
    const std::string folderName = second.Root().filename().string();
    world.mounted = {{first.Root(), folderName}, {second.Root(), "RIG2"}};

    const auto result = RunInProcess({"show", folderName}, world);
    fs::current_path(here);

    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with("camera: " + folderName + "\n")) << result.out;
}

TEST_F(Rig, CopyTakesItsSourceByLabel) {
    world.mounted = {{first.Root(), "RIG1"}, {second.Root(), "RIG2"}};

    const auto result = RunInProcess({"copy", "--from", "RIG1", "RIG2"}, world);

    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(RunInProcess({"diff", "RIG1", "RIG2"}, world).status, 0);
}

} // namespace
