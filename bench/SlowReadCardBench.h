// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bench/Measures.h"
#include "bench/Table.h"

namespace bench {

// The program and the command line on the slow-read card model (every call 3 ms, every flush
// 40 ms, one call at a time): each row with the calls the card answered, from the model's log.
void SlowReadCard(const Setup& setup, Table& table);

// The slow-read card's first rows alone: the first paint on tmpfs and its peak memory against
// the same-content window, and what Japanese adds over English.
void TmpfsPaint(const Setup& setup, Table& table);

} // namespace bench
