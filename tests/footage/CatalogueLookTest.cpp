// SPDX-License-Identifier: GPL-3.0-or-later
// A plan of an import (the dry run) looks at the catalogue in whatever state imports left it and
// leaves every file of it as it was: the same bytes, times and inodes, and no file made beside it.

#include "tests/footage/FootageFixture.h"
#include "tests/footage/RunSql.h"

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

// Every entry of `folder` and the folder itself, with all a write, a new file or a removal
// changes: inode, the times of the last change of content and of the entry, size and bytes (as
// their hash, so that a failure reads).
std::map<std::string, std::string> Untouched(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    const auto note = [&](const fs::path& path) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0)
            return;
        entries[fs::relative(path, folder.parent_path()).string()] =
            std::to_string(info.st_ino) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
            std::to_string(info.st_mtim.tv_nsec) + " " + std::to_string(info.st_ctim.tv_sec) + "." +
            std::to_string(info.st_ctim.tv_nsec) +
            (S_ISREG(info.st_mode) ? " " + std::to_string(info.st_size) + " " +
                                         std::to_string(std::hash<std::string>{}(BytesOf(path)))
                                   : "/");
    };
    note(folder);
    for (const auto& entry : fs::directory_iterator(folder))
        note(entry.path());
    return entries;
}

class CatalogueLook : public FootageTest {
public:
    fs::path CatalogueFile() const { return scratch / folderName / "footage.sqlite"; }

    void ImportAndClose() {
        footage::Catalogue catalogue(CatalogueFile());
        ASSERT_EQ(footage::ImportCard({card, "CAMA", destination}, catalogue).copied, 2u);
    }

    // The catalogue as an import leaves it when it is killed before it closes the file: its
    // last commits are still in the journal beside it.
    void ImportAndDie() {
        const pid_t child = ::fork();
        if (child == 0) {
            footage::Catalogue catalogue(CatalogueFile());
            const auto summary = footage::ImportCard({card, "CAMA", destination}, catalogue);
            ::_exit(summary.copied == 2 ? 0 : 1);
        }
        int status = -1;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    // The catalogue made before cards were told apart, holding what an import of today recorded.
    void ImportIntoLabelOnlyTable() {
        const fs::path current = scratch / "current.sqlite";
        {
            footage::Catalogue catalogue(current);
            ASSERT_EQ(footage::ImportCard({card, "CAMA", destination}, catalogue).copied, 2u);
        }
        fs::create_directories(CatalogueFile().parent_path());
        ASSERT_TRUE(RunSql(
            CatalogueFile(),
            "PRAGMA journal_mode=WAL; CREATE TABLE imported (camera TEXT NOT NULL, card_path BLOB"
            " NOT NULL, size INTEGER NOT NULL, modified_ns INTEGER NOT NULL, destination BLOB NOT"
            " NULL, hash INTEGER NOT NULL, stored_as BLOB NOT NULL, imported_at INTEGER NOT NULL,"
            " PRIMARY KEY (camera, card_path, size, modified_ns, destination));"
            "ATTACH '" +
                current.string() +
                "' AS current; INSERT INTO imported SELECT camera, card_path, size, modified_ns,"
                " destination, hash, stored_as, imported_at FROM current.imported;"));
    }

    std::string folderName = "data";
};

struct LeftState {
    const char* name;
    void (CatalogueLook::*make)();
    bool journalLeft; // a file beside the catalogue holds some of its rows
    const char* folder = "data";
};

void PrintTo(const LeftState& state, std::ostream* out) {
    *out << state.name;
}

class CatalogueLeft : public CatalogueLook, public testing::WithParamInterface<LeftState> {};

TEST_P(CatalogueLeft, IsReadWithoutAnyFileOfItChanging) {
    folderName = GetParam().folder;
    FillCard(2);
    (this->*GetParam().make)();
    ASSERT_EQ(fs::exists(CatalogueFile().string() + "-wal"), GetParam().journalLeft);
    PutFile(card / "DCIM/100MEDIA/FILE0003.MP4", SomeBytes(4000, 'n'), captureSeconds + 3);
    const fs::path ownTemporary = scratch / "tmp";
    fs::create_directories(ownTemporary);
    const std::string temporaryBefore = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    ::setenv("TMPDIR", ownTemporary.c_str(), 1);
    const auto before = Untouched(CatalogueFile().parent_path());

    footage::ImportPlan plan;
    {
        footage::Catalogue catalogue(CatalogueFile(), footage::Catalogue::ReadOnly{});
        ASSERT_TRUE(catalogue.IsOpen()) << catalogue.Error();
        plan = footage::PlanImport({card, "CAMA", destination}, &catalogue);
        EXPECT_FALSE(
            catalogue.Record({"CAMA", "", "DCIM/X.MP4", 1, 1, destination.string()}, {1, "x"}));
    }
    temporaryBefore.empty() ? ::unsetenv("TMPDIR") : ::setenv("TMPDIR", temporaryBefore.c_str(), 1);

    EXPECT_EQ(plan.error, "");
    EXPECT_EQ(plan.alreadyImported, 2u);
    ASSERT_EQ(plan.toCopy.size(), 1u);
    EXPECT_EQ(plan.toCopy[0].cardPath, "DCIM/100MEDIA/FILE0003.MP4");
    EXPECT_EQ(Untouched(CatalogueFile().parent_path()), before);
    EXPECT_TRUE(fs::is_empty(ownTemporary)) << "a copy read was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    States, CatalogueLeft,
    testing::Values(LeftState{"closedByItsImport", &CatalogueLook::ImportAndClose, false},
                    LeftState{"leftByAKilledImport", &CatalogueLook::ImportAndDie, true},
                    LeftState{"ofLabelsAlone", &CatalogueLook::ImportIntoLabelOnlyTable, false},
                    // What a file name URI would take for its own: a query, a fragment, an escape.
                    LeftState{"inAFolderNamedLikeAUri", &CatalogueLook::ImportAndClose, false,
                              "a%41 b?mode=rw#x"}),
    [](const testing::TestParamInfo<LeftState>& info) { return std::string(info.param.name); });

} // namespace
