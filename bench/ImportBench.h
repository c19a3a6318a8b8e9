// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bench/Measures.h"
#include "bench/Table.h"

namespace bench {

// Bringing the footage home from cards whose reads are capped at a card reader's rate
// (SlowCardMount): three cards at once and one card, verification included, against `cp -r` of
// the same files from the same cards run in parallel; what the import reads of each card; and
// what the catalogue costs per file.
void Import(const Setup& setup, Table& table);

} // namespace bench
