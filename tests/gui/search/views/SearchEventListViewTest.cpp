// The result list of the search panel: which child shows per view mode, the
// scroll reports to the handler, the repaint of every item, and the frame that
// keeps its ratio by fixing its height.
#include "gui/search/views/QSearchEventListView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <QWheelEvent>

namespace
{

// Counts the reports only. The list gets a plain pointer to it, and each test sets it after the
// list is shown, so scrolling during the setup is not counted.
class RecordingScrollHandler : public QSearchEventListListViewHandler
{
public:
    void listViewScrolled() override { ++calls; }
    int calls = 0;
};

// A list on the screen with enough rows to scroll, standing at the top and without a handler.
struct ShownList {
    ShownList()
    {
        // 200 rows in a window 150 pixels high give the scroll bar a range to move in.
        for (int i = 0; i < 200; ++i)
            model.appendRow(new QStandardItem(QStringLiteral("event %1").arg(i)));
        view.setModels(&table, &model);
        view.resize(200, 150);
        view.show();
        // The scroll range depends on the layout, so the window must be exposed before the bar is
        // used. EXPECT is needed because ASSERT returns, which a constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        list()->verticalScrollBar()->setValue(0);
    }
    QSearchEventListListView *list() const { return view.getListView(); }
    // A wheel turn over the list's viewport; positive delta turns up.
    void turnWheel(int delta)
    {
        // A scroll area gets its wheel events through the viewport, so the event goes there and
        // not to the list.
        QWidget *viewport = list()->viewport();
        const QPointF local(viewport->width() / 2, viewport->height() / 2);
        // The pixel delta stays empty and only the angle delta is set, as with an ordinary mouse
        // wheel, where 120 is one notch.
        QWheelEvent wheel(local, viewport->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // sendEvent() delivers at once, so callers can check the bar and the handler on the next
        // line.
        QApplication::sendEvent(viewport, &wheel);
    }

    // Both models are declared before the view and so are destroyed after it.
    QStandardItemModel table;
    QStandardItemModel model;
    QSearchEventListView view;
};

class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the event go on to the viewport, so counting does not stop the
        // painting.
        return false;
    }
    int paints = 0;
};

} // namespace

TEST(SearchEventList, ConstructionShowsThePictureListWithItsLayout)
{
    QSearchEventListView view;
    // The view is never shown in this test, so only the explicit hide flags tell which child is in
    // use.
    EXPECT_TRUE(view.getTreeView()->isHidden());
    EXPECT_FALSE(view.getTreeView()->rootIsDecorated());
    QSearchEventListListView *list = view.getListView();
    EXPECT_FALSE(list->isHidden());
    EXPECT_EQ(list->flow(), QListView::TopToBottom);
    EXPECT_EQ(list->viewMode(), QListView::ListMode);
    EXPECT_EQ(list->iconSize(), QSize(126, 80));
    EXPECT_EQ(list->resizeMode(), QListView::Fixed);
    EXPECT_TRUE(list->uniformItemSizes());
    EXPECT_EQ(list->spacing(), 1);
    EXPECT_FALSE(list->isWrapping());
    EXPECT_EQ(list->getHandler(), nullptr);
}

TEST(SearchEventList, ViewModeSwitchesTheChildrenAndIgnoresOtherValues)
{
    // Mode 0 shows the tree, 1 and 2 show the list. Modes 3 and -1 are tried from both sides:
    // after 0 the tree must stay, after 1 or 2 the list must stay.
    const struct {
        int before;
        int mode;
        bool treeShown;
    } cases[] = {
        {1, 0, true}, {0, 1, false}, {0, 2, false}, {0, 3, true}, {0, -1, true}, {1, 3, false}, {2, -1, false},
    };
    for (const auto &c : cases) {
        QSearchEventListView view;
        view.setViewMode(c.before);
        view.setViewMode(c.mode);
        EXPECT_EQ(!view.getTreeView()->isHidden(), c.treeShown) << c.before << " then " << c.mode;
        EXPECT_EQ(view.getListView()->isHidden(), c.treeShown) << c.before << " then " << c.mode;
    }
}

TEST(SearchEventList, ScrollBarMovesReportAllButTheReturnToTheTop)
{
    ShownList shown;
    RecordingScrollHandler handler;
    shown.list()->setHandler(&handler);
    QScrollBar *bar = shown.list()->verticalScrollBar();
    // With a smaller range setValue(10) would be clamped and the counts below would mean something
    // else.
    ASSERT_GT(bar->maximum(), 10);
    bar->setValue(10);
    EXPECT_EQ(handler.calls, 1);
    bar->setValue(5);
    EXPECT_EQ(handler.calls, 2);
    bar->setValue(0);
    // The bar did move from 5 to 0, yet the count stays at 2.
    EXPECT_EQ(handler.calls, 2);
}

TEST(SearchEventList, WheelTurnAtTheTopReportsThoughNothingScrolls)
{
    ShownList shown;
    RecordingScrollHandler handler;
    shown.list()->setHandler(&handler);
    shown.turnWheel(120);
    // The bar cannot go above the top and so emits no change; the one report must come from the
    // wheel event itself.
    EXPECT_EQ(shown.list()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(handler.calls, 1);
}

TEST(SearchEventList, WheelTurnDownScrollsAndReports)
{
    ShownList shown;
    RecordingScrollHandler handler;
    shown.list()->setHandler(&handler);
    shown.turnWheel(-120);
    EXPECT_GT(shown.list()->verticalScrollBar()->value(), 0);
    // The wheel itself, then the scroll bar it moved.
    EXPECT_EQ(handler.calls, 2);
}

TEST(SearchEventList, WithoutHandlerTheWheelStillScrolls)
{
    // No handler is set, so both the wheel and the bar run with the null pointer the list starts
    // with.
    ShownList shown;
    shown.turnWheel(-120);
    EXPECT_GT(shown.list()->verticalScrollBar()->value(), 0);
    shown.list()->verticalScrollBar()->setValue(30);
    EXPECT_EQ(shown.list()->verticalScrollBar()->value(), 30);
}

TEST(SearchEventList, RefreshItemsRepaintsTheList)
{
    ShownList shown;
    // Lets the paint events of the first showing pass before counting begins.
    QTest::qWait(20);
    PaintCounter counter;
    shown.list()->viewport()->installEventFilter(&counter);
    QCoreApplication::processEvents();
    // Taken after the pending events are processed, so that a late repaint is not credited to
    // refreshItems().
    const int before = counter.paints;
    shown.list()->refreshItems();
    // A repaint may only be scheduled, so the check keeps processing events until the count grows
    // or the time runs out.
    QTRY_VERIFY(counter.paints > before);
    shown.list()->viewport()->removeEventFilter(&counter);
}

TEST(SearchEventList, ModelsAndIconSizeReachTheChildren)
{
    QSearchEventListView view;
    QStandardItemModel table, list;
    // The first model goes to the tree and the second to the list; swapped arguments would fail
    // both checks.
    view.setModels(&table, &list);
    EXPECT_EQ(view.getTreeView()->model(), &table);
    EXPECT_EQ(view.getListView()->model(), &list);
    view.setIconSize(QSize(32, 20));
    EXPECT_EQ(view.getListView()->iconSize(), QSize(32, 20));
}

TEST(AspectRatioWidget, ResizeFixesTheHeightOnlyBeyondTheTolerance)
{
    // The height becomes width / ratio, cut to an integer, when width / height is more than 0.25
    // off. 333 x 100 gives 3.33, so 333 / 1.6 = 208.1 and 208 is fixed; 100 x 200 gives 0.5, so
    // 62.5 becomes 62. A zero width or height fixes nothing.
    const struct {
        int w, h;
        int fixedHeight; // -1: nothing fixed
    } cases[] = {
        // 400 / 1.60000002384 = 249.9999963: the float ratio truncates below 250.
        {400, 200, 249},
        // 1.52 is within 0.25 of the ratio.
        {320, 210, -1},
        {333, 100, 208},
        {160, 100, -1},
        {100, 200, 62},
        {0, 180, -1},
        {300, 0, -1},
    };
    for (const auto &c : cases) {
        QWidget parent;
        QAspectRatioWidget frame(&parent, 1.6f);
        // The event is sent by hand and the frame keeps its own geometry, so the result must come
        // from the size in the event.
        QResizeEvent event(QSize(c.w, c.h), QSize());
        QApplication::sendEvent(&frame, &event);
        if (c.fixedHeight < 0) {
            // Zero and QWIDGETSIZE_MAX are the limits of an untouched widget.
            EXPECT_EQ(frame.minimumHeight(), 0) << c.w << "x" << c.h;
            EXPECT_EQ(frame.maximumHeight(), QWIDGETSIZE_MAX) << c.w << "x" << c.h;
        } else {
            EXPECT_EQ(frame.minimumHeight(), c.fixedHeight) << c.w << "x" << c.h;
            EXPECT_EQ(frame.maximumHeight(), c.fixedHeight) << c.w << "x" << c.h;
        }
    }
}

TEST(AspectRatioWidget, ShownFrameTakesTheHeightItFixes)
{
    QWidget top;
    top.resize(600, 400);
    // Created before the window is shown, so it is shown along with it. A hidden widget would get
    // its resize event only later, and the height could not be checked right after resize().
    QAspectRatioWidget frame(&top, 1.6f);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    // 480 / 100 = 4.8 is far off, so the height is fixed during this call. The resize that follows
    // from it gives 480 / 299 = 1.605, which is within the tolerance and ends the chain.
    frame.resize(480, 100);
    // 480 is a multiple of 1.6; the float ratio puts the quotient just below 300.
    EXPECT_EQ(frame.height(), 299);
    frame.resize(481, 299);
    // 1.609 stays within the tolerance.
    EXPECT_EQ(frame.height(), 299);
}
