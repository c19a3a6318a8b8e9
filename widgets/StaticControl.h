// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/forms/TextFitting.h"
#include "widgets/ControlColors.h"
#include "widgets/TextFit.h"

#include <QPixmap>
#include <QWidget>

#include <optional>
#include <string>

// A static control: a left-aligned text that wraps at words, or a bitmap, drawn with the brush,
// font and colours its window gave it (else the system's face colours). Unless it has the
// simple style it first fills its rectangle with that brush, tiled from its own top-left corner;
// a simple static leaves its background alone. Its text is fitted to the room its window leaves
// it (TextFitting).
class StaticControl : public QWidget, public platform::TextFitting {
public:
    explicit StaticControl(QWidget* parent = nullptr);

    void SetText(const std::string& text);
    // Its brush, font and colours, given by its window when the window makes it.
    void SetLook(const ControlColors& look);
    ControlColors Look();
    const std::string& Text() const { return text; }
    void SetBitmap(const QPixmap& bitmap);
    // Adds the simple style and drops any image; the style is never taken away again.
    void MakeSimple();
    bool IsSimple() const { return simple; }
    bool HasBitmap() const { return !bitmap.isNull(); }

    // The colour its text was last drawn in.
    QColor TextColor() const { return lastTextColor; }

    void FitText() override;
    // The font its text is drawn with: the one its window chose, made smaller where the text
    // needed it.
    QFont TextFont();
    // How it lays its text out.
    static TextBox Layout();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont ChosenFont();

    std::string text;
    QPixmap bitmap;
    bool simple = false;
    QColor lastTextColor = Qt::black;
    std::optional<QFont> fittedFont;
    std::optional<ControlColors> look;
};

// The text a static control shows for a template text: "&&" is one ampersand, a lone "&" before
// a character marks a keyboard shortcut and is not shown.
QString DisplayedStaticText(const std::string& text);
