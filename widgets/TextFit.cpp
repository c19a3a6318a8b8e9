// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/TextFit.h"

#include "widgets/StaticControl.h"

#include <QFontInfo>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace {

// Space kept between a grown control and its neighbours or its window's edge.
constexpr int gap = 2;

// Labels laid over each other in the template take turns (a question and its answer): they are
// not each other's neighbours.
bool TakesTurnsWith(const QWidget& sibling, const QWidget& control, const QRect& place) {
    const auto* label = dynamic_cast<const StaticControl*>(&sibling);
    return dynamic_cast<const StaticControl*>(&control) && label && !label->HasBitmap() &&
           sibling.geometry().intersects(place);
}

// The right and bottom edges up to which a control at `place` may grow.
struct Room {
    int right;          // when it grows to the right only
    int bottom;         // when it grows down only
    int bottomWhenWide; // when it grows to the right, then down
};

Room RoomAround(const QWidget& control, const QRect& place) {
    const QWidget* parent = control.parentWidget();
    Room room{place.right(), place.bottom(), place.bottom()};
    if (!parent)
        return room;
    room.right = std::max(place.right(), parent->width() - 1 - gap);
    const int lowest = std::max(place.bottom(), parent->height() - 1 - gap);
    room.bottom = room.bottomWhenWide = lowest;

    std::vector<QRect> neighbours;
    for (QObject* child : parent->children()) {
        auto* sibling = qobject_cast<QWidget*>(child);
        if (!sibling || sibling == &control || sibling->isWindow() ||
            TakesTurnsWith(*sibling, control, place))
            continue;
        neighbours.push_back(sibling->geometry());
    }
    // Growing takes the strip beside or below the place; a neighbour reaching into that strip
    // ends the growth before it, or at once when it already touches the place itself.
    for (const QRect& r : neighbours)
        if (r.top() <= place.bottom() && r.bottom() >= place.top() && r.right() > place.right())
            room.right = std::min(room.right, r.left() > place.right()
                                                  ? std::max(place.right(), r.left() - 1 - gap)
                                                  : place.right());
    const auto bottomFor = [&](int right) {
        int bottom = lowest;
        for (const QRect& r : neighbours)
            if (r.left() <= right && r.right() >= place.left() && r.bottom() > place.bottom())
                bottom = std::min(bottom, r.top() > place.bottom()
                                              ? std::max(place.bottom(), r.top() - 1 - gap)
                                              : place.bottom());
        return bottom;
    };
    room.bottom = bottomFor(place.right());
    room.bottomWhenWide = bottomFor(room.right);
    return room;
}

int PixelSizeOf(const QFont& font) {
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

// The widest line and the height of `layout`'s text laid out in lines of `width`, as drawing
// lays it out, so fallback faces and their taller lines count. Laying out again reuses the
// shaping of the first time.
QSizeF LaidOutExtent(QTextLayout& layout, qreal width) {
    layout.beginLayout();
    QSizeF extent(0, 0);
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Drawing counts the leading between lines too.
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        extent.setWidth(std::max(extent.width(), line.naturalTextWidth()));
        extent.setHeight(extent.height() + line.height());
    }
    layout.endLayout();
    return extent;
}

void SetWrapping(QTextLayout& layout, bool wraps) {
    QTextOption option;
    option.setWrapMode(wraps ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
}

// Whether `text` laid out in `font` takes at most `width` x `height` pixels.
bool LayoutFits(const QString& text, const QFont& font, bool wraps, int width, int height) {
    QTextLayout layout(text, font);
    SetWrapping(layout, wraps);
    const QSizeF extent = LaidOutExtent(layout, width);
    return extent.width() <= width && std::ceil(extent.height()) <= height;
}

// The largest size below `fullSize` at which the text seems to fit one of `places`, judged
// from its layout at the full size alone: text scales with its size, so at size s it takes what
// it takes at the full size in lines of width x fullSize / s, scaled by s / fullSize. No font
// engine is loaded for the sizes judged. 0 when no size down to `floor` seems to.
template <std::size_t N>
int ScaledFitSize(QTextLayout& fullLayout, int fullSize, int floor, const TextBox& box,
                  const std::array<QRect, N>& places) {
    for (int pixels = fullSize - 1; pixels >= floor; --pixels) {
        const qreal scale = static_cast<qreal>(pixels) / fullSize;
        for (const QRect& place : places) {
            const qreal width = place.width() - box.padding.width();
            const qreal height = place.height() - box.padding.height();
            if (width <= 0 || height <= 0)
                continue;
            const QSizeF extent = LaidOutExtent(fullLayout, width / scale);
            if (extent.width() * scale <= width && std::ceil(extent.height() * scale) <= height)
                return pixels;
        }
    }
    return 0;
}

} // namespace

bool TextFits(const QString& text, const QFont& font, const TextBox& box, const QSize& size) {
    const int width = size.width() - box.padding.width();
    const int height = size.height() - box.padding.height();
    if (width <= 0 || height <= 0)
        return text.isEmpty();
    // Windows fit the same texts in the same fonts again as they are made, refreshed and shown:
    // each answer is kept, so a text is shaped once per font and box, and no size is tried twice.
    using Question = std::tuple<QString, QString, bool, int, int>;
    static std::map<Question, bool> answers;
    const bool wraps = box.flags & Qt::TextWordWrap;
    // The key names the first face only; the faces after it choose the fallbacks.
    Question question{text, font.key() + font.families().join(u','), wraps, width, height};
    if (const auto known = answers.find(question); known != answers.end())
        return known->second;
    // Bounded: language changes bring new texts, and nothing old is worth much memory.
    if (answers.size() >= 4096)
        answers.clear();
    const bool fits = LayoutFits(text, font, wraps, width, height);
    answers.emplace(std::move(question), fits);
    return fits;
}

FittedText FitTextToRoom(const QWidget& control, const QRect& templatePlace, const QString& text,
                         const QFont& font, const TextBox& box) {
    const Room room = RoomAround(control, templatePlace);
    const QPoint at = templatePlace.topLeft();
    const std::array<QRect, 4> places = {
        templatePlace,
        QRect(at, QPoint(room.right, templatePlace.bottom())),
        QRect(at, QPoint(templatePlace.right(), room.bottom)),
        QRect(at, QPoint(room.right, room.bottomWhenWide)),
    };
    const int fullSize = PixelSizeOf(font);
    for (const QRect& place : places)
        if (TextFits(text, font, box, place.size()))
            return {place, font, true};
    const int floor = std::min(fullSize, readableFloorPixels);
    if (fullSize <= floor)
        return {places.back(), font, false};
    QTextLayout fullLayout(text, font);
    SetWrapping(fullLayout, box.flags & Qt::TextWordWrap);
    // The judged size is confirmed in its own font, and only where hinting makes the text
    // wider than its scaled self is a smaller size tried after it.
    const int judged = ScaledFitSize(fullLayout, fullSize, floor, box, places);
    QFont sized = font;
    for (int pixels = judged > 0 ? judged : floor; pixels >= floor; --pixels) {
        sized.setPixelSize(pixels);
        for (const QRect& place : places)
            if (TextFits(text, sized, box, place.size()))
                return {place, sized, true};
    }
    return {places.back(), sized, false};
}
