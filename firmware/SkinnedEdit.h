// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

// The firmware page's read-only text boxes. Like every skinned control they ask their window's
// control-colour handler before they paint: the returned brush fills the box, the text colour
// draws the letters and the text background colour lies behind them. Neither has a frame or
// scroll bars.

// The one-line status box, its text centred. It is one line high, so a line feed in its text
// shows as a blank and what follows stays in view; the text itself is kept as it was set.
class SkinnedStatusLine : public QLineEdit {
public:
    SkinnedStatusLine();

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The multi-line notes box, left aligned; lines are never wrapped.
class SkinnedNotesBox : public QPlainTextEdit {
public:
    SkinnedNotesBox();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintTextBackground(QPainter& painter, const QColor& color);
};
