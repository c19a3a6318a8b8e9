// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/firmware/PageFixture.h"

#include "config/ActionConfigFile.h"
#include "firmware/FirmwareServer.h"
#include "pages/SettingsModel.h"
#include "platform/forms/Form.h"
#include "widgets/ControlText.h"

#include <QAbstractButton>

namespace firmwaretest {

// Finds a firmware page's controls by object name, clicks them and reads what they show into one
// PageState to compare with the rows. The fixture writes the camera file and names its own server
// before a page exists. Page() makes the model and then the page at the first use, so a test can
// still change the drive or the replies before that. Check and OfferImage register replies first
// and click afterwards.
QWidget* ControlOf(const FirmwarePage& page, std::string_view name) {
    auto* control = page.findChild<QWidget*>(QString::fromUtf8(name.data(), name.size()));
    EXPECT_NE(control, nullptr) << "the firmware page has no control " << name;
    return control;
}

std::string TextOf(const FirmwarePage& page, std::string_view name) {
    return WindowText(ControlOf(page, name));
}

void ClickOn(FirmwarePage& page, std::string_view name) {
    // The cast gives null for a missing control as well as for one that isn't a button, so the
    // assertion stops both before the click.
    auto* button = qobject_cast<QAbstractButton*>(ControlOf(page, name));
    ASSERT_NE(button, nullptr) << name << " is not a button";
    button->click();
}

std::ostream& operator<<(std::ostream& out, const PageState& state) {
    out << "{";
    const std::pair<const char*, bool> shown[] = {
        {"check", state.check},   {"download", state.download}, {"install", state.install},
        {"cancel", state.cancel}, {"notes", state.notes},       {"status", state.status}};
    for (const auto& [name, visible] : shown)
        if (visible)
            out << name << " ";
    return out << "\"" << state.statusText << "\" \"" << state.reason << "\"}";
}

std::string CameraConfig(const std::string& version) {
    return "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\r\n[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\r\n"
           "[1,3,1,1,1,1,17,5,54,13,45,30,1,1,]\r\n[2," +
           version + ",ActionCamera.bin,0,0,0,0,0,0,0,0,0,0,0,]           \r\n";
}

FirmwarePageTest::FirmwarePageTest() {
    language.drive.Write("ActionConfig", CameraConfig("V1.9"));
    SetFirmwareServer(server.Address());
}

FirmwarePageTest::~FirmwarePageTest() {
    // The page goes before the model, drive and server it works with; then the address is put
    // back, so later tests don't inherit that of a stopped server.
    page.reset();
    SetFirmwareServer(defaultFirmwareServer);
}

FirmwarePage& FirmwarePageTest::Page() {
    if (!page) {
        model = std::make_unique<SettingsModel>(std::make_shared<ActionConfigFile>(),
                                                language.drive.Path());
        page = std::make_unique<FirmwarePage>(*model, nullptr);
    }
    return *page;
}

std::string FirmwarePageTest::StatusText() {
    return TextOf(Page(), "Status");
}

PageState FirmwarePageTest::State() {
    // isHidden tells each control's own setting; isVisible would be false for all of them while
    // the page's window isn't shown.
    const auto shown = [this](std::string_view name) { return !Control(name)->isHidden(); };
    PageState state{.check = shown("Check"),
                    .download = shown("Download"),
                    .install = shown("Install"),
                    .cancel = shown("Cancel"),
                    .notes = shown("Notes"),
                    .status = shown("Status")};
    if (state.status)
        state.statusText = StatusText();
    for (const PageState* failed : {&row::checkFailed, &row::downloadFailed})
        if (state.statusText.starts_with(failed->statusText + "\n")) {
            // "Download failed.\nDisk full" becomes the headline "Download failed." and the reason
            // "Disk full"; the 1 skips the line break.
            state.reason = state.statusText.substr(failed->statusText.size() + 1);
            state.statusText = failed->statusText;
        }
    return state;
}

void FirmwarePageTest::Check(const std::string& list) {
    server.Serve("/firmware/update.txt", {.body = list});
    Click("Check");
}

void FirmwarePageTest::OfferImage(Reply image, const std::string& digest) {
    server.Serve("/firmware/ActionCamera.bin", std::move(image));
    Check(UpdateList("V2.0", "ActionCamera.bin", digest, {"Faster Wi-Fi"}));
    // A mismatch ends only this helper; the calling test runs on.
    ASSERT_EQ(State(), row::newerOffered);
}

} // namespace firmwaretest
