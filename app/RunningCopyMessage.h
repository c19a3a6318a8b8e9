// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Tells the user that another copy of the program already runs: on standard error, and in a
// message box as well when there is no terminal to read it (started from the desktop).
void TellCopyIsRunning();
