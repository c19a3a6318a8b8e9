// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/AnalogClock.h"

#include "platform/desktop/ResourceImages.h"
#include "resources/Artwork.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace {

// The dial's own constants: not the exact values of pi and pi/2.
constexpr double pi = 3.14159265;
constexpr double quarterTurn = 1.570796325;

// The angle of position x on the 60-step dial; 0 points to 12 o'clock as client y grows downward.
double Angle(double position) {
    return position * pi / 30 - quarterTurn;
}

AnalogClock::Hand MakeHand(int position, int length, int tailLength) {
    const double tip = Angle(position);
    const double tail = Angle(position + 30);
    return {AnalogClock::centreX + static_cast<int>(std::trunc(length * std::cos(tip))),
            AnalogClock::centreY + static_cast<int>(std::trunc(length * std::sin(tip))),
            AnalogClock::centreX + static_cast<int>(std::trunc(tailLength * std::cos(tail))),
            AnalogClock::centreY + static_cast<int>(std::trunc(tailLength * std::sin(tail)))};
}

// The pixels a hand can touch: its end points, widened by half the widest pen, the anti-aliased
// edge and the half-pixel shift of the drawing.
QRect HandArea(const AnalogClock::Hand& hand) {
    constexpr int margin = 5;
    return QRect(QPoint(std::min(hand.tipX, hand.tailX), std::min(hand.tipY, hand.tailY)),
                 QPoint(std::max(hand.tipX, hand.tailX), std::max(hand.tipY, hand.tailY)))
        .adjusted(-margin, -margin, margin, margin);
}

void DrawHand(QPainter& painter, const AnalogClock::Hand& hand, QRgb argb, double width) {
    // A pen made for the line and gone after it, with the flat ends of the platform's pens.
    QPen pen(QColor::fromRgba(argb), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawLine(QPointF(hand.tipX, hand.tipY), QPointF(hand.tailX, hand.tailY));
}

} // namespace

AnalogClock::AnalogClock(QWidget* parent) : StaticControl(parent) {
    SetText("  ");
    // A picture with a name that stays: the reader hears the time as its value when asked, not a
    // new name every second.
    setProperty("accessibleRole", static_cast<int>(QAccessible::Graphic));
    setAccessibleName(QStringLiteral("camera clock"));
    if (const auto now = platform::BreakDownLocalTime(platform::CurrentTime())) {
        hour = now->hour;
        minute = now->minute;
        second = now->second;
    }
    ComputeHands();
}

void AnalogClock::SetTime(platform::TimeValue time) {
    const Hand before[] = {hourHand, minuteHand, secondHand};
    if (const auto local = platform::BreakDownLocalTime(time)) {
        hour = local->hour;
        minute = local->minute;
        second = local->second;
    } else {
        hour = minute = second = -1;
    }
    ComputeHands();
    setProperty("accessibleValue", QString::asprintf("%02d:%02d:%02d", hour, minute, second));
    // Only where a moved hand was or now is: a tick then stays small enough for the painter to
    // fill on this thread alone instead of waking its helper threads every second.
    const Hand after[] = {hourHand, minuteHand, secondHand};
    QRegion changed;
    for (int i = 0; i < 3; ++i)
        if (!(before[i] == after[i]))
            changed += HandArea(before[i]).united(HandArea(after[i]));
    update(changed.intersected(QRect(0, 0, dialSize, dialSize)));
}

void AnalogClock::ComputeHands() {
    // Integer division truncating toward zero: the hour hand moves in twelfths of an hour.
    const int hourPosition = 5 * hour + minute / 12;
    hourHand = MakeHand(hourPosition, 38, 1);
    minuteHand = MakeHand(minute, 52, 2);
    secondHand = MakeHand(second, 51, 3);
}

void AnalogClock::DrawClock(QPainter& painter) const {
    // Turned once into the painter's own pixel format: drawing it then converts nothing.
    static const QImage dial = platform::LoadImageResource("PNG", Pngs::ClockDial)
                                   .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (dial.isNull())
        return;
    painter.drawImage(QRect(0, 0, dialSize, dialSize), dial);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The hands' end points are pixel centres, as in the platform's drawing without pixel offset.
    painter.translate(0.5, 0.5);
    DrawHand(painter, hourHand, 0xFF000000, 6.0);
    DrawHand(painter, minuteHand, 0xFF343735, 4.0);
    DrawHand(painter, secondHand, 0xFF444745, 2.0);
    painter.restore();
}

void AnalogClock::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawClock(painter);
}
