// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Makes the next read(2) or fread(3) of this test process fail as a flaky card does (EIO),
// whoever calls it: the shim stands in for both functions in the test program.
namespace readfailure {
void FailNextRead();
void Disarm();
} // namespace readfailure
