// SPDX-License-Identifier: GPL-3.0-or-later
// What the firmware page refuses: settings that would leave lists unchecked, old signed lists, an
// image another writer put in place; and the line of its own that says who vouches for a list.

#include "firmware/FirmwareHistory.h"
#include "firmware/FirmwareSettings.h"
#include "i18n/TextLookup.h"
#include "platform/CameraWriteLock.h"
#include "tests/firmware/MinisignKeys.h"
#include "tests/firmware/PageFixture.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using namespace firmwaretest;

class FirmwarePageRefusals : public WithMinisignKeys<FirmwarePageTest> {
protected:
    ~FirmwarePageRefusals() override {
        std::error_code ignored;
        std::filesystem::remove_all(FirmwareSettingsFile().parent_path(), ignored);
    }
    static void WriteSettings(const std::string& text) {
        const auto file = FirmwareSettingsFile();
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string List() {
        return UpdateList("V2.0", "ActionCamera.bin", imageDigest, {"Faster Wi-Fi"});
    }
};

TEST_F(FirmwarePageRefusals, UnusableKeySettingFailsClosed) {
    const std::string key = keys->PublicKeyLine();
    const std::string cases[] = {
        "public_key = " + key + "\n",
        "\xEF\xBB\xBFpublic-key = " + key + "\n",
        "public-key =\n",
        "public-key = " + key + "\n#" + std::string(70'000, 'x') + "\n",
        "public-key = RWQnotakey\n",
    };
    for (const std::string& settings : cases) {
        WriteSettings(settings);
        page.reset();
        Check(List());
        const PageState state = State();
        EXPECT_EQ(state, row::checkFailed) << settings.substr(0, 40);
        EXPECT_TRUE(state.reason.starts_with(LoadText("MSG_FAILED_PUBLIC_KEY"))) << state.reason;
        EXPECT_TRUE(server.Requests().empty()) << settings.substr(0, 40);
    }
}

// An unsigned list is offered only with its words; a notes line dressed as the signed label
// stays among the notes and never reaches the trust line.
TEST_F(FirmwarePageRefusals, UnsignedListSaysSoOnItsOwnLine) {
    Check(UpdateList("V2.0", "ActionCamera.bin", imageDigest, {"Signed update list: release 2.0"}));

    EXPECT_EQ(State(), row::newerOffered);
    EXPECT_FALSE(Control("Trust")->isHidden());
    EXPECT_EQ(TextOf(Page(), "Trust"), LoadText("MSG_UNSIGNED_PLAIN_HTTP"));
    EXPECT_NE(TextOf(Page(), "Notes").find("Signed update list: release 2.0"), std::string::npos);
}

// However many notes the list has, the trust line stays clear of them and of the button.
TEST_F(FirmwarePageRefusals, TrustLineKeepsClearOfTheNotesAndTheButton) {
    for (const std::size_t lines : {std::size_t{0}, std::size_t{20}, std::size_t{200}}) {
        page.reset();
        Check(UpdateList("V2.0", "ActionCamera.bin", imageDigest,
                         std::vector<std::string>(lines, std::string(100, 'n'))));
        ASSERT_EQ(State(), row::newerOffered) << lines;
        const QRect trust = Control("Trust")->geometry();
        EXPECT_FALSE(trust.intersects(Control("Notes")->geometry())) << lines;
        EXPECT_FALSE(trust.intersects(Control("Download")->geometry())) << lines;
        EXPECT_TRUE(Page().rect().contains(trust)) << lines;
    }
}

TEST_F(FirmwarePageRefusals, OlderSignedListThanOneSeenIsRefused) {
    WriteSettings("public-key = " + keys->PublicKeyLine() + "\n");
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    ASSERT_TRUE(FirmwareHistory::NoteListTime(server.Address(), now));
    server.Serve("/firmware/update.txt.minisig",
                 {.body = keys->Sign(List(), "timestamp:" + std::to_string(now - 86400) +
                                                 "\tfile:update.txt")});

    Check(List());

    const PageState state = State();
    EXPECT_EQ(state, row::checkFailed);
    EXPECT_TRUE(state.reason.starts_with(LoadText("MSG_FAILED_REPLAYED"))) << state.reason;
}

TEST_F(FirmwarePageRefusals, VersionThisPcInstalledIsNotOfferedAgain) {
    OfferImage({.body = imageBytes});
    Click("Download");
    Click("Install");
    ASSERT_EQ(State(), row::installed);
    // The camera's record went back (a reset, another program): the image stays the floor.
    language.drive.Write("ActionConfig", CameraConfig("V1.9"));
    page.reset();

    Check(List());

    EXPECT_EQ(State(), row::upToDate);
}

// Install records the image that is on the card: one another writer put there since the
// download is not recorded as this one.
TEST_F(FirmwarePageRefusals, InstallChecksTheImageIsStillTheDownloadedOne) {
    OfferImage({.body = imageBytes});
    Click("Download");
    ASSERT_EQ(State(), row::downloaded);
    language.drive.Write("ActionCamera.bin", "another writer's image");

    Click("Install");

    EXPECT_EQ(State(), row::downloadFailed);
    EXPECT_EQ(language.drive.Read("ActionConfig"), CameraConfig("V1.9"));
}

// Another writer holding the card's lock: the page waits for it, then writes nothing.
TEST_F(FirmwarePageRefusals, DownloadWaitsForAnotherWriterAndWritesNothingWithoutTheLock) {
    OfferImage({.body = imageBytes});
    const platform::CameraWriteLock other(language.drive.Path());
    ASSERT_TRUE(other.Held());

    Click("Download");

    EXPECT_EQ(State(), row::downloadFailed);
    EXPECT_FALSE(ImageExists());
    EXPECT_FALSE(PartExists());
}

// The two programs at once, as the issue found them: while the window downloads V2.0 slowly,
// the command line puts V2.1 and its record on the card. The window's image then never lands:
// the card keeps the newer image with the record that names it, and no part file of either.
TEST_F(FirmwarePageRefusals, WindowsDownloadNeverLandsOverANewerOneTheCommandLinePut) {
    OfferImage({.body = imageBytes, .pieceBytes = 10'000, .pause = std::chrono::milliseconds(30)});
    const std::string newer = "the command line's image";
    const std::string newerDigest =
        QCryptographicHash::hash(QByteArray::fromStdString(newer), QCryptographicHash::Sha1)
            .toHex()
            .toStdString();
    TestHttpServer other;
    other.Serve("/firmware/update.txt",
                {.body = UpdateList("V2.1", "ActionCamera.bin", newerDigest)});
    other.Serve("/firmware/ActionCamera.bin", {.body = newer});
    QProcess cli;
    WhenReady start([&] { return server.Requests().size() == 2; },
                    [&] {
                        cli.setStandardInputFile(QProcess::nullDevice());
                        cli.start(CLI_PATH,
                                  {"firmware", "update", "--yes", "--server",
                                   QString::fromStdString(other.Address()),
                                   QString::fromStdString(language.drive.Path().string())});
                        cli.waitForFinished(20'000);
                    });

    Click("Download");

    ASSERT_TRUE(start.Ran());
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const PageState state = State();
    EXPECT_EQ(state, row::downloadFailed);
    EXPECT_NE(state.reason.find("the camera has firmware V2.1 by now"), std::string::npos)
        << state.reason;
    EXPECT_EQ(language.drive.Read("ActionCamera.bin"), newer);
    EXPECT_EQ(language.drive.Read("ActionConfig"), CameraConfig("V2.1"));
    EXPECT_FALSE(PartExists());
}

// The window's transfers end as the command line's do: a page in place of the list, a trickle.
TEST_F(FirmwarePageRefusals, WebPageAndTricklingImageFailWithTheirReasons) {
    Check("<html><body>maintenance</body></html>\n");
    PageState state = State();
    EXPECT_EQ(state, row::checkFailed);
    EXPECT_TRUE(state.reason.starts_with(LoadText("MSG_FAILED_BAD_LIST"))) << state.reason;

    WriteSettings("minimum-rate = 100000\n");
    page.reset();
    OfferImage({.body = imageBytes, .pieceBytes = 100, .pause = std::chrono::milliseconds(50)});
    Click("Download");
    state = State();
    EXPECT_EQ(state, row::downloadFailed);
    EXPECT_TRUE(state.reason.starts_with(LoadText("MSG_FAILED_TOO_SLOW"))) << state.reason;
    EXPECT_FALSE(ImageExists());
    EXPECT_FALSE(PartExists());
}

} // namespace
