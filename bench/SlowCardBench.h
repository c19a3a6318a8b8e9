// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bench/Measures.h"
#include "bench/Table.h"

namespace bench {

// The program on a card model whose flush takes 40 ms (SlowCardMount): start, first start and
// each kind of user action, against a bare dialog or one durable replace on the same card.
void SlowCard(const Setup& setup, Table& table);

} // namespace bench
