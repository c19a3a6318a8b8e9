// SPDX-License-Identifier: GPL-3.0-or-later
// What the writers print: only the settings they changed unless --verbose, one JSON document for
// `set --json`, and with --dry-run the very lines a real run prints, marked, with nothing written.

#include "tests/cli/CliRun.h"
#include "tests/gui/DriverSession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using clitest::CliWorld;
using clitest::RunInProcess;
namespace fs = std::filesystem;

namespace {

// Runs the command line in-process on camera folders filled from fixture files, and compares exit
// status, printed text and the camera's ActionConfig with what fixture and arguments lead to.
// Where a test runs more than one command, a later run either gets new cameras or counts on the
// state the earlier one left, so the order matters. Folder paths are known only at run time, so
// expected texts are put together from the cameras' actual paths, partly with Replaced. This fixed
// moment serves as the current time for the writers that are run twice, so that a dry and a real
// run print the same clock.
constexpr platform::TimeValue aSummerMorning = 1'500'000'000;

// Works from left to right and goes on searching behind the inserted text, so a `to` that contains
// `from` is not replaced again. `from` must not be empty: an empty string is found at every
// position, and the loop would not end.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// rig-first holds tv-type PAL and fhd 1080P.
TEST(WriterOutput, NamesOnlyWhatChangedUnlessVerbose) {
    struct Case {
        std::vector<std::string> args;
        std::string out; // "{C}" stands for the camera's folder
    };
    // tv-type=PAL is already held and fhd=960P is not, so the cases cover a mix and no change at
    // all, each without and with --verbose. With --verbose the line naming the held setting takes
    // the place of "nothing to change".
    const Case cases[] = {
        {{"set", "tv-type=PAL", "fhd=960P"}, "{C}: fhd=960P\n"},
        {{"set", "tv-type=PAL", "fhd=960P", "--verbose"},
         "{C}: tv-type already PAL\n{C}: fhd=960P\n"},
        {{"set", "tv-type=PAL"}, "{C}: nothing to change\n"},
        {{"set", "tv-type=PAL", "--verbose"}, "{C}: tv-type already PAL\n"},
    };
    for (const Case& c : cases) {
        // A new camera for each case: once the first case has written 960P, the second would find
        // nothing left to change.
        GuiDrive camera("rig-first.ActionConfig");
        std::vector<std::string> args = c.args;
        args.push_back(camera.Root().string());

        const auto result = RunInProcess(args);

        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, Replaced(c.out, "{C}", camera.Root().string())) << args[1];
    }
}

TEST(WriterOutput, CopyNamesOnlyTheSettingsItChanged) {
    GuiDrive source("rig-first.ActionConfig");
    GuiDrive target("rig-first.ActionConfig");
    // Makes the target differ from the source in tv-type alone, so the copy has exactly one
    // setting to name.
    ASSERT_EQ(RunInProcess({"set", "tv-type=NTSC", target.Root().string()}).status, 0);

    const auto copied =
        RunInProcess({"copy", "--from", source.Root().string(), target.Root().string()});
    // The first copy has made both cameras alike, so the same command now has nothing to report.
    const auto again =
        RunInProcess({"copy", "--from", source.Root().string(), target.Root().string()});

    EXPECT_EQ(copied.out, target.Root().string() + ": tv-type=PAL\n") << copied.err;
    EXPECT_EQ(again.out, target.Root().string() + ": nothing to change\n") << again.err;
}

TEST(WriterOutput, SetJsonIsOneDocumentOfWhatChangedAndWhatWasHeld) {
    for (const bool dryRun : {false, true}) {
        // Set up anew in each pass, because the real run comes first and changes both cameras.
        GuiDrive first("rig-first.ActionConfig");
        GuiDrive second("rig-second.ActionConfig");
        std::vector<std::string> args{"set",    "tv-type=PAL",         "fhd=960P",
                                      "--json", first.Root().string(), second.Root().string()};
        if (dryRun)
            args.push_back("--dry-run");

        const auto result = RunInProcess(args);

        ASSERT_EQ(result.status, 0) << result.err;
        // Anything beside a single document, such as a second one or a plain text line, makes the
        // parse fail and gives an empty object, which the camera count below then catches.
        const QJsonObject document =
            QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).object();
        EXPECT_EQ(document["dryRun"].toBool(), dryRun);
        const QJsonArray cameras = document["cameras"].toArray();
        ASSERT_EQ(cameras.size(), 2) << result.out;
        EXPECT_EQ(cameras[0]["folder"].toString().toStdString(), first.Root().string());
        // The extra parentheses keep the preprocessor from splitting the macro's argument at the
        // comma inside the braces.
        EXPECT_EQ(cameras[0]["changed"].toObject(), (QJsonObject{{"fhd", "960P"}}));
        EXPECT_EQ(cameras[0]["unchanged"].toObject(), (QJsonObject{{"tv-type", "PAL"}}));
        // The second camera was NTSC and 960P.
        EXPECT_EQ(cameras[1]["changed"].toObject(), (QJsonObject{{"tv-type", "PAL"}}));
        EXPECT_EQ(cameras[1]["unchanged"].toObject(), (QJsonObject{{"fhd", "960P"}}));
        // Only the card tells the two modes apart: both report fhd as changed, but field 3 of
        // record (1,2) goes from 1 to 2 in the real run and stays 1 in the dry one.
        EXPECT_EQ(Record(first.Config(), 1, 2).substr(0, 8), dryRun ? "[1,2,1,1" : "[1,2,2,1");
    }
}

// Each writer, dry and for real on two cameras alike: the dry run prints the real run's lines,
// each marked, and leaves its card and its folder exactly as they were.
TEST(WriterOutput, DryRunOfEveryWriterPrintsTheRealRunsLinesAndWritesNothing) {
    // Each entry has to change something on rig-first, since the real run is checked to alter the
    // card. "{OTHER}" becomes the folder of the rig-second camera.
    const std::vector<std::vector<std::string>> writers = {
        {"set", "tv-type=NTSC", "fhd=1080P"},
        {"language", "German"},
        {"clock", "sync"},
        {"clock", "set", "2026-12-15 10:30:00"},
        {"reset", "--yes"},
        {"format", "--yes"},
        {"preset", "apply", "night"},
        {"copy", "--from", "{OTHER}"},
    };
    for (const auto& writer : writers) {
        GuiDrive dry("rig-first.ActionConfig");
        GuiDrive real("rig-first.ActionConfig");
        GuiDrive other("rig-second.ActionConfig");
        CliWorld world;
        world.now = aSummerMorning;
        world.presetFolder = other.Runtime();
        // The temporary stream closes at the end of the statement, so the preset is complete on
        // disk before a run reads it.
        std::ofstream(world.presetFolder / "night") << "tv-type=NTSC\nauto-rotation=on\n";
        const auto run = [&](const GuiDrive& camera, bool dryRun) {
            std::vector<std::string> args;
            for (const std::string& word : writer)
                args.push_back(word == "{OTHER}" ? other.Root().string() : word);
            args.push_back(camera.Root().string());
            if (dryRun)
                args.push_back("--dry-run");
            return RunInProcess(args, world);
        };
        // Both cameras start from the same fixture, so this one copy is the starting state for the
        // real run's check too.
        const std::string before = dry.Config();

        const auto dryRun = run(dry, true);
        const auto realRun = run(real, false);

        const std::string name = writer[0] + " " + writer[1];
        EXPECT_EQ(dryRun.status, 0) << name << ": " << dryRun.err;
        EXPECT_EQ(realRun.status, 0) << name << ": " << realRun.err;
        EXPECT_NE(real.Config(), before) << name << ": the real run changes the card";
        EXPECT_EQ(dry.Config(), before) << name;
        EXPECT_EQ(std::distance(fs::directory_iterator(dry.Root()), fs::directory_iterator()), 1)
            << name << ": only ActionConfig is on the card";
        // Brings the real output into the dry run's terms: its folder becomes the dry camera's,
        // and the advice to unplug, which the dry run is not expected to print, is dropped.
        std::istringstream realLines(
            Replaced(Replaced(realRun.out, real.Root().string(), dry.Root().string()),
                     "Unplug each camera so that its new clock takes effect.\n", ""));
        std::string expected;
        for (std::string line; std::getline(realLines, line);)
            expected += "(dry run) " + line + "\n";
        EXPECT_EQ(dryRun.out, expected) << name;
    }
}

} // namespace
