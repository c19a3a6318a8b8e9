// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/LocalTime.h"
#include "widgets/StaticControl.h"

class QPainter;

// The small analog clock of the date and time dialog: the dial picture (PNG 379, 170 x 170) with
// hour, minute and second hands. It keeps no time itself and shows the time it was last given;
// its window places it and adds it to its controls.
class AnalogClock : public StaticControl {
public:
    // One hand: a straight line from its tip to its tail, in client pixels.
    struct Hand {
        int tipX = 0;
        int tipY = 0;
        int tailX = 0;
        int tailY = 0;
        bool operator==(const Hand&) const = default;
    };

    // Takes the PC's current local time; its text is "  ".
    explicit AnalogClock(QWidget* parent = nullptr);

    // Hour, minute and second from the local time of `time` (-1 each when it can't be broken
    // down), then the hands; the part of the dial the moved hands left or reach is repainted.
    void SetTime(platform::TimeValue time);
    // The hands from hour, minute and second, with the dial's own constants.
    void ComputeHands();
    // The dial, decoded once for the program and shared, scaled to 170 x 170 at (0,0), and the
    // hands anti-aliased over it: hour, minute, then second on top. Nothing without the dial.
    void DrawClock(QPainter& painter) const;

    int hour = 0;
    int minute = 0;
    int second = 0;
    Hand hourHand;
    Hand minuteHand;
    Hand secondHand;

    static constexpr int centreX = 85;
    static constexpr int centreY = 85;
    static constexpr int dialSize = 170;

protected:
    void paintEvent(QPaintEvent* event) override;
};
