// SPDX-License-Identifier: GPL-3.0-or-later
// The firmware page's text boxes paint the look their window gives them when it makes them: the
// window's tile, lined up with the window's own so no seam shows, and the light strip behind
// their text. Without a look they leave their background to the style.

#include "widgets/SkinnedEdit.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QColor even(200, 30, 30);
const QColor odd(30, 30, 200);
const QColor strip(246, 246, 247);

// A checker of single pixels: a tile started anywhere but at the window's corner shows at once.
QBrush CheckerTile() {
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.fill(even);
    tile.setPixelColor(1, 0, odd);
    tile.setPixelColor(0, 1, odd);
    return QBrush(tile);
}

QColor TileAt(QPoint inWindow) {
    return (inWindow.x() + inWindow.y()) % 2 == 0 ? even : odd;
}

ControlColors CheckerLook() {
    ControlColors look;
    look.brush = CheckerTile();
    look.textColor = Qt::black;
    look.textBackground = strip;
    return look;
}

// A text whose one mark sits low on its line: the top of the line is the strip alone.
const QString text = QStringLiteral("....");

struct BoxCase {
    const char* name;
    std::function<QWidget*(QWidget& window, const ControlColors* look)> make;
    // A point of the box inside the strip, above the text's marks.
    std::function<QPoint(const QWidget& box)> inStrip;
    friend void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }
};

QWidget* StatusLine(QWidget& window, const ControlColors* look) {
    auto* box = new SkinnedStatusLine(&window);
    if (look)
        box->SetLook(*look);
    box->setText(text);
    return box;
}

// The one line is centred in the box, as wide as its text.
QPoint StatusStrip(const QWidget& box) {
    const QFontMetrics metrics(box.font());
    return box.rect().center() - QPoint(0, metrics.height() / 2 - 1);
}

QWidget* NotesBox(QWidget& window, const ControlColors* look) {
    auto* box = new SkinnedNotesBox(&window);
    if (look)
        box->SetLook(*look);
    box->setPlainText(text);
    return box;
}

// The notes start at the box's top-left corner.
QPoint NotesStrip(const QWidget&) {
    return {1, 1};
}

class SkinnedBox : public testing::TestWithParam<BoxCase> {
protected:
    // A box at an odd place in its window, drawn as the window would draw it.
    QImage Drawn(const ControlColors* look) {
        box = GetParam().make(window, look);
        box->setGeometry(place);
        return box->grab().toImage();
    }

    QWidget window;
    QWidget* box = nullptr;
    const QRect place{7, 4, 120, 40};
};

TEST_P(SkinnedBox, PaintsTheWindowsTileFromTheWindowsCornerAndTheStripBehindItsText) {
    const ControlColors look = CheckerLook();
    const QImage drawn = Drawn(&look);

    for (const QPoint corner : {QPoint(place.width() - 1, place.height() - 1),
                                QPoint(place.width() - 1, 0), QPoint(0, place.height() - 1)})
        EXPECT_EQ(drawn.pixelColor(corner), TileAt(corner + place.topLeft()))
            << corner.x() << "," << corner.y();
    EXPECT_EQ(drawn.pixelColor(GetParam().inStrip(*box)), strip);
}

TEST_P(SkinnedBox, WithoutALookShowsNoTile) {
    const QImage drawn = Drawn(nullptr);

    for (int x = 0; x < place.width(); ++x)
        for (int y = 0; y < place.height(); ++y) {
            const QColor pixel = drawn.pixelColor(x, y);
            ASSERT_TRUE(pixel != even && pixel != odd) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Boxes, SkinnedBox,
                         testing::Values(BoxCase{"status", StatusLine, StatusStrip},
                                         BoxCase{"notes", NotesBox, NotesStrip}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
