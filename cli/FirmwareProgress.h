#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>

// The progress of one download on the command line: on a terminal one line that rewrites itself
// (percentage, bytes, speed, time left), elsewhere nothing between the step lines, which a log
// keeps better than hundreds of rewrites.
class ProgressLine {
public:
    ProgressLine(std::ostream& out, bool terminal, std::string what);

    // One report; shown at most a few times a second.
    void Update(std::uint64_t transferred, std::uint64_t total);
    // Ends the line, if one was shown.
    void Finish();

    // The text of one report, for the terminal line.
    static std::string Text(const std::string& what, std::uint64_t transferred, std::uint64_t total,
                            std::chrono::milliseconds elapsed);

private:
    std::ostream& out;
    bool terminal;
    std::string what;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point lastShown;
    std::size_t shownLength = 0;
};
