// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "firmware/FirmwareImage.h"
#include "firmware/FirmwarePage.h"
#include "tests/firmware/FirmwareTestSupport.h"
#include "tests/firmware/TestHttpServer.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

class QWidget;
class SettingsModel;

namespace firmwaretest {

// The control of the firmware page named `name`, its text, and a user's click on it.
QWidget* ControlOf(const FirmwarePage& page, std::string_view name);
std::string TextOf(const FirmwarePage& page, std::string_view name);
void ClickOn(FirmwarePage& page, std::string_view name);

// What the page shows: which of its controls are visible and the status box's text while it is.
// A failure's status is its headline, with the lines naming the reason kept apart: the rows
// compare headlines, and the tests about reasons look at the reason.
struct PageState {
    bool check = false;
    bool download = false;
    bool install = false;
    bool cancel = false;
    bool notes = false;
    bool status = false;
    std::string statusText = {};
    std::string reason = {};
    bool operator==(const PageState& other) const {
        return check == other.check && download == other.download && install == other.install &&
               cancel == other.cancel && notes == other.notes && status == other.status &&
               statusText == other.statusText;
    }
};
std::ostream& operator<<(std::ostream& out, const PageState& state);

// The rows of the page's state table.
namespace row {
inline const PageState start{.check = true};
inline const PageState checkFailed{
    .check = true, .status = true, .statusText = "Checking failed. Please try again."};
inline const PageState upToDate{
    .check = true, .status = true, .statusText = "You are running the latest version."};
inline const PageState newerOffered{.download = true, .notes = true};
inline const PageState downloadFailed{
    .check = true, .status = true, .statusText = "Download failed."};
inline const PageState downloadCancelled{
    .check = true, .status = true, .statusText = "Download has been canceled"};
inline const PageState downloaded{
    .install = true, .status = true, .statusText = "Download completed."};
inline const PageState installed{.check = true, .status = true, .statusText = "Remove USB cable"};
} // namespace row

// The camera file with the firmware version record holding `version`.
std::string CameraConfig(const std::string& version);

// A firmware page on a camera drive whose recorded version is "V1.9", asking the test server.
class FirmwarePageTest : public testing::Test {
protected:
    FirmwarePageTest();
    ~FirmwarePageTest() override;

    FirmwarePage& Page();
    QWidget* Control(std::string_view name) { return ControlOf(Page(), name); }
    void Click(std::string_view name) { ClickOn(Page(), name); }
    PageState State();
    std::string StatusText();
    // The server offers `list`; Check is clicked.
    void Check(const std::string& list);
    // Check finds `version`, with the image at its usual place served as `image`.
    void OfferImage(Reply image, const std::string& digest = imageDigest);
    bool ImageExists() const { return language.drive.Exists("ActionCamera.bin"); }
    bool PartExists() const { return !PartFilesOn(language.drive.Path()).empty(); }
    // An image downloaded before, which no failure may touch.
    void PlaceEarlierImage() const { language.drive.Write("ActionCamera.bin", earlierImage); }
    bool HoldsEarlierImage() const {
        return language.drive.Read("ActionCamera.bin") == earlierImage;
    }
    // True when the drive holds the whole served image (compared quietly: it is a megabyte).
    bool HoldsImage() const { return language.drive.Read("ActionCamera.bin") == imageBytes; }

    static inline const std::string earlierImage = "an image downloaded before";

    MessageBoxRecorder boxes;
    LanguageDrive language;
    TestHttpServer server;
    // The settings model the page's owner keeps for it, reading the card once the page is made.
    std::unique_ptr<SettingsModel> model;
    std::unique_ptr<FirmwarePage> page;
};

} // namespace firmwaretest
