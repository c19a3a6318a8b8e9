// SPDX-License-Identifier: GPL-3.0-or-later
// Many `action-companion-cli` processes writing one camera at once: each reads, changes and saves
// under the camera's write lock, so every change is kept and every run says only its success.

#include "tests/cli/CliRun.h"
#include "tests/gui/DriverSession.h"

#include "platform/CameraWriteLock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <vector>

// Starts real command line processes together on one fixture camera and checks that no change is
// lost. RunAtOnce spawns them with their output sent to files, StatusOf waits for one and gives
// its exit status, and Slurp then reads what it wrote; the wait must come first, since the files
// are complete only after the exit. Shown reads the camera back in this process once the writers
// are done. The environment is declared here because posix_spawn has to be given one for the
// children.
extern char** environ;

namespace {

using clitest::RunInProcess;

// One run of the program: the test supplies the arguments, and RunAtOnce fills in the process id
// and the two output files.
struct CliProcess {
    explicit CliProcess(std::vector<std::string> arguments) : args(std::move(arguments)) {}
    std::vector<std::string> args;
    pid_t pid = -1;
    std::filesystem::path out;
    std::filesystem::path err;
};

// A file that can't be opened reads as an empty string, the same as an empty one.
std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts every run before waiting for any, so that they meet on the card.
void RunAtOnce(std::vector<CliProcess>& runs, const std::filesystem::path& outputs) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        CliProcess& run = runs[i];
        // The index keeps the runs' outputs apart. A second round reuses the same names, which is
        // why the files are opened with O_TRUNC.
        run.out = outputs / ("out-" + std::to_string(i));
        run.err = outputs / ("err-" + std::to_string(i));
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // Standard input is empty, so no run can wait for typing or take input meant for the test.
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, run.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&files, 2, run.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        // argv holds bare pointers into run.args, so those strings must stay unchanged until the
        // spawn; the list has to end with a null pointer.
        std::vector<char*> argv{const_cast<char*>(CLI_PATH)};
        for (std::string& arg : run.args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        // ASSERT_EQ returns from the enclosing function on failure, so RunAtOnce has to return
        // void.
        ASSERT_EQ(posix_spawn(&run.pid, CLI_PATH, &files, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&files);
    }
}

int StatusOf(const CliProcess& run) {
    int raw = 0;
    // A run ended by a signal gives -1, which no exit status equals. The wait reaps the process,
    // so ask once for each run.
    if (::waitpid(run.pid, &raw, 0) != run.pid || !WIFEXITED(raw))
        return -1;
    return WEXITSTATUS(raw);
}

struct Assignment {
    std::string key;
    std::string value;
};

// Every setting of the command line, each to a value the fixture does not hold, and back.
const std::vector<Assignment> changed{{"photo-resolution", "VGA"},
                                      {"photo-mode", "burst"},
                                      {"interval", "60"},
                                      {"fhd", "960P"},
                                      {"hd", "720P30"},
                                      {"tv-type", "NTSC"},
                                      {"auto-power-off", "off"},
                                      {"auto-rotation", "on"},
                                      {"language", "German"}};
// Same keys in the same order as above, with a different value for each, so a change lost in the
// second round shows up as the first round's value.
const std::vector<Assignment> original{{"photo-resolution", "16MP"},
                                       {"photo-mode", "single"},
                                       {"interval", "5"},
                                       {"fhd", "1080P"},
                                       {"hd", "720P60"},
                                       {"tv-type", "PAL"},
                                       {"auto-power-off", "1"},
                                       {"auto-rotation", "off"},
                                       {"language", "English"}};

std::string Shown(const GuiDrive& drive) {
    const auto shown = RunInProcess({"show", drive.Root().string()});
    EXPECT_EQ(shown.status, 0) << shown.err;
    return shown.out;
}

TEST(ConcurrentWriters, EverySetOfADifferentKeyIsKept) {
    GuiDrive drive("typical.ActionConfig");
    for (const auto* round : {&changed, &original}) {
        std::vector<CliProcess> runs;
        for (const Assignment& a : *round)
            runs.emplace_back(
                std::vector<std::string>{"set", a.key + "=" + a.value, drive.Root().string()});
        RunAtOnce(runs, drive.Runtime());

        // StatusOf comes before Slurp in each step, so a file is read only after its writer has
        // ended.
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const Assignment& a = (*round)[i];
            EXPECT_EQ(StatusOf(runs[i]), 0) << a.key;
            EXPECT_EQ(Slurp(runs[i].out),
                      drive.Root().string() + ": " + a.key + "=" + a.value + "\n");
            EXPECT_EQ(Slurp(runs[i].err), "") << a.key;
        }
        const std::string shown = Shown(drive);
        // The newlines around the text make it match a whole line: without the first, "hd: " would
        // also be found inside "fhd: ", and without the last, "interval: 5" would match "interval:
        // 50".
        for (const Assignment& a : *round)
            EXPECT_NE(shown.find("\n" + a.key + ": " + a.value + "\n"), std::string::npos)
                << a.key << " lost:\n"
                << shown;
    }
}

TEST(ConcurrentWriters, AClockSetRacingSetsKeepsBoth) {
    GuiDrive drive("typical.ActionConfig");
    std::vector<CliProcess> runs;
    runs.emplace_back(
        std::vector<std::string>{"clock", "set", "2030-06-15 10:20:30", drive.Root().string()});
    // The first eight assignments, all but the language, race the clock: nine processes in all.
    for (std::size_t i = 0; i < 8; ++i)
        runs.emplace_back(std::vector<std::string>{"set", changed[i].key + "=" + changed[i].value,
                                                   drive.Root().string()});
    RunAtOnce(runs, drive.Runtime());

    for (const CliProcess& run : runs) {
        EXPECT_EQ(StatusOf(run), 0) << run.args[1];
        EXPECT_EQ(Slurp(run.err), "") << run.args[1];
    }
    // The expected text names the zone, so the test has to run where 15 June falls in CEST.
    EXPECT_EQ(Slurp(runs[0].out), drive.Root().string() +
                                      ": clock set to 2030-06-15 10:20:30 (CEST, UTC+02:00)\n"
                                      "Unplug each camera so that its new clock takes effect.\n");
    const std::string shown = Shown(drive);
    EXPECT_NE(shown.find("\nclock: 2030-06-15 10:20:30\n"), std::string::npos) << shown;
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_NE(shown.find("\n" + changed[i].key + ": " + changed[i].value + "\n"),
                  std::string::npos)
            << changed[i].key << " lost:\n"
            << shown;
}

// A writer that keeps the lock (a hung program) makes this camera fail after the wait, with
// nothing said on standard output and nothing written.
TEST(ConcurrentWriters, AWriterThatKeepsTheLockFailsTheCameraAfterTheWait) {
    GuiDrive drive("typical.ActionConfig");
    const std::string before = drive.Config();
    // The command below runs in this same process, so the lock must also shut out a second holder
    // within one process, which a plain fcntl record lock would not do. It is held until the test
    // ends.
    const platform::CameraWriteLock hung(drive.Root());
    ASSERT_TRUE(hung.Held()) << hung.Error();

    const auto result = RunInProcess({"set", "tv-type=NTSC", drive.Root().string()});

    // Status 2 is a camera that failed; usage errors give 1.
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(drive.Root().string() + ": another program kept the camera's "
                                                      "settings locked"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(drive.Config(), before);
}

} // namespace
