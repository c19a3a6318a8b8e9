// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

// Where and in which font a text is shown whole.
struct FittedText {
    QRect place;
    QFont font;
    bool whole = true; // false when even the smallest font does not fit the room
};

// How a control lays its text out inside its rectangle.
struct TextBox {
    int flags = 0; // Qt alignment and wrapping flags the control draws with
    QSize padding; // room the control keeps free around the text, both sides together
};

// The smallest font size a text is shrunk to, in pixels.
inline constexpr int readableFloorPixels = 9;

// Whether `text` in `font` laid out as `box` says lies whole inside `size`.
bool TextFits(const QString& text, const QFont& font, const TextBox& box, const QSize& size);

// The rule every text control follows. The text stays at its template place `templatePlace`
// (in the parent's coordinates); where it does not fit there, the control first wraps into
// more lines, then grows to the right and below into room no other control of its window
// takes, and only where that room is not enough takes a smaller size of the same font, down to
// the readable floor.
FittedText FitTextToRoom(const QWidget& control, const QRect& templatePlace, const QString& text,
                         const QFont& font, const TextBox& box);
