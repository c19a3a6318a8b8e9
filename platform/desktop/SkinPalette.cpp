// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/SkinPalette.h"

namespace platform {

// Builds the palette afresh on each call: the constructor fills the general roles for every colour
// group, then single roles are replaced.
QPalette SkinPalette() {
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor face(240, 240, 240);
    const QColor grey(109, 109, 109);
    QPalette colours(black, face, white, QColor(160, 160, 160), QColor(200, 200, 200), black, white,
                     white, face);
    colours.setColor(QPalette::ButtonText, black);
    colours.setColor(QPalette::AlternateBase, face);
    colours.setColor(QPalette::Highlight, QColor(0, 90, 170));
    colours.setColor(QPalette::HighlightedText, white);
    colours.setColor(QPalette::PlaceholderText, grey);
    colours.setColor(QPalette::ToolTipBase, white);
    colours.setColor(QPalette::ToolTipText, black);
    // Must follow the ButtonText line above: setColor without a group writes all groups, so
    // running it later would turn disabled button text black again.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(QPalette::Disabled, role, grey);
    return colours;
}

} // namespace platform
