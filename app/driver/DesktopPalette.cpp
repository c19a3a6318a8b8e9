// SPDX-License-Identifier: GPL-3.0-or-later
// The driver's "palette" command: the program under the colours a desktop theme gives every
// application, so that tests and screenshots see what a dark or high-contrast desktop shows.

#include "app/driver/Driver.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

namespace {

// Light text on dark surfaces, as a dark desktop theme sets them.
QPalette DarkPalette() {
    QPalette dark(QColor(238, 238, 236), QColor(53, 53, 53), QColor(80, 80, 80), QColor(20, 20, 20),
                  QColor(40, 40, 40), QColor(238, 238, 236), Qt::white, QColor(36, 36, 36),
                  QColor(48, 48, 48));
    dark.setColor(QPalette::ButtonText, QColor(238, 238, 236));
    dark.setColor(QPalette::AlternateBase, QColor(45, 45, 45));
    dark.setColor(QPalette::Highlight, QColor(21, 83, 158));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

// White on black with a yellow highlight, as a high-contrast desktop theme sets them.
QPalette HighContrastPalette() {
    QPalette contrast(Qt::white, Qt::black, Qt::white, Qt::white, Qt::gray, Qt::white, Qt::yellow,
                      Qt::black, Qt::black);
    contrast.setColor(QPalette::ButtonText, Qt::white);
    contrast.setColor(QPalette::AlternateBase, Qt::black);
    contrast.setColor(QPalette::Highlight, Qt::yellow);
    contrast.setColor(QPalette::HighlightedText, Qt::black);
    return contrast;
}

} // namespace

void Driver::UsePalette(const std::vector<std::string>& words) {
    const std::string name = words.size() == 2 ? words[1] : "";
    if (name == "dark")
        QApplication::setPalette(DarkPalette());
    else if (name == "contrast")
        QApplication::setPalette(HighContrastPalette());
    else if (name == "default")
        QApplication::setPalette(QApplication::style()->standardPalette());
    else {
        answer("error usage: palette default|dark|contrast");
        return;
    }
    answer("ok");
}
