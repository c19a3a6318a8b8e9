#include "firmware/UpdateList.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct ListCase {
    const char* name;
    std::string list;
    std::string version;
    std::string fileName;
    std::string digest;
    std::vector<std::string> notes;
    int lineCount;
    friend void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }
};

class UpdateList : public testing::TestWithParam<ListCase> {};

TEST_P(UpdateList, SplitsIntoVersionFileDigestAndNotes) {
    const ListCase& c = GetParam();
    FirmwareInfo info;

    ParseUpdateList(c.list, info);

    EXPECT_EQ(info.version, c.version);
    EXPECT_EQ(info.fileName, c.fileName);
    EXPECT_EQ(info.digest, c.digest);
    EXPECT_EQ(info.notes, c.notes);
    EXPECT_EQ(info.lineCount, c.lineCount);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, UpdateList,
    testing::Values(
        ListCase{"CrLfLinesCutAtTheFirstSpaceNotesWhole",
                 "V2.0 2024-05-01\r\nActionCamera.bin 3 MB\r\nabc123 sha1\r\n  Faster  Wi-Fi "
                 "\r\nFix\r\n",
                 "V2.0",
                 "ActionCamera.bin",
                 "abc123",
                 {"  Faster  Wi-Fi ", "Fix"},
                 5},
        ListCase{"LfLinesAndALastLineWithoutEnd",
                 "V2\nimage.bin\nd\nnote",
                 "V2",
                 "image.bin",
                 "d",
                 {"note"},
                 4},
        ListCase{"EmptyLinesAreLines", "\n\nd\n\nlast\n", "", "", "d", {"", "last"}, 5},
        ListCase{"LeadingSpaceLeavesAnEmptyField", " V3\n", "", "", "", {}, 1},
        ListCase{"Empty", "", "", "", "", {}, 0},
        ListCase{"OnlyTheVersion", "V9", "V9", "", "", {}, 1},
        ListCase{"EightBitTextKeptAsBytes",
                 "V\xE9\nn\xFC.bin\nd\n\xC4nderung\n",
                 "V\xE9",
                 "n\xFC.bin",
                 "d",
                 {"\xC4nderung"},
                 4}),
    [](const auto& info) { return std::string(info.param.name); });

struct VersionCase {
    const char* offered;
    const char* installed;
    bool newer;
    friend void PrintTo(const VersionCase& c, std::ostream* out) {
        *out << testing::PrintToString(std::string(c.offered)) << " against "
             << testing::PrintToString(std::string(c.installed));
    }
};

class VersionCompare : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionCompare, IsPlainTextOrder) {
    EXPECT_EQ(IsNewerVersion(GetParam().offered, GetParam().installed), GetParam().newer)
        << GetParam().offered << " against " << GetParam().installed;
}

INSTANTIATE_TEST_SUITE_P(
    Versions, VersionCompare,
    testing::Values(VersionCase{"V2.0", "V1.9", true}, VersionCase{"V1.9", "V1.9", false},
                    VersionCase{"V1.8", "V1.9", false},
                    // The digit 1 is smaller than the digit 9.
                    VersionCase{"V1.10", "V1.9", false}, VersionCase{"V1.9a", "V1.9", true},
                    VersionCase{"V1.9", "V1.9a", false}, VersionCase{"", "1", false},
                    VersionCase{"1", "", true},
                    // Bytes compare unsigned: an 8-bit letter is above every ASCII one.
                    VersionCase{"V\xE9", "Vz", true}, VersionCase{"v1", "V1", true}));

} // namespace
