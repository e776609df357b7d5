/*
 * Checks the spinner's size, timing, trail colours and effect on its parent, and the click rule of
 * the icon widget. Most spinner tests only set values and read the derived ones back; one lets the
 * real timer run in the event loop and another renders a picture to find the bright line. The icon
 * gets its mouse events directly through the shared helpers, so it is never shown.
 */
#include "gui/widgets/QWaitingSpinner.h"

#include "WidgetTestHelpers.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace
{

using namespace TvWidgetTest;

TEST(WaitingSpinner, DefaultsGiveSizeAndTurnSpeed)
{
    // The side is twice the inner radius plus the line length: 2 * (10 + 10) = 40 by default, 2 *
    // (3 + 10) = 26 and then 2 * (3 + 4) = 14. The line width of 9 does not count. One turn takes
    // 20 lines * 31 ms = 620 ms.
    QWaitingSpinner spinner(nullptr, false, false);
    EXPECT_EQ(spinner.size(), QSize(40, 40));
    EXPECT_EQ(spinner.interval(), 31);
    EXPECT_EQ(spinner.lineCount() * spinner.interval(), 620);
    EXPECT_FALSE(spinner.isVisible());
    EXPECT_FALSE(spinner.isSpinning());
    spinner.setInnerRadius(3);
    EXPECT_EQ(spinner.size(), QSize(26, 26));
    spinner.setLineLength(4);
    spinner.setLineWidth(9);
    EXPECT_EQ(spinner.size(), QSize(14, 14));
}

TEST(WaitingSpinner, CornerRoundnessIsKeptWithinZeroAndHundred)
{
    QWaitingSpinner spinner;
    for (auto [set, read] : {std::pair{150.0, 100.0}, {-5.0, 0.0}, {42.5, 42.5}}) {
        spinner.setCornerRoundness(set);
        EXPECT_EQ(spinner.cornerRoundness(), read) << set;
    }
}

TEST(WaitingSpinner, StartOverAParentCentresAndDisablesStopHidesAndEnables)
{
    QWidget parent;
    parent.resize(201, 101);
    auto *spinner = new QWaitingSpinner(&parent, true, true);
    spinner->start();
    // Half of 201 x 101 in whole pixels is (100, 50); less half the spinner's 40 px, that gives
    // (80, 30).
    EXPECT_EQ(spinner->pos(), QPoint(100 - 20, 50 - 20));
    EXPECT_FALSE(parent.isEnabled());
    EXPECT_TRUE(spinner->isSpinning());
    // The parent is never shown, so isVisible would be false even while the spinner runs;
    // isVisibleTo leaves the parent's own state out.
    EXPECT_TRUE(spinner->isVisibleTo(&parent));
    spinner->stop();
    EXPECT_TRUE(parent.isEnabled());
    EXPECT_FALSE(spinner->isVisibleTo(&parent));
    // Also when already stopped.
    parent.setEnabled(false);
    spinner->show();
    spinner->stop();
    EXPECT_TRUE(parent.isEnabled());
    EXPECT_FALSE(spinner->isVisibleTo(&parent));
}

TEST(WaitingSpinner, TrailFadesOverEightyPercentOfTheRing)
{
    QWaitingSpinner spinner;
    // About 0.031. Each step of the fade is (1 - 0.031) / 17 = 0.057, so distance 16 still has
    // about 0.088 and distance 17 drops to the minimum.
    const double minimum = M_PI / 100;
    // Threshold ceil(19 * 0.8) = 16: distances 1 to 16 fade in 17 equal steps.
    struct Case {
        int distance;
        double alpha;
    };
    for (const Case &c : {Case{0, 1.0}, Case{1, 1 - (1 - minimum) / 17}, Case{8, 1 - 8 * (1 - minimum) / 17},
                          Case{16, 1 - 16 * (1 - minimum) / 17}, Case{17, minimum}, Case{19, minimum}})
        EXPECT_NEAR(spinner.lineColor(c.distance).alphaF(), c.alpha, 0.002) << c.distance;
    EXPECT_GT(spinner.lineColor(16).alphaF(), spinner.lineColor(17).alphaF());
}

TEST(WaitingSpinner, IgnoresLineCountBelowOneAndSpeedsOfZeroOrLess)
{
    QWaitingSpinner spinner;
    spinner.setLineCount(0);
    spinner.setLineCount(-3);
    spinner.setTurnsPerSecond(0);
    spinner.setTurnsPerSecond(-1);
    // NaN compares false with everything, so a plain "zero or less" check would let it through.
    spinner.setTurnsPerSecond(std::nan(""));
    EXPECT_EQ(spinner.lineCount(), 20);
    EXPECT_EQ(spinner.interval(), 31);
    spinner.setLineCount(10);
    spinner.setTurnsPerSecond(2);
    // 1000 ms / (10 lines * 2 turns) = 50 ms for each line.
    EXPECT_EQ(spinner.interval(), 50);
    render(&spinner);
}

TEST(WaitingSpinner, BrightLineLeadsItsTrailAndAdvancesOnTheTimer)
{
    QWaitingSpinner spinner(nullptr, false, false);
    // The bright line 0 points right from the centre; line 10 points left.
    const QImage image = render(&spinner);
    // Lines reach from 10 to 20 px off the centre (20, 20), so x = 35 and x = 5 hit the middle of
    // the right and the left line. At distance 10 the alpha is 1 - 10 * 0.057 = 0.43, about 110 of
    // 255.
    EXPECT_GT(qAlpha(image.pixel(35, 20)), 230);
    EXPECT_LT(qAlpha(image.pixel(5, 20)), 160);
    EXPECT_GT(qAlpha(image.pixel(5, 20)), 0);

    spinner.start();
    QElapsedTimer clock;
    clock.start();
    // The time limit ends the loop if the timer never fires, and the check after it then fails
    // instead of the test hanging.
    while (spinner.activeLine() < 3 && clock.elapsed() < 5000)
        QTest::qWait(10);
    EXPECT_GE(spinner.activeLine(), 3);
    // At least three intervals of 31 ms went by.
    EXPECT_GE(clock.elapsed(), 3 * 31 - 5);
    spinner.stop();
    EXPECT_EQ(spinner.activeLine(), 0);
}

TEST(StaticIcon, ClickNeedsPressAndReleaseInside)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::blue);
    QStaticIcon icon{QIcon(pixmap)};
    icon.resize(30, 30);
    EXPECT_EQ(icon.label()->pixmap().size(), QSize(24, 24));
    icon.setIconSize(QSize(22, 22));
    EXPECT_EQ(icon.label()->pixmap().size(), QSize(22, 22));
    QSignalSpy clicks(&icon, &QStaticIcon::clicked);

    press(&icon, {10, 10});
    move(&icon, {50, 50});
    release(&icon, {50, 50});
    EXPECT_EQ(clicks.count(), 0);

    press(&icon, {10, 10});
    move(&icon, {50, 50});
    move(&icon, {12, 12});
    release(&icon, {12, 12});
    EXPECT_EQ(clicks.count(), 1);

    // The release is inside, but no move led back in after the one to (50, 50). The last move
    // decides, not the position of the release.
    press(&icon, {10, 10});
    move(&icon, {50, 50});
    release(&icon, {12, 12});
    EXPECT_EQ(clicks.count(), 1);

    press(&icon, {10, 10}, Qt::RightButton);
    release(&icon, {10, 10}, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 1);
}

} // namespace
