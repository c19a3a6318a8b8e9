// SPDX-License-Identifier: GPL-3.0-or-later
// What `firmware` refuses so that the firmware can't be turned against the camera: settings that
// would leave lists unchecked, old signed lists replayed, a downgrade, an image the signed
// comment doesn't bind, server texts that would rewrite the terminal, answers that aren't the
// list, and a second writer on the same card.

#include "firmware/FirmwareSettings.h"
#include "platform/CameraWriteLock.h"
#include "tests/firmware/FirmwareCommandFixture.h"
#include "tests/firmware/MinisignKeys.h"
#include "tests/support/FileFaults.h"

#include <QCryptographicHash>
#include <QProcess>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using namespace firmwaretest;
using Paths = std::vector<std::string>;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string Sha256Of(const std::string& bytes) {
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

using RefusalTest = WithMinisignKeys<FirmwareCommandTest>;

// Any key setting that can't be used stops the command before it asks the server anything.
TEST_F(RefusalTest, UnusableKeySettingFailsClosed) {
    const auto keyLine = keys->PublicKeyLine();
    const struct {
        const char* name;
        std::string settings;
        const char* inErr;
    } cases[] = {
        {"underscore", "public_key = " + keyLine + "\n", "unknown key \"public_key\""},
        {"byte-order mark", "\xEF\xBB\xBFpublic-key = " + keyLine + "\n", "unknown key"},
        {"empty value", "public-key =\n", "no value for \"public-key\""},
        {"set twice", "public-key = " + keyLine + "\npublic-key = " + keyLine + "\n", "set twice"},
        {"oversize", "public-key = " + keyLine + "\n#" + std::string(70'000, 'x') + "\n",
         "too large for a settings file"},
        {"undecodable", "public-key = RWQnotakey\n", "the public key can't be used"},
        {"bad maximum age", "max-list-age = soon\n", "needs a whole number"},
    };
    Offer(OfferedList());
    for (const auto& c : cases) {
        WriteSettings(c.settings);
        const auto result = Run({"update", "--yes"});
        EXPECT_EQ(result.status, 4) << c.name;
        EXPECT_TRUE(Contains(result.err, c.inErr)) << c.name << ": " << result.err;
        EXPECT_TRUE(Requests().empty()) << c.name;
        EXPECT_FALSE(HasImageOrPart(0)) << c.name;
    }
    // A folder in the settings file's place, and a key path that is a folder.
    std::filesystem::remove(FirmwareSettingsFile());
    std::filesystem::create_directories(FirmwareSettingsFile());
    auto folder = Run({"check"});
    EXPECT_EQ(folder.status, 4);
    EXPECT_TRUE(Contains(folder.err, "not a file")) << folder.err;
    std::filesystem::remove(FirmwareSettingsFile());
    WriteSettings("public-key = " + FirmwareSettingsFile().parent_path().string() + "\n");
    folder = Run({"check"});
    EXPECT_EQ(folder.status, 4);
    EXPECT_TRUE(Requests().empty());
}

// With a key, the signed comment must say when and for which file; an older list than one taken
// before from that server, or one past the maximum age, is refused.
TEST_F(RefusalTest, OldSignedListsAreNotReplayed) {
    WriteSettings("public-key = " + keys->PublicKeyLine() + "\nmax-list-age = 30\n");
    const auto offerSigned = [&](const std::string& comment) {
        Offer(OfferedList());
        server.Serve("/firmware/update.txt.minisig", {.body = keys->Sign(OfferedList(), comment)});
        return Run({"check"});
    };
    const std::string file = "\tfile:update.txt";
    const struct {
        const char* name;
        std::string comment;
        const char* inErr;
    } refused[] = {
        {"minisign's form without -t", "release 2.0", "no \"timestamp:\" and \"file:\""},
        {"no file", "timestamp:" + std::to_string(Now()), "no \"timestamp:\" and \"file:\""},
        {"another file", "timestamp:" + std::to_string(Now()) + "\tfile:old.txt",
         "made for old.txt"},
        {"past the maximum age", "timestamp:" + std::to_string(Now() - 31 * 86400) + file,
         "more than 30 days ago"},
        {"timestamp twice", "timestamp:1 timestamp:" + std::to_string(Now()) + file, "twice"},
    };
    for (const auto& c : refused) {
        const auto result = offerSigned(c.comment);
        EXPECT_EQ(result.status, 4) << c.name;
        EXPECT_TRUE(Contains(result.err, c.inErr)) << c.name << ": " << result.err;
    }

    const std::int64_t newer = Now() - 10;
    ASSERT_EQ(offerSigned("timestamp:" + std::to_string(newer) + file).status, 0);
    // The same list again is fine; one signed before it is a replay.
    EXPECT_EQ(offerSigned("timestamp:" + std::to_string(newer) + file).status, 0);
    const auto replayed = offerSigned("timestamp:" + std::to_string(newer - 3600) + file);
    EXPECT_EQ(replayed.status, 4);
    EXPECT_TRUE(Contains(replayed.err, "the update list is not current")) << replayed.err;
}

// The signed comment's SHA-256 binds the image too: an image with the list's SHA-1 but another
// SHA-256 is refused.
TEST_F(RefusalTest, SignedSha256BindsTheImage) {
    WriteSettings("public-key = " + keys->PublicKeyLine() + "\n");
    const auto run = [&](const std::string& sha256) {
        Offer(OfferedList());
        server.Serve("/firmware/update.txt.minisig",
                     {.body = keys->Sign(OfferedList(), CurrentComment("sha256:" + sha256))});
        return Run({"update", "--yes"});
    };
    const auto wrong = run(Sha256Of(imageBytes + "x"));
    EXPECT_EQ(wrong.status, 4);
    EXPECT_TRUE(Contains(wrong.err, "SHA-256")) << wrong.err;
    EXPECT_FALSE(HasImageOrPart(0));

    const auto right = run(Sha256Of(imageBytes));
    EXPECT_EQ(right.status, 0) << right.err;
    EXPECT_TRUE(Contains(right.err, "SHA-1 and SHA-256 match")) << right.err;
    EXPECT_TRUE(HoldsImage(0));
}

// Never an older or equal version, nor one of another line, nor a pre-release of one installed.
TEST_F(FirmwareCommandTest, NoDowngradeAndOnlyVersionsOfTheCamerasLine) {
    const struct {
        const char* recorded;
        const char* offered;
        bool offeredToCamera;
    } cases[] = {
        {"V2.00", "V2.00-rc1", false}, {"V2.00", "v1.00", false}, {"V2.00", "zzz", false},
        {"V2.00", "V2.00", false},     {"", "zzz", false},        {"V1.50", "V2.00-rc1", true},
        {"", "V1.50", true},           {"v1.00", "V2.00", true},
    };
    for (const auto& c : cases) {
        drives[0]->Write("ActionConfig", CameraFile(c.recorded));
        Offer(UpdateList(c.offered, "ActionCamera.bin", imageDigest));
        const auto result = Run({"check"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(Contains(result.out, Folder(0) + ": installed " +
                                           (*c.recorded ? c.recorded : "no version recorded") +
                                           ", update to"),
                  c.offeredToCamera)
            << c.recorded << " offered " << c.offered << ": " << result.out;
    }
}

// A version this PC put on a camera stays the floor even when the camera's record goes back.
TEST_F(FirmwareCommandTest, NewestInstalledHereIsNeverOfferedAgain) {
    Offer(OfferedList());
    ASSERT_EQ(Run({"update", "--yes"}).status, 0);
    drives[0]->Write("ActionConfig", CameraFile("V1.9"));

    const auto result = Run({"check"});

    EXPECT_TRUE(Contains(result.out, Folder(0) + ": installed V1.9, up to date")) << result.out;
}

// The list itself must be text; the signed comment is printed without its control characters.
TEST_F(RefusalTest, ServerTextsLoseTheirControlCharacters) {
    WriteSettings("public-key = " + keys->PublicKeyLine() + "\n");
    Offer(OfferedList());
    server.Serve("/firmware/update.txt.minisig",
                 {.body = keys->Sign(OfferedList(), CurrentComment("\x1b[2K\x1b]0;x\x07ok\x9b"))});

    const auto result = Run({"check"});

    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(Contains(result.out, "update.txt [2K]0;xok")) << result.out;
    EXPECT_EQ(result.out.find_first_of("\x1b\x07\r\t\x9b"), std::string::npos) << result.out;
}

TEST_F(FirmwareCommandTest, QuestionSaysTheListIsUnsignedOverPlainHttp) {
    Offer(OfferedList());
    world.terminalAnswer = false;

    Run({"update"});

    ASSERT_EQ(world.questions.size(), 1u);
    EXPECT_TRUE(Contains(world.questions.front(),
                         "unsigned, over plain HTTP: anyone on the network could have supplied"))
        << world.questions.front();
    EXPECT_FALSE(HasImageOrPart(0));
}

// Only a status of 200 is the list, and only text.
TEST_F(FirmwareCommandTest, AnswersThatAreNotTheListAreRefused) {
    const struct {
        const char* name;
        Reply list;
        const char* inErr;
    } cases[] = {
        {"redirect without Location", {.status = 302, .body = OfferedList()}, "HTTP status 302"},
        {"not modified", {.status = 304, .body = ""}, "HTTP status 304"},
        {"web page", {.body = "<html><body>maintenance</body></html>\n"}, "web page"},
        {"binary", {.body = std::string("V2.0\nA\0B\n", 10)}, "not text"},
        {"escape sequence", {.body = "V2.0\x1b[2K\nActionCamera.bin\n"}, "not text"},
    };
    for (const auto& c : cases) {
        server.Serve("/firmware/update.txt", c.list);
        const auto result = Run({"check"});
        EXPECT_EQ(result.status, 4) << c.name;
        EXPECT_TRUE(Contains(result.err, c.inErr)) << c.name << ": " << result.err;
        EXPECT_FALSE(Contains(result.out, "update to")) << c.name;
    }
}

TEST_F(FirmwareCommandTest, TricklingImageEndsAtTheMinimumRate) {
    // A hundred bytes every 50 ms: the megabyte would take eight minutes.
    WriteSettings("minimum-rate = 100000\n");
    Offer(OfferedList(),
          {.body = imageBytes, .pieceBytes = 100, .pause = std::chrono::milliseconds(50)});

    const auto result = Run({"update", "--yes"});

    EXPECT_EQ(result.status, 4);
    EXPECT_TRUE(Contains(result.err, "the download was too slow")) << result.err;
    EXPECT_FALSE(HasImageOrPart(0));
}

// A card whose write lock another writer holds gets neither image nor record.
TEST_F(FirmwareCommandTest, CardLockedByAnotherWriterIsLeftAlone) {
    Offer(OfferedList());
    const platform::CameraWriteLock other(drives[1]->Path());
    ASSERT_TRUE(other.Held());

    const auto result = Run({"update", "--yes"});

    EXPECT_NE(result.status, 0);
    EXPECT_TRUE(Contains(result.err, Folder(1) + ": another program kept")) << result.err;
    EXPECT_FALSE(HasImageOrPart(1));
    EXPECT_EQ(Config(1), CameraFile("V1.9"));
    EXPECT_TRUE(HoldsImage(0));
    EXPECT_TRUE(HoldsImage(2));
}

// A file planted where a part file would go is never written through, whatever its name.
TEST_F(FirmwareCommandTest, PlantedLinksAtPartFileNamesAreNotWrittenThrough) {
    Offer(OfferedList());
    const std::filesystem::path victim = drives[0]->Path() / "victim";
    std::ofstream(victim) << "keep";
    for (int n = 1; n <= 3; ++n)
        std::filesystem::create_hard_link(
            victim, drives[0]->Path() / (std::string(".ActionCamera.bin.part-") +
                                         std::to_string(::getpid()) + "-" + std::to_string(n)));

    Run({"update", "--yes"});

    EXPECT_EQ(drives[0]->Read("victim"), "keep");
}

// After the image is in place, a record the card refuses is reported as exactly that.
TEST_F(FirmwareCommandTest, RecordRefusedAfterTheImageIsSaidSo) {
    Offer(OfferedList());
    FileFaults faults;
    faults.FailOpen(".ActionConfig.new", ENOSPC);

    const auto result = Run({"update", "--yes"});

    EXPECT_NE(result.status, 0);
    EXPECT_TRUE(Contains(result.err, Folder(0) + ": firmware V2.0 is in place as ActionCamera.bin, "
                                                 "but its version record could not be written"))
        << result.err;
    EXPECT_TRUE(HoldsImage(0));
    EXPECT_EQ(Config(0), CameraFile("V1.9"));
}

// Another user put a folder where the camera's write lock belongs in /tmp: the command says
// that the lock can't be taken and writes nothing. The folder is named after this test's own
// camera, so nothing else on the machine meets it.
TEST_F(FirmwareCommandTest, LockFolderOfAnotherUserStopsBeforeAnyWrite) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to play another user's folder";
    Offer(OfferedList());
    const std::filesystem::path planted = platform::CameraWriteLockFile(Folder(0));
    ASSERT_FALSE(planted.empty());
    ASSERT_TRUE(std::filesystem::create_directory(planted));
    ASSERT_EQ(::chown(planted.c_str(), 65534, 65534), 0);
    QProcess program;
    program.setStandardInputFile(QProcess::nullDevice());
    program.start(CLI_PATH,
                  {"firmware", "update", "--yes", "--server",
                   QString::fromStdString(server.Address()), QString::fromStdString(Folder(0))});
    const bool finished = program.waitForFinished(30'000);
    std::filesystem::remove(planted);
    ASSERT_TRUE(finished);

    const std::string err = program.readAllStandardError().toStdString();
    EXPECT_NE(program.exitCode(), 0);
    EXPECT_TRUE(Contains(err, planted.string() + " is in the way; nothing was written")) << err;
    EXPECT_FALSE(HasImageOrPart(0));
    EXPECT_EQ(Config(0), CameraFile("V1.9"));
}

} // namespace
