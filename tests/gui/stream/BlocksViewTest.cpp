// Motion blocks: clicks toggle, drags set or clear, double clicks and the
// click that selected the cell toggle nothing, the grid follows the digital
// zoom, and what is painted.
#include "StreamTestSupport.h"

#include "gui/stream/QStreamBlocksView.h"
#include "gui/stream/StreamViewConstants.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace
{

using namespace StreamTest;

// Stands in for the view's event handler. The three blocks hooks return answer: true takes the
// event, so the view neither selects with it nor passes it up, and false leaves it to the view.
// Double clicks are counted whatever answer holds.
class RecordingBlocksHandler : public QStreamBlocksViewEventHandler
{
public:
    void mouseDoubleClickEvent(QMouseEvent *) override { ++doubleClicks; }
    bool blocksMousePressEvent(QMouseEvent *) override { return answer; }
    bool blocksMouseReleaseEvent(QMouseEvent *) override { return answer; }
    bool blocksMouseMoveEvent(QMouseEvent *) override { return answer; }
    int doubleClicks = 0;
    bool answer = false;
};

// Counts what reaches it from a child that ignored the event.
class RecordingParent : public QWidget
{
public:
    int presses = 0, moves = 0, releases = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void mouseMoveEvent(QMouseEvent *) override { ++moves; }
    void mouseReleaseEvent(QMouseEvent *) override { ++releases; }
};

// Holds only for the unzoomed 320 x 240 view. Both quotients drop their fraction: (55, 40) gives
// row 5 (40 / 7.5 = 5.33) and column 5, so block 5 * 32 + 5 = 165.
int blockAt(int x, int y)
{
    // 32 x 32 grid on 320 x 240: 10 x 7.5 pixel cells.
    return int(y / 7.5) * 32 + x / 10;
}

class BlocksView : public ::testing::Test
{
protected:
    // The members are built in declaration order, so the spy finds a finished view. On destruction
    // view goes before parent and leaves its child list, so parent does not delete a member.
    BlocksView() : view(&parent), changed(&view, &QStreamBlocksView::blocksSelectionChanged)
    {
        parent.resize(320, 240);
        view.resize(320, 240);
        view.setEventHandler(&handler);
        view.setSelectionEnabled(true);
        view.setClickInterval(1);
    }

    void click(QPoint p)
    {
        press(&view, p);
        release(&view, p);
        // A single click takes effect only once the click interval has run out, so a test may look
        // at the blocks only after this wait.
        ASSERT_TRUE(waitFor([&] { return !view.isClickPending(); }));
    }
    void drag(QPoint from, QPoint to, Qt::MouseButton button)
    {
        press(&view, from, button);
        move(&view, to, button);
        release(&view, to, button);
        ASSERT_TRUE(waitFor([&] { return !view.isClickPending(); }));
    }

    RecordingParent parent;
    QStreamBlocksView view;
    RecordingBlocksHandler handler;
    QSignalSpy changed;
};

TEST_F(BlocksView, AClickSetsABlockAndASecondClearsItEachEmittingOnceAfterTheRealInterval)
{
    view.setClickInterval(StreamViewConstants::ClickIntervalMs);
    EXPECT_EQ(view.blocks().bitCount(), 1024);
    EXPECT_EQ(view.blocks().rowCount(), 32);
    const int block = blockAt(55, 40);
    for (bool expected : {true, false}) {
        press(&view, QPoint(55, 40));
        release(&view, QPoint(55, 40));
        EXPECT_TRUE(view.isClickPending());
        const int before = changed.count();
        QElapsedTimer timer;
        timer.start();
        ASSERT_TRUE(waitFor([&] { return changed.count() > before; }));
        EXPECT_GE(timer.elapsed(), 150);
        EXPECT_EQ(changed.count(), before + 1);
        EXPECT_EQ(view.blocks().testBit(block), expected);
        EXPECT_EQ(view.blocks().countSetBits(), expected ? 1 : 0);
    }
}

TEST_F(BlocksView, ADoubleClickTogglesNothingEmitsNothingAndReachesTheHandler)
{
    fullDoubleClick(&view, QPoint(55, 40));
    settle();
    // Longer than the 1 ms click interval of the fixture, so a timer left running by the first
    // click would fire in the second settle and show up in the counts.
    QThread::msleep(5);
    settle();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(view.blocks().countSetBits(), 0);
    EXPECT_EQ(handler.doubleClicks, 1);
    EXPECT_FALSE(view.isClickPending());
}

TEST_F(BlocksView, ALeftDragSetsEveryTouchedBlockAndARightDragClearsThem)
{
    drag(QPoint(10, 10), QPoint(200, 120), Qt::LeftButton);
    EXPECT_EQ(changed.count(), 1);
    for (int i = 0; i < 1024; ++i) {
        const int row = i / 32, column = i % 32;
        // Both end blocks belong to the drag: x 10 to 200 is column 1 to 20, y 10 to 120 is row 1
        // (10 / 7.5 = 1.33) to row 16.
        const bool inside = row >= 1 && row <= 16 && column >= 1 && column <= 20;
        ASSERT_EQ(view.blocks().testBit(i), inside) << "row " << row << " column " << column;
    }
    drag(QPoint(10, 10), QPoint(200, 120), Qt::RightButton);
    EXPECT_EQ(view.blocks().countSetBits(), 0);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(BlocksView, ADragLeavingTheWidgetIsClampedToItsEdges)
{
    drag(QPoint(300, 200), QPoint(900, 700), Qt::LeftButton);
    EXPECT_TRUE(view.blocks().testBit(1023));
    EXPECT_TRUE(view.blocks().testBit(blockAt(300, 200)));
    // (300, 200) is column 30, row 26, and the end is held at column 31, row 31: two columns by
    // six rows.
    EXPECT_EQ(view.blocks().countSetBits(), 2 * 6);
}

TEST_F(BlocksView, APressAtTheOriginStartsNoTimer)
{
    press(&view, QPoint(0, 0));
    release(&view, QPoint(0, 0));
    // A press at exactly (0, 0) does not become a click, so a test that needs a toggle must press
    // on another pixel.
    EXPECT_FALSE(view.isClickPending());
    settle();
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(BlocksView, WithSelectionDisabledPressesAndMovesReachTheParent)
{
    view.setSelectionEnabled(false);
    press(&view, QPoint(50, 50));
    move(&view, QPoint(60, 60));
    release(&view, QPoint(60, 60));
    EXPECT_EQ(parent.presses, 1);
    EXPECT_EQ(parent.moves, 1);
    EXPECT_EQ(parent.releases, 1);
    settle();
    EXPECT_EQ(view.blocks().countSetBits(), 0);
}

TEST_F(BlocksView, AnEventTheHandlerTakesIsNotUsedForTheSelection)
{
    handler.answer = true;
    press(&view, QPoint(50, 50));
    release(&view, QPoint(50, 50));
    EXPECT_FALSE(view.isClickPending());
    EXPECT_EQ(parent.presses + parent.releases, 0);
    settle();
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(BlocksView, TheClickThatSelectedTheCellTogglesNothingAndTheNextOneDoes)
{
    view.ignoreNextClick();
    click(QPoint(55, 40));
    // The skipped click still emits once, so a listener cannot take the signal as proof that a
    // block changed.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(view.blocks().countSetBits(), 0);
    click(QPoint(55, 40));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(view.blocks().testBit(blockAt(55, 40)));
}

TEST_F(BlocksView, ClearSelectionEmitsEvenWithNothingSet)
{
    view.clearSelection();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(view.blocks().bitCount(), 1024);
}

TEST_F(BlocksView, ZoomedClicksHitTheBlockUnderThePointer)
{
    // Cells are 20 x 15 pixels now, and the pointer minus the offset gives the grid point: 165 /
    // 20 = 8.25 and 125 / 15 = 8.33. Without the zoom the same click would hit block 0.
    view.setZoom(2.0f);
    view.setOffset(-160, -120);
    // Widget (5, 5) is grid (165, 125) of 640 x 480: column 8, row 8.
    click(QPoint(5, 5));
    EXPECT_TRUE(view.blocks().testBit(8 * 32 + 8));
    EXPECT_EQ(view.blocks().countSetBits(), 1);
}

TEST_F(BlocksView, AClickInTheGapBeyondTheZoomedGridTogglesNothing)
{
    view.setZoom(2.0f);
    // The grid now spans x -400 to 240, so 300 is grid x 700, column 35. Put unchecked into row *
    // 32 + column, row 6 would give 227, which is a block of row 7.
    view.setOffset(-400, 0);
    click(QPoint(300, 100));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(view.blocks().countSetBits(), 0);
    // The click re-armed nothing wrongly: the next one inside the grid toggles.
    click(QPoint(100, 100));
    EXPECT_EQ(view.blocks().countSetBits(), 1);
}

TEST_F(BlocksView, SetBlocksAreFilledInTheThemeColourAndTheRubberBandIsRed)
{
    TkCore::Block8 blocks(1024);
    blocks.setBit(0, true);
    view.setBlocks(blocks);
    press(&view, QPoint(10, 10));
    move(&view, QPoint(200, 120));
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Empty render flags leave out the window background, so whatever the view does not paint
    // stays transparent and alpha can be tested.
    view.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    const QColor block = image.pixelColor(3, 3);
    EXPECT_NEAR(block.alpha(), 100, 2);
    EXPECT_NEAR(block.red(), 0x4E, 3);
    EXPECT_NEAR(block.green(), 0x67, 3);
    EXPECT_NEAR(block.blue(), 0xA1, 3);
    // The band around blocks 1..20 x 1..16: x 10 .. 200, y 7 .. 119.
    int redOnTop = 0, redInSign = 0, redInside = 0;
    // The edge lies at y 7.5, so either pixel row will do, and just over 40 of the 190 columns are
    // enough, which lets a line with gaps pass.
    for (int x = 10; x < 200; ++x)
        redOnTop += image.pixel(x, 7) == qRgba(255, 0, 0, 255) || image.pixel(x, 8) == qRgba(255, 0, 0, 255);
    for (int y = 10; y < 25; ++y)
        for (int x = 180; x < 198; ++x)
            redInSign += qRed(image.pixel(x, y)) > 200 && qAlpha(image.pixel(x, y)) > 200;
    for (int y = 40; y < 100; ++y)
        for (int x = 40; x < 150; ++x)
            redInside += qAlpha(image.pixel(x, y)) != 0;
    EXPECT_GT(redOnTop, 40);
    EXPECT_GT(redInSign, 3);
    EXPECT_EQ(redInside, 0);
}

} // namespace
