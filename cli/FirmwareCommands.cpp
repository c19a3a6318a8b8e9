// SPDX-License-Identifier: GPL-3.0-or-later
// `firmware check` and `firmware update`: the firmware page's rules for a whole rig, with one
// download for every camera that needs the image.

#include "cli/FirmwareCommands.h"

#include "cli/Commands.h"
#include "cli/FirmwareProgress.h"
#include "config/ActionConfigFile.h"
#include "config/RecordOperations.h"
#include "firmware/ByteSize.h"
#include "firmware/FirmwareHistory.h"
#include "firmware/FirmwareImage.h"
#include "firmware/FirmwareServer.h"
#include "firmware/ImageOnCard.h"
#include "firmware/ScratchFolder.h"
#include "firmware/UpdateSource.h"
#include "firmware/VersionOrder.h"
#include "platform/CameraWriteLock.h"

#include <csignal>
#include <cstdlib>
#include <ostream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Compares the firmware recorded on each camera with the one a server offers and, for an update,
// downloads the image once and copies it to the cameras that need it. RunFirmware resolves the
// server, reads the cameras, fetches the update list and picks the cameras; Update then asks,
// downloads and checks the image, and hands it to UpdateCamera for one card after another. No card
// is written before the image has passed its digest check. The stop flag set by the signal handler
// is shared by the download, the copying and the loop over the cameras.
constexpr const char* programName = "action-companion-cli";
// Far beyond any image of this camera, and well below a card's size.
constexpr TransferLimits imageLimits{.maxBytes = 256 * 1024 * 1024};

// Written by the signal handler and polled by the transfer callback and the camera loop;
// PutImageOnCard gets it too, to stop within a copy.
std::atomic<bool> stopRequested{false};
// An atomic built on a lock could deadlock when the signal interrupts the thread that holds that
// lock.
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

// Does nothing but store to the flag, since very little else is allowed inside a signal handler.
// The code that polls the flag does the actual stopping.
extern "C" void RequestStop(int) {
    stopRequested = true;
}

// While it lives, Ctrl+C (and a hang-up or terminate) asks the command to stop at its next step
// instead of ending the program with files half written.
class StopOnSignals {
public:
    StopOnSignals() {
        // Cleared before the handlers are installed; the other way round, a signal arriving in
        // between would be forgotten.
        stopRequested = false;
        // Zero-initialized, so SA_RESTART is not set and a blocking call such as read fails with
        // EINTR on a signal instead of carrying on.
        struct sigaction action {};
        action.sa_handler = RequestStop;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(signals); ++i)
            sigaction(signals[i], &action, &previous[i]);
    }
    // Puts back the handlers that were in force before, so that signals act as they used to once
    // the command is done.
    ~StopOnSignals() {
        for (std::size_t i = 0; i < std::size(signals); ++i)
            sigaction(signals[i], &previous[i], nullptr);
    }
    // A copy would restore the old handlers a second time, possibly while the other object still
    // relies on its own.
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

private:
    static constexpr int signals[] = {SIGINT, SIGTERM, SIGHUP};
    // Runs parallel to `signals`: entry i holds the old action of signals[i].
    struct sigaction previous[std::size(signals)]{};
};

// Points into the caller's vector of cameras, which must not grow or shrink while these exist.
// Copies of an entry refer to the same camera.
struct CameraVersion {
    Camera* camera;
    VersionTexts installed;
};

// A text from the server as the terminal may show it: one byte a character (ISO 8859-1) in
// UTF-8, without the control characters that could move the cursor or rewrite what was printed.
std::string Shown(std::string_view serverText) {
    std::string shown;
    for (const char c : serverText) {
        // Plain char may be signed; without the cast a byte such as 0xE9 would be negative and
        // pass for a control character.
        const auto byte = static_cast<unsigned char>(c);
        // No `continue` here: the blank takes the tab's place, and the next test drops the tab
        // itself.
        if (c == '\t')
            shown += ' ';
        // Drops 0x00 to 0x1F, 0x7F, and 0x80 to 0x9F. The upper range matters as well, because
        // 0x9B alone can start a terminal control sequence.
        if (byte < 0x20 || (byte >= 0x7F && byte < 0xA0))
            continue;
        if (byte < 0x80) {
            shown += c;
        } else {
            // Splits the byte into two UTF-8 bytes, the top two bits in the first and the low six
            // in the second: 0xE9 becomes 0xC3 0xA9.
            shown += static_cast<char>(0xC0 | (byte >> 6));
            shown += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return shown;
}

// Turns a problem into a message and an exit status. Its words for a stop hold because each call
// comes before the first card is written; later stops are reported at the end of Update.
int Fail(CliContext& context, const std::string& what, const FirmwareProblem& problem) {
    if (problem.failure == FirmwareFailure::Stopped) {
        context.err << programName << ": stopped; nothing was written to any camera\n";
        return ExitInterrupted;
    }
    context.err << programName << ": " << what << ": " << Shown(ProblemSentence(problem)) << "\n";
    return ExitFirmwareFailed;
}

// Fetches on this thread, showing progress when asked and stopping at Ctrl+C.
Fetcher CommandLineFetcher(CliContext& context, bool showProgress) {
    // Holds `context` by reference, so the fetcher must not outlive it.
    return [&context, showProgress](const std::string& url, const fs::path& target,
                                    TransferLimits limits) {
        ProgressLine line(context.err, showProgress && context.progressOnTerminal,
                          "downloading " + target.filename().string());
        const TransferReport report = FetchToFile(
            url, target,
            [&line](std::uint64_t done, std::uint64_t total) {
                line.Update(done, total);
                // Returning false asks the transfer to end, so Ctrl+C is noticed at the next
                // progress call.
                return !stopRequested;
            },
            limits);
        // Runs after failures too, so the progress line is closed before a caller prints the
        // error.
        line.Finish();
        return report;
    };
}

// How far the list can be trusted, in words that don't need the manual.
std::string TrustWords(const ListTrust& trust) {
    // A signature is judged first: a signed list counts as signed even when it came over plain
    // HTTP. The same words serve the printed report and the question in Confirmed.
    if (trust.signedList)
        return "signed by key " + trust.keyId;
    return trust.plainHttp ? "unsigned, over plain HTTP: anyone on the network could have "
                             "supplied it and the image"
                           : "unsigned: whoever controls the server could have supplied it and "
                             "the image";
}

void ShowTrust(const FirmwareSource& source, const ListTrust& trust, CliContext& context) {
    context.out << "server: " << source.server << "\n";
    context.out << "update list: " << TrustWords(trust);
    if (trust.signedList)
        context.out << ", trusted comment: " << Shown(trust.trustedComment) << "\n";
    else
        context.out << " (no public key configured; see action-companion-cli(1))\n";
}

// Returns true at once with --yes. Otherwise there are three outcomes: yes, no, and no answer at
// all when nobody can be asked. The last two set `status` to ExitUsage; on true it is left alone.
bool Confirmed(const std::vector<CameraVersion>& needing, const std::string& version,
               const ListTrust& trust, const Request& request, CliContext& context, int& status) {
    if (request.yes)
        return true;
    std::string folders;
    for (const CameraVersion& entry : needing)
        folders += (folders.empty() ? "" : ", ") + entry.camera->Folder().string();
    const std::string warning =
        trust.signedList ? "" : " The update list is " + TrustWords(trust) + ".";
    const auto answer =
        context.confirm("Put firmware " + Shown(version) + " on " + folders + "?" + warning);
    if (!answer)
        context.err << programName
                    << ": firmware update asks first: give --yes, or run it on a terminal\n";
    else if (!*answer)
        context.err << programName << ": nothing was changed\n";
    if (!answer.value_or(false))
        status = ExitUsage;
    return answer.value_or(false);
}

// Puts the image on one camera and records its version as Install does, holding the camera's
// write lock from the image's first byte to the record, so that no other writer's image or
// record comes in between.
int UpdateCamera(const CameraVersion& entry, const fs::path& image, const FirmwareInfo& info,
                 CliContext& context) {
    Camera& camera = *entry.camera;
    const std::string folder = camera.Folder().string();
    // Tested before the lock is taken, so a read-only card is reported as such and not as a lock
    // failure.
    if (!camera.CheckWritable())
        return ReportCameraFailure(camera, context);
    // Held until the function returns, and handed to camera.Update below so that the record is
    // written under this same lock.
    const platform::CameraWriteLock lock(camera.Folder());
    if (!lock.Held()) {
        context.err << programName << ": " << folder << ": " << lock.Error()
                    << "; nothing was written\n";
        return ExitCameraFailed;
    }
    // Another writer may have put this version or a newer one there since the check.
    auto problem = CheckStillOffered(info.version, camera.Folder());
    // The copy starts only if the version is still wanted; otherwise the earlier problem is kept
    // and reported below.
    if (!problem)
        problem = PutImageOnCard(image, info, camera.Folder(), stopRequested);
    if (problem) {
        // Silent here because Update prints one message for the whole run after its loop.
        if (problem->failure == FirmwareFailure::Stopped)
            return ExitInterrupted;
        context.err << programName << ": " << folder << ": " << Shown(ProblemSentence(*problem))
                    << "; skipped\n";
        return ExitCameraFailed;
    }
    // The record names the file as it is called on the card, not as the server calls it.
    const VersionTexts written{info.version, imageFileName};
    // The record comes after the image, so a failed or stopped copy leaves the old record in
    // place. If the record fails, the image stays and the message says so.
    if (!camera.Update(lock,
                       [&](ActionConfigFile& store) { WriteVersionStrings(written, store); })) {
        context.err << programName << ": " << folder << ": firmware " << Shown(info.version)
                    << " is in place as " << imageFileName
                    << ", but its version record could not be written: " << camera.Error() << "\n";
        return ExitCameraFailed;
    }
    // Reached only when both image and record are written. RunFirmware consults this history when
    // it decides whether a version is newer.
    FirmwareHistory::NoteInstalled(FirmwareHistory::CameraName(camera.Folder()), info.version);
    context.out << folder << ": firmware " << Shown(info.version) << " in place as "
                << imageFileName << "; the camera installs it when it next starts\n";
    return ExitSuccess;
}

int Update(std::vector<CameraVersion>& needing, const FirmwareInfo& info, const ListTrust& trust,
           const FirmwareSource& source, const ScratchFolder& scratch, const Request& request,
           CliContext& context) {
    // Checked ahead of the dry run and the question, so neither can promise an image the list
    // doesn't name.
    const std::string url = ImageUrl(info.baseUrl, info.fileName);
    if (url.empty())
        return Fail(context, "the update list",
                    {FirmwareFailure::BadList, "it names no image file"});
    if (request.dryRun) {
        // Only the update list was fetched: no image, no question, nothing on any card.
        for (const CameraVersion& entry : needing)
            context.out << entry.camera->Folder().string() << ": would download " << url
                        << " and write firmware " << Shown(info.version) << " as " << imageFileName
                        << "; nothing was written\n";
        return ExitSuccess;
    }
    int status = ExitSuccess;
    if (!Confirmed(needing, info.version, trust, request, context, status))
        return status;
    // Uses the fixed card name, so the server's file name plays no part in the local path.
    const fs::path image = scratch.Path() / imageFileName;
    if (!context.progressOnTerminal)
        context.err << "downloading " << url << "\n";
    // The size cap is fixed at 256 * 1024 * 1024 = 268435456 bytes, while the lowest accepted rate
    // comes from the resolved source.
    TransferLimits limits = imageLimits;
    limits.minimumRate = source.minimumRate;
    const TransferReport report = CommandLineFetcher(context, true)(url, image, limits);
    if (report.result < 0)
        return Fail(context, "the firmware image", ProblemOfTransfer(report, url));
    // Must stay ahead of the loop below: a damaged or wrong image ends the command before any card
    // is touched.
    if (const auto problem = CheckImageDigest(image, info))
        return Fail(context, "the firmware image", *problem);
    // The error_code overload keeps a failed size query from throwing; the size serves the message
    // only.
    std::error_code ignored;
    context.err << "downloaded " << FormatByteSize(fs::file_size(image, ignored))
                << (info.sha256.empty() ? ", SHA-1 matches the update list\n"
                                        : ", SHA-1 and SHA-256 match the update list\n");

    // One failing camera doesn't end the loop. If the second of three fails, the third is still
    // written and the status becomes ExitCameraFailed.
    for (const CameraVersion& entry : needing) {
        if (stopRequested)
            break;
        if (!context.progressOnTerminal)
            context.err << "writing " << entry.camera->Folder().string() << "\n";
        const int result = UpdateCamera(entry, image, info, context);
        if (result == ExitInterrupted)
            break;
        if (result != ExitSuccess)
            status = ExitCameraFailed;
    }
    // Tests the flag itself and not how the loop ended, so a signal during the last camera also
    // gives ExitInterrupted.
    if (stopRequested) {
        context.err << programName
                    << ": stopped; cameras not yet written keep their firmware, no part file "
                       "is left\n";
        return ExitInterrupted;
    }
    return status;
}

} // namespace

// Serves both commands, which share everything up to the list of cameras needing the update. The
// cameras must outlive the call, as the entries point at them.
int RunFirmware(const Request& request, std::vector<Camera>& cameras, CliContext& context) {
    const FirmwareSettings settings = LoadFirmwareSettings();
    const auto resolved = ResolveFirmwareSource(request.server, request.publicKey, settings);
    if (const auto* problem = std::get_if<FirmwareProblem>(&resolved))
        return Fail(context, "firmware", *problem);
    const FirmwareSource& source = std::get<FirmwareSource>(resolved);

    int status = ExitSuccess;
    std::vector<CameraVersion> versions;
    for (Camera& camera : cameras) {
        CameraVersion entry{&camera, {}};
        // An unreadable camera is reported and left out, and the rest go on; `status` remembers
        // the failure for the end.
        if (!camera.Load()) {
            status = ReportCameraFailure(camera, context);
            continue;
        }
        ReadVersionStrings(camera.Store(), entry.installed);
        versions.push_back(std::move(entry));
    }
    // With no readable camera the server is never contacted. An empty `cameras` gives ExitSuccess.
    if (versions.empty())
        return status;

    // Declared before `scratch`, so it is destroyed after it: the handlers are still in place
    // while the temporary folder is being disposed of.
    StopOnSignals stopOnSignals;
    ScratchFolder scratch;
    if (scratch.Path().empty())
        return Fail(context, "firmware",
                    {FirmwareFailure::WriteFailed, "no temporary folder could be made"});
    FirmwareInfo info;
    const auto trust =
        FetchUpdateList(source, scratch.Path(), CommandLineFetcher(context, false), info);
    if (const auto* problem = std::get_if<FirmwareProblem>(&trust))
        return Fail(context, "the update list from " + source.server, *problem);
    ShowTrust(source, std::get<ListTrust>(trust), context);
    context.out << "offered: " << Shown(info.version) << " (" << Shown(info.fileName) << ")\n";

    const FirmwareHistory history = FirmwareHistory::Load();
    std::vector<CameraVersion> needing;
    for (const CameraVersion& entry : versions) {
        // Empty when the history knows nothing of this camera. It is weighed together with the
        // recorded version, as the history may know of an installation the record doesn't show.
        const std::string newestHere =
            history.NewestInstalled(FirmwareHistory::CameraName(entry.camera->Folder()))
                .value_or("");
        const bool newer = IsOfferedVersion(info.version, entry.installed.version, newestHere);
        const std::string installed = entry.installed.version.empty()
                                          ? "no version recorded"
                                          : Shown(entry.installed.version);
        context.out << entry.camera->Folder().string() << ": installed " << installed << ", "
                    << (newer ? "update to " + Shown(info.version) + " available" : "up to date")
                    << "\n";
        if (newer)
            needing.push_back(entry);
    }
    // `firmware check` ends here, as does an update with nothing to do, and both still return an
    // earlier read failure.
    if (request.command == Command::FirmwareCheck || needing.empty())
        return status;
    const int updated =
        Update(needing, info, std::get<ListTrust>(trust), source, scratch, request, context);
    // A failed update outranks an earlier read failure. If one camera couldn't be read and the
    // others were updated, the read failure is what the command returns.
    return updated != ExitSuccess ? updated : status;
}
