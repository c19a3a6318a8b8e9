// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "firmware/FirmwareImage.h"
#include "tests/cli/CliRun.h"
#include "tests/firmware/FirmwareTestSupport.h"
#include "tests/firmware/TestHttpServer.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace firmwaretest {

// Three camera drives recording "V1.9" and a firmware server offering "V2.0" as a million-byte
// image, for `action-companion-cli firmware` run in-process. A firmware settings file written by
// a test is removed again.
class FirmwareCommandTest : public testing::Test {
protected:
    FirmwareCommandTest();
    ~FirmwareCommandTest() override;

    // The server offers `list`, and the image as `image`.
    void Offer(const std::string& list, Reply image = {.body = imageBytes});
    // `firmware ARGS... --server ADDRESS FOLDERS...` with the three drives.
    clitest::CliResult Run(std::vector<std::string> args);
    void WriteSettings(const std::string& text) const;

    std::string Folder(int drive) const { return drives[drive]->Path().string(); }
    bool HoldsImage(int drive) const {
        return drives[drive]->Read("ActionCamera.bin") == imageBytes;
    }
    bool HasImageOrPart(int drive) const {
        return drives[drive]->Exists("ActionCamera.bin") ||
               !PartFilesOn(drives[drive]->Path()).empty();
    }
    std::string Config(int drive) const { return drives[drive]->Read("ActionConfig"); }
    std::vector<std::string> Requests() const { return server.Requests(); }

    TestHttpServer server;
    std::array<std::unique_ptr<TempDrive>, 3> drives;
    clitest::CliWorld world;
};

// The camera file with the firmware version record holding `version`, as Install writes it.
std::string CameraFile(const std::string& version);

// The update list offering "V2.0" as "ActionCamera.bin" with the image's digest.
std::string OfferedList();

} // namespace firmwaretest
