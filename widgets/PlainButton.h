// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/SkinnedButton.h"

// The hover button: a SkinnedButton that never lights up under the pointer and draws its caption a
// second time, nine blanks in front, centred on a 75 x 24 box at its top-left corner.
class PlainButton : public SkinnedButton {
public:
    explicit PlainButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QColor captionColor{0, 0, 0};
};
