// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/gui/DriverSession.h"

#include "platform/InstanceLock.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Generous: a driver answers in well under a second, this only keeps a hung run from hanging CI.
constexpr int AnswerTimeoutMs = 20000;

// mkdtemp replaces the six X in place, so it needs a writable buffer, and the string then holds
// the real name. The folder is new and unique, which keeps tests running side by side apart.
fs::path MakeTempFolder(const char* prefix) {
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

// A file that is missing or cannot be opened gives an empty string, the same as an empty file.
std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// An empty fixture name means a drive without "ActionConfig". A fixture that does not exist makes
// copy_file throw, so the test fails before any program starts.
GuiDrive::GuiDrive(const std::string& fixture)
    : drive(MakeTempFolder("gui-drive")), runtimeFolder(MakeTempFolder("gui-runtime")) {
    // A folder used as XDG_RUNTIME_DIR must belong to the user alone, with mode 0700.
    fs::permissions(runtimeFolder, fs::perms::owner_all, fs::perm_options::replace);
    if (!fixture.empty())
        fs::copy_file(fs::path(TEST_DATA_DIR) / "gui" / fixture, drive / "ActionConfig");
}

GuiDrive::~GuiDrive() {
    // A program the test killed could not remove its camera lock; none is left in /tmp.
    if (const fs::path lock = platform::CameraLockFile(drive); !lock.empty())
        ::unlink(lock.c_str());
    // The error code overloads keep remove_all from throwing, which would end the test run from
    // inside a destructor.
    std::error_code ignored;
    fs::remove_all(drive, ignored);
    fs::remove_all(runtimeFolder, ignored);
}

// The name is relative to the drive's root; an absolute path would replace the root instead of
// being joined to it.
std::string GuiDrive::Read(const fs::path& name) const {
    return FileBytes(drive / name);
}

void GuiDrive::RemoveConfig() const {
    fs::remove(drive / "ActionConfig");
}

// Appends a record under the key (9,9), which the tests' records do not use. Later checks search
// for the word "untouched" to see whether a save kept it.
void GuiDrive::MarkConfig() const {
    std::ofstream(drive / "ActionConfig", std::ios::binary | std::ios::app)
        << "[9,9,untouched,]\r\n";
}

// Starts the driver with its standard input and output on two pipes. An empty display runs it
// offscreen, another value on that X display; an empty runtime folder means the drive's own. It
// returns without waiting for the driver to be ready: the first answer read does that.
DriverSession::DriverSession(const GuiDrive& drive, const std::string& display,
                             const fs::path& runtimeFolder) {
    int input[2];
    int output[2];
    if (::pipe(input) != 0 || ::pipe(output) != 0)
        throw std::runtime_error("cannot make pipes");
    // Named strings, built before the fork: the child passes their c_str() on, so they must live
    // until execl.
    const std::string driveFolder = drive.Root().string();
    const std::string runtime = (runtimeFolder.empty() ? drive.Runtime() : runtimeFolder).string();
    child = ::fork();
    if (child < 0)
        throw std::runtime_error("cannot fork");
    // The child also closes its copies of the original pipe ends. If it kept the write end of its
    // own input, it would never see the end of input that the destructor relies on.
    if (child == 0) {
        ::dup2(input[0], STDIN_FILENO);
        ::dup2(output[1], STDOUT_FILENO);
        ::close(input[0]);
        ::close(input[1]);
        ::close(output[0]);
        ::close(output[1]);
        if (display.empty()) {
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        } else {
            ::setenv("QT_QPA_PLATFORM", "xcb", 1);
            ::setenv("DISPLAY", display.c_str(), 1);
        }
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        ::execl(DRIVER_PATH, DRIVER_PATH, driveFolder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    // The parent has closed the two ends it does not use, so a driver that dies shows up as end of
    // file and not as a wait for the full timeout.
    toDriver = input[1];
    fromDriver = output[0];
}

DriverSession::~DriverSession() {
    // Closing the input ends the driver as "quit" does; a driver that hangs is killed.
    ::close(toDriver);
    // 100 tries with 50 ms between them give the driver about five seconds to end by itself.
    for (int tries = 0; tries < 100; ++tries) {
        if (::waitpid(child, nullptr, WNOHANG) == child) {
            // Marks the child as reaped, so the code below cannot signal a process number that may
            // already belong to another process.
            child = -1;
            break;
        }
        ::usleep(50'000);
    }
    // Still positive means still running. The blocking waitpid after the kill collects it, so no
    // zombie is left.
    if (child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    ::close(fromDriver);
}

// One line out, one line back. A command with a line break inside would draw two answers and shift
// every later one. An empty result means that no answer came.
std::string DriverSession::Send(const std::string& line) {
    const std::string bytes = line + "\n";
    if (::write(toDriver, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        return {};
    return ReadLine();
}

// Sends a "wait 0" after the command and drops its answer, so what is returned belongs to the
// command. Tests that look for "ended" therefore send the wait themselves.
std::string DriverSession::Act(const std::string& line) {
    std::string answer = Send(line);
    Send("wait 0");
    return answer;
}

std::string DriverSession::ReadLine() {
    for (;;) {
        // The buffer is searched before polling: an earlier read may have brought this line
        // already, and waiting for new bytes would then time out.
        if (const auto end = pending.find('\n'); end != std::string::npos) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return line;
        }
        pollfd wanted{fromDriver, POLLIN, 0};
        // The timeout starts again for each chunk, so it limits silence and not the length of the
        // answer.
        if (::poll(&wanted, 1, AnswerTimeoutMs) <= 0)
            return {};
        char buffer[65536];
        const ssize_t got = ::read(fromDriver, buffer, sizeof buffer);
        // 0 is the end of the driver's output and a negative value an error. Both give an empty
        // line.
        if (got <= 0)
            return {};
        // An answer longer than the buffer is put together over several rounds, and bytes after
        // the line break stay for the next call.
        pending.append(buffer, static_cast<size_t>(got));
    }
}

QJsonObject DriverSession::State() {
    const std::string answer = Send("state");
    // Text that is not JSON gives an empty object instead of an exception, and the check below
    // catches it.
    const QJsonObject state = QJsonDocument::fromJson(QByteArray::fromStdString(answer)).object();
    // A running driver always says whether the program ended: without that, it has died, and its
    // empty answer must not read as a program that still runs.
    if (!state.contains("ended"))
        ADD_FAILURE() << "the driver gave no state: \"" << answer << '"';
    // ADD_FAILURE does not stop the test: the caller goes on with an empty object, in which the
    // lookups find nothing.
    return state;
}

// The first window made from that template, or an empty object if there is none. Tests use
// isEmpty() on it to tell a closed window from a hidden one.
QJsonObject Window(const QJsonObject& state, int templateNumber) {
    for (const QJsonValue entry : state["windows"].toArray())
        if (entry["template"].toInt() == templateNumber)
            return entry.toObject();
    return {};
}

// A missing window has no "controls" and so gives an empty list: the result is an empty object for
// a missing window as well as for a missing control.
QJsonObject Control(const QJsonObject& state, int templateNumber, int id) {
    for (const QJsonValue entry : Window(state, templateNumber)["controls"].toArray())
        if (entry["id"].toInt() == id)
            return entry.toObject();
    return {};
}

// A missing control reads as an empty text, so comparing with an expected text that is not empty
// also proves that the control exists.
std::string TextOf(const QJsonObject& state, int templateNumber, int id) {
    return Control(state, templateNumber, id)["text"].toString().toStdString();
}

std::string FaceOf(const QJsonObject& state, int templateNumber, int id) {
    return Control(state, templateNumber, id)["face"].toString().toStdString();
}

// False for a hidden control and for one that does not exist.
bool Visible(const QJsonObject& state, int templateNumber, int id) {
    return Control(state, templateNumber, id)["visible"].toBool();
}

std::string Record(const std::string& config, int group, int item) {
    // The comma at the end matters: for (1,3) the key is "[1,3,", which does not match a record
    // such as "[1,30,".
    const std::string key = "[" + std::to_string(group) + "," + std::to_string(item) + ",";
    std::istringstream lines(config);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(key)) {
            // getline removes just the line feed, so the carriage return of a CRLF line is dropped
            // here. A missing record gives an empty string below.
            if (line.ends_with('\r'))
                line.pop_back();
            return line;
        }
    return {};
}

// Reads the language files in the sources and not the copies on the drive, so the expected text
// does not depend on what the program wrote.
std::string LanguageText(const std::string& language, const std::string& key) {
    std::istringstream lines(
        FileBytes(fs::path(LANGUAGE_SOURCES) / ("Multi_" + language + ".ini")));
    for (std::string line; std::getline(lines, line);) {
        if (line.ends_with('\r'))
            line.pop_back();
        // The "=" keeps a key from matching a longer one that starts the same. For "IDC_OK" the
        // text begins at position 7, after six letters and the sign; a key that is not found gives
        // an empty string.
        if (line.starts_with(key + "="))
            return line.substr(key.size() + 1);
    }
    return {};
}
