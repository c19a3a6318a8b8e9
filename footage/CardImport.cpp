// SPDX-License-Identifier: GPL-3.0-or-later
#include "footage/CardImport.h"

#include "footage/Catalogue.h"
#include "footage/ImportLock.h"
#include "footage/ImportNames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <future>
#include <memory>
#include <optional>

namespace fs = std::filesystem;

namespace footage {
namespace {

std::string sizeText(std::uint64_t bytes) {
    const char* units[] = {"bytes", "KiB", "MiB", "GiB", "TiB"};
    double value = static_cast<double>(bytes);
    int unit = 0;
    while (value >= 1024 && unit < 4) {
        value /= 1024;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", value, units[unit]);
    return text;
}

bool isBelow(const fs::path& path, const fs::path& folder) {
    if (path.empty() || folder.empty())
        return false;
    const auto [end, _] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

CatalogueKey keyFor(const ImportOptions& options, const std::string& destination,
                    const CardFile& file) {
    return {options.label, file.path, file.size, file.modifiedNs, destination};
}

// True when the catalogue holds the file as verified here and its copy is still there whole.
bool verifiedHere(Catalogue& catalogue, const CatalogueKey& key, const fs::path& destination) {
    const auto entry = catalogue.Find(key);
    if (!entry)
        return false;
    struct stat copy {};
    return ::lstat((destination / entry->storedAs).c_str(), &copy) == 0 && S_ISREG(copy.st_mode) &&
           static_cast<std::uint64_t>(copy.st_size) == key.size;
}

bool sameFileSystem(const fs::path& one, const fs::path& other) {
    struct stat first {};
    struct stat second {};
    return ::stat(one.c_str(), &first) == 0 && ::stat(other.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev;
}

// A card is a file system of its own; a card folder that is not (a copy of a card's files, a
// test's folder) shares its file system with others, which says nothing of the destination.
bool cardIsAMount(const fs::path& cardRoot) {
    return !sameFileSystem(cardRoot, cardRoot / "..");
}

bool cardStillThere(const fs::path& cardRoot) {
    struct stat card {};
    return ::stat(cardRoot.c_str(), &card) == 0 && listCardFiles(cardRoot).error.empty();
}

bool stopsTheCard(CopyFailure failure) {
    return failure == CopyFailure::CardGone || failure == CopyFailure::DestinationFull ||
           failure == CopyFailure::DestinationReadOnly || failure == CopyFailure::Cancelled;
}

// Flushes every file system the destination's writes went to, before anything leaves the card.
bool flushDestination(const fs::path& destination) {
    const int fd = ::open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::syncfs(fd) == 0;
    ::close(fd);
    return flushed;
}

void deleteVerified(const ImportOptions& options, const std::string& destinationKey,
                    const std::vector<CardFile>& files, Catalogue& catalogue,
                    ImportSummary& summary) {
    if (!flushDestination(options.destination)) {
        summary.error =
            "the destination could not be flushed, so nothing was removed from the card";
        return;
    }
    for (const CardFile& file : files) {
        const CatalogueKey key = keyFor(options, destinationKey, file);
        if (!verifiedHere(catalogue, key, options.destination))
            continue;
        // The copy is read once more against the catalogue's hash: a copy changed since it was
        // verified is no proof.
        const auto entry = catalogue.Find(key);
        if (!entry || hashOfFile(options.destination / entry->storedAs) != entry->hash) {
            summary.kept.push_back({file.path, "its copy no longer matches what was verified"});
            continue;
        }
        if (::unlink((options.cardRoot / file.path).c_str()) == 0)
            ++summary.deleted;
        else
            summary.kept.push_back({file.path, std::strerror(errno)});
    }
}

// The lock, the catalogue and the card's listing every run begins with; false, with the error in
// `summary`, when one of them can't be had.
bool begin(const ImportOptions& options, const ImportLock& lock, Catalogue& catalogue,
           CardListing& listing, ImportSummary& summary) {
    if (!lock.Held()) {
        summary.error = lock.Error();
        return false;
    }
    if (!catalogue.IsOpen()) {
        summary.error = catalogue.Error();
        return false;
    }
    listing = listCardFiles(options.cardRoot);
    summary.skipped = listing.skipped;
    summary.found = listing.files.size();
    if (!listing.error.empty()) {
        summary.error = listing.error;
        return false;
    }
    return true;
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
    bool run(const std::vector<const CardFile*>& toCopy) {
        std::optional<InFlight> flight;
        for (const CardFile* file : toCopy) {
            progress.currentFile = file->path;
            auto run = std::make_shared<FileRun>(*this, *file);
            WrittenCopy written =
                writeCopy(options.cardRoot, *file, options.destination, run->name, run->hooks);
            if (flight && !settle(*flight)) {
                ::unlink(written.temporary.c_str());
                return false;
            }
            flight.reset();
            if (!written.outcome) {
                if (!record(*run, retried(*run, cardOrGone(written.outcome))))
                    return false;
                continue;
            }
            auto finished = std::async(std::launch::async, [run, written = std::move(written)] {
                return finishCopy(written, run->hooks);
            });
            flight = InFlight{run, std::move(finished)};
        }
        return !flight || settle(*flight);
    }

private:
    // One file's name, hooks and the bytes its reads added to the progress.
    struct FileRun {
        FileRun(Pipeline& pipeline, const CardFile& file)
            : file(file), name(importNameFor(file.modifiedNs / 1'000'000'000,
                                             pipeline.options.label, file.name)) {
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

    CopyOutcome cardOrGone(CopyOutcome outcome) const {
        if (outcome.failure == CopyFailure::CardRead && !cardStillThere(options.cardRoot))
            outcome.failure = CopyFailure::CardGone;
        return outcome;
    }

    // A failed file is tried once more, the whole of it, card read included.
    CopyOutcome retried(FileRun& run, CopyOutcome outcome) {
        if (outcome || stopsTheCard(outcome.failure))
            return outcome;
        progress.bytesDone -= run.counted;
        run.counted = 0;
        return cardOrGone(
            importFile(options.cardRoot, run.file, options.destination, run.name, run.hooks));
    }

    bool settle(InFlight& flight) {
        return record(*flight.run, retried(*flight.run, flight.finished.get()));
    }

    bool record(FileRun& run, const CopyOutcome& outcome) {
        const CardFile& file = run.file;
        if (outcome.failure == CopyFailure::Cancelled) {
            summary.cancelled = true;
            return false;
        }
        if (stopsTheCard(outcome.failure)) {
            summary.error = describeFailure(outcome.failure, outcome.error) + " while importing " +
                            file.path + "; import again to take up the rest";
            return false;
        }
        ++progress.filesDone;
        if (!outcome) {
            summary.failed.push_back({file.path, describeFailure(outcome.failure, outcome.error)});
            if (hooks.fileDone)
                hooks.fileDone({file, {}, summary.failed.back().reason, false, progress});
            return true;
        }
        if (!catalogue.Record(keyFor(options, destinationKey, file),
                              {outcome.hash, outcome.storedAs.string()})) {
            summary.error = catalogue.Error();
            return false;
        }
        run.hooks.stepDone(ImportStep::Catalogued);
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

ImportSummary freeVerifiedFiles(const ImportOptions& options, Catalogue& catalogue) {
    ImportSummary summary;
    const ImportLock lock(options.cardRoot);
    CardListing listing;
    if (!begin(options, lock, catalogue, listing, summary))
        return summary;
    std::error_code ignored;
    const std::string destinationKey = fs::canonical(options.destination, ignored).string();
    deleteVerified(options, destinationKey, listing.files, catalogue, summary);
    return summary;
}

std::string destinationProblem(const fs::path& destination, const fs::path& cardRoot) {
    struct stat folder {};
    if (::stat(destination.c_str(), &folder) != 0)
        return "the destination " + destination.string() + " does not exist";
    if (!S_ISDIR(folder.st_mode))
        return "the destination " + destination.string() + " is not a folder";
    std::error_code ignored;
    if (isBelow(fs::canonical(destination, ignored), fs::canonical(cardRoot, ignored)) ||
        (cardIsAMount(cardRoot) && sameFileSystem(destination, cardRoot)))
        return "the destination " + destination.string() +
               " is on the card itself; choose a folder on this PC";
    struct statvfs volume {};
    if (::access(destination.c_str(), W_OK) != 0 ||
        (::statvfs(destination.c_str(), &volume) == 0 && (volume.f_flag & ST_RDONLY)))
        return "the destination " + destination.string() + " can't be written";
    return {};
}

ImportSummary importCard(const ImportOptions& options, Catalogue& catalogue,
                         const ImportHooks& hooks) {
    ImportSummary summary;
    const ImportLock lock(options.cardRoot);
    CardListing listing;
    if (!begin(options, lock, catalogue, listing, summary))
        return summary;
    if (const std::string problem = destinationProblem(options.destination, options.cardRoot);
        !problem.empty()) {
        summary.error = problem;
        return summary;
    }
    std::error_code ignored;
    const std::string destinationKey = fs::canonical(options.destination, ignored).string();

    std::vector<const CardFile*> toCopy;
    ImportProgress progress;
    for (const CardFile& file : listing.files) {
        if (verifiedHere(catalogue, keyFor(options, destinationKey, file), options.destination)) {
            ++summary.alreadyImported;
            continue;
        }
        toCopy.push_back(&file);
        progress.bytesToCopy += file.size;
    }
    progress.filesToCopy = toCopy.size();

    // A file system that reports no size at all (fusefat does) can't be checked; a write that
    // finds it full still ends the import without a part file.
    struct statvfs volume {};
    if (::statvfs(options.destination.c_str(), &volume) == 0 && volume.f_blocks > 0) {
        const auto room = static_cast<std::uint64_t>(volume.f_bavail) * volume.f_frsize;
        if (room < progress.bytesToCopy) {
            summary.error = "the destination has " + sizeText(room) + " free; the import needs " +
                            sizeText(progress.bytesToCopy) + ", so nothing was copied";
            return summary;
        }
    }
    if (hooks.progress)
        hooks.progress(progress);

    Pipeline pipeline{options, destinationKey, catalogue, hooks, summary, progress};
    if (!pipeline.run(toCopy))
        return summary;
    if (options.deleteAfter)
        deleteVerified(options, destinationKey, listing.files, catalogue, summary);
    return summary;
}

} // namespace footage
