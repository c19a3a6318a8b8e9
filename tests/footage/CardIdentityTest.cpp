// SPDX-License-Identifier: GPL-3.0-or-later
// Two cards of one label, holding files of one path, size and time, are told apart by the
// catalogue; what it recorded while it knew cards by their label alone still counts.

#include "footage/CardIdentity.h"
#include "tests/footage/FootageFixture.h"
#include "tests/footage/RunSql.h"
#include "tests/support/PrivateMount.h"

namespace {

// Imports cards under identities the tests choose and checks that files alike in path and size are
// kept apart by identity, while rows recorded without one still count. ImportAs opens the
// catalogue anew for each call, so what one import knows of an earlier one comes from the
// catalogue file or the destination. The last test calls CardIdentity itself, on a plain folder
// and on two mounts.
class CardIdentityTest : public FootageTest {
protected:
    // The label is CAMA for every card, so the identity is what sets two cards apart in the
    // options. An empty identity stands for a card known by its label alone.
    footage::ImportSummary ImportAs(const fs::path& cardRoot, const std::string& identity,
                                    const fs::path& catalogueFile) {
        footage::Catalogue catalogue(catalogueFile);
        footage::ImportOptions options{cardRoot, "CAMA", destination};
        options.card = identity;
        return footage::ImportCard(options, catalogue);
    }
    fs::path CatalogueFile() const { return scratch / "data" / "footage.sqlite"; }
};

TEST_F(CardIdentityTest, TwoCardsOfOneLabelWithLikeFilesAreEachImported) {
    const fs::path other = scratch / "other-card";
    // Both files have the same path and the same 4000 bytes of length; only their contents differ.
    PutFile(card / "DCIM/100MEDIA/FILE0001.MP4", SomeBytes(4000, 'a'));
    PutFile(other / "DCIM/100MEDIA/FILE0001.MP4", SomeBytes(4000, 'b'));

    const auto first = ImportAs(card, "uuid:1111-AAAA", CatalogueFile());
    const auto second = ImportAs(other, "uuid:2222-BBBB", CatalogueFile());
    EXPECT_EQ(first.copied, 1u) << first.error;
    EXPECT_EQ(second.copied, 1u) << "taken for the first card's file: " << second.error;
    // Compared by content, because both files ask for the same name at the destination and one has
    // to be stored under another.
    std::set<std::string> stored;
    for (const auto& [name, bytes] : FilesBelow(destination))
        stored.insert(bytes);
    EXPECT_EQ(stored, (std::set<std::string>{SomeBytes(4000, 'a'), SomeBytes(4000, 'b')}));

    // Each card again: both are known, neither is copied twice.
    EXPECT_EQ(ImportAs(card, "uuid:1111-AAAA", CatalogueFile()).alreadyImported, 1u);
    EXPECT_EQ(ImportAs(other, "uuid:2222-BBBB", CatalogueFile()).alreadyImported, 1u);
    EXPECT_EQ(FilesBelow(destination).size(), 2u);
}

TEST_F(CardIdentityTest, RowsRecordedByLabelAloneStillCountAfterTheTableIsMigrated) {
    FillCard(2);
    // A current catalogue supplies genuine rows, which are then carried into a table of the older
    // layout.
    const fs::path current = scratch / "current.sqlite";
    ASSERT_EQ(ImportAs(card, "", current).copied, 2u);
    // The same rows in the table as it was before cards were told apart.
    const fs::path old = CatalogueFile();
    // SQLite creates a missing database file but not the folder it belongs in.
    fs::create_directories(old.parent_path());
    // The SELECT names its columns so that exactly the eight of the older table are carried over,
    // in its order.
    ASSERT_TRUE(
        RunSql(old, "CREATE TABLE imported (camera TEXT NOT NULL, card_path BLOB NOT NULL,"
                    " size INTEGER NOT NULL, modified_ns INTEGER NOT NULL, destination BLOB"
                    " NOT NULL, hash INTEGER NOT NULL, stored_as BLOB NOT NULL, imported_at"
                    " INTEGER NOT NULL, PRIMARY KEY (camera, card_path, size, modified_ns,"
                    " destination));"
                    "ATTACH '" +
                        current.string() +
                        "' AS current;"
                        "INSERT INTO imported SELECT camera, card_path, size, modified_ns,"
                        " destination, hash, stored_as, imported_at FROM current.imported;"));

    // The card now has an identity that none of the copied rows carries, yet both files must count
    // as imported.
    const auto again = ImportAs(card, "uuid:1111-AAAA", old);
    EXPECT_EQ(again.copied, 0u) << again.error;
    EXPECT_EQ(again.alreadyImported, 2u) << again.error;
    // A third file, taken since, is recorded under the card and found again.
    PutFile(card / "DCIM/100MEDIA/FILE0009.MP4", SomeBytes(5000, 'z'));
    EXPECT_EQ(ImportAs(card, "uuid:1111-AAAA", old).copied, 1u);
    // Two files from the older rows and the one just recorded under the identity make three.
    EXPECT_EQ(ImportAs(card, "uuid:1111-AAAA", old).alreadyImported, 3u);
    EXPECT_EQ(FilesBelow(destination).size(), 3u);
}

TEST_F(CardIdentityTest, AMountedCardIsKnownByMoreThanItsLabelAFolderByItsLabel) {
    EXPECT_EQ(footage::CardIdentity(card), "");
    const fs::path small = scratch / "small";
    const fs::path large = scratch / "large";
    fs::create_directories(small);
    fs::create_directories(large);
    // The two mounts differ in size, and the identities must differ as well.
    const PrivateMount smallMount = PrivateMount::Tmpfs(small, 1024);
    const PrivateMount largeMount = PrivateMount::Tmpfs(large, 2048);
    ASSERT_TRUE(smallMount.Mounted() && largeMount.Mounted()) << smallMount.Error();
    const std::string smallCard = footage::CardIdentity(small);
    EXPECT_FALSE(smallCard.empty());
    // Another spelling of the same mount point must give the same identity.
    EXPECT_EQ(footage::CardIdentity(small / "."), smallCard);
    EXPECT_NE(footage::CardIdentity(large), smallCard);
}

} // namespace
