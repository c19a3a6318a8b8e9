// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/forms/Form.h"
#include "resources/dialogs/VeilTable.h"
#include "widgets/ControlMakers.h"
#include "widgets/StaticControl.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRect>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

namespace widgettest {

// A plain pop-up window with no controls of its own, painted with a background brush a test
// chooses; the controls under test are added to it and take their looks from it.
class HostDialog : public QWidget {
public:
    HostDialog() : form(*this, dialogs::Veil::Template, ControlsOfKind(*this)) {}

    QBrush background{QColor(0, 0, 128)};
    // The look it gives the labels added to it; unset: the system's face colours.
    std::optional<ControlColors> labelLook;

    // Places, shows and waits until the window can be drawn and receive the pointer.
    void Open() {
        form.Place(nullptr);
        show();
        (void)QTest::qWaitForWindowExposed(this);
    }
    QWindow* Window() const { return windowHandle(); }

    // Adds a control as the window's own, a label with the window's look for labels.
    void AddControl(QWidget* control, int id) {
        form.Add(*control, "", id);
        if (auto* label = dynamic_cast<StaticControl*>(control); label && labelLook)
            label->SetLook(*labelLook);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.setBrushOrigin(0, 0);
        for (const QRect& part : event->region())
            painter.fillRect(part, background);
    }

private:
    platform::Form form;
};

// The smallest rectangle holding every pixel of `image` that `isInk` accepts; empty if none.
inline QRect InkBox(const QImage& image, const std::function<bool(QRgb)>& isInk) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The largest difference of one colour channel.
inline int ChannelDistance(QRgb a, QColor b) {
    return std::max({std::abs(qRed(a) - b.red()), std::abs(qGreen(a) - b.green()),
                     std::abs(qBlue(a) - b.blue())});
}

// How close the closest pixel of `image` comes to `color`.
inline int ClosestDistance(const QImage& image, QColor color) {
    int best = 256;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = std::min(best, ChannelDistance(image.pixel(x, y), color));
    return best;
}

inline bool IsDark(QRgb pixel) {
    return qGray(pixel) < 110;
}

inline QImage Grab(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace widgettest
