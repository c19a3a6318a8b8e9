// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/CButtonST.h"

// The hover button: a CButtonST that never lights up under the pointer and draws its caption a
// second time, nine blanks in front, centred on a 75 x 24 box at its top-left corner.
class MyButton : public CButtonST {
public:
    explicit MyButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QColor captionColor{0, 0, 0};
};
