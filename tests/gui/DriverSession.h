// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonObject>

#include <filesystem>
#include <string>
#include <sys/types.h>

// A camera drive folder and a runtime folder (for the single-instance lock) of one test, both
// removed afterwards, so tests can run side by side.
class GuiDrive {
public:
    // Copies the named file of tests/data/gui as the drive's "ActionConfig"; empty: no file.
    explicit GuiDrive(const std::string& fixture);
    ~GuiDrive();
    GuiDrive(const GuiDrive&) = delete;
    GuiDrive& operator=(const GuiDrive&) = delete;

    const std::filesystem::path& Root() const { return drive; }
    const std::filesystem::path& Runtime() const { return runtimeFolder; }
    std::string Read(const std::filesystem::path& name) const;
    std::string Config() const { return Read("ActionConfig"); }
    void RemoveConfig() const;
    // Adds a line the program never writes, so any later save of the file shows by its absence.
    void MarkConfig() const;

private:
    std::filesystem::path drive;
    std::filesystem::path runtimeFolder;
};

// The program run by the command driver as a child process, one command line in, one answer
// line out.
class DriverSession {
public:
    // Offscreen, or on the X display `display` (such as ":7") when one is given. `runtime`
    // stands for another user's or session's runtime folder; empty: the drive's.
    explicit DriverSession(const GuiDrive& drive, const std::string& display = {},
                           const std::filesystem::path& runtime = {});
    ~DriverSession();
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    // Sends one command and returns its answer line (empty when the driver gave none).
    std::string Send(const std::string& line);
    // Sends a command that acts on the window and returns its answer once the action has run:
    // the driver answers before acting, so that a click opening a modal window is answered too.
    std::string Act(const std::string& line);
    QJsonObject State();

private:
    std::string ReadLine();

    pid_t child = -1;
    int toDriver = -1;
    int fromDriver = -1;
    std::string pending;
};

// Looks-ups in a state answer; an empty object when absent.
QJsonObject Window(const QJsonObject& state, int templateNumber);
QJsonObject Control(const QJsonObject& state, int templateNumber, int id);
std::string TextOf(const QJsonObject& state, int templateNumber, int id);
std::string FaceOf(const QJsonObject& state, int templateNumber, int id);
bool Visible(const QJsonObject& state, int templateNumber, int id);

// The fourteen fields of record (group,item) of a configuration file's bytes, as text; empty
// when there is none.
std::string Record(const std::string& config, int group, int item);

// One entry of a language file of the program, read from the shipped sources.
std::string LanguageText(const std::string& language, const std::string& key);
