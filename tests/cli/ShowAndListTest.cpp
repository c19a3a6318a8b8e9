// SPDX-License-Identifier: GPL-3.0-or-later
// `show` and `list`: every key with a readable value, the JSON read back, and never a write.

#include "tests/cli/CliRun.h"
#include "tests/gui/DriverSession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>

using clitest::CliWorld;
using clitest::RunInProcess;

namespace {

// Runs the two commands in process on cameras that hold either a fixture or bytes written by the
// test, and compares what comes out with values worked out by hand. WriteConfig puts the bytes on
// a drive before the run, and the CliWorld tells which cameras are mounted, with label and free
// space. JSON output goes through ParseJson, which reports text that doesn't parse, and then
// through Settings, which turns one camera's settings into a map that can be compared in one step.
// Text output is compared directly, as a whole or by the part that matters.
QJsonObject ParseJson(const std::string& text) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return document.object();
}

// An entry that isn't a string turns into an empty one, so a number where text is expected fails
// the comparison.
std::map<std::string, std::string> Settings(const QJsonObject& camera) {
    std::map<std::string, std::string> settings;
    const QJsonObject object = camera["settings"].toObject();
    for (auto entry = object.begin(); entry != object.end(); ++entry)
        settings[entry.key().toStdString()] = entry.value().toString().toStdString();
    return settings;
}

void WriteConfig(const GuiDrive& drive, const std::string& bytes) {
    // Replaces what the drive held. Binary mode keeps "\r\n" as written on every platform, and the
    // unnamed stream closes at the end of the statement, so the bytes are on the card before the
    // next command.
    std::ofstream(drive.Root() / "ActionConfig", std::ios::binary) << bytes;
}

TEST(ShowJson, GivesEveryKeyOfEveryCameraAsAStableReadableValue) {
    GuiDrive first("rig-first.ActionConfig");
    GuiDrive second("rig-second.ActionConfig");
    CliWorld world;
    world.mounted = {{first.Root(), "A"}, {second.Root(), "B"}};

    const auto result = RunInProcess({"show", "--all", "--json"}, world);

    ASSERT_EQ(result.status, 0) << result.err;
    const QJsonArray cameras = ParseJson(result.out)["cameras"].toArray();
    ASSERT_EQ(cameras.size(), 2);
    EXPECT_EQ(cameras[0]["folder"].toString().toStdString(), first.Root().string());
    // Comparing whole maps catches an extra or missing key as well as a wrong value.
    EXPECT_EQ(Settings(cameras[0].toObject()),
              (std::map<std::string, std::string>{{"photo-resolution", "16MP"},
                                                  {"photo-mode", "single"},
                                                  {"interval", "5"},
                                                  {"fhd", "1080P"},
                                                  {"hd", "720P60"},
                                                  {"tv-type", "PAL"},
                                                  {"auto-power-off", "1"},
                                                  {"auto-rotation", "off"},
                                                  {"language", "English"},
                                                  {"clock", "2024-05-17 13:45:30"}}));
    EXPECT_EQ(Settings(cameras[1].toObject()),
              (std::map<std::string, std::string>{{"photo-resolution", "VGA"},
                                                  {"photo-mode", "time-lapse"},
                                                  {"interval", "60"},
                                                  {"fhd", "960P"},
                                                  {"hd", "720P30"},
                                                  {"tv-type", "NTSC"},
                                                  {"auto-power-off", "off"},
                                                  {"auto-rotation", "on"},
                                                  {"language", "German"},
                                                  {"clock", "2015-02-28 08:30:00"}}));
}

TEST(ShowText, ListsTheKeysInOrderWithValuesOutsideTheNumberingAsUnknown) {
    GuiDrive drive("");
    // Resolution 9 and mode 0 lie outside the numbering, next to a good interval 1. Zero has a
    // reading as the reset value in interval and language, but in mode and auto-power-off it is
    // unknown.
    WriteConfig(drive, "[1,1,9,0,1,0,0,0,0,0,0,0,0,0,]\r\n[1,2,1,3,0,0,0,0,0,0,0,0,0,0,]\r\n"
                       "[1,3,1,0,1,1,1,1,1,1,1,1,5,12,]\r\n");

    const auto result = RunInProcess({"show", drive.Root().string()});

    // Unknown values are shown, not refused, so the status stays 0.
    EXPECT_EQ(result.status, 0) << result.err;
    // The clock's six ones read as noon on 1971-01-01, not as 01:01:01; the year counts from 1970.
    EXPECT_EQ(result.out, "camera: " + drive.Root().string() +
                              "\n"
                              "photo-resolution: unknown (9)\n"
                              "photo-mode: unknown (0)\n"
                              "interval: 5\n"
                              "fhd: 1080P\n"
                              "hd: unknown (3)\n"
                              "tv-type: PAL\n"
                              "auto-power-off: unknown (0)\n"
                              "auto-rotation: unknown (5)\n"
                              "language: unknown (12)\n"
                              "clock: 1971-01-01 12:00:00\n");
}

TEST(ShowText, AClockNoTimeCanHoldShowsItsFields) {
    GuiDrive drive("");
    // The day is 0, so the fields make no date and are printed as they stand: day, month, years
    // from 1970, hour, minute, second.
    WriteConfig(drive, "[1,3,1,1,1,1,0,5,54,13,45,30,1,1,]\r\n");

    const auto result = RunInProcess({"show", drive.Root().string()});

    EXPECT_NE(result.out.find("clock: unknown (0,5,54,13,45,30)\n"), std::string::npos)
        << result.out;
}

// The window appends a record it asks for and does not find; show and list only look.
TEST(ShowAndList, WriteNothingEvenWhenRecordsAreMissing) {
    GuiDrive drive("");
    // Only the video record is there; photo and general are missing, and the comment line must
    // survive too.
    const std::string sparse = "; the camera's own comment\r\n[1,2,2,1,0,0,0,0,0,0,0,0,0,0,]\r\n";
    WriteConfig(drive, sparse);
    CliWorld world;
    world.mounted = {{drive.Root(), "CAM"}};

    // No folder is given: with a single camera mounted, that one is taken.
    const auto shown = RunInProcess({"show", "--json"}, world);
    const auto listed = RunInProcess({"list"}, world);

    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(Settings(ParseJson(shown.out)["cameras"][0].toObject())["fhd"], "960P");
    EXPECT_EQ(listed.status, 0);
    // One comparison after both runs covers both commands.
    EXPECT_EQ(drive.Config(), sparse);
}

TEST(ListJson, GivesFolderLabelFirmwareAndClockOfEachMountedCamera) {
    GuiDrive first("rig-first.ActionConfig");
    GuiDrive bare("");
    // The clock fields 4,7,44,13,5,0 give 2014-07-04 13:05:00, as 1970 + 44 is 2014.
    WriteConfig(bare, "[1,3,1,1,1,1,4,7,44,13,5,0,1,1,]\r\n");
    CliWorld world;
    // The third value is the free space in bytes, which B's entry leaves out. The quotes in the
    // first label check that the JSON escapes them.
    world.mounted = {{first.Root(), "A \"CAM\"", 123'456'789'012}, {bare.Root(), "B"}};

    const auto result = RunInProcess({"list", "--json"}, world);

    ASSERT_EQ(result.status, 0) << result.err;
    const QJsonArray cameras = ParseJson(result.out)["cameras"].toArray();
    ASSERT_EQ(cameras.size(), 2);
    EXPECT_EQ(cameras[0]["folder"].toString().toStdString(), first.Root().string());
    EXPECT_EQ(cameras[0]["label"].toString(), "A \"CAM\"");
    EXPECT_EQ(cameras[0]["firmware"]["version"].toString(), "V1.00");
    EXPECT_EQ(cameras[0]["firmware"]["file"].toString(), "ActionCamera.bin");
    EXPECT_EQ(cameras[0]["clock"].toString(), "2024-05-17 13:45:30");
    // The bare drive gives an empty version, and the command still ends with status 0.
    EXPECT_EQ(cameras[1]["firmware"]["version"].toString(), "");
    EXPECT_EQ(cameras[1]["clock"].toString(), "2014-07-04 13:05:00");
    // Read as a 64-bit integer, for the number doesn't fit in 32 bits.
    EXPECT_EQ(cameras[0]["free"].toInteger(), 123'456'789'012);
    // The -1 is what a missing or non-numeric entry reads as, so leaving the space out fails here.
    EXPECT_GE(cameras[1]["free"].toInteger(-1), 0)
        << "looked at where the mount table does not say";
}

TEST(ListText, OneTabSeparatedLinePerCameraUnderAHeading) {
    GuiDrive drive("rig-second.ActionConfig");
    CliWorld world;
    // 31,914,983,424 bytes divided by 1000 three times is 31.9 GB; with 1024 it would be 29.7.
    world.mounted = {{drive.Root(), "RIG2", 31'914'983'424}};

    const auto result = RunInProcess({"list"}, world);

    EXPECT_EQ(result.out, "FOLDER\tLABEL\tFIRMWARE\tFILE\tCLOCK\tFREE\n" + drive.Root().string() +
                              "\tRIG2\tV1.00\tActionCamera.bin\t2015-02-28 08:30:00\t31.9 GB\n");
}

TEST(ListText, FreeSpaceInTheUnitsCardsAreSoldIn) {
    GuiDrive drive("rig-second.ActionConfig");
    // The rows sit at the edges: 999 is still in bytes and has no decimals, 1,000 is the first in
    // kB, and 999,949,999 is the most that rounds to 999.9 MB. No unit above TB is used, so 9,000
    // of them stay as they are.
    const std::pair<std::int64_t, const char*> cases[] = {{0, "0 B"},
                                                          {999, "999 B"},
                                                          {1'000, "1.0 kB"},
                                                          {999'949'999, "999.9 MB"},
                                                          {2'500'000'000'000, "2.5 TB"},
                                                          {9'000'000'000'000'000, "9000.0 TB"}};
    for (const auto& [bytes, shown] : cases) {
        CliWorld world;
        world.mounted = {{drive.Root(), "RIG2", bytes}};

        const auto result = RunInProcess({"list"}, world);

        // Free space is the last column; the tab in front makes the match cover the whole cell, so
        // "10 B" can't pass for "0 B".
        EXPECT_TRUE(result.out.ends_with(std::string("\t") + shown + "\n")) << bytes << result.out;
    }
}

} // namespace
