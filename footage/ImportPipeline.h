// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "footage/CardImport.h"
#include "footage/Catalogue.h"

#include <string>
#include <vector>

namespace footage {

// How the catalogue knows a card file imported to the destination of `destinationKey` (its
// absolute path).
CatalogueKey CatalogueKeyFor(const ImportOptions& options, const std::string& destinationKey,
                             const CardFile& file);

// Imports `toCopy`, files of one card, in a pipeline of two: while one copy is flushed, read
// back and renamed on a thread of its own, the card is already read for the next file, so the
// card never waits for the destination. A failed file is tried once more, whole; every file is
// recorded in the catalogue, reported and counted in `summary` and `progress` in the card's
// order. False when the card's import stopped (a pulled card, a full or read-only destination,
// a cancel, a catalogue that can't be written), with the reason in `summary`.
bool ImportFiles(const ImportOptions& options, const std::string& destinationKey,
                 Catalogue& catalogue, const ImportHooks& hooks,
                 const std::vector<const CardFile*>& toCopy, ImportSummary& summary,
                 ImportProgress& progress);

} // namespace footage
