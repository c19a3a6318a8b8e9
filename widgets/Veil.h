// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/forms/Form.h"

#include <QBrush>
#include <QWidget>

// The translucent dark veil laid over the main window while a question is asked. It is a child
// of its owner that paints the translucent colour over the owner's client area itself, so it
// needs no compositor and sits right on every desktop and at any scale.
class Veil : public QWidget {
public:
    // Covers the client area of `owner`, else of the main window, and follows its size; shown
    // by its user.
    explicit Veil(QWidget* owner = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QBrush brush;
    platform::Form form;
};
