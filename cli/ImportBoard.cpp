// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ImportBoard.h"

#include "cli/FirmwareProgress.h"
#include "cli/JsonValues.h"

#include <cstdio>
#include <ostream>

namespace {

// Shows how several cameras' imports proceed at once, as terminal lines that are rewritten, plain
// lines or JSON events, and words the closing report of each import. Progress, FileDone and
// Finished take the camera's index in the list of names given to the constructor, and each holds
// the mutex while it touches that camera's state and writes, so that threads can't mix their
// lines. Redraw turns the stored state of all cameras into terminal lines through Text.
// ReportImport uses no board and takes no lock, so it belongs after the threads have ended.
constexpr std::chrono::milliseconds drawnEvery{200};

} // namespace

// Goes byte by byte: values below 0x20 and 0x7f become a four-character escape, so a newline turns
// into \x0a. Bytes from 0x80 up pass unchanged, which keeps UTF-8 letters whole.
std::string PrintableName(const std::string& name) {
    std::string shown;
    for (const char c : name) {
        // Where char is signed, a byte such as 0xc3 would be negative without the cast, count as
        // below 0x20 and be escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

// Sets lastDrawn one interval into the past, so that the first Redraw isn't held back. The elapsed
// time of every camera counts from the same instant, taken here.
ImportBoard::ImportBoard(std::ostream& out, std::ostream& err, Form form,
                         std::vector<std::string> names)
    : out(out), err(err), form(form), lastDrawn(std::chrono::steady_clock::now() - drawnEvery) {
    const auto now = std::chrono::steady_clock::now();
    for (std::string& name : names)
        cameras.push_back({std::move(name), {}, now});
}

std::string ImportBoard::Text(const std::string& name, const footage::ImportProgress& progress,
                              std::chrono::milliseconds elapsed) {
    return ProgressLine::Text(name + "  " + std::to_string(progress.filesDone) + "/" +
                                  std::to_string(progress.filesToCopy) + " files ",
                              progress.bytesDone, progress.bytesToCopy, elapsed);
}

// The caller must hold the mutex, as this reads every camera and changes linesDrawn and lastDrawn.
// An unforced call within 200 ms of the last drawing returns without output; the callers have
// stored the new state by then, so the next drawing shows it.
void ImportBoard::Redraw(bool force) {
    const auto now = std::chrono::steady_clock::now();
    if (!force && now - lastDrawn < drawnEvery)
        return;
    lastDrawn = now;
    // Back to the first camera's line, then each line wiped and written again.
    if (linesDrawn > 0)
        err << "\x1b[" << linesDrawn << "F";
    for (const Camera& camera : cameras)
        err << "\x1b[2K"
            << Text(camera.name, camera.progress,
                    std::chrono::duration_cast<std::chrono::milliseconds>(now - camera.start))
            << "\n";
    // The next drawing moves up by this many lines, so each camera must end exactly one line and
    // nothing else may write to the terminal in between.
    linesDrawn = cameras.size();
    err << std::flush;
}

// Stores the state in every form, but only the terminal shows it; the other two forms write when a
// file is done.
void ImportBoard::Progress(std::size_t camera, const footage::ImportProgress& progress) {
    const std::lock_guard lock(mutex);
    cameras[camera].progress = progress;
    if (form == Form::Terminal)
        Redraw(false);
}

void ImportBoard::FileDone(std::size_t camera, const footage::FileReport& report) {
    const std::lock_guard lock(mutex);
    const footage::ImportProgress& progress = report.progress;
    Camera& shown = cameras[camera];
    shown.progress = progress;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - shown.start);
    switch (form) {
    case Form::Terminal:
        Redraw(false);
        break;
    case Form::Lines:
        err << Text(shown.name, progress, elapsed) << "  " << PrintableName(report.file.path)
            << (report.failure.empty() ? "" : ": " + report.failure) << "\n"
            << std::flush;
        break;
    case Form::Json: {
        // A failure outranks alreadyThere in the status, and the event then carries "reason" in
        // place of "stored".
        QJsonObject event{{"event", "file"},
                          {"camera", JsonText(shown.name)},
                          {"path", JsonText(report.file.path)},
                          {"status", !report.failure.empty() ? "failed"
                                     : report.alreadyThere   ? "already-there"
                                                             : "copied"},
                          {"size", JsonCount(report.file.size)},
                          {"filesDone", JsonCount(progress.filesDone)},
                          {"filesToCopy", JsonCount(progress.filesToCopy)},
                          {"bytesDone", JsonCount(progress.bytesDone)},
                          {"bytesToCopy", JsonCount(progress.bytesToCopy)}};
        if (report.failure.empty())
            event.insert("stored", JsonText(report.storedAs));
        else
            event.insert("reason", JsonText(report.failure));
        PrintJsonLine(event, out);
        // Flushed per event, so that a program reading from a pipe gets each one at once.
        out << std::flush;
    } break;
    }
}

void ImportBoard::Finished(std::size_t camera, const std::string& folder,
                           const std::string& destination, const footage::ImportSummary& summary) {
    const std::lock_guard lock(mutex);
    const std::string& name = cameras[camera].name;
    if (form == Form::Json) {
        QJsonObject event{{"event", "done"},
                          {"camera", JsonText(name)},
                          {"folder", JsonText(folder)},
                          {"destination", JsonText(destination)},
                          {"found", JsonCount(summary.found)},
                          {"copied", JsonCount(summary.copied)},
                          {"alreadyImported", JsonCount(summary.alreadyImported)},
                          {"failed", JsonCount(summary.failed.size())},
                          {"deleted", JsonCount(summary.deleted)},
                          {"bytesCopied", JsonCount(summary.bytesCopied)}};
        if (summary.cancelled)
            event.insert("cancelled", true);
        if (!summary.error.empty())
            event.insert("error", JsonText(summary.error));
        PrintJsonLine(event, out);
        out << std::flush;
        return;
    }
    // Forced, because the last reports may have fallen within the 200 ms pause and would otherwise
    // stay unseen.
    if (form == Form::Terminal)
        Redraw(true);
}

void ReportImport(std::ostream& out, std::ostream& err, const std::string& folder,
                  const std::string& name, const std::string& destination,
                  const footage::ImportSummary& summary) {
    const std::string line = folder + " (" + name + "): ";
    // An error hides the cancelled message, but the lists and the count line below are written in
    // either case.
    if (!summary.error.empty())
        err << "action-companion-cli: " << line << summary.error << "\n";
    else if (summary.cancelled)
        err << "action-companion-cli: " << line << "cancelled; import again to take up the rest\n";
    for (const auto& failed : summary.failed)
        err << "action-companion-cli: " << line << PrintableName(failed.path) << ": "
            << failed.reason << "; it stays on the card\n";
    for (const auto& kept : summary.kept)
        err << "action-companion-cli: " << line << PrintableName(kept.path)
            << ": imported, but could not be removed from the card: " << kept.reason << "\n";
    for (const auto& skipped : summary.skipped)
        err << "action-companion-cli: " << line << "skipped " << PrintableName(skipped.path) << ": "
            << skipped.reason << "\n";
    out << line << summary.copied << " of " << summary.found << " files imported to " << destination
        << ", " << summary.alreadyImported << " already there";
    if (!summary.failed.empty())
        out << ", " << summary.failed.size() << " failed";
    if (summary.deleted > 0)
        out << ", " << summary.deleted << " removed from the card";
    out << "\n" << std::flush;
}
