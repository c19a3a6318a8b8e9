// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "footage/CardImport.h"

#include <chrono>
#include <iosfwd>
#include <mutex>
#include <string>
#include <vector>

// What the cameras of one import show while their cards are read, each from a thread of its
// own: on a terminal one line per camera that rewrites itself (files, bytes, rate, time left),
// elsewhere a plain line per file done, with --json one JSON event per line on the output.
class ImportBoard {
public:
    enum class Form { Terminal, Lines, Json };

    ImportBoard(std::ostream& out, std::ostream& err, Form form, std::vector<std::string> names);

    void Progress(std::size_t camera, const footage::ImportProgress& progress);
    void FileDone(std::size_t camera, const footage::FileReport& report);
    // Shows the camera's last state; with --json, the event of what its import did.
    void Finished(std::size_t camera, const std::string& folder, const std::string& destination,
                  const footage::ImportSummary& summary);

    // A camera's line: "CAMA  3/10 files  45% 12.0 MiB/40.0 MiB  8.1 MiB/s  0:04 left".
    static std::string Text(const std::string& name, const footage::ImportProgress& progress,
                            std::chrono::milliseconds elapsed);

private:
    struct Camera {
        std::string name;
        footage::ImportProgress progress;
        std::chrono::steady_clock::time_point start;
    };
    void Redraw(bool force);

    std::ostream& out;
    std::ostream& err;
    Form form;
    std::mutex mutex;
    std::vector<Camera> cameras;
    std::size_t linesDrawn = 0;
    std::chrono::steady_clock::time_point lastDrawn;
};

// Tells what one camera's import did, after every camera's import ended: a line on `out`, and
// what failed, could not be removed or was skipped on `err`.
void ReportImport(std::ostream& out, std::ostream& err, const std::string& folder,
                  const std::string& name, const std::string& destination,
                  const footage::ImportSummary& summary);

// A name from a card as a line may show it: control characters (a newline in a FAT name) as
// escapes, so that one file is one line.
std::string PrintableName(const std::string& name);
