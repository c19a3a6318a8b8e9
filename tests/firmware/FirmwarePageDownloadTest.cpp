// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/DownloadWorker.h"
#include "firmware/ScratchFolder.h"
#include "tests/firmware/PageFixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace firmwaretest;

// Exercises downloading, installing, cancelling and closing on the page, and looks at the drive
// after each. A download needs a newer version offered by a check first; hooks that act during it
// are registered before the click, since Click comes back only when the transfer has ended.
// However a transfer ends early, the earlier image must still be in place and no part file may
// remain. ShowsProgress is the signal the hooks wait for: once the status counts bytes, the image
// is known to be arriving.
bool ShowsProgress(const std::string& status) {
    return status.starts_with("Downlaoding...\nDownloaded ");
}

// A million bytes in pieces of 10000, one every 20 ms: seconds, unless someone stops it.
Reply SlowImage() {
    return {.body = imageBytes, .pieceBytes = 10'000};
}

// A tenth of the image, then silence on an open connection: the transfer only sees a stop at the
// report it makes while it waits, which may come well after the 500 ms of the clean-up.
Reply StalledImage() {
    return {.body = imageBytes, .holdAfter = 100'000};
}

TEST_F(FirmwarePageTest, DownloadShowsProgressThenInstallRecordsTheVersion) {
    // With an older image in place, success has to mean replacing it, not just creating a file.
    PlaceEarlierImage();
    OfferImage({.body = imageBytes, .pieceBytes = 100'000});
    PageState downloading;
    WhenReady progress([&] { return ShowsProgress(StatusText()); }, [&] { downloading = State(); });

    Click("Download");

    ASSERT_TRUE(progress.Ran());
    EXPECT_EQ(downloading,
              (PageState{.cancel = true, .status = true, .statusText = downloading.statusText}));
    // 1,000,000 / 1024 is 976.56, shown without the fraction.
    EXPECT_TRUE(downloading.statusText.ends_with("/976 KB")) << downloading.statusText;
    EXPECT_EQ(State(), row::downloaded);
    EXPECT_TRUE(HoldsImage());
    EXPECT_FALSE(PartExists());

    Click("Install");

    EXPECT_EQ(State(), row::installed);
    // Compared byte for byte, so the CRLF line ends and the spaces after the last record count
    // too. The record starting with 2 holds the version and the image's file name.
    EXPECT_EQ(language.drive.Read("ActionConfig"),
              "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\r\n[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\r\n"
              "[1,3,1,1,1,1,17,5,54,13,45,30,1,1,]\r\n"
              "[2,V2.0,ActionCamera.bin,0,0,0,0,0,0,0,0,0,0,0,]           \r\n");
    EXPECT_EQ(Page().LocalVersion().version, "V2.0");

    // The installed version is now the recorded one; closing keeps the image.
    Click("Check");
    EXPECT_EQ(State(), row::upToDate);
    // Closing clears away what an unfinished download left; a finished image is not part of that.
    Page().CleanUpOnClose();
    EXPECT_TRUE(HoldsImage());
}

// The digest is the one written into the list, not one taken from the reply, so a case can make
// the two disagree.
struct ImageCase {
    const char* name;
    Reply image;
    std::string digest = imageDigest;
    // The free space the drive reports; its own when not given.
    std::optional<std::uint64_t> freeSpace = std::nullopt;
    // Keeps the million-byte body out of GoogleTest's output and prints the name of the case.
    friend void PrintTo(const ImageCase& c, std::ostream* out) { *out << c.name; }
};

class FailedDownload : public FirmwarePageTest, public testing::WithParamInterface<ImageCase> {};

TEST_P(FailedDownload, ShowsCheckAgainAndKeepsTheEarlierImage) {
    PlaceEarlierImage();
    // Stands in for the drive's free space while it exists, so it is created only for cases that
    // give a figure and is declared here to last through the click.
    std::optional<FreeSpace> nearlyFull;
    if (GetParam().freeSpace)
        nearlyFull.emplace(*GetParam().freeSpace);
    OfferImage(GetParam().image, GetParam().digest);

    Click("Download");

    EXPECT_EQ(State(), row::downloadFailed);
    // A wrong digest is known only after the last byte, so this also shows that the old image is
    // not given up before the new one has been verified.
    EXPECT_TRUE(HoldsEarlierImage());
    EXPECT_FALSE(PartExists());
    EXPECT_EQ(language.drive.Read("ActionConfig"), CameraConfig("V1.9"));
}

constexpr std::uint64_t mebibyte = 1024 * 1024;

// The margin cases report 1,000,000 + 1,048,576 - 1 = 2,048,575 bytes free, one too few. They come
// with and without an announced length, because without one the size emerges only as the bytes
// arrive. The last case announces 268,435,457 bytes, one more than 256 MiB, over a body of a
// million. "DigestMismatch" appends a single byte to the right image.
INSTANTIATE_TEST_SUITE_P(
    Images, FailedDownload,
    testing::Values(ImageCase{"DigestMismatch", {.body = imageBytes + "x"}, imageDigest},
                    // The list must give the digest in lowercase.
                    ImageCase{"UppercaseDigest",
                              {.body = imageBytes},
                              "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F"},
                    ImageCase{"NoDigest", {.body = imageBytes}, ""},
                    ImageCase{"NotFound", {.status = 404, .body = "no image"}},
                    ImageCase{"DroppedMidBody", {.body = imageBytes, .dropAfter = 400'000}},
                    // The image and the margin of a mebibyte must fit on the drive.
                    ImageCase{"AnnouncedLengthLeavesNoMargin",
                              {.body = imageBytes},
                              imageDigest,
                              imageBytes.size() + mebibyte - 1},
                    ImageCase{"UnannouncedLengthLeavesNoMargin",
                              {.body = imageBytes, .sendLength = false},
                              imageDigest,
                              imageBytes.size() + mebibyte - 1},
                    ImageCase{"AnnouncedLengthAboveTheCap",
                              {.body = imageBytes, .announcedLength = 256 * mebibyte + 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirmwarePageTest, WithoutALengthTheStatusKeepsItsTextUntilTheEnd) {
    OfferImage({.body = imageBytes, .sendLength = false, .pieceBytes = 100'000});
    std::string during;
    // The first request is the list and the second the image, so two requests with a transfer
    // running mean the download and not the check before it.
    WhenReady look([&] { return server.Requests().size() == 2 && IsTransferRunning(); },
                   [&] { during = StatusText(); });

    Click("Download");

    ASSERT_TRUE(look.Ran());
    // With no total to set the count against, the byte counts are left out altogether.
    EXPECT_EQ(during, "Downlaoding...");
    EXPECT_EQ(State(), row::downloaded);
    EXPECT_TRUE(HoldsImage());
}

TEST_F(FirmwarePageTest, ImageThatJustFitsWithTheMarginIsTaken) {
    // 2,048,576 bytes, the exact sum of image and margin and one more than the failing cases
    // above, which pins the limit from both sides.
    FreeSpace nearlyFull(imageBytes.size() + mebibyte);
    OfferImage({.body = imageBytes, .sendLength = false});

    Click("Download");

    EXPECT_EQ(State(), row::downloaded);
    EXPECT_TRUE(HoldsImage());
}

TEST_F(FirmwarePageTest, CancelStopsTheDownloadAndKeepsTheEarlierImage) {
    PlaceEarlierImage();
    // A hundred pieces leave ample time for the cancel to land in the middle of the transfer.
    OfferImage(SlowImage());
    WhenReady cancel([&] { return ShowsProgress(StatusText()); }, [&] { Click("Cancel"); });

    Click("Download");

    ASSERT_TRUE(cancel.Ran());
    EXPECT_EQ(State(), row::downloadCancelled);
    EXPECT_TRUE(HoldsEarlierImage());
    EXPECT_FALSE(PartExists());

    // Downloading again needs a new check.
    Check(UpdateList("V2.0", "ActionCamera.bin", imageDigest));
    EXPECT_EQ(State(), row::newerOffered);
}

TEST_F(FirmwarePageTest, ClosingDuringADownloadStopsItAndRemovesThePartFile) {
    PlaceEarlierImage();
    OfferImage(StalledImage());
    // Both start as true, the failing value, so a hook that never got to set them could not pass
    // for a clean close.
    bool runningAfterCleanup = true;
    bool partAfterCleanup = true;
    WhenReady close([&] { return ShowsProgress(StatusText()); },
                    [&] {
                        Page().CleanUpOnClose();
                        // Read inside the hook, right after the clean-up: this is all that a
                        // closing window still waits for. Click has not returned yet at this
                        // point.
                        runningAfterCleanup = IsTransferRunning();
                        partAfterCleanup = PartExists();
                    });

    Click("Download");

    ASSERT_TRUE(close.Ran());
    EXPECT_FALSE(runningAfterCleanup);
    EXPECT_FALSE(partAfterCleanup);
    // Looked at again after Click has returned, so a transfer that notices the stop late cannot
    // have brought the file back.
    EXPECT_FALSE(PartExists());
    EXPECT_TRUE(HoldsEarlierImage());
    EXPECT_EQ(State(), row::downloadCancelled);
}

TEST_F(FirmwarePageTest, UnreadableLanguageFileHidesProgressWhileTheDownloadGoesOn) {
    OfferImage(SlowImage());
    // The relative path is used both through the drive object and directly with std::filesystem,
    // which works only while the drive is the working directory.
    const std::filesystem::path languageFile = "Language/Multi_English.ini";
    const std::string languageBytes = language.drive.Read(languageFile);
    std::string statusAtUnplug;
    std::string statusWhileUnplugged;
    // The card going away: reading the file fails with an error, not with an end of file.
    WhenReady unplug([&] { return ShowsProgress(StatusText()); },
                     [&] {
                         std::filesystem::remove(languageFile);
                         // A directory under the file's name makes reading fail, where a missing
                         // file would be a different case.
                         std::filesystem::create_directory(languageFile);
                         // Texts handed over just before are shown by now.
                         QTest::qWait(50);
                         statusAtUnplug = StatusText();
                         // A tenth of the image or more arrives meanwhile.
                         QTest::qWait(300);
                         statusWhileUnplugged = StatusText();
                         // The directory has to go before the file can be written back, and both
                         // happen while the download is still running, so that its end finds the
                         // texts readable again.
                         std::filesystem::remove(languageFile);
                         language.drive.Write(languageFile, languageBytes);
                     });

    Click("Download");

    ASSERT_TRUE(unplug.Ran());
    // Progress that cannot be worded is dropped, leaving the last text standing, and the transfer
    // itself carries on.
    EXPECT_EQ(statusWhileUnplugged, statusAtUnplug);
    EXPECT_EQ(State(), row::downloaded);
    EXPECT_TRUE(HoldsImage());
}

// The image comes to a folder of the PC's first: a download killed half-way leaves nothing on
// the card, and its folder on the PC goes with the next download.
TEST_F(FirmwarePageTest, KilledDownloadLeavesNothingOnTheCard) {
    PlaceEarlierImage();
    // Only served, not checked from here: the child process does the check and the download, which
    // is why this process's own page is still in its start row at the end.
    server.Serve("/firmware/update.txt",
                 {.body = UpdateList("V2.0", "ActionCamera.bin", imageDigest)});
    server.Serve("/firmware/ActionCamera.bin", StalledImage());
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Gives the child a temporary folder of its own, so whatever it leaves behind can be listed
    // without other programs' files.
    environment.insert("TMPDIR", temporary.path());
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(QString::fromStdString(language.drive.Path().string()));
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QStringLiteral(DOWNLOAD_CHILD_PATH), {QString::fromStdString(server.Address())});
    ASSERT_TRUE(child.waitForStarted());
    // The result is kept and asserted only after the kill; an assertion here would leave the test
    // with the child still running.
    const bool downloading = QTest::qWaitFor([&] { return server.Requests().size() == 2; }, 20'000);
    // A tenth of the image or more arrives meanwhile.
    QTest::qWait(300);

    // A kill cannot be handled by the child, so none of its clean-up code runs, unlike with a
    // cancel or a close.
    child.kill();
    child.waitForFinished();

    ASSERT_TRUE(downloading);
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(HoldsEarlierImage());
    EXPECT_FALSE(PartExists());
    EXPECT_EQ(State(), row::start);

    const std::filesystem::path temporaryFolder = temporary.path().toStdString();
    // The download folders in it; Qt may put a runtime folder of its own beside them.
    const auto entries = [&] {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(temporaryFolder))
            if (entry.path().filename().string().starts_with("action-companion-firmware."))
                found.push_back(entry.path());
        return found;
    };
    ASSERT_EQ(entries().size(), 1u) << "the killed window's download folder";
    const QByteArray temporaryBefore = qgetenv("TMPDIR");
    // ScratchFolder is created in this process, so the variable is changed here as well, and only
    // around its construction.
    qputenv("TMPDIR", temporary.path().toLocal8Bit());
    const auto next = std::make_unique<ScratchFolder>();
    // A null value means the variable was not set before, which differs from set but empty, so it
    // is removed again instead of being written back.
    temporaryBefore.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", temporaryBefore);
    // Creating the new folder has removed the killed child's one; the object is still alive here,
    // so its own folder is the single entry left.
    EXPECT_EQ(entries(), std::vector<std::filesystem::path>{next->Path()});
}

TEST_F(FirmwarePageTest, ClosingAfterACompletedDownloadKeepsTheImage) {
    OfferImage({.body = imageBytes});
    Click("Download");
    ASSERT_EQ(State(), row::downloaded);

    Page().CleanUpOnClose();

    EXPECT_TRUE(HoldsImage());
}

TEST_F(FirmwarePageTest, ListedFileNameIsOneEncodedSegmentOfTheFirmwareFolder) {
    // "/" becomes %2F and "?" becomes %3F, while the dots stay. Unencoded, "new/../x?.bin" could
    // be resolved to "/firmware/x" with ".bin" as its query.
    server.Serve("/firmware/new%2F..%2Fx%3F.bin", {.body = imageBytes});
    Check(UpdateList("V2.0", "new/../x?.bin", imageDigest));

    Click("Download");

    EXPECT_EQ(State(), row::downloaded);
    EXPECT_EQ(server.Requests().back(), "/firmware/new%2F..%2Fx%3F.bin");
    EXPECT_TRUE(HoldsImage());
}

TEST_F(FirmwarePageTest, FileNameNamingTheParentFolderIsNotFetched) {
    // Encoding does not change "..", so this name has to be refused outright, before a request is
    // made: the server sees nothing beyond the list.
    Check(UpdateList("V2.0", "..", imageDigest));

    Click("Download");

    EXPECT_EQ(State(), row::downloadFailed);
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/firmware/update.txt"});
}

} // namespace
