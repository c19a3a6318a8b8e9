// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/footage/FootageFixture.h"

#include "tests/support/FuseCard.h"

namespace {

// Names a camera or a user may leave on a FAT card: blanks, long names, letters beyond ASCII
// (which fusefat does not write).
std::vector<std::string> NamesFor(CardFileSystem fileSystem) {
    std::vector<std::string> names{"FILE0001.MP4", "FILE0001.THM", "Clip with blanks.MP4",
                                   "A rather long file name of a clip.MOV"};
    if (fileSystem == CardFileSystem::ExFat)
        names.push_back("Tür.JPG");
    return names;
}

// Each pass imports one card three times, and the steps build on one another: the first import
// copies, the second finds nothing new, and the third frees what the first one copied.
TEST_F(FootageTest, CardsOfEveryFileSystemImportOnceAndAreFreedOnlyAfterward) {
    for (const CardFileSystem fileSystem : {CardFileSystem::Fat32, CardFileSystem::ExFat}) {
        SCOPED_TRACE(CardFileSystemName(fileSystem));
        const FuseCard fuse(fileSystem, "CAMB");
        // GTEST_SKIP returns from the whole test, so when the first file system cannot be mounted
        // the second is not tried either.
        if (!fuse.Mounted())
            GTEST_SKIP() << fuse.Error();
        card = fuse.Root();
        // Both passes share one scratch folder. Without this clean-up the four FAT32 copies would
        // still lie beside the five of exFAT and spoil the count at the end of the pass, and
        // Import would open the previous pass's catalogue.
        fs::remove_all(destination);
        fs::create_directories(destination);
        fs::remove_all(scratch / "data");
        const auto cardNames = NamesFor(fileSystem);
        // FAT keeps modification times in steps of two seconds. The base time is odd, so adding 1
        // + 2 * i gives even seconds (14:30:06, 14:30:08 and so on) that survive the rounding, and
        // each file has a time of its own.
        for (std::size_t i = 0; i < cardNames.size(); ++i)
            PutFile(card / "DCIM/100MEDIA" / cardNames[i],
                    SomeBytes(200 << 10, static_cast<char>(i)),
                    captureSeconds + 1 + 2 * static_cast<std::int64_t>(i));
        // PutFile reports no failure, so the count below is what catches a name the driver did not
        // store.
        const auto cardBefore = FilesBelow(card / "DCIM");
        ASSERT_EQ(cardBefore.size(), cardNames.size());

        const auto first = Import();
        EXPECT_TRUE(first.Complete()) << first.error;
        EXPECT_EQ(first.copied, cardNames.size());
        // The driver decides how FAT's local times read back; the copy carries what it says.
        for (const auto& [name, bytes] : FilesBelow(destination)) {
            // "2026-12-15/20261215-143006_CAMA_FILE0001.MP4" gives "FILE0001.MP4": 6 is the length
            // of "_CAMA_". That label comes from the fixture's Import, not from the volume's name
            // "CAMB".
            const std::string original = name.substr(name.find("_CAMA_") + 6);
            const fs::path onCard = card / "DCIM/100MEDIA" / original;
            // A plain comparison keeps 200 KiB of bytes out of the failure message.
            EXPECT_TRUE(bytes == cardBefore.at("100MEDIA/" + original)) << name;
            EXPECT_EQ(fs::last_write_time(destination / name), fs::last_write_time(onCard));
        }
        {
            // Counting starts after the card was filled and compared, and the scope ends before
            // the freeing import, so only the repeated import is measured.
            CardCalls calls(card);
            const auto again = Import();
            EXPECT_EQ(again.copied, 0u);
            EXPECT_EQ(calls.CardOpens(), 0);
        }
        const auto freed = Import(true);
        EXPECT_EQ(freed.deleted, cardNames.size());
        EXPECT_TRUE(FilesBelow(card / "DCIM").empty());
        EXPECT_EQ(FilesBelow(destination).size(), cardNames.size());
    }
}

// An external drive of either file system as the destination: names, times and the rename
// that must never replace work there too.
TEST_F(FootageTest, ImportsOntoADriveOfEveryCardFileSystem) {
    for (const CardFileSystem fileSystem : {CardFileSystem::Fat32, CardFileSystem::ExFat}) {
        SCOPED_TRACE(CardFileSystemName(fileSystem));
        const FuseCard drive(fileSystem, "BACKUP");
        if (!drive.Mounted())
            GTEST_SKIP() << drive.Error();
        destination = drive.Root() / "footage";
        fs::create_directories(destination);
        fs::remove_all(card);
        fs::remove_all(scratch / "data");
        // The card is an ordinary folder here; FILE0001 gets 14:30:06 and FILE0002 gets 14:30:07.
        FillCard(2, 100000);
        const auto day = destination / "2026-12-15";
        // Takes the very name FILE0002 would get, so its copy has to move on to "-2" and leave
        // these bytes alone.
        PutFile(day / "20261215-143007_CAMA_FILE0002.MP4", "other bytes");

        const auto summary = Import();

        EXPECT_TRUE(summary.Complete()) << summary.error;
        EXPECT_EQ(summary.copied, 2u);
        EXPECT_TRUE(BytesOf(day / "20261215-143006_CAMA_FILE0001.MP4") ==
                    BytesOf(card / "DCIM/100MEDIA/FILE0001.MP4"));
        EXPECT_EQ(BytesOf(day / "20261215-143007_CAMA_FILE0002.MP4"), "other bytes");
        EXPECT_TRUE(BytesOf(day / "20261215-143007_CAMA_FILE0002-2.MP4") ==
                    BytesOf(card / "DCIM/100MEDIA/FILE0002.MP4"));
        // The copy that was given a number must be recognised as well.
        EXPECT_EQ(Import().alreadyImported, 2u);
    }
}

} // namespace
