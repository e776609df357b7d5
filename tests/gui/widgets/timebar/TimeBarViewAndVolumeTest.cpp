/*
 * Checks two composite widgets from the outside: QTimeBarView, whose tool buttons drive the time
 * bar inside it, and QVolumeWidget, which turns presses, drags and wheel steps into a level. The
 * view tests run under the fixed clock and compare the bar's window after each click. The volume
 * tests send mouse and wheel events and count volumeMoved, which reports changes made by the user
 * but not those made by setVolume. Their numbers rest on a knob that travels from pixel 6 to 6
 * pixels before the right edge, over levels 0 to 125.
 */
#include "TimeBarTestSupport.h"

#include "../WidgetTestHelpers.h"

#include "gui/widgets/timebar/QTimeBarView.h"
#include "gui/widgets/timebar/QVolumeWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>

namespace
{

using namespace TvTimeBarTest;
using namespace TvWidgetTest;

// Adds nothing to the fixed clock but a suite name. The views are built in the test bodies, after
// SetUp, so their bars start from the fixed time.
class TimeBarView : public FixedNowTest
{
};

// Returns the tool buttons in the order of the tool bar's actions. Widgets placed in a QToolBar
// are listed as actions too, so the cast is what leaves out others, such as the extra label.
QList<QToolButton *> buttonsOf(QToolBar *toolBar)
{
    QList<QToolButton *> buttons;
    for (QAction *action : toolBar->actions()) {
        if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(action)))
            buttons << button;
    }
    return buttons;
}

TEST_F(TimeBarView, LayoutOfBarToolBarsAndButtons)
{
    // Not deleted here: the tool bar that shows the label becomes its parent and destroys it with
    // the view.
    auto *extra = new QLabel("logo");
    QTimeBarView view(extra);
    auto *layout = qobject_cast<QHBoxLayout *>(view.layout());
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->count(), 2);
    EXPECT_EQ(layout->itemAt(0)->widget(), view.getTimeBar());
    EXPECT_EQ(view.getTimeBar()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(view.firstToolBar()->orientation(), Qt::Vertical);
    EXPECT_EQ(view.secondToolBar()->orientation(), Qt::Vertical);

    EXPECT_EQ(buttonsOf(view.firstToolBar()),
              QList<QToolButton *>({view.zoomOutButton(), view.previousButton(), view.cursorButton()}));
    EXPECT_EQ(buttonsOf(view.secondToolBar()), QList<QToolButton *>({view.zoomInButton(), view.nextButton()}));
    const QList<QAction *> second = view.secondToolBar()->actions();
    // One more than buttonsOf found in the same tool bar; the third action holds the extra widget,
    // which has to come last.
    ASSERT_EQ(second.size(), 3);
    EXPECT_EQ(view.secondToolBar()->widgetForAction(second.last()), extra);

    const struct {
        QToolButton *button;
        const char *icon;
    } icons[] = {{view.zoomOutButton(), "zoom-out"},
                 {view.previousButton(), "go-previous"},
                 {view.cursorButton(), "cursor"},
                 {view.zoomInButton(), "zoom-in"},
                 {view.nextButton(), "go-next"}};
    for (const auto &c : icons) {
        EXPECT_EQ(c.button->objectName(), c.icon);
        EXPECT_FALSE(c.button->autoRaise());
        EXPECT_EQ(c.button->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    }
    view.setIconSize(QSize(12, 12));
    EXPECT_EQ(view.secondToolBar()->iconSize(), QSize(12, 12));
    view.setEventColor(QColor("#123456"));
    EXPECT_EQ(view.getEventColor(), QColor("#123456"));
    EXPECT_EQ(view.getTimeBar()->getEventColor(), QColor("#123456"));
}

TEST_F(TimeBarView, EachButtonReachesItsSlot)
{
    QTimeBarView view;
    QTimeBar *bar = view.getTimeBar();
    bar->resize(1000, 70);
    bar->setAutoFollowCursor(false);
    const QDateTime begin = bar->getBeginDateTime();
    view.zoomOutButton()->click();
    EXPECT_EQ(bar->getScaleUnit(), 7200);
    view.zoomInButton()->click();
    EXPECT_EQ(bar->getScaleUnit(), 3600);
    // Zooming out and in again keeps the cursor on its pixel both times, so the window is back
    // where it began and the moves below can be measured from the same begin.
    EXPECT_EQ(bar->getBeginDateTime(), begin);
    view.previousButton()->click();
    EXPECT_EQ(bar->getBeginDateTime(), begin.addSecs(-3600));
    view.nextButton()->click();
    view.nextButton()->click();
    EXPECT_EQ(bar->getBeginDateTime(), begin.addSecs(3600));
    // The moves left following off, so the flag and the window end, one unit after the cursor,
    // both show that this click arrived.
    view.cursorButton()->click();
    EXPECT_TRUE(bar->isAutoFollowCursor());
    EXPECT_EQ(bar->getEndDateTime(), bar->getCursorDateTime().addSecs(3600));
}

TEST(VolumeWidget, NewWidgetIsMutedAtZeroWithTheKnobAtZero)
{
    QVolumeWidget volume;
    EXPECT_TRUE(volume.isMuted());
    EXPECT_EQ(volume.volume(), 0);
    EXPECT_EQ(volume.knob(), 0);
    EXPECT_EQ(volume.frameShape(), QFrame::NoFrame);
    volume.resize(137, 20);
    volume.show(); // a hidden widget gets its resize event when shown
    EXPECT_EQ(volume.knob(), 6);
}

TEST(VolumeWidget, ClicksMapToLevels)
{
    const struct {
        int x;
        short level;
    } cases[] = {{0, 0}, {5, 0}, {6, 0}, {7, 1}, {71, 65}, {130, 124}, {131, 125}, {200, 125}};
    // width 137: knob 6 to 131, 125 levels over 125 pixels
    for (const auto &c : cases) {
        QVolumeWidget volume;
        volume.resize(137, 20);
        // Level 50 differs from every level in the table, so each press is a change and emits
        // once. A new widget stands at 0, where the presses that map to 0 would emit nothing.
        volume.setVolume(50);
        QSignalSpy moved(&volume, &QVolumeWidget::volumeMoved);
        press(&volume, QPointF(c.x, 10));
        EXPECT_EQ(volume.volume(), c.level) << c.x;
        EXPECT_EQ(moved.count(), c.level == 50 ? 0 : 1) << c.x;
        EXPECT_GE(volume.knob(), 6);
        EXPECT_LE(volume.knob(), 131);
    }
}

TEST(VolumeWidget, DragEmitsOncePerLevelChange)
{
    QVolumeWidget volume;
    // The knob travels from 6 to 256, or 250 pixels for 125 levels. Pixel 26 gives (26 - 6) / 2 =
    // 10, pixel 27 is cut to 10 as well, 28 gives 11 and 29 stays there, hence two signals for
    // four events.
    volume.resize(262, 20); // 2 pixels per level
    QSignalSpy moved(&volume, &QVolumeWidget::volumeMoved);
    press(&volume, QPointF(26, 10));
    move(&volume, QPointF(27, 10));
    move(&volume, QPointF(28, 10));
    move(&volume, QPointF(29, 10));
    ASSERT_EQ(moved.count(), 2);
    EXPECT_EQ(moved.at(0).at(0).value<short>(), 10);
    EXPECT_EQ(moved.at(1).at(0).value<short>(), 11);
}

// A step past an end stops at the end and still emits if the level changed: 116 goes to 125, and 9
// to 0. At the end itself nothing changes and nothing is sent. A delta of 0 counts as a step down.
TEST(VolumeWidget, WheelStepsTenWithinTheEnds)
{
    const struct {
        short from;
        int delta;
        short to;
        bool emits;
    } cases[] = {{50, 120, 60, true},    {115, 120, 125, true}, {116, 120, 125, true},
                 {125, 120, 125, false}, {50, -120, 40, true},  {10, -120, 0, true},
                 {9, -120, 0, true},     {0, -120, 0, false},   {50, 0, 40, true}};
    for (const auto &c : cases) {
        QVolumeWidget volume;
        volume.resize(137, 20);
        volume.setVolume(c.from);
        QSignalSpy moved(&volume, &QVolumeWidget::volumeMoved);
        const QPointF position(50, 10);
        QWheelEvent event(position, position, QPoint(), QPoint(0, c.delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&volume, &event);
        EXPECT_EQ(volume.volume(), c.to) << c.from << " " << c.delta;
        EXPECT_EQ(moved.count(), c.emits ? 1 : 0) << c.from << " " << c.delta;
        if (c.emits) {
            EXPECT_EQ(moved.at(0).at(0).value<short>(), c.to);
            EXPECT_EQ(volume.knob(), short(6 + 125 * c.to / 125));
        }
    }
}

TEST(VolumeWidget, SetVolumeNeverEmits)
{
    QVolumeWidget volume;
    volume.resize(137, 20);
    QSignalSpy moved(&volume, &QVolumeWidget::volumeMoved);
    volume.setVolume(100);
    // The setter stores a level above 125 as given; only presses and the wheel are held within the
    // ends.
    volume.setVolume(300);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(volume.volume(), 300);
}

TEST(VolumeWidget, MutedDrawingKeepsTheLevelInDarkGrey)
{
    QVolumeWidget volume;
    volume.resize(137, 21);
    volume.setVolume(100); // knob at 106
    QImage image = render(&volume);
    // The middle row of 21 crosses the groove. Four rows higher only the knob paints, so white
    // there marks the knob's place and alpha 0 its absence.
    const int mid = 10;
    // muted: the knob at the left, the filled part dark grey
    EXPECT_EQ(QColor(image.pixel(60, mid)), QColor(Qt::darkGray));
    EXPECT_EQ(QColor(image.pixel(120, mid)), QColor(Qt::darkGray));
    EXPECT_EQ(QColor(image.pixel(6, mid - 4)), QColor(Qt::white));
    EXPECT_EQ(qAlpha(image.pixel(106, mid - 4)), 0);
    // Unmuting alone brings the knob back to 6 + 100 = 106, because muting changed the drawing and
    // not the stored level.
    volume.setMuted(false);
    image = render(&volume);
    EXPECT_EQ(QColor(image.pixel(60, mid)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(120, mid)), QColor(Qt::darkGray));
    EXPECT_EQ(QColor(image.pixel(106, mid - 4)), QColor(Qt::white));
    EXPECT_EQ(qAlpha(image.pixel(6, mid - 4)), 0);
}

} // namespace
