// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "footage/CardFiles.h"
#include "footage/ImportNames.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace footage {

// The steps of one file's import, in order, each done when it is reported.
enum class ImportStep { TemporaryWritten, Flushed, Compared, Renamed, Catalogued };

// Why a file was not imported, in the terms the user is told.
enum class CopyFailure {
    None,
    CardRead,            // the card refused a read
    CardGone,            // the card or the file went away
    CardChanged,         // the file on the card is not the size it was listed with
    Mismatch,            // the copy read back differs from what was read on the card
    DestinationFull,     // no room left at the destination
    DestinationReadOnly, // the destination can't be written
    DestinationWrite,    // any other write failure at the destination
    Cancelled,
};

std::string DescribeFailure(CopyFailure failure, int error);

struct CopyHooks {
    std::function<void(std::uint64_t bytes)> bytesRead; // after each read from the card
    std::function<void(ImportStep step)> stepDone;
    const std::atomic<bool>* cancel = nullptr;
};

struct CopyOutcome {
    CopyFailure failure = CopyFailure::None;
    int error = 0;
    std::uint64_t hash = 0;          // xxh3 of the card file's bytes, as read once
    std::filesystem::path storedAs;  // below the destination: "2026-12-15/2026..._FILE0001.MP4"
    bool sameBytesWereThere = false; // the name already held these bytes; nothing was renamed

    explicit operator bool() const { return failure == CopyFailure::None; }
};

// Copies one card file into the destination so that no final name ever holds a part of it: the
// bytes go to a hidden temporary name in the day's folder while their hash is computed from the
// one read of the card; the copy gets the card file's time, is flushed, read back past the page
// cache and compared, and only then renamed to its final name. A name that holds other bytes is
// never replaced (a number is added); one holding the same bytes counts as the copy. On any
// failure no temporary file is left and the card is not touched.
CopyOutcome ImportFile(const std::filesystem::path& cardRoot, const CardFile& file,
                       const std::filesystem::path& destinationRoot, const ImportName& name,
                       const CopyHooks& hooks);

// A card file read once into its temporary name, not yet flushed, compared or renamed.
struct WrittenCopy {
    std::filesystem::path cardRoot;
    CardFile file;
    std::filesystem::path dayFolder;
    std::string fileName; // the final name it is meant for
    std::filesystem::path temporary;
    CopyOutcome outcome; // the hash, or why the writing failed (then no temporary is left)
};

// ImportFile in its two halves, so that the card can be read for the next file while the
// destination flushes and reads back this one: the half that reads the card...
WrittenCopy WriteCopy(const std::filesystem::path& cardRoot, const CardFile& file,
                      const std::filesystem::path& destinationRoot, const ImportName& name,
                      const CopyHooks& hooks);
// ...and the half that only touches the destination. On failure no temporary file is left.
CopyOutcome FinishCopy(const WrittenCopy& written, const CopyHooks& hooks);

// The xxh3 hash of a whole file, read with plain calls; nothing when it can't be read.
std::optional<std::uint64_t> HashOfFile(const std::filesystem::path& path);

} // namespace footage
