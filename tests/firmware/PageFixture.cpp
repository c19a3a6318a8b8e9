// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/firmware/PageFixture.h"

#include "config/ActionConfigFile.h"
#include "firmware/FirmwareServer.h"

namespace firmwaretest {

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
    language.drive.write("ActionConfig", CameraConfig("V1.9"));
    SetFirmwareServer(server.address());
}

FirmwarePageTest::~FirmwarePageTest() {
    page.reset();
    SetFirmwareServer(defaultFirmwareServer);
}

FirmwarePage& FirmwarePageTest::Page() {
    if (!page) {
        page = std::make_unique<FirmwarePage>(std::make_shared<ActionConfigFile>());
        page->Create(nullptr);
    }
    return *page;
}

void FirmwarePageTest::Click(int id) {
    Page().Dispatch(platform::WM_COMMAND, id, platform::BN_CLICKED);
}

std::string FirmwarePageTest::StatusText() {
    return Page().GetDlgItemText(dialogs::FirmwarePage::Status);
}

PageState FirmwarePageTest::State() {
    const auto shown = [this](int id) { return !Page().GetDlgItem(id)->isHidden(); };
    PageState state{.check = shown(dialogs::FirmwarePage::Check),
                    .download = shown(dialogs::FirmwarePage::Download),
                    .install = shown(dialogs::FirmwarePage::Install),
                    .cancel = shown(dialogs::FirmwarePage::Cancel),
                    .notes = shown(dialogs::FirmwarePage::Notes),
                    .status = shown(dialogs::FirmwarePage::Status)};
    if (state.status)
        state.statusText = StatusText();
    for (const PageState* failed : {&row::checkFailed, &row::downloadFailed})
        if (state.statusText.starts_with(failed->statusText + "\n")) {
            state.reason = state.statusText.substr(failed->statusText.size() + 1);
            state.statusText = failed->statusText;
        }
    return state;
}

void FirmwarePageTest::Check(const std::string& list) {
    server.serve("/firmware/update.txt", {.body = list});
    Click(dialogs::FirmwarePage::Check);
}

void FirmwarePageTest::OfferImage(Reply image, const std::string& digest) {
    server.serve("/firmware/ActionCamera.bin", std::move(image));
    Check(UpdateList("V2.0", "ActionCamera.bin", digest, {"Faster Wi-Fi"}));
    ASSERT_EQ(State(), row::newerOffered);
}

} // namespace firmwaretest
