// SPDX-License-Identifier: GPL-3.0-or-later
// `get`, `keys`, `copy` and `diff`: what each prints, writes and refuses, and the order of a
// rig's cameras.

#include "tests/cli/CliRun.h"
#include "tests/gui/DriverSession.h"

#include "config/SettingCatalogue.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

using clitest::CliWorld;
using clitest::RunInProcess;
namespace fs = std::filesystem;

namespace {

// Runs the command line in process on a rig of three mounted cameras and checks the exit status,
// the output and the bytes left on the cards. Commands that must not write are rows of one table:
// the test puts real folders in place of the camera letters, runs the command and compares the
// cards with a snapshot taken before it. The tests after the table cover the list of keys, a copy
// that writes, one that is refused, and the order of cameras. The mounted cameras are those in the
// CliWorld passed along, which has to be filled before the run.
constexpr const char* First = "rig-first.ActionConfig";
constexpr const char* Second = "rig-second.ActionConfig";

// Two cameras unlike in every setting, mounted as A and B, and a third, alike to A, as C.
struct Rig {
    GuiDrive a{First};
    GuiDrive b{Second};
    GuiDrive c{First};
    CliWorld world;
    // The table runs backwards, C to A, so output in label order proves that the command sorts.
    Rig() { world.mounted = {{c.Root(), "C"}, {b.Root(), "B"}, {a.Root(), "A"}}; }

    // Each "A", "B", "C" or "A/sub" in `args` stands for that camera's folder.
    std::vector<std::string> Args(std::vector<std::string> args) const {
        // A letter counts only as the whole argument or before a slash, so `--all` passes through
        // untouched. substr(1) drops the letter and keeps the rest: "B/gone" becomes B's folder
        // plus "/gone", and "B" the folder alone.
        for (std::string& arg : args)
            for (const auto& [name, drive] : {std::pair{"A", &a}, {"B", &b}, {"C", &c}})
                if (arg == name || arg.starts_with(std::string(name) + "/"))
                    arg = drive->Root().string() + arg.substr(1);
        return args;
    }
    // Goes through Args so that expected output and arguments spell a folder the same way.
    std::string Folder(const std::string& name) { return Args({name}).front(); }
    std::vector<std::string> Files() const { return {a.Config(), b.Config(), c.Config()}; }
};

struct RigCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    std::vector<std::string> args;
    // 0 is success, 1 a command line refused, 2 a camera that can't be read, 3 differences found
    // by `diff`.
    int status;
    std::string out;                     // "{A}", "{B}", "{C}" stand for the folders
    std::vector<std::string> errorParts; // in the error stream
};

// GoogleTest prints a failing case through this; without it the struct would appear as a dump of
// its bytes.
std::ostream& operator<<(std::ostream& out, const RigCase& rigCase) {
    return out << rigCase.name;
}

std::string WithFolders(std::string text, Rig& rig) {
    // Every placeholder is three characters long, the length replaced below. Each search starts
    // again from the front, so a folder's path must not itself contain a placeholder, or the loop
    // would not end.
    for (const char* name : {"{A}", "{B}", "{C}"}) {
        const std::string letter(1, name[1]);
        for (auto at = text.find(name); at != std::string::npos; at = text.find(name))
            text.replace(at, 3, rig.Folder(letter));
    }
    return text;
}

// JSON output is compared as parsed documents, so that the order of an object's keys is free.
void ExpectSameOutput(const std::string& actual, const std::string& expected) {
    // Folders must already be filled in here: a raw "{A}" at the start of a text line begins with
    // a brace too and would be taken for JSON.
    if (!expected.starts_with("{")) {
        EXPECT_EQ(actual, expected);
        return;
    }
    EXPECT_TRUE(actual.ends_with("}\n")) << actual;
    // The first line break is also the last character, so the document takes exactly one line.
    EXPECT_EQ(actual.find('\n'), actual.size() - 1) << actual;
    const auto wanted = QJsonDocument::fromJson(QByteArray::fromStdString(expected));
    // Text that doesn't parse gives a null document, and two of those compare equal; this stops a
    // typo in the expected text from passing.
    ASSERT_FALSE(wanted.isNull()) << expected;
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(actual)), wanted) << actual;
}

class RigCommand : public testing::TestWithParam<RigCase> {};

TEST_P(RigCommand, PrintsWritesOrRefusesAsDocumented) {
    const RigCase& rigCase = GetParam();
    Rig rig;
    const auto before = rig.Files();

    const auto result = RunInProcess(rig.Args(rigCase.args), rig.world);

    EXPECT_EQ(result.status, rigCase.status) << result.err;
    // A fatal failure in here leaves only the helper, so the error parts and the cards are still
    // checked.
    ExpectSameOutput(result.out, WithFolders(rigCase.out, rig));
    // Fragments are searched for, not the whole text, and an empty list leaves the error stream
    // unchecked.
    for (const std::string& part : rigCase.errorParts)
        EXPECT_NE(result.err.find(WithFolders(part, rig)), std::string::npos) << result.err;
    // None of these cases writes: every card stays as it was, byte for byte.
    EXPECT_EQ(rig.Files(), before);
}

// With no folder, `get` needs a single mounted camera, so the rig's three make it refuse. An
// unreadable folder among several ends in status 2 for both `get` and `diff`, but `get` still
// prints the camera it could read while `diff` prints nothing. A and C are alike, so their `diff`
// gives status 0 with empty output, or an empty array in JSON.
INSTANTIATE_TEST_SUITE_P(
    Cases, RigCommand,
    testing::Values(
        RigCase{"GetASetting", {"get", "tv-type", "B"}, 0, "NTSC\n", {}},
        RigCase{"GetAValueWithABlank", {"get", "auto-power-off", "B"}, 0, "off\n", {}},
        RigCase{"GetTheClock", {"get", "clock", "A"}, 0, "2024-05-17 13:45:30\n", {}},
        RigCase{"GetUnknownKey",
                {"get", "colour", "A"},
                1,
                "",
                {"unknown setting \"colour\"", "Try 'action-companion-cli get --help'."}},
        RigCase{"GetWithoutKey", {"get"}, 1, "", {"get needs a KEY"}},
        RigCase{"GetOnTwoCameras", {"get", "fhd", "A", "B"}, 0, "{A}\t1080P\n{B}\t960P\n", {}},
        RigCase{"GetOnEveryCamera",
                {"get", "tv-type", "--all"},
                0,
                "{A}\tPAL\n{B}\tNTSC\n{C}\tPAL\n",
                {}},
        RigCase{"GetJson",
                {"get", "tv-type", "A", "B", "--json"},
                0,
                "{\"key\":\"tv-type\",\"cameras\":[{\"folder\":\"{A}\",\"value\":\"PAL\"},"
                "{\"folder\":\"{B}\",\"value\":\"NTSC\"}]}\n",
                {}},
        RigCase{"GetWithAnUnreadableCamera",
                {"get", "fhd", "A", "B/gone"},
                2,
                "{A}\t1080P\n",
                {"gone: no such folder"}},
        RigCase{"GetAmongSeveralMounted", {"get", "fhd"}, 1, "", {"3 cameras are mounted"}},
        RigCase{"GetFromNoCamera", {"get", "fhd", "A/nowhere"}, 2, "", {"no such folder"}},
        RigCase{"DiffOfTwo",
                {"diff", "A", "B"},
                3,
                "KEY\t{A}\t{B}\n"
                "photo-resolution\t16MP\tVGA\nphoto-mode\tsingle\ttime-lapse\ninterval\t5\t60\n"
                "fhd\t1080P\t960P\nhd\t720P60\t720P30\ntv-type\tPAL\tNTSC\n"
                "auto-power-off\t1\toff\nauto-rotation\toff\ton\nlanguage\tEnglish\tGerman\n",
                {}},
        RigCase{"DiffOfAlike", {"diff", "A", "C"}, 0, "", {}},
        RigCase{"DiffJson",
                {"diff", "A", "C", "--json"},
                0,
                "{\"cameras\":[\"{A}\",\"{C}\"],\"differences\":[]}\n",
                {}},
        RigCase{"DiffOfOne", {"diff", "A"}, 1, "", {"two cameras or more"}},
        RigCase{"DiffWithAnUnreadableCamera",
                {"diff", "A", "C", "B/gone"},
                2,
                "",
                {"gone: no such folder"}},
        RigCase{"CopyWithoutFrom", {"copy", "B"}, 1, "", {"copy needs --from CAMERA"}},
        RigCase{"CopyWithoutTargets", {"copy", "--from", "A"}, 1, "", {"or --all"}},
        RigCase{
            "CopyOntoItself", {"copy", "--from", "A", "A"}, 1, "", {"is the camera copied from"}},
        RigCase{"CopyFromNoCamera",
                {"copy", "--from", "A/nowhere", "B"},
                2,
                "",
                {"nowhere: no such folder"}},
        RigCase{"CopyOntoNoCamera",
                {"copy", "--from", "A", "B/nowhere"},
                2,
                "",
                {"nowhere: no such folder"}},
        RigCase{"CopyFromTakesAValue", {"copy", "B", "--from"}, 1, "", {"--from needs CAMERA"}},
        RigCase{"KeysTakeNoCamera", {"keys", "A"}, 1, "", {"keys takes no camera folder"}}),
    [](const testing::TestParamInfo<RigCase>& info) { return std::string(info.param.name); });

TEST(Keys, ListsEveryKeyWithItsValuesInTheTablesOrder) {
    const auto text = RunInProcess({"keys"});
    const auto json = RunInProcess({"keys", "--json"});

    ASSERT_EQ(text.status, 0);
    std::string expected;
    std::string expectedJson = "{\"keys\":[";
    for (const SettingKey& setting : SettingKeys()) {
        expected += std::string(setting.key);
        // A comma goes in front of every element but the first, which is known by the open bracket
        // that still ends the text.
        expectedJson += std::string(expectedJson.back() == '[' ? "" : ",") + "{\"key\":\"" +
                        std::string(setting.key) + "\",\"values\":[";
        for (const SettingValue& value : setting.values) {
            expected += "\t" + std::string(value.name);
            expectedJson += std::string(expectedJson.back() == '[' ? "" : ",") + "\"" +
                            std::string(value.name) + "\"";
        }
        expected += "\n";
        expectedJson += "]}";
    }
    EXPECT_EQ(text.out, expected);
    // A fixed sample, because the expected text above is built from the program's own table and
    // would follow it into a mistake.
    EXPECT_NE(text.out.find("language\tEnglish\tFrench"), std::string::npos);
    // Compared as text, so the order of keys inside each object counts here, unlike in
    // ExpectSameOutput.
    EXPECT_EQ(json.out, expectedJson + "]}\n");
}

TEST(Copy, MakesTheOthersLikeTheSourceButKeepsTheirClocksAndNeverWritesTheSource) {
    Rig rig;
    const std::string source = rig.b.Config();

    const auto result = RunInProcess(rig.Args({"copy", "--from", "B", "--all"}), rig.world);

    ASSERT_EQ(result.status, 0) << result.err;
    // `--all` takes in B itself, which must be passed over instead of written.
    EXPECT_EQ(rig.b.Config(), source);
    for (const GuiDrive* drive : {&rig.a, &rig.c}) {
        // 4, 3, 4 are B's VGA, time-lapse and 60.
        EXPECT_EQ(Record(drive->Config(), 1, 1), "[1,1,4,3,4,0,0,0,0,0,0,0,0,0,]");
        EXPECT_EQ(Record(drive->Config(), 1, 2), "[1,2,2,2,0,0,0,0,0,0,0,0,0,0,]");
        // B's settings around the camera's own clock; fields 5 and 6 are no setting of B's.
        EXPECT_EQ(Record(drive->Config(), 1, 3), "[1,3,2,3,1,1,17,5,54,13,45,30,2,3,]");
        EXPECT_EQ(Record(drive->Config(), 2, 1), Record(source, 2, 1));
    }
    // Status 0 although B's clock still differs from the other two, for `diff` doesn't compare
    // clocks.
    EXPECT_EQ(RunInProcess(rig.Args({"diff", "--all"}), rig.world).status, 0);
}

TEST(Copy, RefusesASourceWithAValueNoCameraCanBeSetTo) {
    Rig rig;
    // The interval numbering ends at 4 (60 seconds), so 9 can be read but not set. The unnamed
    // stream closes at the end of this statement, so the bytes are on the card before the command
    // runs.
    std::ofstream(rig.b.Root() / "ActionConfig", std::ios::binary)
        << "[1,1,4,3,9,0,0,0,0,0,0,0,0,0,]\r\n";
    const std::string before = rig.a.Config();

    const auto result = RunInProcess(rig.Args({"copy", "--from", "B", "A"}), rig.world);

    EXPECT_EQ(result.status, 2);
    EXPECT_NE(
        result.err.find(
            "interval holds unknown (9), which no camera can be set to; nothing was written\n"),
        std::string::npos)
        << result.err;
    EXPECT_EQ(rig.a.Config(), before);
}

TEST(Diff, WithoutFoldersComparesEveryMountedCameraInLabelOrder) {
    Rig rig;

    const auto result = RunInProcess({"diff", "--json"}, rig.world);

    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.out.substr(0, result.out.find(",\"differences\"")),
              "{\"cameras\":[\"" + rig.Folder("A") + "\",\"" + rig.Folder("B") + "\",\"" +
                  rig.Folder("C") + "\"]");
    // There is one value per camera, in the order of the folders, even though A and C agree.
    EXPECT_NE(result.out.find("{\"key\":\"tv-type\",\"values\":[\"PAL\",\"NTSC\",\"PAL\"]}"),
              std::string::npos)
        << result.out;
}

TEST(CameraOrder, ListAndAllGoByLabelThenByFolder) {
    GuiDrive first(First);
    GuiDrive second(First);
    GuiDrive third(First);
    // Two cameras share a label; the system lists them in no useful order.
    const auto [low, high] = std::minmax(first.Root(), second.Root());
    CliWorld world;
    // Both rules have work to do: ZULU comes first and the two ALPHA folders stand in descending
    // order.
    world.mounted = {{third.Root(), "ZULU"}, {high, "ALPHA"}, {low, "ALPHA"}};

    const auto list = RunInProcess({"list"}, world);
    const auto show = RunInProcess({"show", "--all"}, world);

    ASSERT_EQ(list.status, 0) << list.err;
    // The tab ties the match to the end of the folder, so a longer path that begins the same way
    // isn't mistaken for it.
    const auto lowAt = list.out.find(low.string() + "\t");
    const auto highAt = list.out.find(high.string() + "\t");
    const auto thirdAt = list.out.find(third.Root().string() + "\t");
    EXPECT_LT(lowAt, highAt);
    EXPECT_LT(highAt, thirdAt);
    EXPECT_LT(show.out.find("camera: " + low.string() + "\n"),
              show.out.find("camera: " + high.string() + "\n"));
    EXPECT_LT(show.out.find("camera: " + high.string() + "\n"),
              show.out.find("camera: " + third.Root().string() + "\n"));
}

} // namespace
