/*
 * Drives the joystick and the magnetic slider with synthetic mouse and wheel events and checks the
 * values they signal, plus a few rendered pixels. The usual path is resize, attach a spy, press,
 * move, release. A press fixes the grab point and signals nothing, a move reports the offset from
 * that point scaled to the widget's size, and a release reports zero again.
 */
#include "gui/widgets/QMagneticSlider.h"
#include "gui/widgets/QVirtualJoystick.h"

#include "WidgetTestHelpers.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace
{

using namespace TvWidgetTest;

// Gives the x, y and z of the latest signal; the spy must hold at least one, since last() needs a
// non-empty list.
QList<int> lastMove(const QSignalSpy &spy)
{
    const QList<QVariant> args = spy.last();
    return {args.at(0).toInt(), args.at(1).toInt(), args.at(2).toInt()};
}

// The height is 150 in each case, so only the width varies; the values are the expected x, y and
// z.
struct DragCase {
    const char *name;
    int width;
    QPoint grab;
    QPoint to;
    QList<int> values;
};

TEST(VirtualJoystick, DragsGivePercentOfHalfTheSize)
{
    // Offsets count from the grab point, with up as negative. Against a half width of 75, 10
    // pixels give 13 percent after truncation. The 101 is what 76 pixels give over 75, the integer
    // half of 151.
    const DragCase cases[] = {
        {"75 right", 150, {75, 75}, {150, 75}, {100, 0, 0}},
        {"75 up", 150, {75, 75}, {75, 0}, {0, -100, 0}},
        {"grabbed 20 right, moved 10", 150, {95, 75}, {105, 75}, {13, 0, 0}},
        {"beyond the edges", 150, {75, 75}, {900, -900}, {100, -100, 0}},
        {"odd width, right edge", 151, {75, 75}, {900, 75}, {101, 0, 0}},
    };
    for (const DragCase &c : cases) {
        QVirtualJoystick joystick;
        joystick.resize(c.width, 150);
        QSignalSpy moves(&joystick, &QVirtualJoystick::joystickMoved);
        press(&joystick, c.grab);
        EXPECT_EQ(moves.count(), 0) << c.name;
        move(&joystick, c.to);
        ASSERT_EQ(moves.count(), 1) << c.name;
        EXPECT_EQ(lastMove(moves), c.values) << c.name;
        release(&joystick, c.to);
        EXPECT_EQ(lastMove(moves), (QList<int>{0, 0, 0})) << c.name;
        EXPECT_EQ(joystick.stickX(), 0);
    }
}

TEST(VirtualJoystick, WheelSetsTheThirdAxisOnlyWhileDragging)
{
    QVirtualJoystick joystick;
    joystick.resize(150, 150);
    QSignalSpy moves(&joystick, &QVirtualJoystick::joystickMoved);
    EXPECT_FALSE(wheel(&joystick, 1, Qt::NoButton));
    EXPECT_EQ(moves.count(), 0);

    press(&joystick, {75, 75});
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(wheel(&joystick, 1));
    EXPECT_EQ(joystick.zValue(), 5);
    // A step against the current sign drops the axis to zero instead of counting down: 5 becomes
    // 0, not 4, and only the next step gives -1.
    wheel(&joystick, -1);
    EXPECT_EQ(lastMove(moves), (QList<int>{0, 0, 0}));
    wheel(&joystick, -1);
    EXPECT_EQ(lastMove(moves), (QList<int>{0, 0, -1}));
    // Starting at -1, the first step up only returns to 0, and the other 90 count.
    for (int i = 0; i < 91; ++i)
        wheel(&joystick, 1);
    EXPECT_EQ(joystick.zValue(), 90);
    // Twenty more would make 110, so the axis stops at its limit of 100.
    for (int i = 0; i < 20; ++i)
        wheel(&joystick, 1);
    EXPECT_EQ(joystick.zValue(), 100);
    // A release ends the axis too, even after a wheel-only change.
    release(&joystick, {75, 75});
    EXPECT_EQ(lastMove(moves), (QList<int>{0, 0, 0}));
    EXPECT_EQ(joystick.zValue(), 0);
    EXPECT_EQ(joystick.heightForWidth(80), 80);
    EXPECT_EQ(joystick.minimumSize(), QSize(50, 50));
}

TEST(VirtualJoystick, LargeDragDrawsTheStickAtTheClampedOffset)
{
    QVirtualJoystick joystick;
    joystick.resize(300, 300);
    QPalette palette = joystick.palette();
    // Both roles get the same red, so that the knob can be recognised whichever of them shades a
    // pixel.
    palette.setColor(QPalette::Light, Qt::red);
    palette.setColor(QPalette::Dark, Qt::red);
    joystick.setPalette(palette);
    press(&joystick, {150, 150});
    move(&joystick, {2000, 150});
    EXPECT_EQ(joystick.stickX(), 150);
    // Knob centred 100 units (200 pixels) right of the centre, radius 80
    // pixels: its left part shows from x 270 on.
    const QImage image = render(&joystick);
    // The knob's centre is at 150 + 200 = 350, outside the widget, and 350 - 80 = 270 is its left
    // edge: 290 lies inside and 260 outside.
    EXPECT_EQ(QColor(image.pixel(290, 150)), QColor(Qt::red));
    EXPECT_NE(QColor(image.pixel(260, 150)), QColor(Qt::red));
}

struct SliderCase {
    int height;
    int top;
    int bottom;
};

TEST(MagneticSlider, EndsGiveThePartsValues)
{
    // The numbers fit a half range of (height - 36) / 2 pixels. Height 60 gives 12, and 11 pixels
    // up make 91 while 13 down make -108, so the two ends are not symmetric.
    for (const SliderCase &c : {SliderCase{60, 91, -108}, SliderCase{100, 96, -103}, SliderCase{150, 98, -101}}) {
        QMagneticSlider slider;
        slider.resize(30, c.height);
        QSignalSpy moves(&slider, &QMagneticSlider::sliderMoved);
        press(&slider, QPointF(15, c.height / 2));
        move(&slider, {15, -1000});
        ASSERT_EQ(moves.count(), 1);
        EXPECT_EQ(moves.last().at(0).toInt(), c.top) << c.height;
        move(&slider, {15, 5000});
        EXPECT_EQ(moves.last().at(0).toInt(), c.bottom) << c.height;
        release(&slider, {15, 5000});
        EXPECT_EQ(moves.last().at(0).toInt(), 0);
        EXPECT_EQ(slider.handleOffset(), 0);
    }
}

TEST(MagneticSlider, HandleFollowsThePointerFromWhereItWasGrabbed)
{
    QMagneticSlider slider;
    slider.resize(30, 100);
    QSignalSpy moves(&slider, &QMagneticSlider::sliderMoved);
    move(&slider, {15, 20}, Qt::NoButton);
    EXPECT_EQ(moves.count(), 0);
    press(&slider, {15, 60});
    EXPECT_EQ(moves.count(), 0);
    move(&slider, {15, 55});
    ASSERT_EQ(moves.count(), 1);
    // Five pixels up from the grab point over a half range of 32 give 15 after truncation.
    EXPECT_EQ(moves.last().at(0).toInt(), 15);
    EXPECT_EQ(slider.handleOffset(), 5);
}

TEST(MagneticSlider, TooShortSliderReportsZeroInsteadOfDividingByZero)
{
    // For these heights (height - 36) / 2 is zero or negative in integers, which leaves no range
    // to scale by.
    for (int height : {37, 36, 20}) {
        QMagneticSlider slider;
        slider.resize(30, height);
        QSignalSpy moves(&slider, &QMagneticSlider::sliderMoved);
        press(&slider, QPointF(15, height / 2));
        move(&slider, {15, 0});
        ASSERT_EQ(moves.count(), 1);
        EXPECT_EQ(moves.last().at(0).toInt(), 0) << height;
    }
}

TEST(MagneticSlider, MarksStayWhereTheFirstPaintPutThemWhileTheHandleFollows)
{
    QMagneticSlider slider;
    slider.resize(40, 100);
    render(&slider);
    // The rectangle is asked of the class, not of one slider, so it is compared with itself after
    // the resize and not with fixed numbers.
    const QRect track = QMagneticSlider::trackRect();
    EXPECT_TRUE(track.isValid());
    slider.resize(40, 200);
    const QImage image = render(&slider);
    EXPECT_EQ(QMagneticSlider::trackRect(), track);
    // The handle's outline at the new middle: x 10 to 30, y 93 to 107.
    EXPECT_GT(qAlpha(image.pixel(10, 100)), 100);
    // The pixel lies on the left edge of the outline, so it must be both fairly opaque and dark.
    EXPECT_LT(qRed(image.pixel(10, 100)), 140);
}

} // namespace
