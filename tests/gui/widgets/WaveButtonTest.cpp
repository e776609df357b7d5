/*
 * Checks the animated round button in its three wave types, along with its click rule and disabled
 * look. Instead of waiting, the tests start the animation, set its group to a chosen time and read
 * the wave's diameter and alpha or the pixels of a rendered picture. Rendering is more than a look
 * at the result: it also sets the disc used for mouse hits and for the start of a ripple, so the
 * order of render and the other calls matters.
 */
#include "gui/widgets/QWaveButton.h"

#include "WidgetTestHelpers.h"

#include <gtest/gtest.h>

#include <QAnimationGroup>
#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>

namespace
{

using namespace TvWidgetTest;

QIcon redIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

// Sets the wave type before any animation starts, since a running button refuses the change. A
// refusal is reported as a failure, but the button is still returned.
std::unique_ptr<QWaveButton> makeButton(int type, int size = 30)
{
    auto button = std::make_unique<QWaveButton>(redIcon(), QStringLiteral("4E67A1"));
    EXPECT_TRUE(button->setWaveType(type));
    button->resize(size, size);
    return button;
}

TEST(WaveButton, PulseSwellsAndFadesWhileTheDiscIsHalfTransparent)
{
    auto button = makeButton(QWaveButton::Pulse);
    // Pixel (3, 15) lies on the disc near its left rim, clear of the icon and of the small wave,
    // so its alpha is that of the disc alone.
    EXPECT_EQ(qAlpha(render(button.get()).pixel(3, 15)), 255);
    button->startAnimation();
    auto *group = button->findChild<QAnimationGroup *>(QLatin1String(TvWaveButton::kGroupName));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->loopCount(), -1);
    struct Step {
        int msecs;
        float diameter;
        float alpha;
    };
    // The wave grows from 8.4 to 28 in the first 1000 ms and shrinks back in the next. At 500 and
    // 1500 ms it is halfway, (8.4 + 28) / 2 = 18.2. The last step is 1999 because 2000 already
    // belongs to the next loop.
    for (const Step &step : {Step{0, 8.4f, 0.0f}, Step{500, 18.2f, 0.5f}, Step{1000, 28.0f, 1.0f},
                             Step{1500, 18.2f, 0.5f}, Step{1999, 8.41f, 0.0f}}) {
        group->setCurrentTime(step.msecs);
        EXPECT_NEAR(button->waveDiameter(), step.diameter, 0.02) << step.msecs;
        EXPECT_NEAR(button->waveAlpha(), step.alpha, 0.002) << step.msecs;
    }
    // Inside the disc, outside the wave: the disc alone, at half opacity.
    group->setCurrentTime(0);
    EXPECT_NEAR(qAlpha(render(button.get()).pixel(3, 15)), 128, 2);
    // The wave is centred in the 30 px button: (30 - 8.4) / 2 = 10.8.
    EXPECT_NEAR(button->waveRect().x(), 10.8, 0.001);
    EXPECT_NEAR(button->waveRect().y(), 10.8, 0.001);
    EXPECT_NEAR(button->waveRect().width(), 8.4, 0.001);

    button->stopAnimation();
    EXPECT_FALSE(button->isAnimating());
    // Stopping drops the group, so the pointer found above is not used from here on.
    EXPECT_EQ(button->animationGroup(), nullptr);
    EXPECT_EQ(button->waveDiameter(), 0.0f);
    EXPECT_EQ(button->waveAlpha(), 1.0f);
    EXPECT_EQ(qAlpha(render(button.get()).pixel(3, 15)), 255);
}

TEST(WaveButton, RepeatedStartsAndIdleStopsChangeNothing)
{
    auto button = makeButton(QWaveButton::Pulse);
    button->stopAnimation();
    EXPECT_FALSE(button->isAnimating());
    button->startAnimation();
    QAnimationGroup *group = button->animationGroup();
    ASSERT_NE(group, nullptr);
    button->startAnimation();
    // The second start keeps the running group instead of replacing it, so the wave does not jump
    // back to its beginning.
    EXPECT_EQ(button->animationGroup(), group);
    EXPECT_FALSE(button->setWaveType(QWaveButton::Fade));
    EXPECT_EQ(button->waveType(), int(QWaveButton::Pulse));
    button->stopAnimation();
    EXPECT_TRUE(button->setWaveType(QWaveButton::Fade));
}

TEST(WaveButton, ClickNeedsPressAndReleaseOnTheDisc)
{
    auto button = makeButton(QWaveButton::Pulse);
    QSignalSpy clicks(button.get(), &QWaveButton::clicked);
    // Before the first paint there is no disc to hit.
    press(button.get(), {15, 15});
    release(button.get(), {15, 15});
    EXPECT_EQ(clicks.count(), 0);

    render(button.get());
    press(button.get(), {15, 15});
    // The corner is about 21 px from the centre, outside any disc that fits into 30 px.
    move(button.get(), {0, 0});
    release(button.get(), {0, 0});
    EXPECT_EQ(clicks.count(), 0);

    // The press lands off the disc, yet a click follows, as the move onto the disc comes before
    // the release. As with leaving the disc above, the last move decides.
    press(button.get(), {0, 0});
    move(button.get(), {15, 15});
    release(button.get(), {15, 15});
    EXPECT_EQ(clicks.count(), 1);

    press(button.get(), {15, 15}, Qt::RightButton);
    release(button.get(), {15, 15}, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(WaveButton, DisabledButtonPaintsMidColourAndIconAndIgnoresTheMouse)
{
    auto button = makeButton(QWaveButton::Pulse);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Disabled, QPalette::Mid, QColor(10, 200, 30));
    button->setPalette(palette);
    button->setEnabled(false);
    const QImage image = render(button.get());
    // QColor built from a pixel value ignores its alpha, so these two lines compare the colour
    // only.
    EXPECT_EQ(QColor(image.pixel(3, 15)), QColor(10, 200, 30));
    EXPECT_EQ(QColor(image.pixel(15, 15)), QColor(Qt::red));

    QSignalSpy clicks(button.get(), &QWaveButton::clicked);
    press(button.get(), {15, 15});
    release(button.get(), {15, 15});
    EXPECT_EQ(clicks.count(), 0);
}

TEST(WaveButton, RippleRingsFollowTheWave)
{
    auto button = makeButton(QWaveButton::Ripple, 40);
    // Half of 40 px makes a disc of 20 px, placed at (40 - 20) / 2 = 10 once the next render has
    // computed it.
    button->setDiscRatio(0.5f);
    render(button.get());
    EXPECT_EQ(button->discRect(), QRectF(10, 10, 20, 20));
    // Halfway between the disc's rim and the edge (diameter 30) the second ring starts.
    struct Case {
        float diameter;
        float ring;
    };
    // The order of the cases matters, as the button remembers that the second ring has started.
    // Diameter 10 gives no ring at first; 35 is 5 past the start at 30, so the ring is 20 + 5 =
    // 25; going back to 10 then gives 20 instead of 0.
    for (const Case &c : {Case{10, 0}, Case{35, 25}, Case{10, 20}}) {
        button->setWaveDiameter(c.diameter);
        render(button.get());
        EXPECT_EQ(button->waveRect(), QRectF((40 - c.diameter) / 2, (40 - c.diameter) / 2, c.diameter, c.diameter));
        EXPECT_EQ(button->secondRingRect().width(), c.ring) << c.diameter;
    }
    button->stopAnimation();

    // A ripple animation starts at the disc of the last paint.
    auto fresh = makeButton(QWaveButton::Ripple, 40);
    // This button was never painted, so its disc is still empty and the wave starts at 0 instead
    // of at a rim. After 1000 ms it has reached 20, half of the 40 px.
    fresh->startAnimation();
    fresh->animationGroup()->setCurrentTime(0);
    EXPECT_EQ(fresh->waveDiameter(), 0.0f);
    fresh->animationGroup()->setCurrentTime(1000);
    EXPECT_NEAR(fresh->waveDiameter(), 20.0f, 0.01);
    EXPECT_NEAR(fresh->waveAlpha(), 0.75f, 0.001);
}

TEST(WaveButton, FadeBreathesTheDiscsOwnOpacity)
{
    auto button = makeButton(QWaveButton::Fade);
    button->startAnimation();
    button->animationGroup()->setCurrentTime(1000);
    EXPECT_NEAR(button->waveAlpha(), 0.3f, 0.001);
    // In this type the alpha of the wave is applied to the disc itself: 0.3 * 255 = 76.5.
    EXPECT_NEAR(qAlpha(render(button.get()).pixel(3, 15)), 77, 2);
    button->animationGroup()->setCurrentTime(0);
    EXPECT_NEAR(qAlpha(render(button.get()).pixel(3, 15)), 255, 1);
}

} // namespace
