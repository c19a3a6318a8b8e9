// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>
#include <string>
#include <vector>

// Carries out one text command on the running program and answers it with exactly one line:
// "ok", "ended", "error <why>", or for "state" one line of JSON.
class Driver : public QObject {
public:
    using Answer = std::function<void(const std::string&)>;

    explicit Driver(Answer answer);

    // Runs one command line. An action that may open a modal window answers first and then acts,
    // so the next command can reach the new window.
    void Execute(const std::string& line);
    void MarkEnded() { ended = true; }
    bool HasEnded() const { return ended; }

private:
    void Click(const std::vector<std::string>& words);
    void Command(const std::vector<std::string>& words);
    void Select(const std::vector<std::string>& words);
    void PickDate(const std::vector<std::string>& words);
    void SetTime(const std::vector<std::string>& words);
    void Key(const std::vector<std::string>& words);
    void PressOk();
    void Close();
    void Grab(const std::vector<std::string>& words);
    void Screenshot(const std::vector<std::string>& words);
    void Wait(const std::vector<std::string>& words);
    void UsePalette(const std::vector<std::string>& words);

    Answer answer;
    bool ended = false;
};

// The program's state as one line of JSON.
std::string StateJson(bool ended);
