// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>

namespace platform {

// The fixed colours of the standard controls the skin keeps (the lists, the time field, the
// calendar): black text on white, light grey buttons, a blue highlight with white text, grey
// for what is disabled. Set on those controls, so a dark or high-contrast desktop palette never
// shows through the skin's light surfaces.
QPalette SkinPalette();

} // namespace platform
