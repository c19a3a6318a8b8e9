// SPDX-License-Identifier: GPL-3.0-or-later
#include "footage/ImportPipeline.h"

#include "footage/Catalogue.h"
#include "footage/ImportNames.h"

#include <sys/stat.h>
#include <unistd.h>

#include <future>
#include <memory>
#include <optional>

namespace fs = std::filesystem;

namespace footage {
namespace {

// Copies the files of one card in two overlapping stages: WriteCopy runs on the caller's thread,
// then FinishCopy on a second thread while the next file is written. At most one file is in
// flight, and it is settled before the next is handed over, which keeps the catalogue, summary and
// progress in card order. An ordinary failure gets one retry and is then listed, while one that
// concerns the card or the destination as a whole ends the run.
bool CardStillThere(const fs::path& cardRoot) {
    struct stat card {};
    return ::stat(cardRoot.c_str(), &card) == 0 && ListCardFiles(cardRoot).error.empty();
}

bool StopsTheCard(CopyFailure failure) {
    return failure == CopyFailure::CardGone || failure == CopyFailure::DestinationFull ||
           failure == CopyFailure::DestinationReadOnly || failure == CopyFailure::Cancelled;
}

// The card's whole import stopped by one file's failure (one that stops the card).
ImportFault StoppingFault(CopyFailure failure, const std::string& file,
                          const fs::path& destination) {
    // Record deals with a cancel before it asks for a fault, so of the failures that stop the card
    // only the read-only destination reaches the default.
    switch (failure) {
    case CopyFailure::CardGone:
        return {ImportProblem::CardGone, {file}};
    case CopyFailure::DestinationFull:
        return {ImportProblem::DestinationFilled, {file}};
    default:
        return {ImportProblem::DestinationReadOnly, {destination.string()}};
    }
}

// The files of one card in a pipeline of two: while one copy is flushed, read back and renamed
// on a thread of its own, the card is already read for the next file, so the card never waits
// for the destination. Every file is recorded, reported and counted in the card's order.
class Pipeline {
public:
    Pipeline(const ImportOptions& options, const std::string& destinationKey, Catalogue& catalogue,
             const ImportHooks& hooks, ImportSummary& summary, ImportProgress& progress)
        : options(options), destinationKey(destinationKey), catalogue(catalogue), hooks(hooks),
          summary(summary), progress(progress) {}

    // False when the card's import stopped (summary says why).
    bool Run(const std::vector<const CardFile*>& toCopy) {
        std::optional<InFlight> flight;
        for (const CardFile* file : toCopy) {
            progress.currentFile = file->path;
            // Shared because the finishing thread uses the hooks as well, and held by pointer
            // because those hooks capture the run's address: a FileRun must never be copied or
            // moved.
            auto run = std::make_shared<FileRun>(*this, *file);
            WrittenCopy written =
                WriteCopy(options.cardRoot, *file, options.destination, run->name, run->hooks);
            // The earlier file is settled only now, after this one was written; that is where the
            // overlap comes from. If it stops the import, this file never gets to FinishCopy, so
            // its temporary is removed here.
            if (flight && !Settle(*flight)) {
                ::unlink(written.temporary.c_str());
                return false;
            }
            // A future can be read only once. Without the reset, a failed write below would leave
            // the settled flight to be settled again.
            flight.reset();
            // Nothing is in flight here, so the retry and its record can run on this thread
            // without upsetting the order.
            if (!written.outcome) {
                if (!Record(*run, Retried(*run, CardOrGone(written.outcome))))
                    return false;
                continue;
            }
            // launch::async forces a thread; a deferred task would not start until Settle asked
            // for its result, and the overlap would be lost.
            auto finished = std::async(std::launch::async, [run, written = std::move(written)] {
                return FinishCopy(written, run->hooks);
            });
            flight = InFlight{run, std::move(finished)};
        }
        // The loop leaves the last file unsettled, unless its write failed or there was nothing to
        // copy.
        return !flight || Settle(*flight);
    }

private:
    // One file's name, hooks and the bytes its reads added to the progress.
    struct FileRun {
        FileRun(Pipeline& pipeline, const CardFile& file)
            : file(file), name(ImportNameFor(file.modifiedNs / 1'000'000'000,
                                             pipeline.options.label, file.name)) {
            // Counted twice, for the card's total and for this file alone, so that a retry can
            // take back just this file's share.
            hooks.bytesRead = [&pipeline, this](std::uint64_t bytes) {
                counted += bytes;
                pipeline.progress.bytesDone += bytes;
                if (pipeline.hooks.progress)
                    pipeline.hooks.progress(pipeline.progress);
            };
            hooks.stepDone = [&pipeline, this](ImportStep step) {
                if (pipeline.hooks.stepDone)
                    pipeline.hooks.stepDone(step, this->file);
            };
            hooks.cancel = pipeline.hooks.cancel;
        }
        const CardFile& file;
        ImportName name;
        CopyHooks hooks;
        std::uint64_t counted = 0;
    };
    struct InFlight {
        std::shared_ptr<FileRun> run;
        std::future<CopyOutcome> finished;
    };

    // A read error alone condemns only the file. When the card can no longer be reached or listed
    // it becomes CardGone, which stops the import instead of failing each remaining file in turn.
    CopyOutcome CardOrGone(CopyOutcome outcome) const {
        if (outcome.failure == CopyFailure::CardRead && !CardStillThere(options.cardRoot))
            outcome.failure = CopyFailure::CardGone;
        return outcome;
    }

    // A failed file is tried once more, the whole of it, card read included.
    CopyOutcome Retried(FileRun& run, CopyOutcome outcome) {
        if (outcome || StopsTheCard(outcome.failure))
            return outcome;
        // The retry reads the file from its start. With 500 bytes done, 200 of them from this
        // file, the total returns to 300 before they are counted again.
        progress.bytesDone -= run.counted;
        run.counted = 0;
        return CardOrGone(
            ImportFile(options.cardRoot, run.file, options.destination, run.name, run.hooks));
    }

    // Blocks until the finishing thread is done, and may retry the file on this thread.
    bool Settle(InFlight& flight) {
        return Record(*flight.run, Retried(*flight.run, flight.finished.get()));
    }

    bool Record(FileRun& run, const CopyOutcome& outcome) {
        const CardFile& file = run.file;
        // Must come before the StopsTheCard test, which is true for a cancel as well and would
        // report it as an error.
        if (outcome.failure == CopyFailure::Cancelled) {
            summary.cancelled = true;
            return false;
        }
        if (StopsTheCard(outcome.failure)) {
            summary.error = DescribeFailure(outcome.failure, outcome.error) + " while importing " +
                            file.path + "; import again to take up the rest";
            summary.fault = StoppingFault(outcome.failure, file.path, options.destination);
            return false;
        }
        // Counts files dealt with, failed ones included, but not the one whose failure stops the
        // card.
        ++progress.filesDone;
        if (!outcome) {
            summary.failed.push_back({file.path, DescribeFailure(outcome.failure, outcome.error)});
            if (hooks.fileDone)
                hooks.fileDone({file, {}, summary.failed.back().reason, false, progress});
            return true;
        }
        // The catalogue entry comes before the file is counted or reported as imported; if it
        // can't be written, the import stops.
        if (!catalogue.Record(CatalogueKeyFor(options, destinationKey, file),
                              {outcome.hash, outcome.storedAs.string()})) {
            summary.error = catalogue.Error();
            summary.fault = {ImportProblem::CatalogueUnusable, {catalogue.Error()}};
            return false;
        }
        run.hooks.stepDone(ImportStep::Catalogued);
        // The same bytes were already at the destination: the file is catalogued all the same but
        // adds nothing to bytesCopied.
        if (outcome.sameBytesWereThere) {
            ++summary.alreadyImported;
        } else {
            ++summary.copied;
            summary.bytesCopied += file.size;
        }
        if (hooks.fileDone)
            hooks.fileDone(
                {file, outcome.storedAs.string(), {}, outcome.sameBytesWereThere, progress});
        return true;
    }

    const ImportOptions& options;
    const std::string& destinationKey;
    Catalogue& catalogue;
    const ImportHooks& hooks;
    ImportSummary& summary;
    ImportProgress& progress;
};

} // namespace

// Size and modification time are part of the key, so another clip that later takes the same path
// on the card is not mistaken for the one imported before.
CatalogueKey CatalogueKeyFor(const ImportOptions& options, const std::string& destination,
                             const CardFile& file) {
    return {options.label, options.card, file.path, file.size, file.modifiedNs, destination};
}

// The pipeline keeps references to these arguments and lives only for this call; the card files
// behind the pointers must stay in place until it returns.
bool ImportFiles(const ImportOptions& options, const std::string& destinationKey,
                 Catalogue& catalogue, const ImportHooks& hooks,
                 const std::vector<const CardFile*>& toCopy, ImportSummary& summary,
                 ImportProgress& progress) {
    Pipeline pipeline{options, destinationKey, catalogue, hooks, summary, progress};
    return pipeline.Run(toCopy);
}

} // namespace footage
