// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/firmware/FirmwareCommandFixture.h"

#include "firmware/FirmwareSettings.h"

#include <fstream>

namespace firmwaretest {

// Sets up drives and server replies for tests of the firmware command and runs it in-process. The
// constructor gives each drive a card file with version V1.9, Offer serves an update list and an
// image, and Run passes the command the server's address and the path of each drive.
std::string CameraFile(const std::string& version) {
    return "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\r\n[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\r\n"
           "[1,3,1,1,1,1,17,5,54,13,45,30,1,1,]\r\n[2," +
           version + ",ActionCamera.bin,0,0,0,0,0,0,0,0,0,0,0,]           \r\n";
}

std::string OfferedList() {
    return UpdateList("V2.0", "ActionCamera.bin", imageDigest, {"Faster Wi-Fi"});
}

FirmwareCommandTest::FirmwareCommandTest() {
    for (auto& drive : drives) {
        drive = std::make_unique<TempDrive>();
        drive->Write("ActionConfig", CameraFile("V1.9"));
    }
}

FirmwareCommandTest::~FirmwareCommandTest() {
    // With an error code remove_all reports failure without throwing filesystem_error, which must
    // not leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(FirmwareSettingsFile().parent_path(), ignored);
    // Drives go in the reverse order of their making, each giving back the working directory.
    for (auto drive = drives.rbegin(); drive != drives.rend(); ++drive)
        drive->reset();
}

void FirmwareCommandTest::Offer(const std::string& list, Reply image) {
    server.Serve("/firmware/update.txt", {.body = list});
    server.Serve("/firmware/ActionCamera.bin", std::move(image));
}

clitest::CliResult FirmwareCommandTest::Run(std::vector<std::string> args) {
    // The command name must come first; the server option and drive paths follow the caller's
    // arguments.
    args.insert(args.begin(), "firmware");
    args.insert(args.end(), {"--server", server.Address()});
    for (const auto& drive : drives)
        args.push_back(drive->Path().string());
    return clitest::RunInProcess(args, world);
}

void FirmwareCommandTest::WriteSettings(const std::string& text) const {
    const auto file = FirmwareSettingsFile();
    // An ofstream creates no folders, so the parent must exist first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace firmwaretest
