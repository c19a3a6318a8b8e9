// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>

#include <optional>

// What a window's control-colour handler answers for itself or one of its controls before it
// paints: the brush that fills its background, and how its text is drawn.
struct ControlColors {
    QBrush brush;                         // Qt::NoBrush: the control fills nothing
    std::optional<QColor> textColor;      // unset: the control's default text colour
    std::optional<QFont> font;            // unset: the dialog's font
    bool transparentText = false;         // text drawn without a background of its own
    std::optional<QColor> textBackground; // colour behind the text when not transparent
};
