// SPDX-License-Identifier: GPL-3.0-or-later
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A status of -1 stands for a run that gave no exit code: it did not start, crashed or took too
// long. No test expects -1, so such a run cannot pass.
struct ProcessRun {
    int status = -1;
    std::string out;
    std::string err;
};

enum class Display { Offscreen, None };

// Runs a program of the project from an empty folder of its own, with its own lock folder; on
// an offscreen display, or with no display at all as from a plain console or ssh session.
ProcessRun RunCompanion(const char* program, const std::vector<std::string>& arguments,
                        const QString& workingDirectory, const std::string& input = "",
                        Display display = Display::Offscreen) {
    QTemporaryDir runtime;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (display == Display::Offscreen) {
        environment.insert("QT_QPA_PLATFORM", "offscreen");
    } else {
        // QT_QPA_PLATFORM has to go too: if the tests themselves run with "offscreen" set, the
        // child would inherit it and need no display after all.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(name);
    }
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingDirectory);
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    process.start(QString::fromUtf8(program), list);
    process.write(input.data(), static_cast<qint64>(input.size()));
    // Ends the input once the written bytes are delivered, so a program that reads commands sees
    // the end instead of waiting for more.
    process.closeWriteChannel();
    // After 30 seconds the program is killed. The second wait lets it really end before the
    // process object and the temporary folder are destroyed.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // After a crash the exit code means nothing, so it is replaced by -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

bool IsEmptyFolder(const QString& folder) {
    return std::filesystem::is_empty(folder.toStdString());
}

// The last two texts are looked for inside the output, so an empty one matches anything and
// demands nothing. As the expected error text, "@" stands for the path of the same empty folder
// that replaces it among the arguments.
struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments; // "@" stands for an empty folder that is no camera
    int status;
    const char* inOut;
    const char* inErr;
};

void PrintTo(const CommandLineCase& c, std::ostream* out) {
    *out << c.name;
}

class ProgramCommandLine : public testing::TestWithParam<CommandLineCase> {};

// None of these needs a window, so each answers alike with a display and without one (where
// starting the window system would abort).
TEST_P(ProgramCommandLine, AnswersAndEndsWithoutWritingAnything) {
    for (const Display display : {Display::Offscreen, Display::None}) {
        SCOPED_TRACE(display == Display::None ? "no display" : "offscreen");
        // Both folders are new in each pass, so the checks for emptiness below speak of this one
        // run.
        QTemporaryDir start;
        QTemporaryDir notACamera;
        // A copy, because the parameter is shared by both passes and "@" becomes a different path
        // in each.
        std::vector<std::string> arguments = GetParam().arguments;
        for (std::string& argument : arguments)
            if (argument == "@")
                argument = notACamera.path().toStdString();

        const ProcessRun result = RunCompanion(PROGRAM_PATH, arguments, start.path(), "", display);

        EXPECT_EQ(result.status, GetParam().status) << result.err;
        EXPECT_NE(result.out.find(GetParam().inOut), std::string::npos) << result.out;
        const std::string inErr = std::string(GetParam().inErr) == "@"
                                      ? notACamera.path().toStdString()
                                      : GetParam().inErr;
        EXPECT_NE(result.err.find(inErr), std::string::npos) << result.err;
        EXPECT_TRUE(IsEmptyFolder(start.path()));
        EXPECT_TRUE(IsEmptyFolder(notACamera.path()));
    }
}

// Status 2 marks a command line that cannot be understood, status 1 a drive that cannot be used.
// The option expected from "--help-all" is one of Qt's own. The version text is joined from two
// literals by the compiler, so it follows the build's version.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramCommandLine,
    testing::Values(
        CommandLineCase{
            "version", {"--version"}, 0, "action-companion " ACTION_COMPANION_VERSION, ""},
        CommandLineCase{"help", {"--help"}, 0, "[DRIVE]", ""},
        CommandLineCase{"shortHelp", {"-h"}, 0, "--version", ""},
        CommandLineCase{"helpWithQtOptions", {"--help-all"}, 0, "-qmljsdebugger", ""},
        CommandLineCase{"unknownOption", {"--frobnicate"}, 2, "", "frobnicate"},
        CommandLineCase{"twoDrives", {"/a", "/b"}, 2, "", "more than one DRIVE"},
        CommandLineCase{"missingDrive", {"/no/such/camera"}, 1, "", "/no/such/camera"},
        CommandLineCase{"driveWithoutCamera", {"@"}, 1, "", "@"}),
    [](const testing::TestParamInfo<CommandLineCase>& info) {
        // The case names are written without hyphens or blanks because they become test names as
        // they stand.
        return std::string(info.param.name);
    });

// Opening a camera needs a window: without a display that is said in one line, not in an abort.
TEST(ProgramWithoutDisplay, SaysInOneLineThatItNeedsOne) {
    QTemporaryDir start;
    QTemporaryDir camera;
    // The config file makes the folder pass as a camera, so the program gets as far as needing a
    // window. The stream is a temporary that closes at the end of the statement, so the bytes are
    // written before the program starts.
    std::ofstream(camera.filePath("ActionConfig").toStdString())
        << "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\r\n";

    const ProcessRun result =
        RunCompanion(PROGRAM_PATH, {camera.path().toStdString()}, start.path(), "", Display::None);

    EXPECT_EQ(result.status, 1) << result.err;
    // A folder without a camera also ends with status 1, so the word "display" is what tells the
    // two apart.
    EXPECT_NE(result.err.find("display"), std::string::npos) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_TRUE(IsEmptyFolder(start.path()));
    // Nothing was written on the camera before the window system was asked for.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(camera.path().toStdString()),
                            std::filesystem::directory_iterator()),
              1);
}

// The same three arguments are given with the drive last and with the drive first, and both must
// be understood alike.
TEST(DriverCommandLine, TakesItsOptionsInAnyOrder) {
    QTemporaryDir drive;
    std::ofstream(drive.filePath("ActionConfig").toStdString())
        << "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\r\n";
    const std::string folder = drive.path().toStdString();

    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--firmware-server", "http://127.0.0.1:9", folder},
             {folder, "--firmware-server", "http://127.0.0.1:9"}}) {
        // "quit" is the only command sent. The whole output is compared, so anything printed
        // besides its one "ok" fails the test.
        const ProcessRun result = RunCompanion(DRIVER_PATH, arguments, drive.path(), "quit\n");
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, "ok\n");
    }
}

TEST(DriverCommandLine, RefusesABadServerOrAMissingDrive) {
    QTemporaryDir drive;
    const std::string folder = drive.path().toStdString();

    // The folder exists, so status 2 comes from the server's scheme; the second call leaves out
    // the drive altogether.
    EXPECT_EQ(
        RunCompanion(DRIVER_PATH, {folder, "--firmware-server", "ftp://x"}, drive.path()).status,
        2);
    EXPECT_EQ(
        RunCompanion(DRIVER_PATH, {"--firmware-server", "http://127.0.0.1:9"}, drive.path()).status,
        2);
    // This command line is well formed and only the folder is missing, hence 1 and not 2.
    EXPECT_EQ(RunCompanion(DRIVER_PATH, {folder + "/missing"}, drive.path()).status, 1);
}

} // namespace
