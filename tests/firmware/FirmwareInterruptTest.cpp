// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+C in the middle of `action-companion-cli firmware update`: the program itself, as a shell
// runs it, stops without leaving a temporary file on any card or in the temporary folder.

#include "tests/firmware/FirmwareCommandFixture.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

using namespace firmwaretest;
using namespace std::chrono_literals;

bool IsEmpty(const std::filesystem::path& folder) {
    return std::filesystem::directory_iterator(folder) == std::filesystem::directory_iterator();
}

TEST_F(FirmwareCommandTest, CtrlCMidDownloadLeavesNoTemporaryFile) {
    // A million bytes in pieces of 10000, one every 20 ms: two seconds unless stopped.
    Offer(OfferedList(), {.body = imageBytes, .pieceBytes = 10'000});
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", temporary.path());
    program.setProcessEnvironment(environment);
    program.setStandardInputFile(QProcess::nullDevice());
    QStringList args{"firmware", "update", "--yes", "--server",
                     QString::fromStdString(server.Address())};
    for (int drive = 0; drive < 3; ++drive)
        args << QString::fromStdString(Folder(drive));
    program.start(CLI_PATH, args);
    ASSERT_TRUE(program.waitForStarted());

    // Well into the image: its request came and a fifth of a second of pieces went out.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (Requests().size() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    ASSERT_EQ(Requests().size(), 2u);
    std::this_thread::sleep_for(200ms);
    ASSERT_EQ(program.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(program.processId()), SIGINT);
    ASSERT_TRUE(program.waitForFinished(10'000));

    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 130) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(IsEmpty(temporary.path().toStdString()));
    for (int drive = 0; drive < 3; ++drive) {
        EXPECT_FALSE(HasImageOrPart(drive));
        EXPECT_EQ(Config(drive), CameraFile("V1.9"));
    }
}

} // namespace
