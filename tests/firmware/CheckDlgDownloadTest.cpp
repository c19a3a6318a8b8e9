/*
 * Presses the firmware page's buttons against a loopback server and compares the page's state, the
 * files on the drive and the recorded version with what each outcome should leave. A test first
 * sets the server's reply and the offered update, then clicks download. That click returns only
 * when the transfer has ended, so whatever must be seen or done during a download goes into a
 * WhenReady, a condition with an action, created before the click.
 */
#include "firmware/DownloadWorker.h"
#include "tests/firmware/PageFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace firmwaretest;

// The first line alone is what the page shows while no size is known, so the match also needs the
// start of the second line: true means some progress has been reported.
bool ShowsProgress(const std::string& status) {
    return status.starts_with("Downlaoding...\nDownloaded ");
}

// A million bytes in pieces of 10000, one every 20 ms: seconds, unless someone stops it.
Reply SlowImage() {
    // 1,000,000 bytes in pieces of 10,000 make 100 pieces, about 2 s at 20 ms each, which leaves
    // time to cancel after the first progress text.
    return {.body = imageBytes, .pieceBytes = 10'000};
}

// A tenth of the image, then silence on an open connection: the transfer only sees a stop at the
// report it makes while it waits, which may come well after the 500 ms of the clean-up.
Reply StalledImage() {
    return {.body = imageBytes, .holdAfter = 100'000};
}

TEST_F(FirmwarePageTest, DownloadShowsProgressThenInstallRecordsTheVersion) {
    OfferImage({.body = imageBytes, .pieceBytes = 100'000});
    PageState downloading;
    // Has to exist before the click: by the time Click returns, the progress text has given way to
    // the final state.
    WhenReady progress([&] { return ShowsProgress(StatusText()); }, [&] { downloading = State(); });

    Click(downloadButton);

    ASSERT_TRUE(progress.Ran());
    // The status text is compared with itself, so this line checks only the flags; any field not
    // named must have its default. The text has its own check below.
    EXPECT_EQ(downloading,
              (PageState{.cancel = true, .status = true, .statusText = downloading.statusText}));
    // 1,000,000 / 1024 is 976.56, and sizes are cut rather than rounded, hence 976.
    EXPECT_TRUE(downloading.statusText.ends_with("/976 KB")) << downloading.statusText;
    EXPECT_EQ(State(), row::downloaded);
    EXPECT_TRUE(HoldsImage());

    Click(installButton);

    EXPECT_EQ(State(), row::installed);
    // Compared byte for byte, including the spaces before the last line end, so an install that
    // shifts or trims a record fails here.
    EXPECT_EQ(language.drive.read("ActionConfig"),
              "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\r\n[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\r\n"
              "[1,3,1,1,1,1,17,5,54,13,45,30,1,1,]\r\n"
              "[2,V2.0,ActionCamera.bin,0,0,0,0,0,0,0,0,0,0,0,]           \r\n");
    EXPECT_EQ(Page().LocalVersion().version, "V2.0");

    // The installed version is now the recorded one; closing keeps the image.
    Click(checkButton);
    EXPECT_EQ(State(), row::upToDate);
    FirmwarePageCleanup();
    EXPECT_TRUE(HoldsImage());
}

struct ImageCase {
    const char* name;
    Reply image;
    std::string digest;
    friend void PrintTo(const ImageCase& c, std::ostream* out) { *out << c.name; }
};

class FailedDownload : public FirmwarePageTest, public testing::WithParamInterface<ImageCase> {};

TEST_P(FailedDownload, ShowsCheckAgainAndLeavesNoImage) {
    // The digest belongs to the offered list and the reply to the image, so a case can make either
    // one disagree with the other.
    OfferImage(GetParam().image, GetParam().digest);

    Click(downloadButton);

    EXPECT_EQ(State(), row::downloadFailed);
    EXPECT_FALSE(ImageExists());
    // A failed download must leave the recorded version alone, or the next check would take the
    // camera as updated.
    EXPECT_EQ(language.drive.read("ActionConfig"), CameraConfig("V1.9"));
}

// The first three cases deliver a whole body and fail when digests are compared; the extra "x"
// makes the image one byte too long. The last two fail in the transfer itself, one by its status,
// one by ending after 400,000 of 1,000,000 bytes.
INSTANTIATE_TEST_SUITE_P(
    Images, FailedDownload,
    testing::Values(
        ImageCase{"DigestMismatch", {.body = imageBytes + "x"}, imageDigest},
        // The list must give the digest in lowercase.
        ImageCase{
            "UppercaseDigest", {.body = imageBytes}, "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F"},
        ImageCase{"NoDigest", {.body = imageBytes}, ""},
        ImageCase{"NotFound", {.status = 404, .body = "no image"}, imageDigest},
        ImageCase{"DroppedMidBody", {.body = imageBytes, .dropAfter = 400'000}, imageDigest}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirmwarePageTest, WithoutALengthTheStatusKeepsItsTextUntilTheEnd) {
    OfferImage({.body = imageBytes, .sendLength = false, .pieceBytes = 100'000});
    std::string during;
    // The first request was for the update list, so a second one means the image has been asked
    // for.
    WhenReady look([&] { return server.requests().size() == 2 && IsTransferRunning(); },
                   [&] { during = StatusText(); });

    Click(downloadButton);

    ASSERT_TRUE(look.Ran());
    EXPECT_EQ(during, "Downlaoding...");
    EXPECT_EQ(State(), row::downloaded);
    EXPECT_TRUE(HoldsImage());
}

TEST_F(FirmwarePageTest, CancelStopsTheDownloadAndLeavesNoImage) {
    OfferImage(SlowImage());
    // The cancel click runs nested inside the download click, from the events handled while the
    // transfer runs.
    WhenReady cancel([&] { return ShowsProgress(StatusText()); }, [&] { Click(cancelButton); });

    Click(downloadButton);

    ASSERT_TRUE(cancel.Ran());
    EXPECT_EQ(State(), row::downloadCancelled);
    EXPECT_FALSE(ImageExists());
    EXPECT_EQ(Page().downloading, 0);

    // Downloading again needs a new check.
    Check(UpdateList("V2.0", "ActionCamera.bin", imageDigest));
    EXPECT_EQ(State(), row::newerOffered);
}

TEST_F(FirmwarePageTest, ClosingDuringADownloadStopsItAndDeletesThePartlyWrittenImage) {
    OfferImage(StalledImage());
    // Both flags start as true, the failing value, so they turn false only if the clean-up was
    // really observed.
    bool runningAfterCleanup = true;
    bool imageAfterCleanup = true;
    // Waiting for the file as well ensures there is a partly written image to delete.
    WhenReady close([&] { return ShowsProgress(StatusText()) && ImageExists(); },
                    [&] {
                        FirmwarePageCleanup();
                        // Read directly after the clean-up, while the download click is still on
                        // the stack: the clean-up itself must have ended the transfer, not the
                        // click's own return.
                        runningAfterCleanup = IsTransferRunning();
                        imageAfterCleanup = ImageExists();
                    });

    Click(downloadButton);

    ASSERT_TRUE(close.Ran());
    EXPECT_FALSE(runningAfterCleanup);
    EXPECT_FALSE(imageAfterCleanup);
    // Checked again once the download click has returned, since its remaining steps must not bring
    // the file back.
    EXPECT_FALSE(ImageExists());
    EXPECT_EQ(State(), row::downloadCancelled);
}

TEST_F(FirmwarePageTest, ClosingAfterACompletedDownloadKeepsTheImage) {
    OfferImage({.body = imageBytes});
    Click(downloadButton);
    ASSERT_EQ(State(), row::downloaded);

    FirmwarePageCleanup();

    EXPECT_TRUE(HoldsImage());
}

TEST_F(FirmwarePageTest, ListedFileNameIsOneEncodedSegmentOfTheFirmwareFolder) {
    // %2F is a slash and %3F a question mark. Left as they are, the slashes would make further
    // path segments and the question mark would start a query.
    server.serve("/firmware/new%2F..%2Fx%3F.bin", {.body = imageBytes});
    Check(UpdateList("V2.0", "new/../x?.bin", imageDigest));

    Click(downloadButton);

    EXPECT_EQ(State(), row::downloaded);
    EXPECT_EQ(server.requests().back(), "/firmware/new%2F..%2Fx%3F.bin");
    EXPECT_TRUE(HoldsImage());
}

TEST_F(FirmwarePageTest, FileNameNamingTheParentFolderIsNotFetched) {
    // Encoding can't help here: dots stay as they are in a URL, so ".." would still name the
    // parent folder.
    Check(UpdateList("V2.0", "..", imageDigest));

    Click(downloadButton);

    EXPECT_EQ(State(), row::downloadFailed);
    // The list is the only request, so the name was refused before anything was asked of the
    // server.
    EXPECT_EQ(server.requests(), std::vector<std::string>{"/firmware/update.txt"});
}

} // namespace
