// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/footage/FootageFixture.h"

#include "footage/ImportLock.h"
#include "tests/support/FileFaults.h"

#include <sys/stat.h>

#include <thread>

namespace {

using footage::ImportStep;

// Pairs a copy's path below the destination with the path below the card it must have come from.
struct Stored {
    std::string name;
    std::string cardPath;
};

TEST_F(FootageTest, ImportsEveryFileUnderNamesThatSortARigsClipsByTime) {
    FillCard(2);
    // The thumbnail gets the same second as FILE0001.MP4, so both share the prefix 20261215-143006
    // and sort side by side.
    PutFile(card / "DCIM/100MEDIA/FILE0001.THM", "thumbnail", captureSeconds + 1);
    // 86400 seconds is one day, so this file goes to the folder of 2026-12-16 with the same time
    // of day, 143005.
    PutFile(card / "DCIM/101PHOTO/IMG0001.JPG", SomeBytes(500, 'j'), captureSeconds + 86400);

    const auto summary = Import();

    EXPECT_TRUE(summary.Complete()) << summary.error;
    EXPECT_EQ(summary.found, 4u);
    EXPECT_EQ(summary.copied, 4u);
    const std::vector<Stored> expected{
        {"2026-12-15/20261215-143006_CAMA_FILE0001.MP4", "DCIM/100MEDIA/FILE0001.MP4"},
        {"2026-12-15/20261215-143006_CAMA_FILE0001.THM", "DCIM/100MEDIA/FILE0001.THM"},
        {"2026-12-15/20261215-143007_CAMA_FILE0002.MP4", "DCIM/100MEDIA/FILE0002.MP4"},
        {"2026-12-16/20261216-143005_CAMA_IMG0001.JPG", "DCIM/101PHOTO/IMG0001.JPG"},
    };
    const auto copies = FilesBelow(destination);
    ASSERT_EQ(copies.size(), expected.size());
    for (const Stored& file : expected) {
        SCOPED_TRACE(file.name);
        ASSERT_TRUE(copies.contains(file.name));
        // EXPECT_TRUE over == keeps a mismatch from printing the contents of both files, as
        // EXPECT_EQ would.
        EXPECT_TRUE(copies.at(file.name) == BytesOf(card / file.cardPath));
        struct stat copy {};
        struct stat original {};
        ::stat((destination / file.name).c_str(), &copy);
        ::stat((card / file.cardPath).c_str(), &original);
        // The copy must carry the card file's modification time, compared here in whole seconds.
        EXPECT_EQ(copy.st_mtim.tv_sec, original.st_mtim.tv_sec);
    }
    EXPECT_EQ(FilesBelow(card).size(), 4u) << "the card is left as it was";
}

TEST_F(FootageTest, ReadsEachCardFileOnceAndASecondImportNotAtAll) {
    const auto files = FillCard(3, 3 << 20);
    {
        // Scoped so that this counter is gone before the second import gets one of its own.
        CardCalls calls(card);
        EXPECT_EQ(Import().copied, 3u);
        EXPECT_EQ(calls.CardOpens(), 3);
        // Three 1 MiB chunks and the read that finds the end, per file.
        EXPECT_LE(calls.CardReads(), 3 * 5);
    }
    CardCalls calls(card);
    const auto again = Import();
    EXPECT_EQ(again.copied, 0u);
    EXPECT_EQ(again.alreadyImported, 3u);
    // The second import settles every file without opening it on the card.
    EXPECT_EQ(calls.CardOpens(), 0);
    EXPECT_EQ(FilesBelow(destination).size(), 3u);
}

TEST_F(FootageTest, ANameHoldingTheSameBytesCountsAsImportedOtherBytesAreNeverReplaced) {
    FillCard(2);
    const auto day = destination / "2026-12-15";
    // No import has run yet, so the catalogue knows nothing of these copies. The two planted files
    // take exactly the names the import would choose, the first with the right bytes and the
    // second with others.
    PutFile(day / "20261215-143006_CAMA_FILE0001.MP4",
            BytesOf(card / "DCIM/100MEDIA/FILE0001.MP4"));
    PutFile(day / "20261215-143007_CAMA_FILE0002.MP4", "someone else's clip");

    const auto summary = Import();

    EXPECT_EQ(summary.alreadyImported, 1u);
    EXPECT_EQ(summary.copied, 1u);
    EXPECT_EQ(BytesOf(day / "20261215-143007_CAMA_FILE0002.MP4"), "someone else's clip");
    // A taken name gets -2 before its extension, and the file already there stays.
    EXPECT_TRUE(BytesOf(day / "20261215-143007_CAMA_FILE0002-2.MP4") ==
                BytesOf(card / "DCIM/100MEDIA/FILE0002.MP4"));
    // The two planted files and the one renamed copy.
    EXPECT_EQ(FilesBelow(destination).size(), 3u);
}

TEST_F(FootageTest, ACardPulledMidFileLeavesNoPartCopyAndTheNextImportTakesUpTheRest) {
    FillCard(3, 3 << 20);
    {
        // The fault lasts only for this scope; after it the card reads normally again, as if it
        // had been put back.
        CardCalls calls(card);
        // The second file's second chunk: the card is gone.
        calls.FailCardRead(4 + 2, ENODEV);
        const auto summary = Import();
        // ENODEV ends the whole import with an error, unlike the EIO of a later test, which is
        // tried again.
        EXPECT_NE(summary.error.find("the card went away"), std::string::npos) << summary.error;
        EXPECT_EQ(summary.fault.problem, footage::ImportProblem::CardGone);
        EXPECT_NE(summary.error.find("FILE0002.MP4"), std::string::npos) << summary.error;
        EXPECT_EQ(summary.copied, 1u);
    }
    const auto afterPull = FilesBelow(destination);
    // FilesBelow lists names with a leading dot too, so a count of one also rules out a leftover
    // temporary.
    ASSERT_EQ(afterPull.size(), 1u) << "no part of the second file under any name";
    EXPECT_TRUE(afterPull.begin()->second == BytesOf(card / "DCIM/100MEDIA/FILE0001.MP4"));

    CardCalls calls(card);
    const auto resumed = Import();
    EXPECT_TRUE(resumed.Complete()) << resumed.error;
    EXPECT_EQ(resumed.copied, 2u);
    EXPECT_EQ(resumed.alreadyImported, 1u);
    EXPECT_EQ(calls.CardOpens(), 2) << "only the files not yet verified are read";
}

TEST_F(FootageTest, ADestinationThatFillsUpMidFileEndsTheCardAndLeavesNoPart) {
    FillCard(3, 100000);
    FileFaults faults;
    // Room for the first copy and half of the second.
    faults.FailWritesAfter(100001 + 50000, ENOSPC);
    const auto summary = Import();

    EXPECT_NE(summary.error.find("the destination is full"), std::string::npos) << summary.error;
    // A destination that fills up during the copy has its own problem code, apart from
    // DestinationLacksRoom, which is found before anything is copied.
    EXPECT_EQ(summary.fault.problem, footage::ImportProblem::DestinationFilled);
    EXPECT_NE(summary.error.find("FILE0002.MP4"), std::string::npos) << summary.error;
    EXPECT_EQ(summary.copied, 1u);
    EXPECT_EQ(FilesBelow(destination).size(), 1u) << "no temporary of the second file is left";
    EXPECT_EQ(FilesBelow(card).size(), 3u);
}

TEST_F(FootageTest, AFailedReadOrComparisonIsTriedOnceMoreThenTheFileIsNamedAndLeft) {
    FillCard(3);
    {
        CardCalls calls(card);
        // Two separate passing faults: one failed read, and one spoiled comparison of FILE0002.
        // Each is used up by the first attempt, so the retry succeeds.
        calls.FailCardRead(1, EIO);
        calls.SpoilReadBack("FILE0002", 1);
        const auto summary = Import();
        EXPECT_TRUE(summary.Complete()) << "one retry mends a passing fault";
        EXPECT_EQ(summary.copied, 3u);
    }
    // Both the copies and the catalogue have to go, since either would make the next import count
    // files as already imported.
    fs::remove_all(destination / "2026-12-15");
    fs::remove_all(scratch / "data");

    CardCalls calls(card);
    // Two spoiled comparisons use up the first attempt and its one retry, so the file ends up in
    // failed while the other two are copied.
    calls.SpoilReadBack("FILE0002", 2);
    const auto summary = Import();
    ASSERT_EQ(summary.failed.size(), 1u);
    EXPECT_EQ(summary.failed[0].path, "DCIM/100MEDIA/FILE0002.MP4");
    EXPECT_EQ(summary.failed[0].reason, "the copy read back differs from the card");
    EXPECT_EQ(summary.copied, 2u);
    EXPECT_EQ(FilesBelow(destination).size(), 2u) << "no copy of the bad file, nor its temporary";
    EXPECT_EQ(FilesBelow(card).size(), 3u);
}

TEST_F(FootageTest, DeleteAfterRemovesOnlyWhatTheCatalogueHoldsAsVerifiedHere) {
    const auto files = FillCard(3);
    {
        const fs::path elsewhere = scratch / "elsewhere";
        fs::create_directories(elsewhere);
        // This is the same catalogue file that Import uses, so it now holds all three files as
        // verified, but for the folder elsewhere.
        footage::Catalogue catalogue(scratch / "data" / "footage.sqlite");
        ASSERT_EQ(footage::ImportCard({card, "CAMA", elsewhere, false}, catalogue).copied, 3u);
    }
    CardCalls calls(card);
    // FILE0002 fails both attempts at this destination. Its row for the other folder must not be
    // enough to delete it from the card.
    calls.SpoilReadBack("FILE0002", 2);
    const auto summary = Import(true);

    EXPECT_EQ(summary.deleted, 2u);
    EXPECT_EQ(summary.failed.size(), 1u);
    const auto left = FilesBelow(card);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left.contains(files[1]))
        << "its comparison failed here, so it stays though another destination holds it";
}

TEST_F(FootageTest, DeleteAfterKeepsAFileWhoseCopyChangedSinceItWasVerified) {
    const auto files = FillCard(2);
    ASSERT_EQ(Import().copied, 2u);
    const fs::path copy = destination / "2026-12-15/20261215-143006_CAMA_FILE0001.MP4";
    std::string bytes = BytesOf(copy);
    // Flipping one bit keeps the length, so comparing sizes alone would not notice the change.
    bytes[10] ^= 1;
    PutFile(copy, bytes);

    const auto summary = Import(true);

    // The second file was copied by the earlier import and is deleted by this one, so deletion
    // also covers files that were already imported, provided their copy still holds.
    EXPECT_EQ(summary.deleted, 1u);
    ASSERT_EQ(summary.kept.size(), 1u);
    EXPECT_EQ(summary.kept[0].path, files[0]);
    EXPECT_TRUE(fs::exists(card / files[0]));
    EXPECT_FALSE(fs::exists(card / files[1]));
}

TEST_F(FootageTest, ASecondImportOfACardThatIsBeingImportedIsRefusedAndNothingDoubles) {
    FillCard(6, 1 << 20);
    {
        // Holding the lock here plays the part of a running import. It has to shut out an import
        // in the same process too, as the two threads below rely on that.
        const footage::ImportLock running(card);
        ASSERT_TRUE(running.Held()) << running.Error();
        const auto refused = Import();
        EXPECT_EQ(refused.error, "another import of this card is running; it was left to finish");
        EXPECT_EQ(refused.fault.problem, footage::ImportProblem::ImportRunning);
        EXPECT_TRUE(FilesBelow(destination).empty());
    }
    footage::ImportSummary first;
    footage::ImportSummary second;
    // Each thread fills its own summary, and both are read only after the joins.
    std::thread one([&] { first = Import(); });
    std::thread other([&] { second = Import(); });
    one.join();
    other.join();
    // The sum is six however the threads fall: the later one is either refused, or starts after
    // the first has finished and finds every file imported. Both give it zero copies.
    EXPECT_EQ(first.copied + second.copied, 6u);
    EXPECT_EQ(FilesBelow(destination).size(), 6u);
    const auto again = Import();
    EXPECT_EQ(again.copied, 0u);
    EXPECT_EQ(again.alreadyImported, 6u);
}

// A kill after each step of the second file's import: whatever is under a final name is whole,
// and the next import leaves every card file at the destination once, catalogued.
TEST_F(FootageTest, AKillAtAnyStepOfAFilesImportLosesNothingAndDoublesNothing) {
    const auto files = FillCard(3, 2 << 20);
    const std::vector<ImportStep> steps{ImportStep::TemporaryWritten, ImportStep::Flushed,
                                        ImportStep::Compared, ImportStep::Renamed,
                                        ImportStep::Catalogued};
    for (const ImportStep killedAfter : steps) {
        SCOPED_TRACE(static_cast<int>(killedAfter));
        // Each step starts with an empty destination and no catalogue. The card needs no
        // rebuilding, since these imports don't ask for deletion.
        fs::remove_all(destination);
        fs::create_directories(destination);
        fs::remove_all(scratch / "data");

        // The import runs in a child process so that SIGKILL ends it without destructors or any
        // other cleanup, while the test lives on to look at what is left.
        const pid_t child = ::fork();
        if (child == 0) {
            footage::ImportHooks hooks;
            // Killing at the second file leaves one file finished before it and one not yet begun.
            hooks.stepDone = [&](ImportStep step, const footage::CardFile& file) {
                if (step == killedAfter && file.path == files[1])
                    ::kill(::getpid(), SIGKILL);
            };
            // If the hook never fires, the child exits normally and the WIFSIGNALED check below
            // fails, so a step that isn't reached can't pass unnoticed.
            Import(false, hooks);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        // Keyed by content, so a copy counts as whole only if its bytes equal those of a complete
        // card file.
        std::map<std::string, std::string> cardBytes;
        for (const auto& path : files)
            cardBytes[BytesOf(card / path)] = path;
        // Names with a leading dot are temporaries, which may be incomplete after a kill; they are
        // left out here but must be gone after the next import.
        for (const auto& [name, bytes] : FilesBelow(destination))
            if (fs::path(name).filename().string()[0] != '.') {
                EXPECT_TRUE(cardBytes.contains(bytes)) << name << " is not a whole copy";
            }

        const auto resumed = Import();
        EXPECT_TRUE(resumed.Complete()) << resumed.error;
        const auto copies = FilesBelow(destination);
        EXPECT_EQ(copies.size(), files.size()) << "each file once, no temporary left";
        for (const auto& [name, bytes] : copies)
            EXPECT_TRUE(cardBytes.contains(bytes)) << name;
        CardCalls calls(card);
        // This also holds for a kill after Renamed, when the copy was in place but not yet
        // catalogued: the resumed import has to record it, or the card file would be opened again
        // here.
        EXPECT_EQ(Import().alreadyImported, files.size());
        EXPECT_EQ(calls.CardOpens(), 0) << "the catalogue holds every file";
    }
}

} // namespace
