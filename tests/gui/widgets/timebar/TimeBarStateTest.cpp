/*
 * Checks the unit arithmetic of QTimeBarScale by itself, then the state that QTimeBar keeps on top
 * of it: visible window, cursor, follow flag, selection and range lists. The tests call public
 * methods and read the outcome back through getters, pixel positions and QSignalSpy counts. The
 * expected positions rest on one unit filling 200 pixels, so a bar 1000 pixels wide shows five
 * units, or 18000 s at the initial unit of 3600. A spy counts only from its construction on, so
 * its place among the calls is part of what a test says.
 */
#include "TimeBarTestSupport.h"

#include <QSignalSpy>

namespace
{

using namespace TvTimeBarTest;

struct StepCase {
    int unit;
    int minimum;
    int up;
    int down;
};

// Up takes the smallest table step above the unit and down the largest one below it, so a unit
// between steps lands on a neighbour: 45 goes to 60 or 30. From 100000, above the top step, both
// ways give 86400. The minimum then limits the way down: from 60 the table gives 30, which a
// minimum of 45 lifts to 45.
TEST(TimeBarScale, StepsUpAndDownByTheTable)
{
    // minimum only matters for stepping down
    const StepCase cases[] = {
        {-5, 1, 1, 1},
        {0, 1, 1, 1},
        {1, 1, 5, 1},
        {4, 1, 5, 1},
        {5, 1, 10, 1},
        {9, 1, 10, 5},
        {10, 1, 20, 5},
        {19, 1, 20, 10},
        {20, 1, 30, 10},
        {29, 1, 30, 20},
        {30, 1, 60, 20},
        {45, 1, 60, 30},
        {59, 1, 60, 30},
        {60, 1, 300, 30},
        {299, 1, 300, 60},
        {300, 1, 600, 60},
        {599, 1, 600, 300},
        {600, 1, 1200, 300},
        {1199, 1, 1200, 600},
        {1200, 1, 1800, 600},
        {1799, 1, 1800, 1200},
        {1800, 1, 3600, 1200},
        {3599, 1, 3600, 1800},
        {3600, 1, 7200, 1800},
        {7199, 1, 7200, 3600},
        {7200, 1, 21600, 3600},
        {21599, 1, 21600, 7200},
        {21600, 1, 43200, 7200},
        {43199, 1, 43200, 21600},
        {43200, 1, 86400, 21600},
        {86400, 1, 86400, 43200},
        {100000, 1, 86400, 86400},
        // below the minimum the minimum is taken, raised to 1 only when the unit was above 1
        {60, 45, 300, 45},
        {3600, 3600, 7200, 3600},
        {5, 0, 10, 1},
        {1, 0, 5, 0},
    };
    for (const StepCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << " minimum " << c.minimum);
        EXPECT_EQ(QTimeBarScale::nextStepUp(c.unit), c.up);
        EXPECT_EQ(QTimeBarScale::nextStepDown(c.unit, c.minimum), c.down);
    }
}

TEST(TimeBarScale, MinimumRaisesTheUnitAndStepDownStopsThere)
{
    QTimeBarScale scale;
    scale.setSeconds(30);
    scale.setMinimum(60);
    EXPECT_EQ(scale.seconds(), 60);
    scale.stepDown();
    EXPECT_EQ(scale.seconds(), 60);
    scale.setSeconds(3600);
    // Lowering the minimum leaves the unit alone. equalsMinimum compares its argument with the
    // stored minimum, not with the unit, which is still 3600 here.
    scale.setMinimum(10);
    EXPECT_EQ(scale.seconds(), 3600);
    EXPECT_TRUE(scale.equalsMinimum(10));
}

TEST(TimeBarScale, UnitBelowOneBecomesOneSoPaintingNeverDividesByZero)
{
    QTimeBarScale scale;
    for (int seconds : {0, -1, -3600}) {
        scale.setSeconds(seconds);
        EXPECT_EQ(scale.seconds(), 1) << seconds;
    }
    // With a minimum of 0, nextStepDown(1, 0) returns 0, as the table test shows, so the scale
    // itself has to hold the unit at 1 after the step.
    scale.setMinimum(0);
    scale.setSeconds(1);
    scale.stepDown();
    EXPECT_EQ(scale.seconds(), 1);
}

// The unit is the duration times the pixels per unit, divided by the width and rounded up so that
// the whole period fits: 1001 * 200 / 1000 is 200.2 and gives 201. An empty period would come to 0
// and is raised to 1.
TEST(TimeBarScale, UnitFromRange)
{
    const QDateTime b(QDate(2026, 3, 1), QTime(0, 0), Qt::UTC);
    struct Case {
        // Held in 64 bits because the last row's 2^33 seconds do not fit an int; divided by the
        // width of 2^20 pixels they give a unit of only 8192.
        qint64 duration;
        int pixels;
        int width;
        int unit;
    } cases[] = {
        {1000, 200, 100, 2000},
        {1001, 200, 1000, 201},
        {0, 200, 1000, 1},
        // a reversed period counts with its ends swapped
        {-1000, 200, 100, 2000},
        // a bar not laid out yet (width 0) counts as 1 pixel wide
        {10, 200, 0, 2000},
        // 64-bit seconds: beyond 2^32
        {qint64(1) << 33, 1, 1 << 20, 8192},
    };
    for (const Case &c : cases) {
        QTimeBarScale scale;
        scale.setFromRange(b, b.addSecs(c.duration), c.pixels, c.width);
        EXPECT_EQ(scale.seconds(), c.unit) << c.duration;
    }
}

class TimeBarState : public FixedNowTest
{
protected:
    void SetUp() override
    {
        // Must run before the bar is built, since a new bar takes its window and cursor from the
        // now source.
        FixedNowTest::SetUp();
        bar = std::make_unique<QTimeBar>();
        bar->resize(1000, 70);
    }
    std::unique_ptr<QTimeBar> bar;
};

TEST_F(TimeBarState, NewBarShowsTheHourBeforeNowWithTheCursorAt200)
{
    EXPECT_EQ(bar->getScaleUnit(), 3600);
    EXPECT_EQ(bar->getBeginDateTime(), fixedNow().addSecs(-3600));
    EXPECT_EQ(bar->getCursorDateTime(), fixedNow());
    EXPECT_EQ(bar->positionOfDateTime(bar->getCursorDateTime()), 200);
    EXPECT_EQ(bar->getEndDateTime(), bar->getBeginDateTime().addSecs(18000));
    EXPECT_TRUE(bar->isAutoFollowCursor());
    EXPECT_GE(bar->minimumHeight(), 70);
    EXPECT_TRUE(bar->hasMouseTracking());
    EXPECT_EQ(QTimeBar::localTimeOffset(), 0);
}

// A zoom moves the begin so that the cursor stays on its pixel, even outside the window. At pixel
// -150 and 18 s a pixel the cursor lies 2700 s before the begin; at unit 1800 a pixel is 9 s, so
// the begin has to come to 1350 s after the cursor.
TEST_F(TimeBarState, ZoomKeepsTheCursorPixel)
{
    struct Case {
        int cursorPixel;
        bool up;
        int unit;
    } cases[] = {{200, true, 7200}, {200, false, 1800}, {300, true, 7200}, {300, false, 1800}, {-150, false, 1800}};
    for (const Case &c : cases) {
        QTimeBar zoomed;
        zoomed.resize(1000, 70);
        // Following has to be off before the cursor is set, or the window would move along and put
        // the cursor at 800 instead of the case's pixel. The spies are made after this setup so
        // that they count the zoom alone.
        zoomed.setAutoFollowCursor(false);
        zoomed.setCursorDateTime(zoomed.dateTimeAtPosition(c.cursorPixel));
        QSignalSpy display(&zoomed, &QTimeBar::displayChanged);
        QSignalSpy follow(&zoomed, &QTimeBar::autoFollowCursorChanged);
        if (c.up)
            zoomed.upScaleUnit();
        else
            zoomed.downScaleUnit();
        EXPECT_EQ(zoomed.getScaleUnit(), c.unit);
        EXPECT_EQ(zoomed.positionOfDateTime(zoomed.getCursorDateTime()), c.cursorPixel) << c.cursorPixel;
        ASSERT_EQ(display.count(), 1);
        EXPECT_FALSE(display.at(0).at(0).toBool());
        EXPECT_EQ(follow.count(), 0);
    }
}

TEST_F(TimeBarState, UpAt86400StaysAndDownAt1Stays)
{
    bar->setScaleUnit(86400);
    bar->upScaleUnit();
    EXPECT_EQ(bar->getScaleUnit(), 86400);
    bar->setScaleUnit(1);
    bar->downScaleUnit();
    EXPECT_EQ(bar->getScaleUnit(), 1);
}

TEST_F(TimeBarState, PreviousAndNextMoveOneUnitAndStopFollowing)
{
    const QDateTime begin = bar->getBeginDateTime();
    QSignalSpy display(bar.get(), &QTimeBar::displayChanged);
    QSignalSpy follow(bar.get(), &QTimeBar::autoFollowCursorChanged);
    bar->movePrevious();
    EXPECT_EQ(bar->getBeginDateTime(), begin.addSecs(-3600));
    bar->moveNext();
    bar->moveNext();
    EXPECT_EQ(bar->getBeginDateTime(), begin.addSecs(3600));
    EXPECT_FALSE(bar->isAutoFollowCursor());
    // The flag is already false after the first move, yet three moves give three signals: the
    // write is signalled, not the change.
    ASSERT_EQ(follow.count(), 3);
    EXPECT_FALSE(follow.at(2).at(0).toBool());
    ASSERT_EQ(display.count(), 3);
    EXPECT_FALSE(display.at(2).at(0).toBool());
}

// The window ends one unit after the cursor, which leaves the cursor 200 pixels from the right
// edge: 1000 - 200 = 800. Setting the cursor three days back with following off leaves the window
// behind, so that moveToCursor has something to move.
TEST_F(TimeBarState, MoveToCursorPlacesCursorPlusUnitAtTheEndAndFollows)
{
    bar->setAutoFollowCursor(false);
    bar->setCursorDateTime(fixedNow().addDays(-3));
    QSignalSpy display(bar.get(), &QTimeBar::displayChanged);
    QSignalSpy follow(bar.get(), &QTimeBar::autoFollowCursorChanged);
    bar->moveToCursor();
    EXPECT_EQ(bar->getEndDateTime(), fixedNow().addDays(-3).addSecs(3600));
    EXPECT_EQ(bar->positionOfDateTime(bar->getCursorDateTime()), 800);
    EXPECT_TRUE(bar->isAutoFollowCursor());
    ASSERT_EQ(follow.count(), 1);
    EXPECT_TRUE(follow.at(0).at(0).toBool());
    ASSERT_EQ(display.count(), 1);
    EXPECT_FALSE(display.at(0).at(0).toBool());
}

TEST_F(TimeBarState, SetCursorMovesTheWindowOnlyWhenFollowingOrForced)
{
    const QDateTime target = fixedNow().addDays(2);
    {
        // following: the window moves and says it followed
        QSignalSpy display(bar.get(), &QTimeBar::displayChanged);
        bar->setCursorDateTime(target);
        EXPECT_EQ(bar->getEndDateTime(), target.addSecs(3600));
        ASSERT_EQ(display.count(), 1);
        EXPECT_TRUE(display.at(0).at(0).toBool());
    }
    bar->setAutoFollowCursor(false);
    const QDateTime begin = bar->getBeginDateTime();
    {
        QSignalSpy display(bar.get(), &QTimeBar::displayChanged);
        bar->setCursorDateTime(target.addDays(1));
        EXPECT_EQ(bar->getCursorDateTime(), target.addDays(1));
        EXPECT_EQ(bar->getBeginDateTime(), begin);
        EXPECT_EQ(display.count(), 0);
        // The cursor already has this time, but the forced call still moves the window, and its
        // signal carries true just as when following.
        bar->setCursorDateTime(target.addDays(1), true);
        EXPECT_EQ(bar->getEndDateTime(), target.addDays(1).addSecs(3600));
        ASSERT_EQ(display.count(), 1);
        EXPECT_TRUE(display.at(0).at(0).toBool());
    }
}

TEST_F(TimeBarState, EveryWriteOfTheFollowFlagIsSignalled)
{
    QSignalSpy follow(bar.get(), &QTimeBar::autoFollowCursorChanged);
    bar->setAutoFollowCursor(true);
    bar->setAutoFollowCursor(true);
    ASSERT_EQ(follow.count(), 2);
    EXPECT_TRUE(follow.at(1).at(0).toBool());
}

// clearSelection sends dtRangeChanged even when nothing is selected, while startSelection fills
// the selection without sending it. That is why the count stays at 1 until setSelection brings it
// to 2.
TEST_F(TimeBarState, SelectionOperations)
{
    QSignalSpy ranges(bar.get(), &QTimeBar::dtRangeChanged);
    bar->clearSelection();
    ASSERT_EQ(ranges.count(), 1);
    EXPECT_TRUE(ranges.at(0).at(0).value<QTimeBarRange>().begin.isNull());
    EXPECT_TRUE(ranges.at(0).at(0).value<QTimeBarRange>().end.isNull());

    QSignalSpy follow(bar.get(), &QTimeBar::autoFollowCursorChanged);
    bar->startSelection();
    EXPECT_EQ(ranges.count(), 1);
    EXPECT_EQ(bar->getSelection().begin, fixedNow());
    EXPECT_EQ(bar->getSelection().end, fixedNow().addSecs(900));
    ASSERT_EQ(follow.count(), 1);
    EXPECT_FALSE(follow.at(0).at(0).toBool());

    // an existing selection is kept
    bar->setCursorDateTime(fixedNow().addSecs(50));
    // The cursor is now 50 s later, so a begin still at fixedNow proves that this call did not
    // start a new selection.
    bar->startSelection();
    EXPECT_EQ(bar->getSelection().begin, fixedNow());

    QSignalSpy display(bar.get(), &QTimeBar::displayChanged);
    const QTimeBarRange set(fixedNow(), 5, fixedNow().addSecs(60), 7);
    bar->setSelection(set);
    ASSERT_EQ(display.count(), 1);
    ASSERT_EQ(ranges.count(), 2);
    EXPECT_EQ(ranges.at(1).at(0).value<QTimeBarRange>().endMicroseconds, 7);
    // clearing keeps the microseconds
    bar->clearSelection();
    EXPECT_TRUE(bar->getSelection().begin.isNull());
    EXPECT_EQ(bar->getSelection().beginMicroseconds, 5);
}

TEST_F(TimeBarState, ShortSignalFormsSendFalse)
{
    const QMetaObject *meta = bar->metaObject();
    EXPECT_GE(meta->indexOfSignal("dateSelected(QDateTime,int)"), 0);
    EXPECT_GE(meta->indexOfSignal("dateSelected(QDateTime,int,bool)"), 0);
    EXPECT_GE(meta->indexOfSignal("displayChanged()"), 0);
    // A pointer to the member names the full signature, so the form without an argument can only
    // be reached by its string. One change of the unit must arrive once at each form.
    QSignalSpy shortForm(bar.get(), SIGNAL(displayChanged()));
    QSignalSpy full(bar.get(), SIGNAL(displayChanged(bool)));
    bar->setScaleUnit(60);
    EXPECT_EQ(shortForm.count(), 1);
    ASSERT_EQ(full.count(), 1);
    EXPECT_FALSE(full.at(0).at(0).toBool());
}

TEST_F(TimeBarState, ShowRangeFitsThePeriod)
{
    const QDateTime b = fixedNow().addDays(-20);
    bar->resize(1280, 70);
    bar->showRange(b, b);
    EXPECT_EQ(bar->getScaleUnit(), 1);
    EXPECT_EQ(bar->getBeginDateTime(), b.addSecs(-3)); // 640 pixels at 1 s per 200

    // Ten days are 864000 s, and 864000 * 200 / 1280 gives 135000, a unit that is not in the step
    // table. The middle of the period is centred: half the width is 640 pixels, or 640 * 135000 /
    // 200 = 432000 s.
    bar->showRange(b, b.addDays(10));
    EXPECT_EQ(bar->getScaleUnit(), 135000);
    EXPECT_EQ(bar->getBeginDateTime(), b.addDays(5).addSecs(-432000));
    // Above the top step of 86400, stepping up returns that step, so here it makes the unit
    // smaller.
    bar->upScaleUnit();
    EXPECT_EQ(bar->getScaleUnit(), 86400);
}

TEST_F(TimeBarState, ShowRangeTakesAReversedPeriodWithItsEndsSwapped)
{
    const QDateTime b = fixedNow().addDays(-2);
    bar->showRange(b, b.addSecs(7200));
    const QDateTime forwardBegin = bar->getBeginDateTime();
    const int forwardUnit = bar->getScaleUnit();
    bar->showRange(b.addSecs(7200), b);
    EXPECT_EQ(bar->getBeginDateTime(), forwardBegin);
    EXPECT_EQ(bar->getScaleUnit(), forwardUnit);
}

TEST_F(TimeBarState, BarNotLaidOutCountsAsOnePixelWide)
{
    QTimeBar unsized;
    unsized.resize(0, 70);
    const QDateTime b = fixedNow();
    unsized.showRange(b, b.addSecs(100));
    EXPECT_EQ(unsized.getScaleUnit(), 20000);
    // At 20000 s per 200 pixels the single pixel spans 100 s. Half of one pixel is cut to 0, so
    // the window begins at the middle of the period instead of before it.
    EXPECT_EQ(unsized.getBeginDateTime(), b.addSecs(50));
    EXPECT_EQ(unsized.getEndDateTime(), b.addSecs(150));
}

TEST_F(TimeBarState, TimesBeyond2038)
{
    // This date lies beyond what signed 32-bit epoch seconds can hold, so a narrower type anywhere
    // in the window or pixel arithmetic would show here.
    const QDateTime late(QDate(2100, 1, 1), QTime(0, 0), Qt::UTC);
    bar->setCursorDateTime(late);
    EXPECT_EQ(bar->getEndDateTime(), late.addSecs(3600));
    EXPECT_EQ(bar->positionOfDateTime(late), 800);
}

TEST_F(TimeBarState, MinimumScaleUnitRaisesTheUnitOnce)
{
    bar->setScaleUnit(30);
    QSignalSpy display(bar.get(), &QTimeBar::displayChanged);
    bar->setMinimumScaleUnit(60);
    EXPECT_EQ(bar->getScaleUnit(), 60);
    ASSERT_EQ(display.count(), 1);
    EXPECT_FALSE(display.at(0).at(0).toBool());
    // Setting the same minimum again leaves the unit as it is and sends nothing, unlike the follow
    // flag, whose repeated writes are signalled.
    bar->setMinimumScaleUnit(60);
    EXPECT_EQ(display.count(), 1);
    bar->downScaleUnit();
    EXPECT_EQ(bar->getScaleUnit(), 60);
}

// Only stepping uses the table: a unit set directly may lie between steps, as 45 does between 30
// and 60.
TEST_F(TimeBarState, ScaleUnitIsTakenUnsnappedButAtLeastOne)
{
    bar->setScaleUnit(45);
    EXPECT_EQ(bar->getScaleUnit(), 45);
    bar->setScaleUnit(0);
    EXPECT_EQ(bar->getScaleUnit(), 1);
    EXPECT_FALSE(renderBar(bar.get()).isNull()); // painting divides by the unit
}

TEST_F(TimeBarState, RangeListsReplaceAndAppend)
{
    const QDateTime b = fixedNow();
    bar->setPrimaryRanges({QTimeBarRange(b, 1, b.addSecs(5), 2)});
    bar->addPrimaryRange(b.addSecs(10), b.addSecs(20));
    bar->addSecondaryRange(b, b.addSecs(1));
    bar->addEventRange(b, b.addSecs(2));
    ASSERT_EQ(bar->getPrimaryRanges().size(), 2);
    EXPECT_EQ(bar->getPrimaryRanges().at(1).beginMicroseconds, 0);
    EXPECT_EQ(bar->getSecondaryRanges().size(), 1);
    EXPECT_EQ(bar->getEventRanges().size(), 1);
    bar->setEventRanges({});
    EXPECT_TRUE(bar->getEventRanges().isEmpty());
    bar->clearInfoText();
    EXPECT_TRUE(bar->getInfoText().isEmpty());
    // The cleared text must be empty but not null, two states that QString tells apart.
    EXPECT_FALSE(bar->getInfoText().isNull());
}

} // namespace
