// SPDX-License-Identifier: GPL-3.0-or-later
// A copy left half-done by a killed import is removed by the next import into its destination,
// even when its card file is gone; nothing that is not provably such a leftover is touched.

#include "footage/Leftovers.h"
#include "footage/FileImport.h"
#include "footage/ImportNames.h"
#include "tests/footage/FootageFixture.h"
#include "tests/support/EndedProcess.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST_F(FootageTest, TheNextImportRemovesATemporaryLeftByAKilledImportWhoseFileIsGone) {
    FillCard(2);
    const auto listing = footage::ListCardFiles(card);
    ASSERT_EQ(listing.files.size(), 2u);
    const footage::CardFile& doomed = listing.files.front();
    const auto name =
        footage::ImportNameFor(doomed.modifiedNs / 1'000'000'000, "CAMA", doomed.name);
    // An import killed right after writing its temporary: the child writes it and ends.
    const pid_t killed = ::fork();
    if (killed == 0) {
        const auto written = footage::WriteCopy(card, doomed, destination, name, {});
        ::_exit(written.outcome ? 0 : 1);
    }
    int status = 0;
    ::waitpid(killed, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Its temporary is ".NAME.COPY.PID.importing" in the day's folder.
    fs::path leftover;
    const std::string end = "." + std::to_string(killed) + ".importing";
    for (const auto& entry : fs::directory_iterator(destination / name.day))
        if (const std::string found = entry.path().filename().string();
            found.starts_with("." + name.file + ".") && found.ends_with(end))
            leftover = entry.path();
    ASSERT_FALSE(leftover.empty());
    fs::remove(card / doomed.path);

    const auto summary = Import();

    EXPECT_TRUE(summary.Complete()) << summary.error;
    EXPECT_FALSE(fs::exists(leftover));
    for (const auto& [path, bytes] : FilesBelow(destination))
        EXPECT_NE(fs::path(path).filename().string()[0], '.') << path;
}

TEST_F(FootageTest, OnlyOurOwnLeftoversOfProcessesThatEndedAreRemoved) {
    const std::string dead = std::to_string(EndedProcess());
    const std::string mine = std::to_string(::getpid());
    const std::string running = std::to_string(::getppid());
    struct Entry {
        const char* why;
        std::string path; // below the destination
        bool removed;
    };
    const std::vector<Entry> entries{
        {"ours, its import ended", "2026-12-15/.A.MP4." + dead + ".importing", true},
        {"ours with its copy number, its import ended",
         "2026-12-15/.K.MP4.7." + dead + ".importing", true},
        {"this process's own, in flight", "2026-12-15/.B.MP4." + mine + ".importing", false},
        {"another running import's", "2026-12-15/.C.MP4." + running + ".importing", false},
        {"a hidden file of the user's", "2026-12-15/.notes", false},
        {"hidden, with no process", "2026-12-15/.D.MP4.importing", false},
        {"hidden, with no number", "2026-12-15/.E.MP4.x" + dead + ".importing", false},
        {"not hidden", "2026-12-15/F.MP4." + dead + ".importing", false},
        {"outside a day's folder", "kept/.G.MP4." + dead + ".importing", false},
        {"at the destination's top", ".H.MP4." + dead + ".importing", false},
    };
    for (const Entry& entry : entries)
        PutFile(destination / entry.path, entry.why);
    // A link and a folder under a leftover's name are not our files either.
    const fs::path link = destination / ("2026-12-15/.I.MP4." + dead + ".importing");
    fs::create_symlink(destination / "2026-12-15/.notes", link);
    const fs::path folder = destination / ("2026-12-16/.J.MP4." + dead + ".importing");
    fs::create_directories(folder);

    EXPECT_EQ(footage::RemoveLeftoverTemporaries(destination), 2u);

    for (const Entry& entry : entries)
        EXPECT_EQ(fs::exists(destination / entry.path), !entry.removed) << entry.why;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_directory(folder));
}

// Cameras of one label that shot in the same second give one final name; the copies of a rig
// imported at once in one process must still never share a temporary.
TEST(FootageTemporaries, EachCopyOfOneNameGetsATemporaryOfItsOwn) {
    EXPECT_NE(footage::TemporaryNameFor("20261215-143005_CAM_FILE0001.MP4"),
              footage::TemporaryNameFor("20261215-143005_CAM_FILE0001.MP4"));
}

} // namespace
