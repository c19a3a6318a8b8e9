// SPDX-License-Identifier: GPL-3.0-or-later
// The program on cards that are not what they seem: "ActionConfig" as a folder or a link, a
// write-protected card, unreadable clocks and languages, settings and language files that are
// folders or links, and a second copy of the program on the same camera.

#include "resources/dialogs/GeneralPageTable.h"
#include "resources/dialogs/MainWindowTable.h"
#include "tests/gui/DriverSession.h"
#include "tests/support/PrivateMount.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

// Line ends are CRLF, as on the card. In record (1,3) the first field after the key is the TV type
// (1 PAL, 2 NTSC), then from the fifth on come day, month, years since 1970, hour, minute and
// second, and the last is the language number. Here 17,5,54,13,45,30 is 17 May 2024, 13:45:30,
// with language 3.
constexpr const char* Typical = "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\r\n"
                                "[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\r\n"
                                "[1,3,1,1,1,1,17,5,54,13,45,30,1,3,]\r\n"
                                "[2,V1.00,ActionCamera.bin,0,0,0,0,0,0,0,0,0,0,0,]           \r\n";

// Makes the missing parent folders first, since an output stream makes none, and replaces what the
// file held. Binary mode keeps the CRLF bytes as given, which the byte-for-byte comparisons rely
// on.
void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The texts in the order the driver lists them. A state without the "messageboxes" entry also
// gives an empty list, so "no boxes" says nothing about whether the program is alive:
// DriverSession::State reports that case itself.
std::vector<std::string> BoxTexts(const QJsonObject& state) {
    std::vector<std::string> texts;
    for (const QJsonValue box : state["messageboxes"].toArray())
        texts.push_back(box["text"].toString().toStdString());
    return texts;
}

// ---------------------------------------------------------------------------------------------
// "ActionConfig" that is no regular file inside the drive: not connected, by one rule for the
// store and the connection watch.

struct NotAFile {
    // Becomes the last part of the test's name, so it may hold just letters, digits and
    // underscores and must differ between cases.
    const char* name;
    // Puts the odd "ActionConfig" on a drive that has none yet, before the program starts. A plain
    // function pointer is enough because the lambdas capture nothing.
    void (*make)(const GuiDrive& drive);
};

class ConfigNotAFile : public testing::TestWithParam<NotAFile> {};

TEST_P(ConfigNotAFile, AsksToConnectAndEnds) {
    // The empty fixture name leaves the drive without "ActionConfig", so make() finds the name
    // free.
    GuiDrive drive("");
    GetParam().make(drive);
    DriverSession program(drive);
    const QJsonObject state = program.State();
    // Comparing the whole list also fails on a second box. It is an ASSERT because the "ok" below
    // needs a box to accept.
    ASSERT_EQ(BoxTexts(state),
              std::vector<std::string>{"Connection failed.  Please connect your camera."});
    ASSERT_EQ(program.Act("ok"), "ok");
    // The driver answers "ended" instead of "ok" once the program is over. Send is used because
    // Act would throw this answer away.
    EXPECT_EQ(program.Send("wait 500"), "ended");
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfigNotAFile,
                         testing::Values(NotAFile{"folder",
                                                  [](const GuiDrive& d) {
                                                      fs::create_directory(d.Root() /
                                                                           "ActionConfig");
                                                  }},
                                         NotAFile{"linkOutOfTheDrive",
                                                  [](const GuiDrive& d) {
                                                      // The target holds a good configuration, so a
                                                      // refusal can only come from where the link leads.
                                                      // The runtime folder is a temporary folder of its
                                                      // own, outside the drive.
                                                      WriteFile(d.Runtime() / "elsewhere", Typical);
                                                      fs::create_symlink(d.Runtime() / "elsewhere",
                                                                         d.Root() / "ActionConfig");
                                                  }}),
                         [](const testing::TestParamInfo<NotAFile>& info) {
                             return std::string(info.param.name);
                         });

TEST(GuiDataSafety, LinkToAFileOnTheDriveIsFollowedAndTheLinkStays) {
    GuiDrive drive("");
    WriteFile(drive.Root() / "camera" / "real", Typical);
    // A relative target is resolved from the folder that holds the link, here the drive's root, so
    // it leads to camera/real on the same drive.
    fs::create_symlink("camera/real", drive.Root() / "ActionConfig");
    DriverSession program(drive);
    ASSERT_TRUE(program.State()["messageboxes"].toArray().isEmpty());
    ASSERT_EQ(program.Act("click GeneralPage Ntsc"), "ok");
    // Read by its real name, so the change must have reached the target. The first field after the
    // key goes from 1 to 2 and the rest stays as in Typical.
    EXPECT_EQ(Record(drive.Read("camera/real"), 1, 3), "[1,3,2,1,1,1,17,5,54,13,45,30,1,3,]");
    // is_symlink looks at the link and not at its target: a save that put a new file in the link's
    // place would fail here although the values were right.
    EXPECT_TRUE(fs::is_symlink(drive.Root() / "ActionConfig"));
    EXPECT_FALSE(program.State()["ended"].toBool());
}

// ---------------------------------------------------------------------------------------------
// A write-protected card: the program runs for reading, a refused change is taken back on the
// page, and the user is told once.

TEST(GuiDataSafety, WriteProtectedCardShowsTheCardsValuesAndTellsOnce) {
    // Both files must be written before the mount makes the folder read-only. Locals are destroyed
    // in reverse order, so the program ends before the mount object and the drive go away.
    GuiDrive drive("");
    WriteFile(drive.Root() / "ActionConfig", Typical);
    WriteFile(drive.Root() / "tmp.bmp", "the user's own file");
    const PrivateMount readOnly = PrivateMount::ReadOnly(drive.Root());
    // Where the mount cannot be made the test is skipped, because on a writable card the click
    // would succeed and prove nothing.
    if (!readOnly.Mounted())
        GTEST_SKIP() << readOnly.Error();
    DriverSession program(drive);
    const QJsonObject started = program.State();
    ASSERT_FALSE(started["ended"].toBool());
    EXPECT_TRUE(BoxTexts(started).empty());

    ASSERT_EQ(program.Act("click GeneralPage Ntsc"), "ok");
    const QJsonObject refused = program.State();
    // The stored TV type is 1, so Pal is the face to return to. Both buttons are checked because
    // the page could otherwise show two chosen or none.
    EXPECT_EQ(FaceOf(refused, dialogs::GeneralPage::Number, dialogs::GeneralPage::Pal), "chosen");
    EXPECT_EQ(FaceOf(refused, dialogs::GeneralPage::Number, dialogs::GeneralPage::Ntsc), "plain");
    // The count comes first and as an ASSERT, since the next line indexes the list.
    ASSERT_EQ(BoxTexts(refused).size(), 1u);
    EXPECT_NE(BoxTexts(refused)[0].find("write-protected"), std::string::npos);
    ASSERT_EQ(program.Act("ok"), "ok");

    // The same refused click again: this time no box may appear, and the card's bytes must still
    // be the ones written above.
    ASSERT_EQ(program.Act("click GeneralPage Ntsc"), "ok");
    EXPECT_TRUE(BoxTexts(program.State()).empty()) << "told once, not once per click";
    EXPECT_EQ(drive.Config(), Typical);
    EXPECT_EQ(drive.Read("tmp.bmp"), "the user's own file");
}

// ---------------------------------------------------------------------------------------------
// The camera's language number: kept unless the user really picks a language.

TEST(GuiDataSafety, UnreadableClockLeavesTheCamerasLanguageAlone) {
    GuiDrive drive("");
    // Month 13 can't be held by a time value.
    WriteFile(drive.Root() / "ActionConfig", "[1,3,1,1,1,1,17,13,54,13,45,30,1,3,]\r\n");
    DriverSession program(drive);
    // The bad clock is reported once and does not end the program: after "ok" the main window
    // still answers.
    ASSERT_EQ(BoxTexts(program.State()),
              std::vector<std::string>{"Encountered an improper argument."});
    ASSERT_EQ(program.Act("ok"), "ok");
    // -1 is "nothing selected". The record's language number is 3, and the list must not claim
    // another choice.
    EXPECT_EQ(Control(program.State(), dialogs::MainWindow::Number,
                      dialogs::MainWindow::LanguageList)["selection"]
                  .toInt(),
              -1);
    ASSERT_EQ(program.Act("close"), "ok");
    EXPECT_EQ(program.Send("wait 0"), "ended");
    // Read after the program ended, so a language number written on closing would show here as
    // well.
    EXPECT_EQ(Record(drive.Config(), 1, 3), "[1,3,1,1,1,1,17,13,54,13,45,30,1,3,]");
}

struct OddLanguage {
    const char* name;
    // Goes into the last field of record (1,3). 258 is 256 + 2, so code that kept just the low
    // byte would take it for 2, a language in the list.
    int number;
};

class LanguageOutsideTheList : public testing::TestWithParam<OddLanguage> {};

TEST_P(LanguageOutsideTheList, ShowsEnglishSelectsNothingAndKeepsTheNumber) {
    // Built without the line end because Record strips the carriage return: the same string serves
    // as the file's content and as the expected result.
    const std::string stored =
        "[1,3,1,1,1,1,17,5,54,13,45,30,1," + std::to_string(GetParam().number) + ",]";
    GuiDrive drive("");
    WriteFile(drive.Root() / "ActionConfig", stored + "\r\n");
    DriverSession program(drive);
    const QJsonObject state = program.State();
    // The fallback shows in three places: the texts are English, the list selects nothing, and
    // setting.ini names English. The camera's own number stays out of it, as the last check
    // proves.
    EXPECT_EQ(TextOf(state, dialogs::GeneralPage::Number, dialogs::GeneralPage::Pal),
              LanguageText("English", "IDC_PAL"));
    EXPECT_EQ(
        Control(state, dialogs::MainWindow::Number, dialogs::MainWindow::LanguageList)["selection"]
            .toInt(),
        -1);
    EXPECT_NE(drive.Read("setting.ini").find("Language=English"), std::string::npos);
    ASSERT_EQ(program.Act("close"), "ok");
    EXPECT_EQ(program.Send("wait 0"), "ended");
    EXPECT_EQ(Record(drive.Config(), 1, 3), stored);
}

INSTANTIATE_TEST_SUITE_P(Numbers, LanguageOutsideTheList,
                         testing::Values(OddLanguage{"lowBitsSayFrench", 258},
                                         OddLanguage{"twelve", 12}, OddLanguage{"negative", -3}),
                         [](const testing::TestParamInfo<OddLanguage>& info) {
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------------------------
// Files the program reads that are folders or links: a default, never an abort or an error box.

TEST(GuiDataSafety, SettingsAndLanguageFilesThatAreFoldersGiveDefaults) {
    GuiDrive drive("");
    WriteFile(drive.Root() / "ActionConfig", Typical);
    // A folder under the name of a file can be found but not read as one, which is a different
    // failure from a missing file.
    fs::create_directories(drive.Root() / "setting.ini");
    fs::create_directories(drive.Root() / "Language" / "Multi_English.ini");
    DriverSession program(drive);
    const QJsonObject state = program.State();
    ASSERT_FALSE(state["ended"].toBool());
    EXPECT_TRUE(BoxTexts(state).empty());
    // A program that died answers nothing: it must still be there to be closed.
    ASSERT_EQ(program.Act("close"), "ok");
    EXPECT_EQ(program.Send("wait 0"), "ended");
    // The folder must survive: saving the settings may not clear it away to make room for a file.
    EXPECT_TRUE(fs::is_directory(drive.Root() / "setting.ini"));
}

TEST(GuiDataSafety, LinksOutOfTheDriveAreNeverWrittenThrough) {
    GuiDrive drive("");
    WriteFile(drive.Root() / "ActionConfig", Typical);
    const fs::path outside = drive.Runtime() / "outside";
    // Korean is not the default, so settings rewritten with the English default would change these
    // bytes.
    WriteFile(outside / "setting.ini", "[Setting]\r\nLanguage=Korean\r\n");
    fs::create_symlink(outside / "setting.ini", drive.Root() / "setting.ini");
    fs::create_directory(outside / "languages");
    fs::create_directory_symlink(outside / "languages", drive.Root() / "Language");
    {
        // The inner block ends the driver before the files are looked at, so writes made while the
        // program shuts down are covered too.
        DriverSession program(drive);
        ASSERT_FALSE(program.State()["ended"].toBool());
    }
    std::ifstream in(outside / "setting.ini", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "[Setting]\r\nLanguage=Korean\r\n");
    // The empty folder is reached through the "Language" link: a language file written to the card
    // would land here.
    EXPECT_TRUE(fs::is_empty(outside / "languages"));
}

// ---------------------------------------------------------------------------------------------
// One copy per camera, whoever runs it.

TEST(GuiDataSafety, SecondCopyFromAnotherSessionOnTheSameCameraIsRefusedWithAMessage) {
    GuiDrive drive("typical.ActionConfig");
    // The first program must have answered before the second starts, otherwise it would be open
    // which of the two takes the camera.
    DriverSession first(drive);
    ASSERT_FALSE(first.State()["ended"].toBool());
    // Made for its runtime folder alone; its drive stays unused. Declared before `second`, so the
    // folder outlives the program that runs in it.
    GuiDrive otherSession("");

    // Same drive, different XDG_RUNTIME_DIR: a lock kept in the runtime folder would not be seen
    // by the other session, so the refusal has to depend on the camera's drive.
    DriverSession second(drive, {}, otherSession.Runtime());
    const QJsonObject refused = second.State();

    ASSERT_EQ(BoxTexts(refused).size(), 1u);
    EXPECT_NE(BoxTexts(refused)[0].find("already working with this camera"), std::string::npos);
    ASSERT_EQ(second.Act("ok"), "ok");
    EXPECT_TRUE(second.State()["ended"].toBool());
    // The refused copy must not disturb the one that holds the camera.
    EXPECT_FALSE(first.State()["ended"].toBool());
}

} // namespace
