// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/footage/FootageFixture.h"

#include "tests/support/PrivateMount.h"

#include <optional>
#include <set>

namespace {

// Sets a case up: may point the destination elsewhere, may mount something (kept while the
// case runs); a skip reason when the machine can't do it.
using Arrange = std::function<std::optional<PrivateMount>(
    const fs::path& scratch, const fs::path& card, fs::path& destination)>;

// One row of the table below. The test builds a good card and destination first, so arrange only
// has to make the one change that gets the import refused.
struct RefusedCase {
    const char* name;
    Arrange arrange;
    const char* error;              // a part of the error the user is told
    footage::ImportProblem problem; // what a window says in its language instead
};

// Rows that mount nothing return an empty optional, which the test tells apart from a mount that
// failed. A row that changes the destination does so through its reference parameter; the others
// keep the default one.
const std::vector<RefusedCase> refusedCases{
    {"missing destination",
     [](const fs::path& scratch, const fs::path&, fs::path& destination) {
         destination = scratch / "nowhere";
         return std::optional<PrivateMount>{};
     },
     "nowhere does not exist", footage::ImportProblem::DestinationMissing},
    {"destination that is a file",
     [](const fs::path& scratch, const fs::path&, fs::path& destination) {
         destination = scratch / "a-file";
         PutFile(destination, "x");
         return std::optional<PrivateMount>{};
     },
     "a-file is not a folder", footage::ImportProblem::DestinationNotAFolder},
    {"destination on the card",
     [](const fs::path&, const fs::path& card, fs::path& destination) {
         // The folder is created so that the refusal is for where it lies and not for being
         // missing.
         destination = card / "backup";
         fs::create_directories(destination);
         return std::optional<PrivateMount>{};
     },
     "is on the card itself", footage::ImportProblem::DestinationOnCard},
    {"read-only destination",
     [](const fs::path&, const fs::path&, fs::path& destination) {
         return std::optional<PrivateMount>(PrivateMount::ReadOnly(destination));
     },
     "can't be written", footage::ImportProblem::DestinationReadOnly},
    {"full destination",
     [](const fs::path&, const fs::path&, fs::path& destination) {
         // The card holds three files of 100 << 10 = 102400 bytes, together 307200 bytes, which is
         // the 300.0 KiB the error names.
         return std::optional<PrivateMount>(PrivateMount::Tmpfs(destination, 64));
     },
     "the import needs 300.0 KiB, so nothing was copied",
     footage::ImportProblem::DestinationLacksRoom},
    {"card without DCIM",
     [](const fs::path&, const fs::path& card, fs::path&) {
         // A rename keeps the files on the card, so the check that no content was lost still finds
         // them.
         fs::rename(card / "DCIM", card / "MISC");
         return std::optional<PrivateMount>{};
     },
     "the card has no DCIM folder", footage::ImportProblem::NoDcim},
    {"DCIM that is a link out of the card",
     [](const fs::path& scratch, const fs::path& card, fs::path&) {
         // The real folder moves off the card and a link takes its place. This is why the test
         // also looks in scratch/outside for the card's contents.
         fs::rename(card / "DCIM", scratch / "outside");
         fs::create_directory_symlink(scratch / "outside", card / "DCIM");
         return std::optional<PrivateMount>{};
     },
     "DCIM on the card is not a folder but a link", footage::ImportProblem::DcimNotAFolder},
};

TEST_F(FootageTest, BadInputIsRefusedWithAClearErrorBeforeAnythingIsWrittenOrRemoved) {
    for (const RefusedCase& refused : refusedCases) {
        SCOPED_TRACE(refused.name);
        // Rows rename or replace DCIM, so each starts from a rebuilt card. Removing the card
        // removes a DCIM link but not what it points to, hence the separate removal of
        // scratch/outside.
        fs::remove_all(card);
        fs::remove_all(destination);
        fs::remove_all(scratch / "outside");
        fs::create_directories(destination);
        // The differing second argument gives each file its own bytes. With equal contents, one
        // surviving file would hide the loss of the others in the set below.
        for (int i = 1; i <= 3; ++i)
            PutFile(card / "DCIM/100MEDIA" / ("FILE" + std::to_string(i) + ".MP4"),
                    SomeBytes(100 << 10, static_cast<char>(i)));
        // Taken before arrange runs, because a row may move DCIM away.
        const auto cardBefore = FilesBelow(card);
        fs::path target = destination;
        // A local of the loop body, so the mount object lives through the checks below and is
        // destroyed before the next row clears the destination.
        const auto mount = refused.arrange(scratch, card, target);
        // Without its mount the import would not meet the condition the row is about, so the row
        // counts as failed and the loop goes on with the next.
        if (mount && !mount->Mounted()) {
            ADD_FAILURE() << "can't mount here: " << mount->Error();
            continue;
        }
        footage::Catalogue catalogue(scratch / "data" / "footage.sqlite");
        // The last option asks for card files to be deleted after the import, so the zero
        // deletions expected below hold even when deletion was requested.
        const auto summary = footage::ImportCard({card, "CAMA", target, true}, catalogue);

        EXPECT_NE(summary.error.find(refused.error), std::string::npos) << summary.error;
        EXPECT_EQ(summary.fault.problem, refused.problem);
        EXPECT_EQ(summary.copied, 0u);
        EXPECT_EQ(summary.deleted, 0u);
        // Contents are compared instead of paths, since two rows leave the files under another
        // folder than DCIM.
        std::set<std::string> stillThere;
        for (const auto& folder : {card, scratch / "outside"})
            for (const auto& [name, bytes] : FilesBelow(folder))
                stillThere.insert(bytes);
        for (const auto& [name, bytes] : cardBefore)
            EXPECT_TRUE(stillThere.contains(bytes)) << name << " left the card";
        // A target that is missing or is a file has nothing to list. One on the card is excused
        // from having to be empty.
        if (fs::is_directory(target)) {
            EXPECT_TRUE(FilesBelow(target).empty() || target.string().starts_with(card.string()));
        }
    }
}

TEST_F(FootageTest, LinksInsideDcimAreNamedAndNeverFollowed) {
    PutFile(card / "DCIM/100MEDIA/FILE0001.MP4", "clip");
    PutFile(scratch / "outside/secret.MP4", "not the camera's");
    // One link to a file and one to a folder. Each is reported as a single skipped entry, the
    // folder link without a further entry for the file behind it.
    fs::create_symlink(scratch / "outside/secret.MP4", card / "DCIM/100MEDIA/LINK.MP4");
    fs::create_directory_symlink(scratch / "outside", card / "DCIM/101MEDIA");

    const auto summary = Import();

    EXPECT_TRUE(summary.Complete()) << summary.error;
    EXPECT_EQ(summary.copied, 1u);
    ASSERT_EQ(summary.skipped.size(), 2u);
    for (const auto& skipped : summary.skipped)
        EXPECT_EQ(skipped.reason, "a symbolic link, never followed") << skipped.path;
    // Any other bytes here would have come through one of the links.
    for (const auto& [name, bytes] : FilesBelow(destination))
        EXPECT_EQ(bytes, "clip") << name;
}

TEST_F(FootageTest, OddNamesAreImportedByteForByte) {
    const std::vector<std::string> names{"CLIP 01.MP4", "new\nline.MP4", "\xff\xfe latin.MP4",
                                         "Ünïcödé.JPG", "no-extension",  ".hidden.THM"};
    // The folder is spelled in lower case here, so DCIM must be found whatever its case. Each file
    // holds its own name, which would show two files mixed up.
    for (const std::string& name : names)
        PutFile(card / "dcim/100MEDIA" / name, "bytes of " + name);

    const auto summary = Import();

    EXPECT_TRUE(summary.Complete()) << summary.error;
    EXPECT_EQ(summary.copied, names.size());
    for (const std::string& name : names) {
        const auto stored = destination / "2026-12-15" / ("20261215-143005_CAMA_" + name);
        EXPECT_EQ(BytesOf(stored), "bytes of " + name) << name;
    }
}

TEST_F(FootageTest, ACardThatTurnedReadOnlyKeepsItsFilesAndSaysSo) {
    FillCard(2);
    // Mounted only after the card is filled, since nothing could be put on it afterwards.
    const auto readOnly = PrivateMount::ReadOnly(card);
    ASSERT_TRUE(readOnly.Mounted()) << readOnly.Error();

    const auto summary = Import(true);

    EXPECT_EQ(summary.copied, 2u);
    EXPECT_EQ(summary.deleted, 0u);
    // A file that was copied but can't be deleted is listed in kept, with the system's text for
    // EROFS as its reason.
    ASSERT_EQ(summary.kept.size(), 2u);
    EXPECT_EQ(summary.kept[0].reason, "Read-only file system");
    EXPECT_EQ(FilesBelow(card).size(), 2u);
}

// exFAT holds files past FAT32's 4 GiB; a sparse card file of that size costs no disk.
TEST_F(FootageTest, AFileOverFourGibibytesIsCopiedWhole) {
    const auto cardMount = PrivateMount::Tmpfs(card, 8 << 20);
    ASSERT_TRUE(cardMount.Mounted()) << cardMount.Error();
    const fs::path big = card / "DCIM/100MEDIA/LONG0001.MP4";
    PutFile(big, "");
    // The shift is done in uintmax_t because 4 << 30 doesn't fit a 32-bit int. The size is
    // 4294971393; cut to 32 bits it would come out as 4097.
    const std::uintmax_t size = (std::uintmax_t{4} << 30) + 4097;
    fs::resize_file(big, size);
    {
        // Opening for both in and out keeps the existing length, where out alone would empty the
        // file. The five bytes written at size - 5 end exactly at size.
        std::fstream end(big, std::ios::in | std::ios::out | std::ios::binary);
        end.seekp(static_cast<std::streamoff>(size - 5));
        end << "tail!";
    }
    // Set after the stream is closed, because a write would change the time again and the stored
    // name is made from it.
    const struct timespec times[2] = {{captureSeconds, 0}, {captureSeconds, 0}};
    ::utimensat(AT_FDCWD, big.c_str(), times, 0);

    const auto summary = Import();

    EXPECT_TRUE(summary.Complete()) << summary.error;
    EXPECT_EQ(summary.bytesCopied, size);
    const auto stored = destination / "2026-12-15/20261215-143005_CAMA_LONG0001.MP4";
    EXPECT_EQ(fs::file_size(stored), size);
    std::ifstream copy(stored, std::ios::binary);
    // This offset lies past 4 GiB, so a copy that wrapped at 32 bits would not have the tail here.
    // The hashes below cover the rest.
    copy.seekg(static_cast<std::streamoff>(size - 5));
    std::string tail(5, '\0');
    copy.read(tail.data(), 5);
    EXPECT_EQ(tail, "tail!");
    EXPECT_EQ(footage::HashOfFile(stored), footage::HashOfFile(big));
}

} // namespace
