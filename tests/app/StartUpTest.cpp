// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CompanionApp.h"
#include "i18n/LanguageFiles.h"
#include "i18n/ProgramTexts.h"
#include "platform/InstanceLock.h"
#include "platform/Resources.h"
#include "platform/TextEncoding.h"
#include "tests/platform/InstanceLockSupport.h"
#include "tests/support/Deadline.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PrivateTmp.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <string>

namespace {

// Records the main window's run instead of showing it.
class RecordingApp : public CompanionApp {
public:
    // InitInstance returns false in these tests whether or not start-up succeeds, so this count is
    // what shows that the main window was reached.
    int mainWindowRuns = 0;

protected:
    void RunMainWindow() override { ++mainWindowRuns; }
};

std::string Shipped(int resource) {
    return platform::LoadResource("OWNER_DATA", resource).value_or("");
}

// Puts the byte order mark FF FE before the UTF-16LE text.
std::string Utf16File(std::string_view utf8) {
    return "\xFF\xFE" + platform::EncodeUtf16Le(platform::Utf8ToUtf16(utf8));
}

class StartUp : public testing::Test {
protected:
    // Compares each built-in language file on the drive with its resource, byte for byte, and
    // names the file that differs.
    void ExpectAllLanguageFilesShipped() const {
        for (const auto& file : BuiltInLanguageFiles)
            EXPECT_EQ(drive.Read(std::filesystem::path("Language") / file.fileName),
                      Shipped(file.resourceNumber))
                << file.fileName;
    }

    StartUp() { app.UseCameraFolder(drive.Path()); }

    // Members are built in this order and destroyed in reverse: the runtime folder is in place
    // before the app exists, and the app is gone before the drive is.
    ScopedRuntimeFolder runtime;
    TempDrive drive;
    RecordingApp app;
};

TEST_F(StartUp, FirstStartWritesSettingsAndLanguageFilesThenRunsTheMainWindow) {
    EXPECT_FALSE(app.InitInstance());

    EXPECT_EQ(app.mainWindowRuns, 1);
    EXPECT_EQ(drive.Read("setting.ini"), "[Setting]\r\nLanguage=English\r\n");
    EXPECT_EQ(LanguageFilePath(), (drive.Path() / "Language/Multi_English.ini").string());
    ExpectAllLanguageFilesShipped();
}

// Only the template's "Chinese" can make start-up replace a present English file, so this
// shows that the missing settings file was written from the template.
TEST_F(StartUp, MissingSettingsFileComesFromTheTemplate) {
    // A present but outdated English file, whose old text must be gone after start-up.
    drive.Write("Language/Multi_English.ini",
                Utf16File("[Setting]\r\nLanguage=English\r\n[String]\r\nIDC_PHOTO=Old photo"));

    EXPECT_FALSE(app.InitInstance());

    ExpectAllLanguageFilesShipped();
    // The template's "Chinese" doesn't stay: by the end of start-up the file says English.
    EXPECT_EQ(drive.Read("setting.ini"), "[Setting]\r\nLanguage=English\r\n");
}

TEST_F(StartUp, LaterStartKeepsTheSettingsFileAndItsLanguage) {
    // The comment line and the foreign section are there to show that the file is kept byte for
    // byte, not parsed and written anew.
    const std::string settings = "; mine\r\n[Setting]\r\nLanguage=Korean\r\n[Other]\r\nA=1\r\n";
    drive.Write("setting.ini", settings);
    // All the language files are in place beforehand, as an earlier start would have left them.
    for (const auto& file : BuiltInLanguageFiles)
        drive.Write(std::filesystem::path("Language") / file.fileName,
                    Shipped(file.resourceNumber));

    EXPECT_FALSE(app.InitInstance());

    EXPECT_EQ(app.mainWindowRuns, 1);
    EXPECT_EQ(drive.Read("setting.ini"), settings);
    EXPECT_EQ(LanguageFilePath(), (drive.Path() / "Language/Multi_Korean.ini").string());
}

TEST_F(StartUp, SecondCopyEndsBeforeTheMainWindowAndSaysSo) {
    // The lock is held by a separate process, as it would be by a real first copy.
    LockHolderProcess firstCopy("Instance");
    // Without this check a holder that failed to get the lock would make the refusal below
    // meaningless.
    ASSERT_EQ(firstCopy.Result(), platform::InstanceLockResult::Acquired);
    // Has to exist before InitInstance, which shows the message box.
    MessageBoxRecorder boxes;

    // Standard error becomes a file, no terminal, as when started from the desktop.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(app.InitInstance());
    // Ends the capture, so later failure messages reach the real standard error again.
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_EQ(app.mainWindowRuns, 0);
    EXPECT_TRUE(app.FoundRunningCopy());
    EXPECT_NE(errors.find("already running"), std::string::npos) << errors;
    ASSERT_EQ(boxes.ShownBoxes().size(), 1u);
    EXPECT_NE(boxes.ShownBoxes().front().text.find("already running"), std::string::npos);
    // A refused copy has written nothing, anywhere.
    EXPECT_FALSE(drive.Exists("setting.ini"));
    EXPECT_FALSE(drive.Exists("Language"));
}

// Another user's copy on the same camera: refused before anything is written.
TEST_F(StartUp, CopyRefusedByTheCameraLockWritesNothing) {
    // Only the camera's lock is held here, not "Instance", so the refusal has to come from the
    // second lock and carries its own message.
    LockHolderProcess otherCopy([this] { return platform::AcquireCameraLock(drive.Path()); });
    ASSERT_EQ(otherCopy.Result(), platform::InstanceLockResult::Acquired);
    MessageBoxRecorder boxes;

    EXPECT_FALSE(app.InitInstance());

    EXPECT_EQ(app.mainWindowRuns, 0);
    ASSERT_EQ(boxes.ShownBoxes().size(), 1u);
    EXPECT_NE(boxes.ShownBoxes().front().text.find("already working with this camera"),
              std::string::npos);
    EXPECT_FALSE(drive.Exists("setting.ini"));
    EXPECT_FALSE(drive.Exists("Language"));
}

TEST_F(StartUp, CopyAfterAKilledFirstCopyRuns) {
    LockHolderProcess firstCopy("Instance");
    ASSERT_EQ(firstCopy.Result(), platform::InstanceLockResult::Acquired);
    // SIGKILL leaves the process no chance to clean up, so the lock must lapse with the process
    // itself.
    firstCopy.End(SIGKILL);

    EXPECT_FALSE(app.InitInstance());

    EXPECT_EQ(app.mainWindowRuns, 1);
    EXPECT_FALSE(app.FoundRunningCopy());
}

// The program takes the lock before it looks for a camera; start-up then finds it its own.
TEST_F(StartUp, LockTakenBeforeStartUpStaysThisCopys) {
    // The same app object takes the lock twice, here and within InitInstance; the second time must
    // not look like another running copy.
    ASSERT_TRUE(app.TakeInstanceLock());

    EXPECT_FALSE(app.InitInstance());

    EXPECT_EQ(app.mainWindowRuns, 1);
    // Asks from another process, since this one already owns the lock.
    LockHolderProcess laterCopy("Instance");
    EXPECT_EQ(laterCopy.Result(), platform::InstanceLockResult::AlreadyHeld);
}

// The lock has to outlast InitInstance: the app still exists here, so a later copy is turned away.
TEST_F(StartUp, RunningCopyMakesLaterCopiesEnd) {
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(app.mainWindowRuns, 1);

    LockHolderProcess laterCopy("Instance");
    EXPECT_EQ(laterCopy.Result(), platform::InstanceLockResult::AlreadyHeld);
}

// No lock can be made when even the user's folder in /tmp is someone else's: the program runs.
TEST(StartUpWithoutLock, NoUsableLockFolderStillRunsTheMainWindow) {
    // Uses no StartUp fixture, so no ScopedRuntimeFolder is set up. The time limit turns a
    // start-up that waits forever for a lock into a failure, reported as an empty status.
    const auto status = RunWithin(std::chrono::seconds(20), [] {
        return InPrivateTmp([] {
            const std::string fallback = "/tmp/action-companion-" + std::to_string(::geteuid());
            // Another user takes the folder's name first, before the app is built, so this user
            // can't create it as their own.
            if (!AsOtherUser([&] { return ::mkdir(fallback.c_str(), 0777) == 0; }))
                return false;
            TempDrive drive;
            RecordingApp app;
            app.UseCameraFolder(drive.Path());
            app.InitInstance();
            return app.mainWindowRuns == 1;
        });
    });
    ASSERT_TRUE(status) << "start-up hung";
    // Needing root is no failure of the program, so the test is skipped where the setup can't be
    // made.
    if (*status == cannotRunHere)
        GTEST_SKIP() << "needs root for a private /tmp and another user";
    EXPECT_EQ(*status, 0);
}

} // namespace
