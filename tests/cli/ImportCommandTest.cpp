// SPDX-License-Identifier: GPL-3.0-or-later
// `import` and `watch --import` as a rig owner meets them: several cards at once, names that sort
// the rig's clips together, nothing copied twice, cards freed only when asked and verified.

#include "tests/cli/CliRun.h"
#include "tests/footage/FootageFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

using clitest::CliWorld;
using clitest::RunInProcess;

namespace {

// Runs the import in-process on two made-up cards, CAMA and CAMB, and compares the files at the
// destination and on the cards with what was printed. The setup points the home and XDG folders
// into the scratch folder and fills the cards; Run then passes the arguments on with a CliWorld,
// through which a test supplies the terminal's answer, the stop request, the mounted cameras and
// the working directory. The world and the folders last for a whole test, so a later run in it
// meets what an earlier one left behind.
class ImportCommand : public FootageTest {
protected:
    void SetUp() override {
        // Comes first, so that the base fixture is ready before its scratch folder is used. The
        // variables set next keep the settings, the catalogue and the default videos folder inside
        // it.
        FootageTest::SetUp();
        ::setenv("HOME", scratch.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
        // The folder's name is the camera's name in the messages and in the names of the imported
        // files.
        for (const char* name : {"CAMA", "CAMB"}) {
            PutFile(scratch / name / "ActionConfig", "[1,1,0,0,0,0,0,0,0,0,0,0,0,0]\n");
            cameras.push_back((scratch / name).string());
        }
        FillCameras();
    }

    // Two clips a minute apart on each camera, taken at the same moments.
    void FillCameras() {
        for (const std::string& camera : cameras) {
            // The last letter of the path, 'A' or 'B', so files of equal length get different
            // seeds on the two cards. CAMA's second file and CAMB's first share the seed 'B' but
            // differ in length, so no two of the four files match in both.
            const char seed = camera.back();
            PutFile(fs::path(camera) / "DCIM/100MEDIA/FILE0001.MP4", SomeBytes(70000, seed));
            PutFile(fs::path(camera) / "DCIM/100MEDIA/FILE0002.MP4", SomeBytes(90000, seed + 1),
                    captureSeconds + 60);
        }
    }

    // Takes the arguments by value because it puts the command in front of them.
    clitest::CliResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), "import");
        return RunInProcess(args, world);
    }

    // Handed to each Run; it also records the questions asked, so a test that runs several cases
    // clears them in between.
    CliWorld world;
    // Index 0 is CAMA and 1 is CAMB.
    std::vector<std::string> cameras;
};

TEST_F(ImportCommand, ARigIsImportedSideBySideAndASecondImportCopiesNothing) {
    const auto first = Run({cameras[0], cameras[1], "--to", destination.string()});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, cameras[0] + " (CAMA): 2 of 2 files imported to " + destination.string() +
                             ", 0 already there\n" + cameras[1] +
                             " (CAMB): 2 of 2 files imported to " + destination.string() +
                             ", 0 already there\n");
    std::vector<std::string> names;
    for (const auto& [name, bytes] : FilesBelow(destination))
        names.push_back(name);
    // The time comes before the camera in a name, so sorting by name puts the clips both cameras
    // took at 14:30:05 side by side, ahead of those from 14:31:05.
    const std::vector<std::string> sorted{
        "2026-12-15/20261215-143005_CAMA_FILE0001.MP4",
        "2026-12-15/20261215-143005_CAMB_FILE0001.MP4",
        "2026-12-15/20261215-143105_CAMA_FILE0002.MP4",
        "2026-12-15/20261215-143105_CAMB_FILE0002.MP4",
    };
    EXPECT_EQ(names, sorted);
    // Without a terminal, a plain line per file done.
    EXPECT_NE(first.err.find("CAMB  2/2 files  100%"), std::string::npos) << first.err;

    // The same command again: both files of a camera now count as already there, and the
    // destination still holds four.
    const auto second = Run({cameras[0], cameras[1], "--to", destination.string()});
    EXPECT_EQ(second.status, 0);
    EXPECT_NE(second.out.find("(CAMA): 0 of 2 files imported to " + destination.string() +
                              ", 2 already there"),
              std::string::npos)
        << second.out;
    EXPECT_EQ(FilesBelow(destination).size(), 4u);
}

TEST_F(ImportCommand, JsonGivesOneEventPerFileAndOnePerCamera) {
    const auto result = Run({cameras[0], cameras[1], "--to", destination.string(), "--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::istringstream lines(result.out);
    std::map<std::string, int> events;
    std::string line;
    while (std::getline(lines, line)) {
        // Each line has to be a JSON object by itself; text that doesn't parse gives an empty
        // object, which the next check refuses.
        const auto event = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        ASSERT_FALSE(event.isEmpty()) << line;
        const std::string kind = event["event"].toString().toStdString();
        // Counts under keys such as "file CAMA". Comparing the whole map at the end also fails on
        // an event of another kind or from another camera.
        ++events[kind + " " + event["camera"].toString().toStdString()];
        if (kind == "file") {
            EXPECT_EQ(event["status"].toString(), "copied");
            EXPECT_TRUE(event["stored"].toString().startsWith("2026-12-15/20261215-")) << line;
        }
        if (kind == "done") {
            EXPECT_EQ(event["copied"].toInt(), 2);
            EXPECT_EQ(event["bytesCopied"].toInt(), 70000 + 90000);
        }
    }
    const std::map<std::string, int> expected{
        {"done CAMA", 1}, {"done CAMB", 1}, {"file CAMA", 2}, {"file CAMB", 2}};
    EXPECT_EQ(events, expected);
}

// Ctrl+C while the first file is read from the card: the shell's 130, and neither a temporary nor
// a final file is left at the destination, so that the next import takes up every file.
TEST_F(ImportCommand, CtrlCMidFileExitsWith130AndLeavesNoFile) {
    std::atomic<bool> pressed = false;
    std::atomic<int> looksAfterPress = 0;
    std::mutex mutex;
    std::set<int> cardFiles;
    // These calls are shared by the whole process, and the replacements refer to local variables,
    // so they have to be put back before this test returns.
    auto& calls = platform::CurrentFileCalls();
    calls.open = [&, real = calls.open](const char* path, int flags, mode_t mode) {
        const int fd = real(path, flags, mode);
        // Remembers the descriptors opened on the card, because read is given only a number and
        // couldn't otherwise tell the card from the destination.
        if (fd >= 0 && std::string_view(path).starts_with(cameras[0])) {
            const std::lock_guard lock(mutex);
            cardFiles.insert(fd);
        }
        return fd;
    };
    calls.read = [&, real = calls.read](int fd, void* buffer, size_t size) {
        bool fromCard = false;
        {
            // The lock covers only the lookup. Held during the wait below, it would block another
            // thread that opens a card file.
            const std::lock_guard lock(mutex);
            fromCard = cardFiles.contains(fd);
        }
        // exchange returns the old value, so just the first read from the card presses Ctrl+C and
        // waits; later reads go straight through.
        if (fromCard && !pressed.exchange(true))
            // Holds the reader until the program has looked twice, so the stop is taken mid-file.
            while (looksAfterPress < 2)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return real(fd, buffer, size);
    };
    world.waitForStop = [&](int milliseconds) {
        // A look that doesn't wait, with 0 milliseconds, reports no stop even after the press.
        // Only looks with a waiting time count and return true, and the second of them releases
        // the reader.
        if (milliseconds == 0 || !pressed)
            return false;
        ++looksAfterPress;
        return true;
    };
    const auto cardBefore = FilesBelow(cameras[0]);

    const auto result = Run({cameras[0], "--to", destination.string()});
    platform::RestoreFileCalls();

    EXPECT_EQ(result.status, 130) << result.err;
    EXPECT_NE(result.err.find("cancelled"), std::string::npos) << result.err;
    EXPECT_TRUE(FilesBelow(destination).empty());
    EXPECT_EQ(FilesBelow(cameras[0]), cardBefore);
    // The press is still recorded, so with the old function in place the second import would be
    // stopped as well.
    world.waitForStop = {};
    const auto again = Run({cameras[0], "--to", destination.string()});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(FilesBelow(destination).size(), 2u);
}

// Every entry below `folder`, folders included, with its bytes and time: a dry run changes none.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // A folder's own time is part of the snapshot, so a file created and removed again in
        // between can still show. A file is stored as "time:bytes" and a folder as "time/".
        const auto time = entry.last_write_time().time_since_epoch().count();
        entries[fs::relative(entry.path(), folder).string()] =
            std::to_string(time) + (entry.is_regular_file() ? ":" + BytesOf(entry.path()) : "/");
    }
    return entries;
}

TEST_F(ImportCommand, DryRunNamesWhatItWouldCopyAndRemoveAndWritesNothing) {
    // A real import comes first, so that two of the three files are already there and the
    // catalogue exists; listing a missing folder for a snapshot would throw.
    ASSERT_EQ(Run({cameras[0], "--to", destination.string()}).status, 0);
    PutFile(fs::path(cameras[0]) / "DCIM/100MEDIA/FILE0003.JPG", SomeBytes(5000, 'x'),
            captureSeconds + 120);
    // Taken 120 seconds after the first clip, so 14:30:05 becomes 14:32:05 in the name.
    const std::string newCopy = (destination / "2026-12-15/20261215-143205_CAMA_FILE0003.JPG");
    struct Case {
        const char* name;
        std::vector<std::string> extra;
    };
    // The second form can use the same cards because the first has changed nothing.
    for (const Case& c : {Case{"lines", {}}, Case{"json", {"--json"}}}) {
        SCOPED_TRACE(c.name);
        const auto card = Snapshot(cameras[0]);
        const auto destinationBefore = Snapshot(destination);
        const auto catalogueBefore = Snapshot(scratch / "data");
        world.questions.clear();
        std::vector<std::string> args{cameras[0], "--to", destination.string(), "--delete-after",
                                      "--dry-run"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());

        const auto result = Run(args);

        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(world.questions.empty()) << "a dry run removes nothing, so it asks nothing";
        EXPECT_EQ(Snapshot(cameras[0]), card);
        EXPECT_EQ(Snapshot(destination), destinationBefore);
        EXPECT_EQ(Snapshot(scratch / "data"), catalogueBefore);
        if (c.extra.empty()) {
            EXPECT_NE(result.out.find("would copy " + cameras[0] + " (CAMA)" +
                                      ": DCIM/100MEDIA/FILE0003.JPG to " + newCopy + "\n"),
                      std::string::npos)
                << result.out;
            // A file already there must not be named as a copy, though it is named for removal
            // just below.
            EXPECT_EQ(result.out.find("FILE0001.MP4 to"), std::string::npos) << result.out;
            EXPECT_NE(result.out.find("would remove " + cameras[0] + " (CAMA)" +
                                      ": DCIM/100MEDIA/FILE0001.MP4 once its copy is verified"),
                      std::string::npos)
                << result.out;
            EXPECT_NE(
                result.out.find("1 of 3 files to " + destination.string() + ", 2 already there"),
                std::string::npos)
                << result.out;
            continue;
        }
        // One camera gives one line of JSON, so the first newline is also the last character.
        ASSERT_EQ(result.out.find('\n'), result.out.size() - 1) << result.out;
        const auto plan = QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).object();
        EXPECT_EQ(plan["event"].toString(), "plan");
        EXPECT_EQ(plan["alreadyImported"].toInt(), 2);
        ASSERT_EQ(plan["copy"].toArray().size(), 1);
        const QJsonObject copy = plan["copy"].toArray().first().toObject();
        EXPECT_EQ(copy["path"].toString(), "DCIM/100MEDIA/FILE0003.JPG");
        EXPECT_EQ(copy["stored"].toString(), "2026-12-15/20261215-143205_CAMA_FILE0003.JPG");
        EXPECT_EQ(copy["size"].toInt(), 5000);
        // All three files: the two imported before and the new one, which would be removed after
        // its copy.
        EXPECT_EQ(plan["remove"].toArray().size(), 3);
    }
}

TEST_F(ImportCommand, DeleteAfterAsksFirstAndFreesTheCardsOnlyWhenAnswered) {
    struct Case {
        const char* name;
        // No value stands for a run without a terminal to answer on.
        std::optional<bool> answer;
        bool yes;
        int status;
        std::size_t leftOnEachCard;
    };
    const Case cases[] = {
        {"no terminal", std::nullopt, false, 1, 2},
        {"answered no", false, false, 1, 2},
        {"answered yes", true, false, 0, 0},
        {"--yes", std::nullopt, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.terminalAnswer = c.answer;
        world.questions.clear();
        std::vector<std::string> args{cameras[0], cameras[1], "--to", destination.string(),
                                      "--delete-after"};
        if (c.yes)
            args.push_back("--yes");
        const auto result = Run(args);
        EXPECT_EQ(result.status, c.status) << result.err;
        // One question covers both cards, and --yes leaves it out. A run without a terminal still
        // records its question, gets no answer and ends like a "no".
        EXPECT_EQ(world.questions.size(), c.yes ? 0u : 1u);
        for (const std::string& camera : cameras)
            EXPECT_EQ(FilesBelow(fs::path(camera) / "DCIM").size(), c.leftOnEachCard);
        if (c.status != 0) {
            EXPECT_TRUE(FilesBelow(destination).empty()) << "nothing is imported before the answer";
        }
        // Four files when the cards were emptied, 4 - 0 * 2, and none when they were left alone, 4
        // - 2 * 2.
        EXPECT_EQ(FilesBelow(destination).size(), 4 - c.leftOnEachCard * 2);
        fs::remove_all(destination);
        fs::create_directories(destination);
        // The catalogue goes too, so that the next case starts without any record of these files;
        // the cards are then filled again, as two of the cases empty them.
        fs::remove_all(scratch / "data");
        FillCameras();
    }
}

TEST_F(ImportCommand, TheDestinationIsTheVideosFolderUnlessTheSettingsFileOrToSayOtherwise) {
    // Neither --to nor a settings file is given, so the files go below the HOME that the setup
    // placed in the scratch folder.
    const auto byDefault = Run({cameras[0]});
    ASSERT_EQ(byDefault.status, 0) << byDefault.err;
    EXPECT_EQ(FilesBelow(scratch / "Videos" / "Action Companion").size(), 2u);

    PutFile(scratch / "config" / "action-companion" / "footage.ini",
            "[Import]\nDestination=" + destination.string() + "\n");
    ASSERT_EQ(Run({cameras[1]}).status, 0);
    EXPECT_EQ(FilesBelow(destination).size(), 2u);

    fs::create_directories(scratch / "relative");
    // A relative --to is taken from the world's working directory, and it wins over the settings
    // file written above. This camera was imported before, but to another folder, and its two
    // files are copied again.
    world.workingDirectory = scratch;
    ASSERT_EQ(Run({cameras[1], "--to", "relative"}).status, 0);
    EXPECT_EQ(FilesBelow(scratch / "relative").size(), 2u);
}

TEST_F(ImportCommand, ProblemsAreToldAndSetTheStatus) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string error;
    };
    fs::remove_all(fs::path(cameras[1]) / "DCIM");
    // Wrong arguments give status 1, and a folder or card that can't be used gives 2. In the last
    // case one bad card sets the status although the other is imported.
    const std::vector<Case> cases{
        {{cameras[0], "--to"}, 1, "--to needs FOLDER"},
        {{cameras[0], "--from", cameras[1]}, 1, "import does not take --from"},
        {{cameras[0], "--to", (scratch / "nowhere").string()}, 2, "nowhere does not exist"},
        {{cameras[1], "--to", destination.string()}, 2, "the card has no DCIM folder"},
        {{cameras[0], cameras[1], "--to", destination.string()}, 2, "the card has no DCIM folder"},
    };
    for (const Case& c : cases) {
        const auto result = Run(c.args);
        EXPECT_EQ(result.status, c.status) << c.error;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    }
    // These two files come from the last case alone; the earlier ones must have copied nothing.
    EXPECT_EQ(FilesBelow(destination).size(), 2u) << "the good card of a rig is imported";
}

TEST_F(ImportCommand, WatchImportsEachCameraThatIsPluggedIn) {
    world.mounted = {{cameras[0], "CAMA"}, {cameras[1], "CAMB"}};
    int looks = 0;
    // Answers no at the first look and yes at the second, which lets the watch go on once before
    // it ends. A stop is the normal end of a watch, so the status is 0, where a stopped import
    // gives 130.
    world.waitForStop = [&looks](int) { return ++looks > 1; };
    const auto result =
        RunInProcess({"watch", "--import", "--to", destination.string(), "--now"}, world);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find(cameras[0] + " (CAMA): 2 files imported to " + destination.string() +
                              ", 0 already there"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(FilesBelow(destination).size(), 4u);
}

} // namespace
