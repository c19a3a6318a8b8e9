// SPDX-License-Identifier: GPL-3.0-or-later
// The store on a card that fails: a read error while loading, a file that shows up late, a full
// card, a write-protected card and a card that goes away. The camera's file is never torn or
// overwritten with defaults, and the user hears once why a change did not reach the card.

#include "config/ActionConfigFile.h"
#include "config/GeneralRecord.h"
#include "config/RecordOperations.h"
#include "tests/config/ConfigTestSupport.h"
#include "tests/config/ReadFailureShim.h"
#include "tests/support/PrivateMount.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <optional>

namespace {

using configtest::configName;
using configtest::Fixture;
using configtest::HeldLines;
using configtest::Lines;

namespace fs = std::filesystem;

// What the pages do at set-up and on a few clicks.
void PagesSetUpAndClick(ActionConfigFile& store) {
    GeneralSettings settings;
    platform::TimeValue date = 0;
    platform::TimeValue time = 0;
    ReadClock(store, settings, date, time);
    WriteGeneralRecord(settings, store);
    store.RecordToWrite(1, 1);
    store.RecordToWrite(1, 2);
    settings.tvType = 2;
    WriteGeneralRecord(settings, store);
    WriteFormatRecord(store);
    store.Save();
}

// ---------------------------------------------------------------------------------------------
// A store that did not load completely never writes.

TEST(StoreNotLoaded, ReadErrorWhileLoadingLeavesTheFileAlone) {
    TempDrive drive;
    const std::string original = Fixture("typical.ActionConfig");
    drive.Write(configName, original);
    readfailure::FailNextRead();
    ActionConfigFile store;
    readfailure::Disarm();
    EXPECT_FALSE(store.Loaded());
    EXPECT_FALSE(store.ReadFailure());
    PagesSetUpAndClick(store);
    EXPECT_EQ(drive.Read(configName), original);
}

// While the window tells the user it could not read the card, the file may come back.
TEST(StoreNotLoaded, FileThatAppearsAfterTheLoadIsLeftAlone) {
    TempDrive drive;
    const std::string original = Fixture("typical.ActionConfig");
    ActionConfigFile store;
    drive.Write(configName, original);
    PagesSetUpAndClick(store);
    EXPECT_EQ(drive.Read(configName), original);
}

// ---------------------------------------------------------------------------------------------
// Cards that refuse the write.

// A card folder `card` inside the drive; the store works on card/ActionConfig.
struct Card {
    TempDrive drive;
    fs::path folder = drive.Path() / "card";
    fs::path file = folder / configName;

    std::string OnCard() const { return drive.Read(fs::path("card") / configName); }
};

// An "ActionConfig" of exactly one 4 KiB page: the usual records and a long version text.
std::string OnePageFile() {
    const std::string head =
        configtest::rec11 + "\r\n" + configtest::rec12 + "\r\n" + configtest::rec13 + "\r\n";
    const std::string tail = ",ActionCamera.bin,0,0,0,0,0,0,0,0,0,0,0,]           \r\n";
    return head + "[2,V" + std::string(4096 - head.size() - 4 - tail.size(), '1') + tail;
}

// Fills the card until nothing more fits.
void FillUp(const fs::path& folder) {
    std::ofstream filler(folder / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    for (int i = 0; i < 1024 && filler.write(block.data(), block.size()); ++i)
        filler.flush();
}

TEST(StoreOnFullCard, ALongerTextIsNotWrittenHalfAndTheUserIsTold) {
    Card card;
    const PrivateMount mount = PrivateMount::Tmpfs(card.folder, 64);
    if (!mount.Mounted())
        GTEST_SKIP() << mount.Error();
    const std::string original = OnePageFile();
    ASSERT_EQ(original.size(), 4096u);
    card.drive.Write(fs::path("card") / configName, original);
    FillUp(card.folder);

    ActionConfigFile store(card.file);
    GeneralSettings settings{2, 1, 1, 3, 2, 1};
    settings.languageNumber = 123456789;
    WriteGeneralRecord(settings, store);
    EXPECT_EQ(card.OnCard(), original);
    EXPECT_EQ(store.TakeFailureToTell(), platform::FileFailure::NoSpace);
}

TEST(StoreOnWriteProtectedCard, ChangesAreRefusedWithOneMessageAndTheCardsValuesStay) {
    Card card;
    const std::string original = Fixture("typical.ActionConfig");
    card.drive.Write(fs::path("card") / configName, original);
    const PrivateMount mount = PrivateMount::ReadOnly(card.folder);
    if (!mount.Mounted())
        GTEST_SKIP() << mount.Error();

    ActionConfigFile store(card.file);
    GeneralSettings settings;
    platform::TimeValue date = 0;
    platform::TimeValue time = 0;
    ReadClock(store, settings, date, time);
    // The set-up writes back what it read: nothing changes, nothing to tell.
    WriteGeneralRecord(settings, store);
    EXPECT_EQ(store.TakeFailureToTell(), platform::FileFailure::None);

    std::vector<platform::FileFailure> told;
    for (const int tvType : {1, 2, 1}) {
        settings.tvType = tvType;
        WriteGeneralRecord(settings, store);
        told.push_back(store.TakeFailureToTell());
    }
    WriteFormatRecord(store);
    told.push_back(store.TakeFailureToTell());
    EXPECT_EQ(card.OnCard(), original);
    EXPECT_EQ(told, (std::vector{platform::FileFailure::ReadOnly, platform::FileFailure::None,
                                 platform::FileFailure::None, platform::FileFailure::None}));
    EXPECT_EQ(HeldLines(store), (Lines{configtest::rec11 + "\n", configtest::rec12 + "\n",
                                       configtest::rec13 + "\n", configtest::rec2 + "\n"}));
}

TEST(StoreOnVanishingCard, ACardUnmountedBeforeTheSaveIsNotWrittenAndTheUserIsTold) {
    Card card;
    std::optional<PrivateMount> mount = PrivateMount::Tmpfs(card.folder, 64);
    if (!mount->Mounted())
        GTEST_SKIP() << mount->Error();
    card.drive.Write(fs::path("card") / configName, Fixture("typical.ActionConfig"));
    ActionConfigFile store(card.file);
    mount.reset();
    WriteFormatRecord(store);
    EXPECT_TRUE(fs::is_empty(card.folder));
    EXPECT_EQ(store.TakeFailureToTell(), platform::FileFailure::Disconnected);
}

} // namespace
