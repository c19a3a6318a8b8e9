// SPDX-License-Identifier: GPL-3.0-or-later
#include "footage/CardImport.h"

#include "footage/CardIdentity.h"
#include "footage/Catalogue.h"
#include "footage/ImportLock.h"
#include "footage/ImportPipeline.h"
#include "footage/Leftovers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace fs = std::filesystem;

namespace footage {
namespace {

// Copies a card's footage into a destination folder, frees verified files from the card, or plans
// an import without changing anything. The two runs that change files fill in the card's identity,
// hold the lock and pass BeginRun before they go further. ImportCard then checks the destination
// and its room, leaves the copying to ImportFiles, and deletes last and only when asked. The
// catalogue ties these together: VerifiedHere decides from it what need not be copied and what may
// be considered for deletion. Problems end up in the summary or plan as text.
std::string SizeText(std::uint64_t bytes) {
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

// Compares whole path parts, not characters: "/a/b/c" is below "/a/b", but "/a/bc" is not. A
// folder counts as below itself. An empty path, which a failed fs::canonical gives, is below
// nothing.
bool IsBelow(const fs::path& path, const fs::path& folder) {
    if (path.empty() || folder.empty())
        return false;
    const auto [end, _] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

// True when the catalogue holds the file as verified here and its copy is still there whole.
bool VerifiedHere(Catalogue& catalogue, const CatalogueKey& key, const fs::path& destination) {
    const auto entry = catalogue.Find(key);
    if (!entry)
        return false;
    struct stat copy {};
    // lstat keeps a link put in the copy's place from counting as the copy. Only the size is
    // compared here, which is cheap enough for every file; DeleteVerified reads the content as
    // well.
    return ::lstat((destination / entry->storedAs).c_str(), &copy) == 0 && S_ISREG(copy.st_mode) &&
           static_cast<std::uint64_t>(copy.st_size) == key.size;
}

// False also when either path can't be examined.
bool SameFileSystem(const fs::path& one, const fs::path& other) {
    struct stat first {};
    struct stat second {};
    return ::stat(one.c_str(), &first) == 0 && ::stat(other.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev;
}

// A card is a file system of its own; a card folder that is not (a copy of a card's files, a
// test's folder) shares its file system with others, which says nothing of the destination.
bool CardIsAMount(const fs::path& cardRoot) {
    return !SameFileSystem(cardRoot, cardRoot / "..");
}

// Flushes every file system the destination's writes went to, before anything leaves the card.
bool FlushDestination(const fs::path& destination) {
    const int fd = ::open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // syncfs writes back the whole file system the descriptor is on, so one call serves all the
    // copies there. Without it a power cut could lose a copy still in memory after its original is
    // gone.
    const bool flushed = ::syncfs(fd) == 0;
    ::close(fd);
    return flushed;
}

// Removes a file from the card only after the flush, the catalogue and size check, and a fresh
// hash of the copy have all passed, in that order. A file without a verified copy stays on the
// card and is not named in `kept`; one whose hash differs or whose removal fails is.
void DeleteVerified(const ImportOptions& options, const std::string& destinationKey,
                    const std::vector<CardFile>& files, Catalogue& catalogue,
                    ImportSummary& summary) {
    if (!FlushDestination(options.destination)) {
        summary.error =
            "the destination could not be flushed, so nothing was removed from the card";
        summary.fault = {ImportProblem::DestinationNotFlushed, {}};
        return;
    }
    for (const CardFile& file : files) {
        const CatalogueKey key = CatalogueKeyFor(options, destinationKey, file);
        if (!VerifiedHere(catalogue, key, options.destination))
            continue;
        // The copy is read once more against the catalogue's hash: a copy changed since it was
        // verified is no proof.
        const auto entry = catalogue.Find(key);
        if (!entry || HashOfFile(options.destination / entry->storedAs) != entry->hash) {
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
bool BeginRun(const ImportOptions& options, const ImportLock& lock, Catalogue& catalogue,
              CardListing& listing, ImportSummary& summary) {
    // The lock comes first, so the card is not even listed without it.
    if (!lock.Held()) {
        summary.error = lock.Error();
        summary.fault = lock.Fault();
        return false;
    }
    if (!catalogue.IsOpen()) {
        summary.error = catalogue.Error();
        summary.fault = {ImportProblem::CatalogueUnusable, {catalogue.Error()}};
        return false;
    }
    listing = ListCardFiles(options.cardRoot);
    summary.skipped = listing.skipped;
    summary.found = listing.files.size();
    if (!listing.error.empty()) {
        summary.error = listing.error;
        summary.fault = listing.fault;
        return false;
    }
    return true;
}

// Works on its own copy, so the caller's options stay as given. An identity the caller chose is
// kept; otherwise it is looked up, and may still be empty for a folder that is no mount.
ImportOptions WithCardIdentity(ImportOptions options) {
    if (options.card.empty())
        options.card = CardIdentity(options.cardRoot);
    return options;
}

} // namespace

// Does the deletion step of an import alone, for files that earlier runs copied and verified. The
// lock object lives until the function returns, so it covers the deletion too.
ImportSummary FreeVerifiedFiles(const ImportOptions& given, Catalogue& catalogue) {
    const ImportOptions options = WithCardIdentity(given);
    ImportSummary summary;
    const ImportLock lock(options.cardRoot);
    CardListing listing;
    if (!BeginRun(options, lock, catalogue, listing, summary))
        return summary;
    std::error_code ignored;
    // The resolved path makes one key of a folder reached by different spellings or links. A
    // missing destination gives an empty key instead of an exception, and DeleteVerified then
    // stops at the flush, which can't open the folder.
    const std::string destinationKey = fs::canonical(options.destination, ignored).string();
    DeleteVerified(options, destinationKey, listing.files, catalogue, summary);
    return summary;
}

// Returns the sentence for the user and sets `fault` to match, or returns an empty string and
// clears `fault`. Existence is tested first, since the later tests need a folder they can resolve.
std::string DestinationProblem(const fs::path& destination, const fs::path& cardRoot,
                               ImportFault& fault) {
    const std::string named = "the destination " + destination.string();
    const auto fails = [&](ImportProblem problem, const std::string& sentence) {
        fault = {problem, {destination.string()}};
        return sentence;
    };
    struct stat folder {};
    if (::stat(destination.c_str(), &folder) != 0)
        return fails(ImportProblem::DestinationMissing, named + " does not exist");
    if (!S_ISDIR(folder.st_mode))
        return fails(ImportProblem::DestinationNotAFolder, named + " is not a folder");
    std::error_code ignored;
    // The path test catches a folder inside the card; the device test catches the same card
    // reached through another mount. The device test is left out when the card folder is no mount
    // of its own, as it would then refuse every destination on that disk.
    if (IsBelow(fs::canonical(destination, ignored), fs::canonical(cardRoot, ignored)) ||
        (CardIsAMount(cardRoot) && SameFileSystem(destination, cardRoot)))
        return fails(ImportProblem::DestinationOnCard,
                     named + " is on the card itself; choose a folder on this PC");
    struct statvfs volume {};
    if (::access(destination.c_str(), W_OK) != 0 ||
        (::statvfs(destination.c_str(), &volume) == 0 && (volume.f_flag & ST_RDONLY)))
        return fails(ImportProblem::DestinationReadOnly, named + " can't be written");
    fault = {};
    return {};
}

ImportSummary ImportCard(const ImportOptions& given, Catalogue& catalogue,
                         const ImportHooks& hooks) {
    const ImportOptions options = WithCardIdentity(given);
    ImportSummary summary;
    const ImportLock lock(options.cardRoot);
    CardListing listing;
    if (!BeginRun(options, lock, catalogue, listing, summary))
        return summary;
    // The fault goes straight into the summary, so it and the error text are set together.
    if (const std::string problem =
            DestinationProblem(options.destination, options.cardRoot, summary.fault);
        !problem.empty()) {
        summary.error = problem;
        return summary;
    }
    // A copy left half-done by a killed import is of no use, whether or not its file is
    // still on the card.
    RemoveLeftoverTemporaries(options.destination);
    std::error_code ignored;
    const std::string destinationKey = fs::canonical(options.destination, ignored).string();

    // These point into `listing.files`, which must not grow, shrink or be reordered until
    // ImportFiles is done.
    std::vector<const CardFile*> toCopy;
    ImportProgress progress;
    for (const CardFile& file : listing.files) {
        if (VerifiedHere(catalogue, CatalogueKeyFor(options, destinationKey, file),
                         options.destination)) {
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
        // f_bavail counts the blocks open to ordinary users, leaving out any reserve for root.
        // With 1,000 blocks of 4,096 bytes, room is 4,096,000 bytes, which SizeText shows as "3.9
        // MiB". An exact fit is let through, and so is an import with nothing to copy.
        const auto room = static_cast<std::uint64_t>(volume.f_bavail) * volume.f_frsize;
        if (room < progress.bytesToCopy) {
            summary.error = "the destination has " + SizeText(room) + " free; the import needs " +
                            SizeText(progress.bytesToCopy) + ", so nothing was copied";
            summary.fault = {ImportProblem::DestinationLacksRoom,
                             {SizeText(room), SizeText(progress.bytesToCopy)}};
            return summary;
        }
    }
    // Reports the totals before the first file, so a display can start from a known amount.
    if (hooks.progress)
        hooks.progress(progress);

    // A false result ends the run here, before any deletion.
    if (!ImportFiles(options, destinationKey, catalogue, hooks, toCopy, summary, progress))
        return summary;
    // Passes the whole listing, not `toCopy`, so files verified by earlier runs are freed as well.
    // Each one is looked up in the catalogue again, so a file that has no verified copy stays.
    if (options.deleteAfter)
        DeleteVerified(options, destinationKey, listing.files, catalogue, summary);
    return summary;
}

// Follows ImportCard's choices without taking the lock, copying or deleting. Without a catalogue
// no file counts as imported, so all of them are listed for copying.
ImportPlan PlanImport(const ImportOptions& given, Catalogue* catalogue) {
    const ImportOptions options = WithCardIdentity(given);
    ImportPlan plan;
    const CardListing listing = ListCardFiles(options.cardRoot);
    plan.skipped = listing.skipped;
    plan.found = listing.files.size();
    // Needed for the call only; the plan reports the text alone.
    ImportFault fault;
    plan.error = !listing.error.empty()
                     ? listing.error
                     : DestinationProblem(options.destination, options.cardRoot, fault);
    if (!plan.error.empty())
        return plan;
    if (catalogue && !catalogue->IsOpen()) {
        plan.error = catalogue->Error();
        return plan;
    }
    std::error_code ignored;
    const std::string destinationKey = fs::canonical(options.destination, ignored).string();
    for (const CardFile& file : listing.files) {
        // Comes before the check for verified copies, because a real run would remove both the
        // files already imported and those it is about to copy.
        if (options.deleteAfter)
            plan.toRemove.push_back(file.path);
        if (catalogue && VerifiedHere(*catalogue, CatalogueKeyFor(options, destinationKey, file),
                                      options.destination)) {
            ++plan.alreadyImported;
            continue;
        }
        // Whole seconds are enough for the name: 5,999,999,999 ns becomes 5.
        const ImportName name =
            ImportNameFor(file.modifiedNs / 1'000'000'000, options.label, file.name);
        plan.toCopy.push_back({file.path, name.day + "/" + name.file, file.size});
    }
    return plan;
}

} // namespace footage
