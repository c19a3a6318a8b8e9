// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LocalTime.h"
#include "platform/Resources.h"
#include "resources/Artwork.h"
#include "widgets/AnalogClock.h"

#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

// Found by argument-dependent lookup, so outside the unnamed namespace.
std::ostream& operator<<(std::ostream& out, const AnalogClock::Hand& hand) {
    return out << "(" << hand.tipX << "," << hand.tipY << ")-(" << hand.tailX << "," << hand.tailY
               << ")";
}

namespace {

using Hand = AnalogClock::Hand;

platform::TimeValue At(int hour, int minute, int second, int day = 4) {
    return platform::MakeLocalTime({2014, 7, day, hour, minute, second});
}

struct HandsCase {
    const char* name;
    int hour, minute, second;
    Hand hourHand, minuteHand, secondHand;
};

std::ostream& operator<<(std::ostream& out, const HandsCase& c) {
    return out << c.name;
}

class ClockHands : public testing::TestWithParam<HandsCase> {};

TEST_P(ClockHands, FollowTheDialConstantsWithTruncation) {
    const HandsCase& c = GetParam();
    AnalogClock view;

    view.SetTime(At(c.hour, c.minute, c.second));

    EXPECT_EQ(view.hour, c.hour);
    EXPECT_EQ(view.minute, c.minute);
    EXPECT_EQ(view.second, c.second);
    EXPECT_EQ(view.hourHand, c.hourHand);
    EXPECT_EQ(view.minuteHand, c.minuteHand);
    EXPECT_EQ(view.secondHand, c.secondHand);
}

INSTANTIATE_TEST_SUITE_P(
    Times, ClockHands,
    testing::Values(
        // The Part's own example, and the same twelve hours later.
        HandsCase{"morning", 4, 22, 37, {115, 107, 85, 85}, {123, 119, 84, 84}, {51, 122, 87, 83}},
        HandsCase{
            "afternoon", 16, 22, 37, {115, 107, 85, 85}, {123, 119, 84, 84}, {51, 122, 87, 83}},
        // 13:05 is the angle of one o'clock, a hair short of it with the dial's pi: 38 x 0.4999…
        // truncates to 18.
        HandsCase{"oneFive", 13, 5, 0, {103, 53, 85, 85}, {111, 40, 85, 86}, {85, 34, 85, 88}},
        // The minute hand does not move with the seconds, the hour hand in twelfths of an hour.
        HandsCase{
            "oneFiveFiftyNine", 13, 5, 59, {103, 53, 85, 85}, {111, 40, 85, 86}, {80, 35, 85, 87}},
        HandsCase{"twelveMinutesLater",
                  13,
                  17,
                  0,
                  {107, 55, 85, 85},
                  {135, 95, 84, 85},
                  {85, 34, 85, 88}},
        HandsCase{"midnight", 0, 0, 0, {85, 47, 85, 86}, {85, 33, 85, 87}, {85, 34, 85, 88}},
        HandsCase{
            "halfPastEight", 8, 30, 0, {49, 96, 85, 85}, {85, 137, 85, 83}, {85, 34, 85, 88}}),
    [](const testing::TestParamInfo<HandsCase>& info) { return std::string(info.param.name); });

TEST(ClockView, TimeThatCannotBeBrokenDownPointsAtElevenAndFiftyNine) {
    AnalogClock view;

    view.SetTime(std::numeric_limits<platform::TimeValue>::max());

    EXPECT_EQ(view.hour, -1);
    EXPECT_EQ(view.minute, -1);
    EXPECT_EQ(view.second, -1);
    // Hour position 5 x -1 + (-1 / 12) = -5, as 11 o'clock; minute and second -1, as 59.
    EXPECT_EQ(view.hourHand, (Hand{67, 53, 85, 85}));
    EXPECT_EQ(view.minuteHand, (Hand{80, 34, 85, 86}));
    EXPECT_EQ(view.secondHand, (Hand{80, 35, 85, 87}));
}

TEST(ClockView, StartsAtThePcTime) {
    const auto before = platform::BreakDownLocalTime(platform::CurrentTime());
    const AnalogClock view;
    const auto after = platform::BreakDownLocalTime(platform::CurrentTime());

    ASSERT_TRUE(before && after);
    const int seconds = view.hour * 3600 + view.minute * 60 + view.second;
    const int from = before->hour * 3600 + before->minute * 60 + before->second;
    const int to = after->hour * 3600 + after->minute * 60 + after->second;
    EXPECT_TRUE(from <= to ? seconds >= from && seconds <= to : seconds >= from || seconds <= to)
        << view.hour << ":" << view.minute << ":" << view.second;
    AnalogClock expected;
    expected.hour = view.hour;
    expected.minute = view.minute;
    expected.second = view.second;
    expected.ComputeHands();
    EXPECT_EQ(view.hourHand, expected.hourHand);
    EXPECT_EQ(view.secondHand, expected.secondHand);
}

// The view as it paints itself over nothing: what it does not draw stays transparent.
QImage Painted(AnalogClock& view) {
    QImage canvas(view.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    view.render(&canvas, QPoint(), QRegion(), QWidget::RenderFlags());
    return canvas;
}

QImage Dial() {
    const auto bytes = platform::LoadResource("PNG", Pngs::ClockDial);
    QImage dial;
    if (bytes)
        dial.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                          static_cast<int>(bytes->size()));
    return dial.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Places a view in its owner as the date dialog does.
void PlaceIn(QWidget& owner, AnalogClock& view, const QRect& place) {
    view.setParent(&owner);
    view.setGeometry(place);
    view.show();
}

class ClockPainting : public testing::Test {
protected:
    void Place(const QRect& place) { PlaceIn(owner, view, place); }

    // The owner needs no window of its own for the view to paint.
    QWidget owner;
    AnalogClock view;
};

TEST_F(ClockPainting, SetTimeBeforeItIsPlacedTakesTheTimeAndTheFirstPaintShowsIt) {
    view.SetTime(At(9, 15, 40));
    EXPECT_EQ(view.parentWidget(), nullptr);
    EXPECT_EQ(view.hourHand, (Hand{48, 82, 85, 85}));

    Place(QRect(300, 74, 170, 176));

    EXPECT_EQ(view.Text(), "  ");
    EXPECT_EQ(view.geometry(), QRect(300, 74, 170, 176));
    EXPECT_TRUE(view.isVisibleTo(&owner));
    const QImage painted = Painted(view);
    // Pixels whose centres lie on a hand's line take its colour whole: hour, minute, second.
    EXPECT_EQ(painted.pixel(60, 83), 0xFF000000u);
    EXPECT_EQ(painted.pixel(120, 85), 0xFF343735u);
    EXPECT_EQ(painted.pixel(64, 97), 0xFF444745u);
}

TEST_F(ClockPainting, DrawsTheDialAtItsOwnSizeFromTheTopLeftWithTransparentCorners) {
    view.SetTime(At(9, 15, 40));
    Place(QRect(0, 0, 300, 260));

    const QImage painted = Painted(view);
    const QImage dial = Dial();

    ASSERT_EQ(dial.size(), QSize(170, 170));
    for (const QPoint away : {QPoint(110, 60), QPoint(85, 140), QPoint(20, 85), QPoint(150, 85)})
        EXPECT_EQ(painted.pixel(away), dial.pixel(away)) << away.x() << "," << away.y();
    for (const QPoint corner : {QPoint(1, 1), QPoint(168, 1), QPoint(1, 168), QPoint(168, 168)})
        EXPECT_EQ(qAlpha(painted.pixel(corner)), 0) << corner.x() << "," << corner.y();
    // Nothing beyond the dial's 170 x 170 pixels.
    for (const QPoint beyond : {QPoint(171, 85), QPoint(85, 171), QPoint(250, 200)})
        EXPECT_EQ(qAlpha(painted.pixel(beyond)), 0) << beyond.x() << "," << beyond.y();
}

TEST_F(ClockPainting, SecondHandIsDrawnLastOnTopOfTheOthers) {
    // At 12:00:00 all three hands point up; where they overlap the second hand shows.
    view.SetTime(At(12, 0, 0));
    Place(QRect(300, 74, 170, 176));

    const QImage painted = Painted(view);

    EXPECT_EQ(painted.pixel(85, 60), 0xFF444745u);
    // At the minute hand's edge, half of it over the black hour hand: the minute hand came after.
    const QRgb edge = painted.pixel(87, 60);
    for (const int channel : {qRed(edge), qGreen(edge), qBlue(edge)}) {
        EXPECT_GT(channel, 0x10);
        EXPECT_LT(channel, 0x24);
    }
}

TEST_F(ClockPainting, HandsAreAntiAliased) {
    view.SetTime(At(9, 15, 40));
    Place(QRect(300, 74, 170, 176));

    const QImage painted = Painted(view);
    const QImage dial = Dial();

    // Along the slanted second hand's edge some pixels mix its colour with the dial.
    int mixed = 0;
    for (int x = 45; x < 80; ++x)
        for (int y = 85; y < 110; ++y) {
            const QRgb pixel = painted.pixel(x, y);
            if (pixel != dial.pixel(x, y) && pixel != 0xFF444745u && pixel != 0xFF000000u)
                ++mixed;
        }
    EXPECT_GT(mixed, 10);
}

TEST_F(ClockPainting, SetTimeWithAWindowRepaintsTheNewHands) {
    Place(QRect(300, 74, 170, 176));
    view.SetTime(At(12, 0, 0));

    view.SetTime(At(9, 15, 40));

    const QImage painted = Painted(view);
    EXPECT_EQ(painted.pixel(120, 85), 0xFF343735u);
    EXPECT_NE(painted.pixel(85, 60), 0xFF444745u);
}

// Records the areas the view is asked to paint.
class PaintedAreas : public QObject {
public:
    QRegion areas;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            areas += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

struct TickCase {
    const char* name;
    int fromHour, fromMinute, fromSecond;
    int toHour, toMinute, toSecond;
};

std::ostream& operator<<(std::ostream& out, const TickCase& c) {
    return out << c.name;
}

class ClockTick : public testing::TestWithParam<TickCase> {};

// A new time repaints part of the dial only; every pixel that differs between the two times must
// lie in what was repainted, or a trace of the old hands would stay on the screen.
TEST_P(ClockTick, RepaintsEveryPixelThatChanges) {
    const TickCase& c = GetParam();
    QWidget owner;
    owner.resize(500, 300);
    AnalogClock view;
    PlaceIn(owner, view, QRect(300, 74, 170, 176));
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    PaintedAreas painted;
    view.installEventFilter(&painted);
    view.SetTime(At(c.fromHour, c.fromMinute, c.fromSecond));
    QTRY_VERIFY(!painted.areas.isEmpty());
    QTest::qWait(20);
    const QImage before = Painted(view);

    painted.areas = QRegion();
    view.SetTime(At(c.toHour, c.toMinute, c.toSecond));
    QTRY_VERIFY(!painted.areas.isEmpty());
    // Rendering for the comparison paints the whole view: it must not count.
    view.removeEventFilter(&painted);
    const QRegion repainted = painted.areas;
    const QImage after = Painted(view);

    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) {
                ++changed;
                EXPECT_TRUE(repainted.contains(QPoint(x, y))) << x << "," << y;
            }
    EXPECT_GT(changed, 0);
    // A plain tick moves the second hand alone and must not repaint the whole dial.
    if (c.fromHour == c.toHour && c.fromMinute == c.toMinute) {
        EXPECT_LT(repainted.boundingRect().height(), AnalogClock::dialSize / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ClockTick,
                         testing::Values(TickCase{"secondHandUp", 9, 15, 59, 9, 16, 0},
                                         TickCase{"secondHandRight", 9, 15, 14, 9, 15, 15},
                                         TickCase{"secondHandDownLeft", 3, 40, 37, 3, 40, 38},
                                         TickCase{"everyHand", 11, 59, 59, 12, 0, 0},
                                         TickCase{"syncJump", 12, 0, 0, 6, 31, 45}),
                         [](const testing::TestParamInfo<TickCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
