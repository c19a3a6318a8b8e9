// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/DownloadWorker.h"
#include "firmware/TransferLibrary.h"
#include "tests/firmware/FirmwareTestSupport.h"
#include "tests/firmware/TestHttpServer.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>

using namespace std::chrono_literals;

namespace {

using namespace firmwaretest;

// Runs downloads through RunTransfer against a server inside the test and checks the result code,
// the file left on the drive and the progress texts the owner received. A typical test registers a
// reply by path with Serve, then calls Fetch, which puts the server's address before the path and
// returns the transfer's result. Targets are relative names such as out.bin, looked up afterwards
// on language.drive. The transfer library's name, the free-space probe and the last result are
// shared beyond one transfer, so tests that replace the name or the probe put them back.
class Transfer : public testing::Test {
protected:
    TransferResult Fetch(const std::string& path, const std::filesystem::path& target = "out.bin",
                         TransferLimits limits = {}) {
        return RunTransfer(server.Address() + path, target, &owner, limits);
    }

    // Declared first, so it is built before the server and the owner and destroyed after both.
    LanguageDrive language;
    TestHttpServer server;
    RecordingOwner owner;
};

TEST_F(Transfer, WritesTheWholeBodyAndReportsKnownSizesFromTheWorker) {
    server.Serve("/firmware/image.bin", {.body = imageBytes, .pieceBytes = 100'000});

    EXPECT_EQ(Fetch("/firmware/image.bin"), TransferSucceeded);

    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both bodies, as EXPECT_EQ would.
    EXPECT_TRUE(language.drive.Read("out.bin") == imageBytes);
    const std::vector<std::string> texts = owner.Texts();
    ASSERT_FALSE(texts.empty());
    // The last report must show the same size on both sides, so progress may not end short of the
    // full body.
    EXPECT_EQ(texts.back(), "Downloaded 976 KB/976 KB");
    EXPECT_TRUE(owner.AllFromOtherThreads());
    EXPECT_FALSE(IsTransferRunning());
}

TEST_F(Transfer, WithoutALengthTheBodyArrivesButNoProgressIsShown) {
    server.Serve("/firmware/image.bin",
                 {.body = imageBytes, .sendLength = false, .pieceBytes = 250'000});

    EXPECT_EQ(Fetch("/firmware/image.bin"), TransferSucceeded);

    EXPECT_TRUE(language.drive.Read("out.bin") == imageBytes);
    EXPECT_TRUE(owner.Texts().empty());
}

TEST_F(Transfer, EmptyBodyGivesAnEmptyFile) {
    server.Serve("/firmware/update.txt", {.body = ""});

    EXPECT_EQ(Fetch("/firmware/update.txt"), TransferSucceeded);

    // Checked apart from the contents, because an empty text alone may not tell an empty file from
    // a missing one.
    EXPECT_TRUE(language.drive.Exists("out.bin"));
    EXPECT_EQ(language.drive.Read("out.bin"), "");
}

TEST_F(Transfer, ALinkInPlaceOfTheTargetIsNotWrittenThrough) {
    server.Serve("/firmware/image.bin", {.body = "image"});
    language.drive.Write("elsewhere/user-file", "the user's own file");
    // The link sits at the very name the transfer is told to write; an ordinary open would follow
    // it and overwrite the file behind it.
    std::filesystem::create_symlink(language.drive.Path() / "elsewhere/user-file",
                                    language.drive.Path() / "out.bin");

    EXPECT_NE(Fetch("/firmware/image.bin"), TransferSucceeded);

    EXPECT_EQ(language.drive.Read("elsewhere/user-file"), "the user's own file");
}

TEST_F(Transfer, FailuresAreNegative) {
    server.Serve("/404", {.status = 404, .body = "gone"});
    server.Serve("/500", {.status = 500, .body = "broken"});
    server.Serve("/dropped", {.body = imageBytes, .dropAfter = 300'000});
    server.Serve("/ok", {.body = "fine"});

    EXPECT_LT(Fetch("/404"), 0);
    EXPECT_LT(Fetch("/500"), 0);
    // An error page is not the file.
    EXPECT_FALSE(language.drive.Exists("out.bin"));
    // The check for out.bin comes before this fetch, since a body cut off part-way may already
    // have put bytes on the drive.
    EXPECT_LT(Fetch("/dropped"), 0);
    EXPECT_LT(Fetch("/ok", "no-such-folder/out.bin"), 0);
    // The target has a name of its own, so leftovers in out.bin can't blur the check that nothing
    // was written.
    EXPECT_LT(RunTransfer("ftp://127.0.0.1/firmware/update.txt", "out2.bin", &owner), 0);
    EXPECT_FALSE(language.drive.Exists("out2.bin"));
}

TEST_F(Transfer, UnreachableServerFails) {
    // This server exists just to supply an address that was in use a moment ago; once it is
    // destroyed, nothing should answer there.
    auto gone = std::make_unique<TestHttpServer>();
    const std::string address = gone->Address();
    gone.reset();

    EXPECT_LT(RunTransfer(address + "/firmware/update.txt", "out.bin", &owner), 0);
}

TEST_F(Transfer, BodyOverTheLimitFails) {
    server.Serve("/list", {.body = std::string(1000, 'x')});

    // The limit is inclusive: 1000 bytes pass with maxBytes 1000 and fail with 999. The unsized
    // reply below announces nothing, so there the bytes must be counted as they arrive.
    EXPECT_EQ(Fetch("/list", "out.bin", {.maxBytes = 1000}), TransferSucceeded);
    EXPECT_EQ(Fetch("/list", "out.bin", {.maxBytes = 999}), TransferTooLarge);
    server.Serve("/unsized", {.body = std::string(1000, 'x'), .sendLength = false});
    EXPECT_EQ(Fetch("/unsized", "out.bin", {.maxBytes = 999}), TransferTooLarge);
}

struct SizeCase {
    const char* name;
    Reply reply;
    std::uint64_t freeSpace;
    // Zero sets no limit: FitsExactly sends 10,000 bytes with 0 here and succeeds.
    std::uint64_t maxBytes;
    TransferResult result;
    // Whether anything reaches the drive: a length announced too large is refused before that.
    bool fileWritten;
    friend void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }
};

class TransferSize : public Transfer, public testing::WithParamInterface<SizeCase> {};

TEST_P(TransferSize, MustFitTheLimitAndTheDriveWithItsMargin) {
    const SizeCase& c = GetParam();
    server.Serve("/image", c.reply);
    // Stays in scope through the fetch, so the transfer finds c.freeSpace as the drive's room.
    FreeSpace drive(c.freeSpace);

    EXPECT_EQ(Fetch("/image", "out.bin", {.maxBytes = c.maxBytes}), c.result);

    EXPECT_EQ(language.drive.Exists("out.bin"), c.fileWritten);
}

constexpr std::uint64_t margin = freeSpaceMargin;
const std::string tenThousand(10'000, 'x');

// The room needed is the body plus the margin, so 10,000 bytes fit in 10,000 + margin and not in
// one byte less. Without a length, pieces of 4000 bring the total to 4000, 8000 and then 10,000,
// and just the last step is too much; by then the file exists. An empty body is refused too when
// the drive is already below the margin.
INSTANTIATE_TEST_SUITE_P(
    Sizes, TransferSize,
    testing::Values(
        SizeCase{"FitsExactly", {.body = tenThousand}, 10'000 + margin, 0, TransferSucceeded, true},
        SizeCase{"AnnouncedOneByteTooMany",
                 {.body = tenThousand},
                 10'000 + margin - 1,
                 0,
                 TransferNoRoom,
                 false},
        // Found out mid-body, after the first pieces were written.
        SizeCase{"UnannouncedOneByteTooMany",
                 {.body = tenThousand, .sendLength = false, .pieceBytes = 4000, .pause = 5ms},
                 10'000 + margin - 1,
                 0,
                 TransferNoRoom,
                 true},
        SizeCase{"DriveBelowTheMargin", {.body = ""}, margin - 1, 0, TransferNoRoom, false},
        // A server may announce more than it sends, to fill the drive or to pass a limit.
        SizeCase{"AnnouncedMoreThanTheDriveHolds",
                 {.body = tenThousand, .announcedLength = 1ULL << 40},
                 1ULL << 39,
                 0,
                 TransferNoRoom,
                 false},
        SizeCase{"AnnouncedMoreThanTheLimit",
                 {.body = tenThousand, .announcedLength = 20'000},
                 1ULL << 39,
                 15'000,
                 TransferTooLarge,
                 false},
        // A length no file can have counts as none; the running total still holds the limit.
        SizeCase{"AnnouncedAbove2To63",
                 {.body = std::string(1000, 'x'), .announcedLength = (1ULL << 63) + 5},
                 1ULL << 39,
                 500,
                 TransferTooLarge,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Transfer, DriveWhoseSpaceCantBeLearntTakesNothing) {
    server.Serve("/image", {.body = "fine"});
    // An empty optional means the free space is unknown, which must count as no room rather than
    // as no limit.
    SetFreeSpaceProbe([](const std::filesystem::path&) { return std::nullopt; });

    EXPECT_EQ(Fetch("/image"), TransferNoRoom);

    // The EXPECT above carries on after a failure, so this line is still reached and the probe
    // doesn't leak into later tests.
    SetFreeSpaceProbe({});
    EXPECT_FALSE(language.drive.Exists("out.bin"));
}

TEST_F(Transfer, DeadlineEndsATransferThatTricklesOn) {
    // One byte every 100 ms makes 100 bytes last about ten seconds. Data keeps flowing, so the
    // one-second deadline has to end the transfer, not a wait for silence.
    server.Serve("/trickle", {.body = std::string(100, 'x'), .pieceBytes = 1, .pause = 100ms});

    EXPECT_EQ(Fetch("/trickle", "out.bin", {.deadline = 1s}), TransferFailed);
}

TEST_F(Transfer, LaterResultReplacesTheEarlierOne) {
    server.Serve("/ok", {.body = "fine"});

    EXPECT_LT(Fetch("/missing"), 0);
    EXPECT_LT(LastTransferResult(), 0);
    EXPECT_EQ(Fetch("/ok"), TransferSucceeded);
    EXPECT_EQ(LastTransferResult(), TransferSucceeded);
}

TEST_F(Transfer, StopRequestedBeforehandStopsAtTheFirstReport) {
    server.Serve("/firmware/image.bin", {.body = imageBytes});
    // Set before the transfer starts, so no progress text may get through.
    owner.cancelRequested = 1;

    EXPECT_EQ(Fetch("/firmware/image.bin"), TransferStopped);
    EXPECT_TRUE(owner.Texts().empty());
}

TEST_F(Transfer, StopTakesEffectWhileNoDataFlows) {
    server.Serve("/firmware/image.bin", {.body = imageBytes, .holdAfter = 0});
    // The stop is requested once the server has the request, and holdAfter 0 keeps the body back,
    // so the transfer must notice the stop without any data arriving.
    WhenReady stop([&] { return !server.Requests().empty(); }, [&] { owner.cancelRequested = 1; });

    EXPECT_EQ(Fetch("/firmware/image.bin"), TransferStopped);
    EXPECT_TRUE(stop.Ran());
}

TEST_F(Transfer, EventsAreHandledWhileTheTransferRuns) {
    server.Serve("/slow", {.body = std::string(2000, 'x'), .pieceBytes = 200});
    bool handledDuringTransfer = false;
    // A zero timer fires when the event loop next turns. Fetch blocks this test, so the flag can
    // become true only if the transfer handles events while it waits.
    QTimer::singleShot(0, [&] { handledDuringTransfer = IsTransferRunning(); });

    EXPECT_EQ(Fetch("/slow"), TransferSucceeded);

    EXPECT_TRUE(handledDuringTransfer);
}

TEST_F(Transfer, SecondTransferWhileOneRunsIsRefused) {
    server.Serve("/slow", {.body = std::string(2000, 'x'), .pieceBytes = 200});
    server.Serve("/ok", {.body = "fine"});
    // Starts as success, so the check for TransferBusy also fails if the second fetch never ran.
    TransferResult nested = TransferSucceeded;
    WhenReady second(IsTransferRunning, [&] { nested = Fetch("/ok", "second.bin"); });

    EXPECT_EQ(Fetch("/slow"), TransferSucceeded);

    EXPECT_EQ(nested, TransferBusy);
    EXPECT_FALSE(language.drive.Exists("second.bin"));
    EXPECT_EQ(language.drive.Read("out.bin"), std::string(2000, 'x'));
}

// Systems where the transfer library can't be used: none there, or a library without its entry
// points.
class TransferWithoutLibrary : public Transfer, public testing::WithParamInterface<const char*> {
protected:
    // Runs even when a check fails, so later tests get the usual library back.
    ~TransferWithoutLibrary() override { SetTransferLibraryName({}); }
};

TEST_P(TransferWithoutLibrary, FailsBeforeStartingAndWorksAgainOnceTheLibraryIsBack) {
    server.Serve("/ok", {.body = "fine"});
    SetTransferLibraryName(GetParam());

    EXPECT_EQ(Fetch("/ok"), TransferNotStarted);
    EXPECT_EQ(LastTransferResult(), TransferNotStarted);
    EXPECT_FALSE(IsTransferRunning());
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(language.drive.Exists("out.bin"));

    // A failed load must not be remembered: the same process has to succeed once the name is
    // reset.
    SetTransferLibraryName({});
    EXPECT_EQ(Fetch("/ok"), TransferSucceeded);
    EXPECT_EQ(language.drive.Read("out.bin"), "fine");
}

// libm.so.6 can be loaded but has no transfer functions, so it gets past loading and fails at the
// entry points.
INSTANTIATE_TEST_SUITE_P(Libraries, TransferWithoutLibrary,
                         testing::Values("libcurl-absent.so.4", "libm.so.6"));

TEST(SecureTransfer, ServerWithoutATrustedCertificateIsRefused) {
    LanguageDrive language;
    TestHttpServer server(TestHttpServer::Security::Tls);
    server.Serve("/firmware/update.txt", {.body = "V9.9\r\n"});
    RecordingOwner owner;

    EXPECT_LT(RunTransfer(server.Address() + "/firmware/update.txt", "out.bin", &owner), 0);

    // The handshake fails before the client sends its request, so the server must have recorded
    // none.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(language.drive.Exists("out.bin"));
    // The refusal is the client's verdict on the certificate, not a broken connection.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.UnknownAuthorityAlerts() > 0; }, 5000));
}

} // namespace
