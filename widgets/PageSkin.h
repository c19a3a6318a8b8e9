// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/ControlColors.h"

#include <QBrush>
#include <QFont>

#include <vector>

class QPainter;
class QPaintEvent;
class QWidget;
class QRect;

namespace platform {
class Form;
}

// The shared look of the program's windows: a background tiled from a bitmap and heavy labels.

// A brush repeating bitmap resource `number` from the painted window's top-left corner.
QBrush PatternBrush(int number);

// The heavy label font of the pages (cell height 19) and of the settings host's tabs (20).
QFont LabelFont();
QFont TabFont();

// The colours of a heavy label over the window's background, in the default text colour or in
// white.
ControlColors LabelColors(const QBrush& background, const QFont& labelFont);
ControlColors WhiteLabelColors(const QBrush& background, const QFont& labelFont);

// Gives the listed labels of a window the simple style: their text is drawn straight over the
// window's own background, which then shows behind the letters.
void ApplySimpleLabelStyle(const platform::Form& window, const std::vector<int>& labelIds);

// Fills what `event` repaints of `window` with its background, tiled from the window's corner.
void PaintBackground(QWidget& window, const QPaintEvent& event, const QBrush& background);

// The frame that marks the control with the keyboard focus, the same on every skinned control:
// two pixels of blue inside `rect`, rounded like the buttons' faces.
void DrawSkinFocusFrame(QPainter& painter, const QRect& rect);
