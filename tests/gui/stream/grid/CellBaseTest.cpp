// The media cell base: its state at construction, selection and borders,
// the information overlay, the placement and painting of the border strips,
// and the base controller's defaults.
#include "GridTestSupport.h"
#include "gui/stream/IMediaGridIndex.h"
#include "gui/stream/QAbstractMediaViewController.h"
#include "gui/stream/QMediaBorderView.h"
#include "gui/stream/QOverlayInfo.h"
#include "model/MapImage.h"
#include "model/MediaItemAtomic.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QSignalSpy>

using GridTest::TestCell;

namespace
{

// Edges are numbered 0 top, 1 bottom, 2 left and 3 right, as the rectangles in the resize test
// show.
QRect borderRect(const QAbstractMediaView &cell, int edge)
{
    return cell.getBorder(edge)->geometry();
}

// Asks isHidden and not isVisible: a strip switched on in a cell that was never shown counts as
// shown here, so tests need not show the cell.
bool anyBorderVisible(const QAbstractMediaView &cell)
{
    for (int edge = 0; edge < 4; ++edge)
        if (!cell.getBorder(edge)->isHidden())
            return true;
    return false;
}

// Not the opposite of anyBorderVisible: with one to three strips shown, both this and a check for
// no border fail.
bool allBordersVisible(const QAbstractMediaView &cell)
{
    for (int edge = 0; edge < 4; ++edge)
        if (cell.getBorder(edge)->isHidden())
            return false;
    return true;
}

// Counts paint events and passes them on, so the strip still draws itself as usual.
class CountingBorder : public QMediaBorderView
{
public:
    using QMediaBorderView::QMediaBorderView;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        QMediaBorderView::paintEvent(event);
    }
};

// Replaces the step that would update the output by a list of the flags received, so tests can
// check both how often and with what it was called.
class RecordingController : public QAbstractMediaViewController
{
public:
    using QAbstractMediaViewController::QAbstractMediaViewController;
    void updateVideoOutput(bool wait) override { outputs.append(wait); }
    QList<bool> outputs;
};

class StubGridIndex : public IMediaGridIndex
{
public:
    explicit StubGridIndex(int index) : index(index) {}
    int getGridIndex() const override { return index; }
    int index;
};

} // namespace

TEST(MediaCellBase, ANewCellHasTheDefaultMaskModeNoSelectionNoOverlayAndNoBorders)
{
    TestCell cell(QStringLiteral("a"));
    cell.resize(320, 180);
    // The cell is shown so that the overlay check below is about the overlay itself; inside a
    // hidden cell it would be invisible in any case.
    cell.show();
    EXPECT_EQ(cell.getInfosMask(), 863);
    EXPECT_EQ(cell.getHighlightMode(), 0);
    EXPECT_FALSE(cell.isSelected());
    EXPECT_EQ(cell.getViewType(), GridTest::TestCellType);
    ASSERT_TRUE(cell.hasMediaInfosView());
    EXPECT_FALSE(cell.getMediaInfosView()->isVisible());
    EXPECT_EQ(cell.getMediaInfosView()->minimumWidth(), 100);
    EXPECT_FALSE(anyBorderVisible(cell));
    for (int edge = 0; edge < 4; ++edge) {
        EXPECT_EQ(cell.getBorder(edge)->edge(), edge);
        EXPECT_EQ(cell.getBorder(edge)->color(), QColor(QStringLiteral("#4E67A1")));
    }
}

TEST(MediaCellBase, BordersShowOnlyWhileSelectedWithTheFlagAndUnselectCanStaySilent)
{
    TestCell cell(QStringLiteral("a"));
    QSignalSpy selected(&cell, &QAbstractMediaView::selected);
    QSignalSpy unselected(&cell, &QAbstractMediaView::unselected);

    // The flag alone shows nothing, as the strips need both the flag and the selection.
    cell.setBorderVisible(true);
    EXPECT_FALSE(anyBorderVisible(cell));
    cell.select();
    EXPECT_TRUE(allBordersVisible(cell));
    EXPECT_EQ(selected.count(), 1);
    // With false the cell is deselected and its borders vanish, but no signal is sent.
    cell.unselect(false);
    EXPECT_FALSE(anyBorderVisible(cell));
    EXPECT_FALSE(cell.isSelected());
    EXPECT_EQ(unselected.count(), 0);

    cell.select();
    // The flag also acts at once on a selected cell, in both directions, without a new selection.
    cell.setBorderVisible(false);
    EXPECT_FALSE(anyBorderVisible(cell));
    cell.setBorderVisible(true);
    EXPECT_TRUE(allBordersVisible(cell));
    cell.unselect(true);
    EXPECT_EQ(unselected.count(), 1);
}

TEST(MediaCellBase, SelectWithTheBorderFlagOffEmitsAndShowsNoBorder)
{
    TestCell cell(QStringLiteral("a"));
    QSignalSpy selected(&cell, &QAbstractMediaView::selected);
    cell.select();
    EXPECT_EQ(selected.count(), 1);
    EXPECT_TRUE(cell.isSelected());
    EXPECT_FALSE(anyBorderVisible(cell));
}

TEST(MediaCellBase, TwoTogglesGiveBackTheOverlayVisibilityAndTheShowingOneRefreshes)
{
    TestCell cell(QStringLiteral("a"));
    // Needed for isVisible, which stays false for a child as long as its parent is not shown.
    cell.show();
    cell.toggleMediaInfos();
    EXPECT_TRUE(cell.getMediaInfosView()->isVisible());
    // Showing the overlay refreshes its content once; hiding it leaves the count unchanged.
    // Setting the visibility directly follows the same rule below.
    EXPECT_EQ(cell.infosUpdates, 1);
    cell.toggleMediaInfos();
    EXPECT_FALSE(cell.getMediaInfosView()->isVisible());
    EXPECT_EQ(cell.infosUpdates, 1);

    cell.setMediaInfosVisible(true);
    EXPECT_EQ(cell.infosUpdates, 2);
    cell.setMediaInfosVisible(false);
    EXPECT_EQ(cell.infosUpdates, 2);
    EXPECT_FALSE(cell.getMediaInfosView()->isVisible());
}

TEST(MediaCellBase, HighlightModeIsStoredEvenWhenUnchangedAndTheMaskOnlyStored)
{
    TestCell cell(QStringLiteral("a"));
    cell.setHighlightMode(1);
    // The same value again: the count of 2 shows that an unchanged mode is not filtered out.
    cell.setHighlightMode(1);
    EXPECT_EQ(cell.modeChanges, 2);
    EXPECT_EQ(cell.getHighlightMode(), 1);
    // Setting the mask does not refresh the overlay by itself, hence the count of 0.
    cell.setInfosMask(1);
    EXPECT_EQ(cell.getInfosMask(), 1);
    EXPECT_EQ(cell.infosUpdates, 0);
}

TEST(MediaCellBase, AResizePlacesTheBordersAndTheOverlayInItsTopRightCorner)
{
    TestCell cell(QStringLiteral("a"));
    cell.setMediaInfosVisible(true);
    cell.show();
    cell.resize(320, 180);
    QApplication::processEvents();
    EXPECT_EQ(borderRect(cell, 0), QRect(0, 0, 320, 2));
    // The strips are 2 pixels thick, so this one starts at 180 - 2 = 178. It is 318 wide, not 320,
    // and leaves the lower right corner to the right strip.
    EXPECT_EQ(borderRect(cell, 1), QRect(0, 178, 318, 2));
    EXPECT_EQ(borderRect(cell, 2), QRect(0, 0, 2, 180));
    EXPECT_EQ(borderRect(cell, 3), QRect(318, 0, 2, 180));
    const QRect overlay = cell.getMediaInfosView()->geometry();
    EXPECT_EQ(cell.getMediaInfosView()->getMargin(), 5);
    // Adds x and width because QRect::right() is one less than that sum. With the margin of 5 the
    // overlay ends at 315.
    EXPECT_EQ(overlay.x() + overlay.width(), 320 - 5);
    EXPECT_EQ(overlay.y(), 5);
}

TEST(MediaCellBase, ASecondPlacementAtTheSameSizeRepaintsWithoutMoving)
{
    QWidget parent;
    parent.resize(320, 180);
    // Owned by the parent widget, which deletes it at the end of the test.
    auto *border = new CountingBorder(QMediaBorderView::Right, &parent);
    border->setColor(QColor(QStringLiteral("#4E67A1")));
    parent.show();
    QApplication::processEvents();
    EXPECT_EQ(border->geometry(), QRect(318, 0, 2, 180));
    const int paints = border->paints;
    // Moved by hand: only a change of the parent's size places the strip again.
    border->move(100, 100);
    // The signal is what asks the strip to place itself. The parent still measures 320x180, so the
    // strip stays where it was moved and is only painted again.
    emit border->displayChanged();
    QApplication::processEvents();
    EXPECT_EQ(border->pos(), QPoint(100, 100));
    EXPECT_GT(border->paints, paints);
    parent.resize(200, 100);
    // Now the size differs, so the strip is placed at 200 - 2 = 198. The check needs no event
    // loop, as the placement happens within the signal call.
    emit border->displayChanged();
    EXPECT_EQ(border->geometry(), QRect(198, 0, 2, 100));
}

TEST(MediaCellBase, BorderStripsLetClicksThroughAndPaintTheThemeColour)
{
    TestCell cell(QStringLiteral("a"));
    cell.setBorderVisible(true);
    cell.select();
    cell.resize(320, 180);
    cell.show();
    QApplication::processEvents();
    EXPECT_TRUE(cell.getBorder(0)->testAttribute(Qt::WA_TransparentForMouseEvents));
    // childAt passes over widgets that are transparent for the mouse, so it returns null although
    // the top strip lies at this point.
    EXPECT_EQ(cell.childAt(QPoint(100, 1)), nullptr);
    EXPECT_EQ(cell.childAt(QPoint(319, 90)), nullptr);
    const QImage image = cell.grab().toImage();
    const QColor theme(QStringLiteral("#4E67A1"));
    // One point on each strip, and (319, 179) in the corner that the bottom strip leaves to the
    // right one.
    for (const QPoint p : {QPoint(160, 0), QPoint(160, 179), QPoint(0, 90), QPoint(319, 90), QPoint(319, 179)})
        EXPECT_EQ(image.pixelColor(p), theme) << p.x() << "," << p.y();
    EXPECT_NE(image.pixelColor(QPoint(160, 90)), theme);
}

TEST(MediaCellBaseController, DefaultsAndTheItemDroppedOnReleaseAndDetach)
{
    TestCell cell(QStringLiteral("a"));
    RecordingController controller(&cell, nullptr);
    EXPECT_EQ(controller.parent(), nullptr);
    EXPECT_EQ(controller.getMediaView(), &cell);
    EXPECT_EQ(controller.getWidget(), &cell);
    EXPECT_EQ(controller.getViewType(), GridTest::TestCellType);
    EXPECT_FALSE(controller.isExcludedFromTimeBar());
    EXPECT_FALSE(controller.hasAcquisition());
    EXPECT_TRUE(controller.getAcquisition().isNull());
    EXPECT_TRUE(controller.getMediaItem().isNull());
    EXPECT_EQ(controller.getGridViewController(), nullptr);

    // The controller holds its own share, dropped by release and by detach.
    for (int detach = 0; detach < 2; ++detach) {
        // Watches the item without keeping it alive, so it turns null when the last share is gone.
        QWeakPointer<MediaItemAtomic> weak;
        {
            // The test's own share ends with this block. After it, the controller's share is what
            // keeps the item alive.
            const auto item = MediaItemAtomic::create(QSharedPointer<MapImage>::create());
            weak = item;
            controller.setMediaItem(item);
            EXPECT_EQ(controller.getMediaItem(), item);
        }
        EXPECT_FALSE(weak.isNull());
        if (detach)
            controller.detachStreamHandler();
        else
            controller.releaseMediaItem();
        EXPECT_TRUE(controller.getMediaItem().isNull());
        EXPECT_TRUE(weak.isNull());
    }

    // The base class ignores the toggle: the value is still false afterwards.
    controller.toggleExcludedFromTimeBar();
    EXPECT_FALSE(controller.isExcludedFromTimeBar());
    // No acquisition was ever set, so this covers stopping with nothing to stop.
    controller.stopAcquisition();
    EXPECT_FALSE(controller.hasAcquisition());
}

TEST(MediaCellBaseController, RefreshReachesTheVideoOutputWithItsFlag)
{
    TestCell cell(QStringLiteral("a"));
    RecordingController controller(&cell, nullptr);
    // Called without an argument, the flag is false, which is the first entry expected below.
    controller.refreshVideoOutput();
    controller.refreshVideoOutput(true);
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(controller.outputs, (QList<bool>{false, true}));
}

TEST(MediaCellBaseController, WithoutAViewTheTypeIsZeroAndNothingIsVisible)
{
    // Built without a view, so each getter below has to cope with a null pointer.
    QAbstractMediaViewController controller(nullptr, nullptr);
    EXPECT_EQ(controller.getViewType(), 0);
    EXPECT_FALSE(controller.isViewVisible());
    EXPECT_EQ(controller.getWidget(), nullptr);
}

TEST(MediaCellBaseController, TheGridIndexComesFromTheGridController)
{
    TestCell cell(QStringLiteral("a"));
    QAbstractMediaViewController controller(&cell, nullptr);
    StubGridIndex grid(11);
    controller.setGridViewController(&grid);
    EXPECT_EQ(controller.getGridViewController(), &grid);
    EXPECT_EQ(controller.getGridIndex(), 11);
    // Visibility follows the view: false before the cell is shown and true right after, without
    // any call on the controller.
    EXPECT_FALSE(controller.isViewVisible());
    cell.show();
    EXPECT_TRUE(controller.isViewVisible());
}
