// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"
#include "firmware/DownloadWorker.h"
#include "firmware/FirmwarePage.h"
#include "firmware/FirmwareServer.h"
#include "firmware/TransferLibrary.h"
#include "resources/dialogs/GeneralPageTable.h"
#include "tests/firmware/PageFixture.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace {

// A user's click on "NTSC" on the general page of the open main window.
void ClickNtsc() {
    // Finds the page by its table number among all live forms. If no such page is open nothing is
    // clicked, and the test notices only by the missing change in the camera file.
    for (platform::Form* page : platform::Form::Live())
        if (page->Table().number == dialogs::GeneralPage::Number)
            page->ControlAs<QAbstractButton>("Ntsc")->click();
}

using namespace firmwaretest;

// The whole main window on a camera drive, with its firmware page asking the test server.
class MainWindowFirmware : public testing::Test {
protected:
    // The camera file and the server address are put in place before the window is built, so
    // anything it reads while starting is already the test's.
    MainWindowFirmware() {
        language.drive.Write("ActionConfig", CameraConfig("V1.9"));
        SetFirmwareServer(server.Address());
        window = std::make_unique<MainWindow>(language.drive.Path());
    }
    ~MainWindowFirmware() override {
        // The window goes first, while the drive and the server it uses still exist; only then is
        // the default server put back.
        window.reset();
        SetFirmwareServer(defaultFirmwareServer);
    }

    FirmwarePage& Page() { return *window->Firmware(); }
    void Click(std::string_view name) { ClickOn(Page(), name); }
    // Brings the page to the point where a download can be started. The ASSERT ends only this
    // helper, not the test that called it.
    void OfferNewerVersion(Reply image) {
        server.Serve("/firmware/update.txt",
                     {.body = UpdateList("V2.0", "ActionCamera.bin", imageDigest)});
        server.Serve("/firmware/ActionCamera.bin", std::move(image));
        Click("Check");
        ASSERT_FALSE(ControlOf(Page(), "Download")->isHidden());
    }
    bool ImageExists() const { return language.drive.Exists("ActionCamera.bin"); }
    bool PartExists() const { return !PartFilesOn(language.drive.Path()).empty(); }

    // Declared first and so destroyed last: it also records message boxes shown while the window
    // is being built or torn down.
    MessageBoxRecorder boxes;
    LanguageDrive language;
    TestHttpServer server;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowFirmware, LanguageChangeSetsOnlyTheCheckCaption) {
    // The list offers V1.9, the version the camera file already names, so the check ends with the
    // "latest version" text.
    server.Serve("/firmware/update.txt", {.body = UpdateList("V1.9", "ActionCamera.bin", "")});
    Click("Check");
    ASSERT_EQ(TextOf(Page(), "Status"), "You are running the latest version.");

    window->ChangeLanguage("German");

    EXPECT_EQ(TextOf(Page(), "Check"), "Prüfen");
    // The status text stays in English: it was set by the earlier check and is not translated
    // again.
    EXPECT_EQ(TextOf(Page(), "Status"), "You are running the latest version.");
}

TEST_F(MainWindowFirmware, ClosingDuringADownloadStopsItAndRemovesThePartFile) {
    // The server stops after 100,000 of the 1,000,000 bytes, so the download can't finish before
    // the window is closed.
    OfferNewerVersion({.body = imageBytes, .holdAfter = 100'000});
    bool runningAfterClose = true;
    bool partAfterClose = true;
    // Must be set up before the click: Click("Download") returns only when the transfer has ended,
    // and meanwhile this runs from its event loop. The state is noted right after close() to show
    // that closing itself stops the transfer and removes the part file. Both flags start as true,
    // so they can't pass by default.
    WhenReady close(
        [&] { return TextOf(Page(), "Status").find("Downloaded") != std::string::npos; },
        [&] {
            window->close();
            runningAfterClose = IsTransferRunning();
            partAfterClose = PartExists();
        });

    Click("Download");

    ASSERT_TRUE(close.Ran());
    EXPECT_FALSE(runningAfterClose);
    EXPECT_FALSE(partAfterClose);
    EXPECT_FALSE(PartExists());
    EXPECT_FALSE(ImageExists());
    // Closing in the middle of a download asks the user nothing.
    EXPECT_TRUE(boxes.ShownBoxes().empty());
}

// The page and the settings pages write the same camera file: Install keeps what the settings
// pages saved since the program started.
TEST_F(MainWindowFirmware, InstallKeepsSettingsChangedSinceTheStart) {
    OfferNewerVersion({.body = imageBytes});
    Click("Download");
    ASSERT_EQ(TextOf(Page(), "Status"), "Download completed.");
    // Saves a setting between the download and Install, so Install has to work from the file as it
    // is now.
    ClickNtsc();

    Click("Install");

    const std::string config = language.drive.Read("ActionConfig");
    EXPECT_NE(config.find("[1,3,2,"), std::string::npos) << config;
    // Matched with its trailing spaces and line end, so a change in the line's padding fails as
    // well.
    EXPECT_NE(config.find("[2,V2.0,ActionCamera.bin,0,0,0,0,0,0,0,0,0,0,0,]           \r\n"),
              std::string::npos)
        << config;
}

// Without the transfer library the program still starts and saves settings; only the firmware
// page's transfers fail, with its usual message.
TEST(MainWindowWithoutTransferLibrary, StartsSavesAndFailsOnlyTheCheck) {
    MessageBoxRecorder boxes;
    LanguageDrive language;
    TestHttpServer server;
    server.Serve("/firmware/update.txt", {.body = UpdateList("V2.0", "ActionCamera.bin", "")});
    language.drive.Write("ActionConfig", CameraConfig("V1.9"));
    SetFirmwareServer(server.Address());
    // Set before the first transfer, so that the check below looks for this library and doesn't
    // find it.
    SetTransferLibraryName("libcurl-absent.so.4");
    auto window = std::make_unique<MainWindow>(language.drive.Path());
    FirmwarePage& page = *window->Firmware();

    ClickNtsc();
    ClickOn(page, "Check");

    EXPECT_NE(language.drive.Read("ActionConfig").find("[1,3,2,"), std::string::npos);
    EXPECT_EQ(TextOf(page, "Status"),
              "Checking failed. Please try again.\nThe server could not be reached.\n"
              "the update list: libcurl could not be opened");
    // The button is back, so the user can try again.
    EXPECT_FALSE(ControlOf(page, "Check")->isHidden());
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_TRUE(boxes.ShownBoxes().empty());
    // There is no fixture to clean up here, so these lines must be reached: the checks above use
    // EXPECT, as an ASSERT would return and leave the absent library and the test server set for
    // later tests.
    window.reset();
    SetTransferLibraryName({});
    SetFirmwareServer(defaultFirmwareServer);
}

} // namespace
