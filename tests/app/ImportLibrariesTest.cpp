// SPDX-License-Identifier: GPL-3.0-or-later
// The window maps no import library until an import needs one: SQLite is opened with the first
// catalogue, and the file hash is the program's own code with the library's results.

#include "footage/Catalogue.h"
#include "footage/FileImport.h"
#include "tests/support/MappedLibraries.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Whether SQLite was mapped only once a catalogue was opened, and the catalogue works.
bool MappedOnlyForTheCatalogue() {
    const bool mappedAtStart = IsMapped("/libsqlite3.so");
    TempDrive folder;
    footage::Catalogue catalogue(folder.Path() / "catalogue" / "footage.sqlite");
    const footage::CatalogueKey key{"CAMA", "", "DCIM/100MEDIA/FILE0001.MP4", 3, 5, "/d"};
    const bool works = catalogue.Record(key, {7, "2026-12-15/FILE0001.MP4"}) &&
                       catalogue.Find(key) && catalogue.Find(key)->hash == 7;
    return !mappedAtStart && works && IsMapped("/libsqlite3.so");
}

// Run in a fresh copy of the test program, as another test here may have opened one already.
TEST(SqliteDeathTest, IsMappedOnlyOnceACatalogueIsOpened) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(MappedOnlyForTheCatalogue() ? 0 : 1), testing::ExitedWithCode(0), "");
}

struct KnownHash {
    const char* name;
    std::string bytes;
    std::uint64_t hash; // XXH3 64-bit, seed 0, as the catalogues already written hold it
};

class FileHash : public testing::TestWithParam<KnownHash> {};

TEST_P(FileHash, IsXxh3OfTheBytesWithoutTheLibrary) {
    TempDrive folder;
    folder.Write("clip", GetParam().bytes);
    EXPECT_EQ(footage::HashOfFile(folder.Path() / "clip"), GetParam().hash);
    EXPECT_FALSE(IsMapped("/libxxhash.so"));
}

INSTANTIATE_TEST_SUITE_P(Inputs, FileHash,
                         testing::Values(KnownHash{"Empty", "", 0x2d06800538d394c2},
                                         KnownHash{"ThreeBytes", "abc", 0x78af5f94892f3950}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
