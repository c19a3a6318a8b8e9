// SPDX-License-Identifier: GPL-3.0-or-later
// `action-companion-cli firmware` against the loopback server: a rig updated with one download,
// a full card skipped, the questions asked, and the check's report.

#include "firmware/Transfer.h"
#include "tests/firmware/FirmwareCommandFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

using namespace firmwaretest;
using Paths = std::vector<std::string>;

// Runs the firmware command in-process over three temporary drives and judges it by its exit
// status, its printed text, the requests the server saw and the bytes left on the drives. A test
// first prepares drives, free space or the terminal's answer, then sets what the server replies,
// and only then starts the command; everything it expects is read afterwards. The statuses are
// kept apart: 0 for success, 1 for a usage error or a question not answered with yes, 2 when a
// camera was skipped, 4 when the server, its address or its files are at fault. Messages are
// matched as substrings, so text around them is free to change.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(FirmwareCommandTest, UpdatePutsTheImageOnEveryCameraWithOneDownload) {
    Offer(OfferedList());

    const auto result = Run({"update", "--yes"});

    EXPECT_EQ(result.status, 0) << result.err;
    // The whole request list is compared, in order. One image request for three drives shows that
    // the download is shared; fetching once per camera would give four entries instead of two.
    EXPECT_EQ(Requests(), (Paths{"/firmware/update.txt", "/firmware/ActionCamera.bin"}));
    for (int drive = 0; drive < 3; ++drive) {
        EXPECT_TRUE(HoldsImage(drive)) << drive;
        // HoldsImage looks at the final name only, so a part file left beside the finished image
        // needs its own check.
        EXPECT_TRUE(PartFilesOn(drives[drive]->Path()).empty());
        EXPECT_EQ(Config(drive), CameraFile("V2.0"));
        EXPECT_TRUE(Contains(result.out, Folder(drive) + ": firmware V2.0 in place"));
    }
    EXPECT_TRUE(Contains(result.out, "update list: unsigned"));
}

TEST_F(FirmwareCommandTest, UpdateLeavesCamerasThatAreUpToDate) {
    // Replaces the "V1.9" record the fixture wrote, and has to happen before Run, which reads the
    // installed version from this file.
    drives[1]->Write("ActionConfig", CameraFile("V2.0"));
    Offer(OfferedList());

    const auto result = Run({"update", "--yes"});

    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(HoldsImage(0));
    EXPECT_FALSE(HasImageOrPart(1));
    EXPECT_TRUE(HoldsImage(2));
    EXPECT_TRUE(Contains(result.out, Folder(1) + ": installed V2.0, up to date"));
}

TEST_F(FirmwareCommandTest, CardWithoutRoomIsReportedAndSkippedTheOthersAreDone) {
    const std::filesystem::path full = drives[1]->Path();
    // The path is captured by value, so the probe does not depend on the test's locals. The full
    // card reports 100,000 bytes, too few for the million-byte image; every other folder reports
    // 2^40. The shift starts from a 64-bit one because 40 places are too many for a 32-bit int.
    SetFreeSpaceProbe([full](const std::filesystem::path& folder) -> std::optional<std::uint64_t> {
        return folder == full ? 100'000 : std::uint64_t{1} << 40;
    });
    Offer(OfferedList());

    const auto result = Run({"update", "--yes"});
    // The probe is set through a free function and not through the fixture, so it is cleared
    // straight after the run and cannot reach the tests that follow in the same process.
    SetFreeSpaceProbe({});

    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(Contains(result.err, Folder(1) + ": not enough free space")) << result.err;
    EXPECT_TRUE(Contains(result.err, "skipped"));
    EXPECT_TRUE(HoldsImage(0));
    EXPECT_FALSE(HasImageOrPart(1));
    // The version record must stay with the image: a skipped card that already said "V2.0" would
    // look up to date at the next run.
    EXPECT_EQ(Config(1), CameraFile("V1.9"));
    EXPECT_TRUE(HoldsImage(2));
    EXPECT_EQ(Config(2), CameraFile("V2.0"));
}

TEST_F(FirmwareCommandTest, CheckReportsEachCameraAndWritesNothing) {
    // A version above the offered one counts as up to date, so the command does not propose going
    // back from V2.1 to V2.0.
    drives[2]->Write("ActionConfig", CameraFile("V2.1"));
    Offer(OfferedList());

    const auto result = Run({"check"});

    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(Contains(result.out, "offered: V2.0 (ActionCamera.bin)")) << result.out;
    EXPECT_TRUE(Contains(result.out, Folder(0) + ": installed V1.9, update to V2.0 available"));
    EXPECT_TRUE(Contains(result.out, Folder(2) + ": installed V2.1, up to date"));
    EXPECT_TRUE(Contains(result.out, "update list: unsigned, over plain HTTP: anyone on the "
                                     "network could have supplied it"));
    EXPECT_EQ(Requests(), Paths{"/firmware/update.txt"});
    EXPECT_FALSE(HasImageOrPart(0));
    EXPECT_EQ(Config(0), CameraFile("V1.9"));
}

// Every file on a drive with its bytes, to show that a dry run leaves the card as it was.
std::map<std::string, std::string> CardBytes(const std::filesystem::path& drive) {
    // Keyed by path, so two snapshots compare equal whatever order the directory is walked in. An
    // added, removed or altered file makes them differ; an empty folder does not show.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(drive))
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().string()] = {std::istreambuf_iterator<char>(in), {}};
        }
    return files;
}

TEST_F(FirmwareCommandTest, DryRunFetchesOnlyTheListAsksNothingAndWritesNothing) {
    drives[1]->Write("ActionConfig", CameraFile("V2.0"));
    Offer(OfferedList());
    // Taken after drive 1 got its V2.0 record and before the run, so that the test's own write
    // does not count as a change.
    std::vector<std::map<std::string, std::string>> before;
    for (int drive = 0; drive < 3; ++drive)
        before.push_back(CardBytes(drives[drive]->Path()));

    const auto result = Run({"update", "--dry-run"});

    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(world.questions.empty());
    EXPECT_EQ(Requests(), Paths{"/firmware/update.txt"});
    for (int drive = 0; drive < 3; ++drive)
        EXPECT_EQ(CardBytes(drives[drive]->Path()), before[drive]) << drive;
    for (int drive : {0, 2})
        EXPECT_TRUE(Contains(result.out, Folder(drive) + ": would download ")) << result.out;
    EXPECT_TRUE(Contains(result.out, "/firmware/ActionCamera.bin and write firmware V2.0 as "))
        << result.out;
    EXPECT_FALSE(Contains(result.out, Folder(1) + ": would")) << result.out;
}

// An empty terminalAnswer stands for no terminal to ask on, false for a user who said no. Both
// must end the same way, with only the message differing.
struct Answer {
    const char* name;
    std::optional<bool> terminalAnswer;
    const char* inErr;
};

class UpdateQuestion : public FirmwareCommandTest, public testing::WithParamInterface<Answer> {};

TEST_P(UpdateQuestion, WithoutYesNothingIsDownloadedOrWritten) {
    Offer(OfferedList());
    world.terminalAnswer = GetParam().terminalAnswer;

    const auto result = Run({"update"});

    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(Contains(result.err, GetParam().inErr)) << result.err;
    // An assertion that stops the test, because the next line indexes the first question. One
    // question covers all three cameras.
    ASSERT_EQ(world.questions.size(), 1u);
    EXPECT_TRUE(Contains(world.questions[0], "Put firmware V2.0 on " + Folder(0)));
    // The question names the offered version, so the list is fetched before it; the image must
    // wait for a yes.
    EXPECT_EQ(Requests(), Paths{"/firmware/update.txt"});
    for (int drive = 0; drive < 3; ++drive)
        EXPECT_FALSE(HasImageOrPart(drive));
}

INSTANTIATE_TEST_SUITE_P(Answers, UpdateQuestion,
                         testing::Values(Answer{"NoTerminal", std::nullopt, "give --yes"},
                                         Answer{"AnsweredNo", false, "nothing was changed"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirmwareCommandTest, TerminalYesUpdates) {
    Offer(OfferedList());
    world.terminalAnswer = true;

    EXPECT_EQ(Run({"update"}).status, 0);
    EXPECT_TRUE(HoldsImage(0));
}

struct ServerFailure {
    const char* name;
    Reply list;
    Reply image;
    const char* inErr;
};

class FailedUpdate : public FirmwareCommandTest,
                     public testing::WithParamInterface<ServerFailure> {};

TEST_P(FailedUpdate, NamesTheReasonAndWritesNothing) {
    // Served directly and not through Offer, since here the list reply itself can carry an error
    // status.
    server.Serve("/firmware/update.txt", GetParam().list);
    server.Serve("/firmware/ActionCamera.bin", GetParam().image);

    const auto result = Run({"update", "--yes"});

    EXPECT_EQ(result.status, 4);
    EXPECT_TRUE(Contains(result.err, GetParam().inErr)) << result.err;
    for (int drive = 0; drive < 3; ++drive) {
        EXPECT_FALSE(HasImageOrPart(drive));
        EXPECT_EQ(Config(drive), CameraFile("V1.9"));
    }
}

// An empty image reply marks the cases that fail at the list already. "ImageOtherThanListed" sends
// one byte too many, which shows only once the digest is compared. "V2,0" is refused because
// commas separate the fields of the camera's version record.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailedUpdate,
    testing::Values(
        ServerFailure{"ListNotFound",
                      {.status = 404, .body = "none"},
                      {},
                      "the server answered with an error: the update list: HTTP status 404"},
        ServerFailure{"ImageNotFound",
                      {.body = OfferedList()},
                      {.status = 500, .body = "x"},
                      "the server answered with an error"},
        ServerFailure{"ImageOtherThanListed",
                      {.body = OfferedList()},
                      {.body = imageBytes + "x"},
                      "the image does not match the update list's digest"},
        ServerFailure{"VersionTheRecordCantHold",
                      {.body = UpdateList("V2,0", "ActionCamera.bin", imageDigest)},
                      {},
                      "the update list is not valid"}),
    [](const auto& info) { return std::string(info.param.name); });

// Needs neither drives nor server: each of these command lines is turned down for its arguments
// alone.
TEST(FirmwareCommandLine, UsageErrors) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"firmware"}, "firmware needs \"check\" or \"update\""},
        {{"firmware", "flash"}, "firmware needs \"check\" or \"update\""},
        {{"firmware", "check", "--server"}, "--server needs URL"},
        {{"firmware", "check", "--yes"}, "check does not take --yes"},
        {{"firmware", "update", "--all", "/somewhere"}, "not both"},
    };
    for (const auto& [args, message] : cases) {
        const auto result = clitest::RunInProcess(args);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(Contains(result.err, message)) << result.err;
    }
}

// Calls RunInProcess directly because Run adds a --server of its own. The arguments are well
// formed, so the status is 4 and not the 1 of a usage error.
TEST_F(FirmwareCommandTest, ServerAddressThatIsNotOneIsRefused) {
    const auto result = clitest::RunInProcess(
        {"firmware", "check", "--server", "ftp://example.org", Folder(0)}, world);
    EXPECT_EQ(result.status, 4);
    EXPECT_TRUE(Contains(result.err, "\"ftp://example.org\" is not a server address"));
}

} // namespace
