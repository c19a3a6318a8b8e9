// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "footage/CardFiles.h"
#include "footage/FileImport.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace footage {

class Catalogue;

struct ImportOptions {
    std::filesystem::path cardRoot;
    std::string label; // the camera's label: names the files and keys the catalogue
    std::filesystem::path destination;
    bool deleteAfter = false; // remove from the card what the catalogue holds as verified here
    // What tells this card from another of its label (CardIdentity); read from the card when
    // empty.
    std::string card{};
};

struct ImportProgress {
    std::size_t filesDone = 0;
    std::size_t filesToCopy = 0;
    std::uint64_t bytesDone = 0;
    std::uint64_t bytesToCopy = 0;
    std::string currentFile; // below the card's root
};

// One file's outcome, as the import reports it when the file is done with.
struct FileReport {
    const CardFile& file;
    std::string storedAs; // below the destination; empty when it failed
    std::string failure;  // why it was not imported; empty when it was
    bool alreadyThere = false;
    const ImportProgress& progress; // with this file counted
};

struct ImportHooks {
    std::function<void(const ImportProgress& progress)> progress;
    std::function<void(const FileReport& report)> fileDone;
    std::function<void(ImportStep step, const CardFile& file)> stepDone;
    const std::atomic<bool>* cancel = nullptr;
};

struct FileProblem {
    std::string path;
    std::string reason;
};

struct ImportSummary {
    std::string error; // why the card's import stopped or never began; empty when it ran through
    ImportFault fault; // the same, for a window to say in its language
    bool cancelled = false;
    std::size_t found = 0;           // regular files below DCIM
    std::size_t copied = 0;          // copied and verified in this run
    std::size_t alreadyImported = 0; // catalogued before, or found at the destination
    std::size_t deleted = 0;         // removed from the card after verification
    std::uint64_t bytesCopied = 0;
    std::vector<FileProblem> failed; // not imported; they stay on the card
    std::vector<FileProblem> kept;   // verified, but could not be removed from the card
    std::vector<SkippedEntry> skipped;

    bool Complete() const { return error.empty() && !cancelled && failed.empty(); }
};

// Why `destination` can't take an import from the card at `cardRoot`: missing, not a folder,
// read-only, or on the card itself; empty when it can. `fault` gets the same.
std::string DestinationProblem(const std::filesystem::path& destination,
                               const std::filesystem::path& cardRoot, ImportFault& fault);

// Imports every file below the card's DCIM folder that the catalogue does not hold as verified
// at this destination, one file after the other, the card read once per file. Refused before
// the first byte when another import of the card runs, the destination can't take it or lacks
// the room. A file whose copy fails is tried once more, then named and left on the card; a card
// that goes away or a destination that fills up ends the card's import, and the next import
// takes up exactly the files not yet verified.
ImportSummary ImportCard(const ImportOptions& options, Catalogue& catalogue,
                         const ImportHooks& hooks = {});

// Only the freeing of --delete-after, with nothing imported first: once the destination is
// flushed, removes from the card the files the catalogue holds as verified there whose copies
// are still there. Refused, as an import is, while another import of the card runs.
ImportSummary FreeVerifiedFiles(const ImportOptions& options, Catalogue& catalogue);

// What an import would do, found without writing anything: not on the card, not at the
// destination, not in the catalogue.
struct PlannedCopy {
    std::string cardPath; // below the card's root
    std::string storedAs; // below the destination; a name taken by other bytes gets a number
    std::uint64_t size = 0;
};
struct ImportPlan {
    std::string error; // why the import would not begin; empty when it would
    std::size_t found = 0;
    std::size_t alreadyImported = 0;
    std::vector<PlannedCopy> toCopy;
    std::vector<std::string> toRemove; // with deleteAfter: every file once it is verified
    std::vector<SkippedEntry> skipped;
};

// The import of ImportCard planned: the same listing, destination checks and catalogue look-ups,
// with no lock taken and nothing written. Without a catalogue, nothing counts as imported yet.
ImportPlan PlanImport(const ImportOptions& options, Catalogue* catalogue);

} // namespace footage
