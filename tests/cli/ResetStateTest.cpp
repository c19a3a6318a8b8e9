// SPDX-License-Identifier: GPL-3.0-or-later
// What Reset All writes (interval 0, language 0) is a state of the camera: the reads name it as
// the window shows it, marked as the reset value, and copies and presets carry it over unchanged.

#include "tests/cli/CliRun.h"
#include "tests/gui/DriverSession.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>

using clitest::CliWorld;
using clitest::RunInProcess;

namespace {

// A camera after the command line's own reset.
struct ResetCamera {
    // This fixture starts with interval 60 and language German, so both fields have to change for
    // the reset to show.
    GuiDrive drive{"rig-second.ActionConfig"};
    // The drive is a member, so it exists before this body runs the reset on it. The check is an
    // EXPECT because GoogleTest's fatal assertions return from the function and can't stand in a
    // constructor.
    ResetCamera() {
        const auto reset = RunInProcess({"reset", "--yes", drive.Root().string()});
        EXPECT_EQ(reset.status, 0) << reset.err;
    }
    std::string Root() const { return drive.Root().string(); }
};

// The fields the settings own: all of the photo and video records, and the general record's
// fields other than the clock and the frequency.
std::string SettingFields(const GuiDrive& drive) {
    const std::string general = Record(drive.Config(), 1, 3);
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t comma; (comma = general.find(',', start)) != std::string::npos;
         start = comma + 1)
        fields.push_back(general.substr(start, comma - start));
    // Each field is pushed at the comma that ends it, so the bracket after the last comma is
    // dropped: a record of 14 fields gives indexes 0 to 13, with "[1" at 0. A shorter one comes
    // back as a message, since fields[13] below would lie past the end.
    if (fields.size() < 14)
        return "general record unreadable: " + general;
    // Indexes 6 to 11 are the clock; 2, 3, 12 and 13 are tv-type, auto-power-off, auto-rotation
    // and language.
    return Record(drive.Config(), 1, 1) + " " + Record(drive.Config(), 1, 2) + " " + fields[2] +
           "," + fields[3] + "," + fields[4] + "," + fields[12] + "," + fields[13];
}

TEST(ResetState, ShowGetAndJsonNameItAsTheWindowShowsIt) {
    const ResetCamera camera;

    const auto shown = RunInProcess({"show", camera.Root()});
    const auto interval = RunInProcess({"get", "interval", camera.Root()});
    const auto language = RunInProcess({"get", "language", camera.Root()});
    const auto json = RunInProcess({"show", "--json", camera.Root()});

    // The line breaks on both sides tie the match to a whole line, so a plain "interval: 5" does
    // not pass.
    EXPECT_NE(shown.out.find("\ninterval: 5 (reset)\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("\nlanguage: English (reset)\n"), std::string::npos) << shown.out;
    EXPECT_EQ(interval.out, "5 (reset)\n");
    EXPECT_EQ(language.out, "English (reset)\n");
    // A missing key ends up as an empty string, so a wrong shape fails the comparisons below and
    // prints the document.
    const QJsonObject settings = QJsonDocument::fromJson(QByteArray::fromStdString(json.out))
                                     .object()["cameras"][0]["settings"]
                                     .toObject();
    EXPECT_EQ(settings["interval"].toString(), "5 (reset)") << json.out;
    EXPECT_EQ(settings["language"].toString(), "English (reset)") << json.out;
}

TEST(ResetState, ACopyGivesTheTargetTheSameBytes) {
    const ResetCamera source;
    GuiDrive target("rig-first.ActionConfig");

    const auto copied = RunInProcess({"copy", "--from", source.Root(), target.Root().string()});

    ASSERT_EQ(copied.status, 0) << copied.err;
    EXPECT_EQ(SettingFields(target), SettingFields(source.drive));
    // The literal holds resolution 2, mode 1 and interval 0, so source and target can't pass by
    // agreeing on something else.
    EXPECT_EQ(Record(target.Config(), 1, 1), "[1,1,2,1,0,0,0,0,0,0,0,0,0,0,]");
}

TEST(ResetState, APresetSavedAndAppliedCarriesIt) {
    const ResetCamera source;
    GuiDrive target("rig-first.ActionConfig");
    CliWorld world;
    // Both runs get the same world, for `apply` must look in the folder `save` wrote to.
    world.presetFolder = target.Runtime() / "presets";

    const auto saved = RunInProcess({"preset", "save", "fresh", source.Root()}, world);
    const auto applied = RunInProcess({"preset", "apply", "fresh", target.Root().string()}, world);

    ASSERT_EQ(saved.status, 0) << saved.err;
    ASSERT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(SettingFields(target), SettingFields(source.drive));
}

TEST(ResetState, DiffTellsItFromTheValueItShows) {
    const ResetCamera reset;
    GuiDrive fiveSeconds("rig-first.ActionConfig");

    const auto diff = RunInProcess({"diff", reset.Root(), fiveSeconds.Root().string()});

    // Status 3 means differences were found: fields 0 and 1 both read as 5 seconds, and only the
    // mark tells them apart.
    EXPECT_EQ(diff.status, 3) << diff.err;
    EXPECT_NE(diff.out.find("\ninterval\t5 (reset)\t5\n"), std::string::npos) << diff.out;
}

TEST(ResetState, SetTakesItByName) {
    GuiDrive drive("rig-first.ActionConfig");

    const auto set = RunInProcess({"set", "interval=reset", drive.Root().string()});

    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out, drive.Root().string() + ": interval=5 (reset)\n");
    // The interval field becomes 0 while resolution and mode keep rig-first's 1.
    EXPECT_EQ(Record(drive.Config(), 1, 1), "[1,1,1,1,0,0,0,0,0,0,0,0,0,0,]");
}

} // namespace
