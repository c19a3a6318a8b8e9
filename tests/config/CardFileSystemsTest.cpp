// SPDX-License-Identifier: GPL-3.0-or-later
// The program's work on the file systems cameras format their cards with, FAT16, FAT32 and
// exFAT, served by Debian's FUSE drivers: the card is found by its label, saves replace the
// camera's file whole also when killed half-way or when the card is full, and the language files
// are written out byte for byte.

#include "config/ActionConfigFile.h"
#include "config/GeneralRecord.h"
#include "i18n/LanguageFiles.h"
#include "i18n/ProgramTexts.h"
#include "platform/CameraDiscovery.h"
#include "platform/FileSystem.h"
#include "platform/Resources.h"
#include "tests/config/ConfigTestSupport.h"
#include "tests/support/FuseCard.h"
#include "tests/support/KillDuringSave.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using configtest::configName;

constexpr const char* label = "ACTIONCAM";

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The card's entries other than the camera's file. fusefat shows the volume label as a file
// with an 8.3 name ("ACTIONCA.M").
std::vector<std::string> OtherEntries(const fs::path& root) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root)) {
        std::string name = entry.path().filename().string();
        std::string withoutDot = name;
        std::erase(withoutDot, '.');
        if (name != configName && withoutDot != label)
            names.push_back(std::move(name));
    }
    return names;
}

class OnCard : public testing::TestWithParam<CardFileSystem> {
protected:
    void SetUp() override {
        if (!card.Mounted() && card.CannotRunHere())
            GTEST_SKIP() << "no " << CardFileSystemName(GetParam()) << " card: " << card.Error();
        ASSERT_TRUE(card.Mounted()) << CardFileSystemName(GetParam()) << " card: " << card.Error();
    }
    void TearDown() override { fs::current_path(fs::temp_directory_path()); }

    FuseCard card{GetParam(), label};
};

TEST_P(OnCard, DiscoveryFindsTheCameraByItsVolumeLabel) {
    WriteFile(card.Root() / configName, configtest::Fixture("typical.ActionConfig"));

    // Whatever else the machine has mounted, this card is among the cameras, once, by its label,
    // also where the driver reports no size at all (fusefat on FAT32).
    int seen = 0;
    for (const platform::MountedVolume& camera :
         platform::MountedCameras(platform::ListMountedVolumes))
        if (camera.root == card.Root()) {
            ++seen;
            EXPECT_EQ(camera.label, label);
        }
    EXPECT_EQ(seen, 1);
}

TEST_P(OnCard, ASaveReplacesTheFileWholeAndLeavesNothingElse) {
    const fs::path file = card.Root() / configName;
    WriteFile(file, configtest::Fixture("typical.ActionConfig"));
    {
        MessageBoxRecorder boxes;
        ActionConfigFile store(file);
        GeneralSettings settings{2, 1, 1, 3, 2, 1};
        WriteGeneralRecord(settings, store);
        EXPECT_TRUE(boxes.ShownBoxes().empty());
    }
    ActionConfigFile again(file);
    GeneralSettings read;
    platform::TimeValue date = 0;
    platform::TimeValue time = 0;
    ReadClock(again, read, date, time);
    EXPECT_EQ(read.tvType, 2);
    EXPECT_NE(ReadFile(file), configtest::Fixture("typical.ActionConfig"));
    EXPECT_EQ(OtherEntries(card.Root()), std::vector<std::string>{});
}

TEST_P(OnCard, AKilledSaveLeavesTheOldOrTheNewFile) {
    // fusefat stores a new long name it can't find again, and after a few killed saves spins
    // at full speed and answers no more calls; the kernel's vfat has no such trouble.
    if (GetParam() != CardFileSystem::ExFat)
        GTEST_SKIP() << "fusefat hangs after a few killed saves";
    EXPECT_GE(KillEverySaveStep(card.Root()), 10);
}

TEST_P(OnCard, ASaveOnAFullCardKeepsTheOldFileAndTellsTheUser) {
    const fs::path file = card.Root() / configName;
    const std::string original = configtest::Fixture("typical.ActionConfig");
    WriteFile(file, original);
    // Big pieces first, then small ones, until not a byte more fits.
    {
        std::ofstream filler(card.Root() / "filler", std::ios::binary);
        for (const std::size_t size : {std::size_t{1} << 20, std::size_t{512}, std::size_t{1}}) {
            const std::string block(size, 'f');
            while (filler.write(block.data(), static_cast<std::streamsize>(size)) &&
                   filler.flush()) {
            }
            filler.clear();
        }
    }

    ActionConfigFile store(file);
    GeneralSettings settings{2, 1, 1, 3, 2, 1};
    settings.languageNumber = 123456789;
    WriteGeneralRecord(settings, store);
    EXPECT_EQ(ReadFile(file), original);
    const platform::FileFailure told = store.TakeFailureToTell();
    EXPECT_NE(told, platform::FileFailure::None);
    // fusefat answers a full card now with "no space", now with another error, so the user may
    // hear another reason there; the file is kept all the same.
    if (GetParam() == CardFileSystem::ExFat) {
        EXPECT_EQ(told, platform::FileFailure::NoSpace);
    }
    EXPECT_EQ(OtherEntries(card.Root()), std::vector<std::string>{"filler"});
}

TEST_P(OnCard, TheLanguageFilesAreWrittenByteForByte) {
    fs::current_path(card.Root());
    SetLanguageFilePath("");
    InitLanguage(".", "");

    for (const BuiltInLanguageFile& language : BuiltInLanguageFiles)
        EXPECT_EQ(ReadFile(card.Root() / "Language" / std::string(language.fileName)),
                  platform::LoadResource("OWNER_DATA", language.resourceNumber).value_or("-"))
            << language.fileName;
    EXPECT_EQ(ReadFile(card.Root() / "setting.ini"), "[Setting]\r\nLanguage=English\r\n");
}

// Another program edits the file in place, keeping its size, and puts its times back (fusefat
// keeps time, inode and size anyway; exFAT has no change time): a click on what the window read
// before writes nothing over the edit, and the next click lands beside it.
TEST_P(OnCard, AnotherProgramsSameSizeEditIsNeverWrittenOver) {
    const fs::path file = card.Root() / configName;
    const std::string typical = configtest::Fixture("typical.ActionConfig");
    WriteFile(file, typical);
    MessageBoxRecorder boxes;
    ActionConfigFile store(file);
    ASSERT_TRUE(store.Loaded());
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    std::string edited = typical;
    edited.replace(edited.find("[1,3,2,1,"), 9, "[1,3,2,3,");
    const int fd = ::open(file.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, edited.data(), edited.size(), 0), ssize_t(edited.size()));
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ::futimens(fd, times);
    ASSERT_EQ(::close(fd), 0);

    const auto clickPal = [&store] {
        GeneralSettings settings;
        platform::TimeValue date = 0;
        platform::TimeValue time = 0;
        ReadClock(store, settings, date, time);
        settings.tvType = 1;
        WriteGeneralRecord(settings, store);
    };
    clickPal();
    EXPECT_EQ(ReadFile(file), edited);
    EXPECT_EQ(store.FirstSaveFailure(), platform::FileFailure::ChangedElsewhere);

    clickPal();
    EXPECT_NE(ReadFile(file).find("[1,3,1,3,"), std::string::npos) << ReadFile(file);
}

INSTANTIATE_TEST_SUITE_P(FileSystems, OnCard,
                         testing::Values(CardFileSystem::Fat16, CardFileSystem::Fat32,
                                         CardFileSystem::ExFat),
                         [](const testing::TestParamInfo<CardFileSystem>& info) {
                             return CardFileSystemName(info.param);
                         });

} // namespace
