// SPDX-License-Identifier: GPL-3.0-or-later
// Install records the new version as every other writer of the camera does: under the camera's
// write lock, on top of what others changed on the card, and says it is done only once the card
// holds it.

#include "config/SaveFailureText.h"
#include "platform/CameraWriteLock.h"
#include "tests/cli/CliRun.h"
#include "tests/firmware/PageFixture.h"
#include "tests/support/FileFaults.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <thread>

namespace {

using namespace firmwaretest;

// The camera file at its "V1.9" start with NTSC chosen, recording `version`.
std::string NtscCameraConfig(const std::string& version) {
    std::string config = CameraConfig(version);
    config.replace(config.find("[1,3,1,"), 7, "[1,3,2,");
    return config;
}

class FirmwareInstall : public FirmwarePageTest {
protected:
    void Download() {
        OfferImage({.body = imageBytes});
        Click("Download");
        ASSERT_EQ(State(), row::downloaded);
    }
};

TEST_F(FirmwareInstall, KeepsWhatTheCommandLineChangedSinceTheCheck) {
    ASSERT_NO_FATAL_FAILURE(Download());
    const clitest::CliResult set =
        clitest::RunInProcess({"set", "tv-type=NTSC", language.drive.Path().string()});
    ASSERT_EQ(set.status, 0) << set.err;

    Click("Install");

    EXPECT_EQ(State(), row::installed);
    EXPECT_EQ(language.drive.Read("ActionConfig"), NtscCameraConfig("V2.0"));
    EXPECT_EQ(Page().LocalVersion().version, "V2.0");
}

TEST_F(FirmwareInstall, WaitsForAWriterHoldingTheCameraLockAndKeepsItsChange) {
    ASSERT_NO_FATAL_FAILURE(Download());
    // The other writer read the card before the click and saves its change a little later, all
    // under the lock, as the command line does.
    std::promise<void> locked;
    std::thread otherWriter([&] {
        const platform::CameraWriteLock lock(language.drive.Path());
        const std::string before = language.drive.Read("ActionConfig");
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::string changed = before;
        changed.replace(changed.find("[1,3,1,"), 7, "[1,3,2,");
        language.drive.Write("ActionConfig", changed);
    });
    locked.get_future().wait();

    Click("Install");
    otherWriter.join();

    EXPECT_EQ(State(), row::installed);
    EXPECT_EQ(language.drive.Read("ActionConfig"), NtscCameraConfig("V2.0"));
}

struct RefusingCard {
    const char* name;
    std::function<void(FileFaults&)> refuse;
    platform::FileFailure failure;
    friend void PrintTo(const RefusingCard& c, std::ostream* out) { *out << c.name; }
};

class CardRefusingInstall : public FirmwareInstall,
                            public testing::WithParamInterface<RefusingCard> {};

TEST_P(CardRefusingInstall, SaysWhyOffersInstallAgainAndTakesItOnceTheCardDoes) {
    ASSERT_NO_FATAL_FAILURE(Download());
    std::optional<FileFaults> faults(std::in_place);
    GetParam().refuse(*faults);

    Click("Install");

    const std::string why = SaveFailureText(GetParam().failure);
    // The image is on the card by now: the status says that the record is what failed.
    EXPECT_EQ(State(), (PageState{.install = true,
                                  .status = true,
                                  .statusText = "The new firmware image is on the camera's card, "
                                                "but its version could not be recorded.\n" +
                                                why}));
    EXPECT_TRUE(HoldsImage());
    EXPECT_EQ(language.drive.Read("ActionConfig"), CameraConfig("V1.9"));
    EXPECT_EQ(Page().LocalVersion().version, "V1.9");
    ASSERT_EQ(boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(boxes.ShownBoxes().front().text, why);

    faults.reset();
    Click("Install");

    EXPECT_EQ(State(), row::installed);
    EXPECT_EQ(language.drive.Read("ActionConfig"), CameraConfig("V2.0"));
}

INSTANTIATE_TEST_SUITE_P(
    Cards, CardRefusingInstall,
    testing::Values(RefusingCard{"Full", [](FileFaults& f) { f.FailWritesAfter(0, ENOSPC); },
                                 platform::FileFailure::NoSpace},
                    RefusingCard{"WriteProtected",
                                 [](FileFaults& f) { f.FailOpen(".ActionConfig.new-", EROFS); },
                                 platform::FileFailure::ReadOnly}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
