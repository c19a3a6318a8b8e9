// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ImportCommand.h"

#include "cli/ImportBoard.h"
#include "cli/JsonValues.h"
#include "footage/Catalogue.h"
#include "footage/FootagePlaces.h"
#include "platform/VolumeLabel.h"

#include <QJsonArray>

#include <atomic>
#include <ostream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Carries out the import command, its dry run and the quiet import of a watch. RunImport settles
// the destination and the volume labels first, then either prints plans or, once any deletion is
// agreed to, starts one reader thread per camera. The readers report to a shared ImportBoard and
// leave their results in a vector of summaries, while the calling thread looks for a stop request
// and passes it on through one atomic flag. Reports and the exit status are worked out only after
// all readers have been joined.
constexpr int stopLookMs = 100;

// --json wins even on a terminal, so cursor movements never join the events.
ImportBoard::Form BoardForm(const Request& request, const CliContext& context) {
    if (request.json)
        return ImportBoard::Form::Json;
    return context.progressOnTerminal ? ImportBoard::Form::Terminal : ImportBoard::Form::Lines;
}

// --delete-after asks first, as reset does; false when the cards are to be left alone.
bool MayDelete(const Request& request, const std::vector<Camera>& cameras,
               const fs::path& destination, CliContext& context, int& status) {
    if (!request.deleteAfter || request.yes)
        return true;
    std::string folders;
    for (const Camera& camera : cameras)
        folders += (folders.empty() ? "" : ", ") + camera.Folder().string();
    // The answer has three outcomes: no value means the question couldn't be asked, false means it
    // was declined, and true lets the import go on. The first two both end in ExitUsage, with
    // different messages.
    const auto answer = context.confirm("Import from " + folders + " to " + destination.string() +
                                        ", then remove from the cards every file verified there?");
    if (!answer) {
        context.err << "action-companion-cli: import --delete-after asks first: give --yes, or "
                       "run it on a terminal\n";
        status = ExitUsage;
        return false;
    }
    if (!*answer) {
        context.err << "action-companion-cli: nothing was imported or removed\n";
        status = ExitUsage;
        return false;
    }
    return true;
}

// --dry-run: what each card's import would copy, where to, and what it would remove, found with
// nothing written anywhere; the catalogue is looked at, untouched, only when there is one.
int PrintImportPlans(const Request& request, const std::vector<Camera>& cameras,
                     const std::vector<std::string>& labels, const fs::path& destination,
                     CliContext& context) {
    std::optional<footage::Catalogue> catalogue;
    // The overload with an error code returns false when the check itself fails, so an unreadable
    // place counts as no catalogue instead of throwing.
    if (std::error_code ignored; fs::exists(footage::CatalogueFile(), ignored))
        catalogue.emplace(footage::CatalogueFile(), footage::Catalogue::ReadOnly{});
    int status = ExitSuccess;
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        const std::string folder = cameras[i].Folder().string();
        // The plan gets a null catalogue when none was opened above.
        const footage::ImportPlan plan =
            footage::PlanImport({cameras[i].Folder(), labels[i], destination, request.deleteAfter},
                                catalogue ? &*catalogue : nullptr);
        // One card's error doesn't end the loop: the other cards are still planned, and the status
        // keeps the failure.
        if (!plan.error.empty()) {
            context.err << "action-companion-cli: " << folder << ": " << plan.error << "\n";
            status = ExitCameraFailed;
            continue;
        }
        if (request.json) {
            QJsonArray copies;
            for (const footage::PlannedCopy& copy : plan.toCopy)
                copies.append(QJsonObject{{"path", JsonText(copy.cardPath)},
                                          {"stored", JsonText(copy.storedAs)},
                                          {"size", JsonCount(copy.size)}});
            QJsonArray removals;
            for (const std::string& path : plan.toRemove)
                removals.append(JsonText(path));
            PrintJsonLine({{"event", "plan"},
                           {"camera", JsonText(labels[i].empty() ? folder : labels[i])},
                           {"folder", JsonText(folder)},
                           {"destination", JsonText(destination.string())},
                           {"found", JsonCount(plan.found)},
                           {"alreadyImported", JsonCount(plan.alreadyImported)},
                           {"copy", copies},
                           {"remove", removals}},
                          context.out);
            continue;
        }
        // Gives "/media/cam (CAMA)" for a labelled card and just "/media/cam" for one without a
        // label.
        const std::string camera = folder + (labels[i].empty() ? "" : " (" + labels[i] + ")");
        for (const footage::PlannedCopy& copy : plan.toCopy)
            context.out << "would copy " << camera << ": " << PrintableName(copy.cardPath) << " to "
                        << PrintableName((destination / copy.storedAs).string()) << "\n";
        for (const std::string& path : plan.toRemove)
            context.out << "would remove " << camera << ": " << PrintableName(path)
                        << " once its copy is verified\n";
        context.out << "would import " << camera << ": " << plan.toCopy.size() << " of "
                    << plan.found << " files to " << destination.string() << ", "
                    << plan.alreadyImported << " already there; nothing was written\n";
    }
    return status;
}

} // namespace

std::optional<fs::path> ImportDestination(const Request& request, CliContext& context) {
    if (request.to) {
        const fs::path given(*request.to);
        // A relative --to is resolved against the context's working directory, not the process's:
        // "footage" with "/home/user" gives "/home/user/footage".
        return given.is_absolute() ? given : context.workingDirectory / given;
    }
    std::string error;
    fs::path destination = footage::DestinationToUse(error);
    // An empty path is the sign of failure here, and error then holds the reason.
    if (destination.empty()) {
        context.err << "action-companion-cli: " << error << "; give --to FOLDER\n";
        return std::nullopt;
    }
    return destination;
}

int RunImport(const Request& request, std::vector<Camera>& cameras, CliContext& context) {
    const auto destination = ImportDestination(request, context);
    if (!destination)
        return ExitCameraFailed;
    // Runs parallel to cameras: labels[i] belongs to cameras[i], and the board and the summaries
    // use the same index.
    std::vector<std::string> labels;
    for (const Camera& camera : cameras)
        labels.push_back(platform::LabelOfMountedFolder(camera.Folder()));
    // Comes before MayDelete, so a dry run with --delete-after asks nothing.
    if (request.dryRun)
        return PrintImportPlans(request, cameras, labels, *destination, context);
    int status = ExitSuccess;
    if (!MayDelete(request, cameras, *destination, context, status))
        return status;

    ImportBoard board(context.out, context.err, BoardForm(request, context), labels);
    // Sized before the readers start and never resized, so each thread can write its own element
    // without a lock.
    std::vector<footage::ImportSummary> summaries(cameras.size());
    std::atomic<bool> cancel = false;
    bool stopped = false;
    std::atomic<std::size_t> running = cameras.size();
    // Blocks the stop signals before the readers start, so that Ctrl+C reaches this thread as a
    // request to stop between two reads rather than ending the program mid-file.
    if (context.waitForStop)
        context.waitForStop(0);
    {
        // Must stay in this inner block: the jthreads join at its end, so the summaries are
        // complete when they are read below, and the board, the flags and the other captured
        // locals outlive every reader.
        std::vector<std::jthread> readers;
        for (std::size_t i = 0; i < cameras.size(); ++i)
            readers.emplace_back([&, i] {
                // Each reader opens a Catalogue of its own on the same file, so no object is
                // shared between threads.
                footage::Catalogue catalogue(footage::CatalogueFile());
                footage::ImportHooks hooks;
                hooks.progress = [&](const footage::ImportProgress& progress) {
                    board.Progress(i, progress);
                };
                hooks.fileDone = [&](const footage::FileReport& report) {
                    board.FileDone(i, report);
                };
                // All readers point to the same flag, so one stop request reaches every card.
                hooks.cancel = &cancel;
                summaries[i] = footage::ImportCard(
                    {cameras[i].Folder(), labels[i], *destination, request.deleteAfter}, catalogue,
                    hooks);
                board.Finished(i, cameras[i].Folder().string(), destination->string(),
                               summaries[i]);
                // Counted down last, after the summary is stored and shown, so the loop below
                // keeps looking for a stop until the final reader is through.
                --running;
            });
        while (running > 0) {
            // Without a stop callback nothing here can cancel, and the loop merely sleeps 100 ms
            // between looks at the counter.
            if (!context.waitForStop)
                std::this_thread::sleep_for(std::chrono::milliseconds(stopLookMs));
            else if (context.waitForStop(stopLookMs))
                stopped = cancel = true;
        }
    }
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        // With --json the board has already written a "done" event for each camera, so the text
        // report is left out.
        if (!request.json)
            ReportImport(context.out, context.err, cameras[i].Folder().string(), labels[i],
                         destination->string(), summaries[i]);
        // Files that were imported but couldn't be removed also count as a failure, even when the
        // import itself is complete.
        if (!summaries[i].Complete() || !summaries[i].kept.empty())
            status = ExitCameraFailed;
    }
    // An interruption outranks a camera's failure in the exit status.
    return stopped ? ExitInterrupted : status;
}

// Passes false for deletion, so a watch removes nothing from the card, and gives no hooks, so
// there is no progress. Success returns text such as "3 files imported to /footage, 7 already
// there"; otherwise the full report is printed.
std::optional<std::string> ImportForWatch(const fs::path& folder, const std::string& label,
                                          const fs::path& destination, CliContext& context) {
    footage::Catalogue catalogue(footage::CatalogueFile());
    const auto summary = footage::ImportCard({folder, label, destination, false}, catalogue);
    if (!summary.Complete()) {
        ReportImport(context.out, context.err, folder.string(), label, destination.string(),
                     summary);
        return std::nullopt;
    }
    return std::to_string(summary.copied) + " files imported to " + destination.string() + ", " +
           std::to_string(summary.alreadyImported) + " already there";
}
