// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/MainWindowLink.h"

// Starts as null, so callers test it before they call.
MainWindowLink* theMainWindow = nullptr;
