// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/ControlColors.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <optional>

// The firmware page's read-only text boxes. Their window gives them their look when it makes
// them: the brush fills the box, lined up with the window's own background, the text colour draws
// the letters and the text background colour lies behind them. Without a look they paint as
// plain boxes. Neither has a frame or scroll bars.

// The one-line status box, its text centred. It is one line high, so a line feed in its text
// shows as a blank and what follows stays in view; the text itself is kept as it was set.
class SkinnedStatusLine : public QLineEdit {
public:
    explicit SkinnedStatusLine(QWidget* parent = nullptr);

    void SetLook(const ControlColors& chosen);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<ControlColors> look;
};

// The multi-line notes box, left aligned; lines are never wrapped.
class SkinnedNotesBox : public QPlainTextEdit {
public:
    explicit SkinnedNotesBox(QWidget* parent = nullptr);

    void SetLook(const ControlColors& chosen);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintTextBackground(QPainter& painter, const QColor& color);

    std::optional<ControlColors> look;
};
