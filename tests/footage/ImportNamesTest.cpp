// SPDX-License-Identifier: GPL-3.0-or-later
#include "footage/ImportNames.h"
#include "footage/FootagePlaces.h"

#include <gtest/gtest.h>

#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The expected names are Berlin's local time, so the zone is set and reread before a name is made.
TEST(ImportNames, CarryTheLocalCaptureTimeTheLabelAndTheOriginalName) {
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    struct Case {
        std::int64_t seconds;
        const char* label;
        const char* original;
        const char* day;
        const char* file;
    };
    // The second case lies 35995 seconds after the first, which is 9:59:55, so 14:30:05 becomes
    // 00:30:00 of the next day. In a label a blank or an underscore becomes a hyphen, while a
    // slash or a line break is dropped; the first two underscores of a name therefore always part
    // time, label and original name. An empty label gives "CAMERA".
    const Case cases[] = {
        {1797341405, "CAMA", "FILE0001.MP4", "2026-12-15", "20261215-143005_CAMA_FILE0001.MP4"},
        // Half past midnight in Berlin is the day before in UTC; the day is the local one.
        {1797377400, "CAMA", "FILE0002.MP4", "2026-12-16", "20261216-003000_CAMA_FILE0002.MP4"},
        // Summer time.
        {1783513800, "rig left", "IMG.JPG", "2026-07-08", "20260708-143000_rig-left_IMG.JPG"},
        {1797341405, "a/b_c\n", "X", "2026-12-15", "20261215-143005_ab-c_X"},
        {1797341405, "", "X.MP4", "2026-12-15", "20261215-143005_CAMERA_X.MP4"},
    };
    for (const Case& c : cases) {
        const auto name = footage::ImportNameFor(c.seconds, c.label, c.original);
        // Several cases share a day, so the file name tells which one failed.
        EXPECT_EQ(name.day, c.day) << c.file;
        EXPECT_EQ(name.file, c.file);
    }
}

// Only what follows the last dot counts as the extension, and a dot at the very start of a name
// opens none, so ".hidden" gets its number at the end.
TEST(ImportNames, ANumberGoesBeforeTheExtension) {
    EXPECT_EQ(footage::NumberedName("20261215-143005_CAMA_FILE0001.MP4", 2),
              "20261215-143005_CAMA_FILE0001-2.MP4");
    EXPECT_EQ(footage::NumberedName("archive.tar.gz", 3), "archive.tar-3.gz");
    EXPECT_EQ(footage::NumberedName("no-extension", 2), "no-extension-2");
    EXPECT_EQ(footage::NumberedName(".hidden", 2), ".hidden-2");
}

// Points the home, configuration and data folders at a fresh temporary folder, so the settings of
// whoever runs the tests are neither read nor overwritten.
class FootagePlaces : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "places-XXXXXX").string();
        // mkdtemp writes the final name into the string it is given, hence the writable buffer.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        home = pattern;
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(home); }
    fs::path home;
};

// Each step adds a source that outranks the one before, so the order of the steps matters.
TEST_F(FootagePlaces, TheDestinationIsTheVideosFolderOfUserDirsElseVideosElseTheSettingsFile) {
    EXPECT_EQ(footage::DefaultDestination(), home / "Videos" / "Action Companion");

    // The other lines have to be passed over and $HOME replaced by the home folder.
    fs::create_directories(home / "config");
    std::ofstream(home / "config" / "user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
           "XDG_VIDEOS_DIR=\"$HOME/Filme\"\n";
    EXPECT_EQ(footage::DefaultDestination(), home / "Filme" / "Action Companion");
    // No destination is stored yet, so the configured one falls back to the default.
    EXPECT_EQ(footage::ConfiguredDestination(), home / "Filme" / "Action Companion");

    // A stored path comes back as it was given, blank included, with no "Action Companion" folder
    // added.
    ASSERT_TRUE(footage::StoreDestination("/srv/rig footage"));
    EXPECT_EQ(footage::FootageSettingsFile(), home / "config" / "action-companion" / "footage.ini");
    EXPECT_EQ(footage::ConfiguredDestination(), "/srv/rig footage");
    EXPECT_EQ(footage::CatalogueFile(), home / "data" / "action-companion" / "footage.sqlite");
}

} // namespace
