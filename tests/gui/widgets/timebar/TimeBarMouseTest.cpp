/*
 * Sends mouse, wheel and hover events to a QTimeBar and checks the signals, cursor, selection and
 * view that result. SetUp makes a 1000 by 70 bar, expected date-times come from pixel columns
 * through at() or full(), and spies or connected lambdas attached before the gesture record what
 * is emitted. What a press takes hold of (the cursor, a selection edge or the whole view) depends
 * on how near it falls, and the moves and release after it act on that. Snapping to event ranges
 * also needs an enter event first.
 */
#include "TimeBarTestSupport.h"

#include "../WidgetTestHelpers.h"

#include <QSignalSpy>
#include <QTest>

namespace
{

using namespace TvTimeBarTest;
using namespace TvWidgetTest;

// The default bar: 3600 s per 200 pixels, 18 s per pixel, cursor at x = 200.
class TimeBarMouse : public FixedNowTest
{
protected:
    void SetUp() override
    {
        FixedNowTest::SetUp();
        bar = std::make_unique<QTimeBar>();
        bar->resize(1000, 70);
        b = bar->getBeginDateTime();
    }
    // The mouse's date-time: the unit in single precision.
    QDateTime at(int x) const { return b.addSecs(qint64(float(x) / 200.0f * 3600.0f)); }
    // The full-precision conversion, exact at multiples of 25 pixels.
    QDateTime full(int x) const { return b.addSecs(18 * x); }
    void click(int x, Qt::MouseButton button = Qt::LeftButton)
    {
        press(bar.get(), QPointF(x, 40), button);
        release(bar.get(), QPointF(x, 40), button);
    }

    std::unique_ptr<QTimeBar> bar;
    // Read in SetUp and not refreshed when the view moves, so at() and full() keep naming the same
    // date-times after a drag or zoom. The two agree at multiples of 25: 325 / 200 is exactly
    // 1.625, and both give 5850 s. Elsewhere the cast in at() drops any fraction the float product
    // leaves.
    QDateTime b;
};

struct Selected {
    QDateTime dateTime;
    int microseconds;
    bool onEvent;
    bool fromCursorDrag;
};

// Unpacks one dateSelected emission by argument position. QSignalSpy::at needs a valid index, so
// callers assert the count first.
Selected selected(const QSignalSpy &spy, int index)
{
    const QList<QVariant> args = spy.at(index);
    return {args.at(0).toDateTime(), args.at(1).toInt(), args.at(2).toBool(), args.at(3).toBool()};
}

TEST_F(TimeBarMouse, PlainClickMovesTheCursorAndStopsFollowing)
{
    QSignalSpy dates(bar.get(), &QTimeBar::dateSelected);
    QSignalSpy follow(bar.get(), &QTimeBar::autoFollowCursorChanged);
    click(500);
    ASSERT_EQ(dates.count(), 1);
    const Selected s = selected(dates, 0);
    EXPECT_EQ(s.dateTime, at(500));
    EXPECT_EQ(s.microseconds, 0);
    EXPECT_FALSE(s.onEvent);
    EXPECT_FALSE(s.fromCursorDrag);
    EXPECT_EQ(bar->getCursorDateTime(), at(500));
    ASSERT_EQ(follow.count(), 1);
    EXPECT_FALSE(bar->isAutoFollowCursor());
}

TEST_F(TimeBarMouse, ViewDragKeepsThePressedTimeUnderThePointer)
{
    QSignalSpy dates(bar.get(), &QTimeBar::dateSelected);
    QSignalSpy follow(bar.get(), &QTimeBar::autoFollowCursorChanged);
    QSignalSpy display(bar.get(), &QTimeBar::displayChanged);
    press(bar.get(), QPointF(500, 40));
    move(bar.get(), QPointF(450, 40));
    move(bar.get(), QPointF(400, 40));
    EXPECT_EQ(bar->cursor().shape(), Qt::ClosedHandCursor);
    EXPECT_EQ(display.count(), 0);
    release(bar.get(), QPointF(400, 40));
    EXPECT_EQ(bar->dateTimeAtPosition(400), full(500));
    // One emission for each of the two moves, whereas displayChanged waits for the release.
    EXPECT_EQ(follow.count(), 2);
    ASSERT_EQ(display.count(), 1);
    EXPECT_FALSE(display.at(0).at(0).toBool());
    EXPECT_EQ(dates.count(), 0);
    // the closed hand stays until the next free move
    EXPECT_EQ(bar->cursor().shape(), Qt::ClosedHandCursor);
    move(bar.get(), QPointF(300, 40), Qt::NoButton);
    EXPECT_EQ(bar->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(TimeBarMouse, CursorDragIsThrottled)
{
    QSignalSpy dates(bar.get(), &QTimeBar::dateSelected);
    // The cursor stands at x = 200, and a press 5 pixels off still takes hold of it.
    press(bar.get(), QPointF(205, 40));
    move(bar.get(), QPointF(300, 40));
    move(bar.get(), QPointF(325, 40));
    // Of the two moves the first is announced, at 300, while the cursor itself follows on to 325.
    // The release further down is announced although the throttle is holding moves back.
    ASSERT_EQ(dates.count(), 1);
    EXPECT_EQ(selected(dates, 0).dateTime, full(300));
    EXPECT_TRUE(selected(dates, 0).fromCursorDrag);
    EXPECT_EQ(bar->getCursorDateTime(), full(325));
    // the throttle's next tick lets one more through
    QMetaObject::invokeMethod(bar.get(), "allowSendCursorMove");
    move(bar.get(), QPointF(350, 40));
    move(bar.get(), QPointF(375, 40));
    ASSERT_EQ(dates.count(), 2);
    EXPECT_EQ(selected(dates, 1).dateTime, full(350));
    release(bar.get(), QPointF(375, 40));
    ASSERT_EQ(dates.count(), 3);
    EXPECT_EQ(selected(dates, 2).dateTime, at(375));
    EXPECT_TRUE(selected(dates, 2).fromCursorDrag);
    // a press 10 pixels away does not grab
    press(bar.get(), QPointF(385, 40));
    move(bar.get(), QPointF(400, 40));
    EXPECT_EQ(dates.count(), 3);
    release(bar.get(), QPointF(400, 40));
}

TEST_F(TimeBarMouse, CursorDragThrottleRunsOnItsRealTimer)
{
    QSignalSpy dates(bar.get(), &QTimeBar::dateSelected);
    press(bar.get(), QPointF(200, 40));
    move(bar.get(), QPointF(210, 40));
    move(bar.get(), QPointF(220, 40));
    EXPECT_EQ(dates.count(), 1);
    // qWait runs the event loop, which the timer needs in order to fire; 150 ms are added as
    // slack. Afterwards 230 goes out, 240 is held back and the release makes the third emission.
    QTest::qWait(TvTimeBar::kCursorMoveIntervalMs + 150);
    move(bar.get(), QPointF(230, 40));
    move(bar.get(), QPointF(240, 40));
    EXPECT_EQ(dates.count(), 2);
    release(bar.get(), QPointF(240, 40));
    EXPECT_EQ(dates.count(), 3);
}

TEST_F(TimeBarMouse, MouseUsesTheSinglePrecisionUnitAndTheCursorDragTheFullOne)
{
    constexpr int kUnit = 16777217; // 2^24 + 1 has no exact float
    bar->setAutoFollowCursor(false);
    bar->setScaleUnit(kUnit);
    const QDateTime cursor = bar->getCursorDateTime();
    bar->placeDateTimeAtPosition(cursor, 100);
    const QDateTime begin = bar->getBeginDateTime();
    QSignalSpy dates(bar.get(), &QTimeBar::dateSelected);
    press(bar.get(), QPointF(100, 40));
    move(bar.get(), QPointF(200, 40));
    release(bar.get(), QPointF(200, 40));
    ASSERT_EQ(dates.count(), 2);
    // x = 200 is one whole unit from the begin, so the move gives 16777217 s. As a float the unit
    // rounds to 16777216, so the release lands one second earlier.
    EXPECT_EQ(selected(dates, 0).dateTime, begin.addSecs(kUnit));
    EXPECT_EQ(selected(dates, 1).dateTime, begin.addSecs(kUnit - 1));
}

// One click and what it should select. earlierCover adds a range from 590 to 700 ahead of the wide
// one, so that x = 601 lies on an event although it is past the wide range's end.
struct SnapCase {
    const char *name;
    int x;
    int expectedX; // -1: the wide range's begin, -2: its end, -3: the narrow range's begin, -4: zero-length begin
    int microseconds;
    bool onEvent;
    bool earlierCover = false;
};

TEST_F(TimeBarMouse, ClicksSnapToEventRanges)
{
    const SnapCase cases[] = {
        {"2 left of a wide range", 498, -1, 123, true},
        {"1 left of a wide range", 499, -1, 123, true},
        {"on the begin column", 500, -1, 123, true},
        {"3 left of a wide range", 497, 497, 0, false},
        {"inside a wide range", 550, 550, 0, true},
        {"on the end column", 600, -2, 456, true},
        {"1 right of the end", 601, -2, 456, false},
        {"1 right of the end, covered before", 601, -2, 456, true, true},
        {"2 right of the end", 602, 602, 0, false},
        {"2 before a narrow range", 698, -3, 7, true},
        {"1 after a narrow range", 703, -3, 7, true},
        {"3 before a narrow range", 697, 697, 0, false},
        {"2 after a narrow range", 704, 704, 0, false},
        {"2 before a zero-length range", 798, -4, 0, true},
        {"2 after a zero-length range", 802, -4, 0, true},
        {"3 after a zero-length range", 803, 803, 0, false},
    };
    for (const SnapCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Builds a new bar for each case. With a shared one, the cursor that the first click
        // leaves at 500 would be within grabbing distance of the next press at 499.
        SetUp();
        // This range has no begin. If it counted as covering everything up to 900, the cases at
        // 497 and 602 could not expect onEvent to be false.
        QTimeBarRangeList ranges{QTimeBarRange(QDateTime(), at(900))};
        if (c.earlierCover)
            ranges.append(QTimeBarRange(at(590), at(700)));
        // The wide range catches clicks up to two pixels before its begin and one after its end;
        // well inside, the clicked time is kept, so 550 stays 550 with 0 microseconds. The two
        // short ranges below give their begin from either side.
        ranges.append(QTimeBarRange(at(500), 123, at(600), 456));
        ranges.append(QTimeBarRange(at(700), 7, at(702), 8));
        ranges.append(QTimeBarRange(at(800), at(800)));
        bar->setEventRanges(ranges);
        enter(bar.get());
        QSignalSpy dates(bar.get(), &QTimeBar::dateSelected);
        click(c.x);
        ASSERT_EQ(dates.count(), 1);
        const Selected s = selected(dates, 0);
        const QDateTime expected = c.expectedX == -1   ? at(500)
                                   : c.expectedX == -2 ? at(600)
                                   : c.expectedX == -3 ? at(700)
                                   : c.expectedX == -4 ? at(800)
                                                       : at(c.expectedX);
        EXPECT_EQ(s.dateTime, expected);
        EXPECT_EQ(s.microseconds, c.microseconds);
        EXPECT_EQ(s.onEvent, c.onEvent);
        EXPECT_EQ(bar->getCursorDateTime(), expected);
    }
}

TEST_F(TimeBarMouse, NoSnappingWhileNotHovered)
{
    bar->setEventRanges({QTimeBarRange(at(500), 123, at(600), 456)});
    QSignalSpy dates(bar.get(), &QTimeBar::dateSelected);
    // One pixel left of the range would snap to its begin on an entered bar; no enter event was
    // sent here.
    click(499);
    ASSERT_EQ(dates.count(), 1);
    EXPECT_EQ(selected(dates, 0).dateTime, at(499));
    EXPECT_FALSE(selected(dates, 0).onEvent);
}

TEST_F(TimeBarMouse, SelectionModeFirstClickMakesA100PixelSelection)
{
    bar->setSelectionMode(true);
    QStringList order;
    QTimeBarRange range;
    QObject::connect(bar.get(), &QTimeBar::dtRangeChanged, [&](const QTimeBarRange &r) {
        order << "range";
        range = r;
    });
    QObject::connect(bar.get(), &QTimeBar::dateSelected, [&] { order << "date"; });
    click(300);
    EXPECT_EQ(order, QStringList({"range", "date"}));
    EXPECT_EQ(range.begin, at(300));
    EXPECT_EQ(range.end, at(400));
    // A selection now exists, so this click selects a date and leaves the range from 300 to 400
    // alone.
    click(700);
    EXPECT_EQ(order, QStringList({"range", "date", "date"}));
    EXPECT_EQ(bar->getSelection().begin, at(300));
}

TEST_F(TimeBarMouse, DraggingTheBeginEdgePastTheEndSwapsTheEdges)
{
    bar->setSelection(QTimeBarRange(at(300), at(400)));
    QSignalSpy ranges(bar.get(), &QTimeBar::dtRangeChanged);
    QSignalSpy dates(bar.get(), &QTimeBar::dateSelected);
    // Two pixels from the begin edge is near enough to hold it. The edge then goes to the pointer
    // itself, without keeping the 2-pixel offset.
    press(bar.get(), QPointF(302, 40));
    // 450 lies past the end at 400, so the old end becomes the begin and the pointer sets the end;
    // the later move to 350 crosses back the same way. The selection stays ordered, and each of
    // the three moves announces it.
    move(bar.get(), QPointF(450, 40));
    EXPECT_EQ(bar->getSelection().begin, at(400));
    EXPECT_EQ(bar->getSelection().end, at(450));
    EXPECT_FALSE(bar->getHoverText().isEmpty());
    // now the end edge is held
    move(bar.get(), QPointF(420, 40));
    EXPECT_EQ(bar->getSelection().begin, at(400));
    EXPECT_EQ(bar->getSelection().end, at(420));
    move(bar.get(), QPointF(350, 40));
    EXPECT_EQ(bar->getSelection().begin, at(350));
    EXPECT_EQ(bar->getSelection().end, at(400));
    EXPECT_EQ(ranges.count(), 3);
    release(bar.get(), QPointF(350, 40));
    ASSERT_EQ(dates.count(), 1);
    EXPECT_EQ(bar->getCursorDateTime(), at(350));
    // the edge drag ended: a new press far from the edges drags the view
    press(bar.get(), QPointF(600, 40));
    move(bar.get(), QPointF(650, 40));
    release(bar.get(), QPointF(650, 40));
    EXPECT_EQ(ranges.count(), 3);
}

TEST_F(TimeBarMouse, RightClickClearsTheSelectionThenMovesTheCursor)
{
    bar->setSelection(QTimeBarRange(at(300), at(400)));
    QStringList order;
    QObject::connect(bar.get(), &QTimeBar::dtRangeChanged, [&](const QTimeBarRange &r) {
        order << (r.begin.isNull() && r.end.isNull() ? "cleared" : "range");
    });
    QObject::connect(bar.get(), &QTimeBar::dateSelected, [&] { order << "date"; });
    click(600, Qt::RightButton);
    EXPECT_EQ(order, QStringList({"cleared", "date"}));
    EXPECT_EQ(bar->getCursorDateTime(), at(600));
}

TEST_F(TimeBarMouse, HoverTextNamesTheEventRangeOrTheDateTime)
{
    bar->setEventRanges({QTimeBarRange(at(500), at(600))});
    enter(bar.get());
    move(bar.get(), QPointF(550, 30), Qt::NoButton);
    EXPECT_EQ(bar->getHoverText(), at(500).toString(Qt::TextDate) + " - " + at(600).toString(Qt::TextDate));
    EXPECT_EQ(bar->getHoverTextPoint(), QPoint(550, 30));
    move(bar.get(), QPointF(100, 30), Qt::NoButton);
    EXPECT_EQ(bar->getHoverText(), at(100).toString(Qt::TextDate));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(bar.get(), &leave);
    // isNull is stricter than isEmpty: leaving must reset the text to a null string.
    EXPECT_TRUE(bar->getHoverText().isNull());
}

TEST_F(TimeBarMouse, CursorShapeShowsAHeldEdge)
{
    bar->setSelection(QTimeBarRange(at(300), at(400)));
    const struct {
        int x;
        Qt::CursorShape shape;
    } cases[] = {{297, Qt::ArrowCursor}, {298, Qt::SizeHorCursor}, {302, Qt::SizeHorCursor},
                 {303, Qt::ArrowCursor}, {350, Qt::ArrowCursor},   {401, Qt::SizeHorCursor}};
    // An edge is held from two pixels away: with the begin at 300, columns 298 and 302 show the
    // resize shape while 297 and 303 do not.
    for (const auto &c : cases) {
        move(bar.get(), QPointF(c.x, 40), Qt::NoButton);
        EXPECT_EQ(bar->cursor().shape(), c.shape) << c.x;
    }
}

TEST_F(TimeBarMouse, WheelZoomsAroundThePointerAndStopsFollowing)
{
    QSignalSpy follow(bar.get(), &QTimeBar::autoFollowCursorChanged);
    QSignalSpy display(bar.get(), &QTimeBar::displayChanged);
    const QPointF position(400, 40);
    const auto turn = [&](int delta) {
        QWheelEvent event(position, bar->mapToGlobal(position), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(bar.get(), &event);
    };
    turn(120);
    EXPECT_EQ(bar->getScaleUnit(), 1800);
    EXPECT_EQ(bar->dateTimeAtPosition(400), full(400));
    turn(-120);
    // A delta of 0 zooms out like a negative one, so the unit goes from 3600 to 1800, 3600 and
    // 7200. Each of the three events is announced on both signals.
    turn(0);
    EXPECT_EQ(bar->getScaleUnit(), 7200);
    EXPECT_EQ(bar->dateTimeAtPosition(400), full(400));
    EXPECT_EQ(follow.count(), 3);
    EXPECT_FALSE(bar->isAutoFollowCursor());
    ASSERT_EQ(display.count(), 3);
}

} // namespace
