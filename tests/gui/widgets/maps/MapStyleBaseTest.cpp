// Selection, gestures, wheel zoom and hit test of the map style base, and the
// map widget and items around it.
#include "MapTestSupport.h"

#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace MapTest;
using namespace TvWidgetTest;

namespace
{

// Fixture for the style base. Each test gets a fresh widget with three items: two that overlap at
// x 100 and 105, and one far from both, so a test can pick an ambiguous or an unambiguous target.
// PixelStyle maps coordinates one to one, so item positions and pointer positions can be compared
// directly.
class MapStyleBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        widget.resize(300, 200);
        style.addItem(makeItem(1, 100, 100, "first"));
        style.addItem(makeItem(1, 105, 100, "second"));
        style.addItem(makeItem(1, 250, 150, "far"));
        widget.setMapStyle(&style);
    }
    // Sends the double-click event alone, without the press and release that a real mouse would
    // produce before it. Any selection seen afterwards therefore comes from elsewhere. sendEvent
    // delivers synchronously, so the spies can be read straight after the call.
    void doubleClick(QPoint p)
    {
        QMouseEvent event(QEvent::MouseButtonDblClick, p, widget.mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &event);
    }
    void contextMenu(QPoint p)
    {
        QContextMenuEvent event(QContextMenuEvent::Mouse, p, widget.mapToGlobal(p));
        QCoreApplication::sendEvent(&widget, &event);
    }

    QMapWidget widget;
    // Declared after the widget because it is built from the widget's address; members are
    // destroyed in reverse order, so the style also goes first.
    PixelStyle style{&widget};
};

// The pointer at x 103 is 3 pixels from the first item and 2 from the second, inside the 10 pixel
// reach of both. The first wins although the second is nearer and painted over it: list order
// decides, not distance or paint order.
TEST_F(MapStyleBase, OverlappingItemsEarlierIsSelectedActivatedAndOfferedLaterDrawnOnTop)
{
    QSignalSpy selected(&style, &QAbstractMapStyle::itemSelected);
    QSignalSpy activated(&style, &QAbstractMapStyle::itemActivated);
    QSignalSpy offered(&style, &QAbstractMapStyle::itemContextMenuRequested);
    press(&widget, QPoint(103, 100));
    release(&widget, QPoint(103, 100));
    doubleClick(QPoint(103, 100));
    contextMenu(QPoint(103, 100));
    // Exactly one selection comes from the press; neither the double click nor the context menu
    // event selects again.
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).value<QMapImageItem>().getName(), "first");
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).value<QMapImageItem>().getName(), "first");
    ASSERT_EQ(offered.count(), 1);
    EXPECT_EQ(offered.at(0).at(0).value<QMapImageItem>().getName(), "first");
    EXPECT_EQ(offered.at(0).at(1).toPoint(), QPoint(103, 100));
    EXPECT_EQ(style.getSelectedItem().getName(), "first");

    // The first is selected (red), the second drawn after it in the item colour.
    move(&widget, QPoint(5, 5), Qt::NoButton);
    const QImage image = render(&widget);
    // x 104 lies under both symbols, so the colour there tells which was painted last. x 94 is 6
    // pixels left of the first item but 11 left of the second, so only the first can colour it.
    EXPECT_TRUE(isColour(image, 104, 100, ItemColour));
    EXPECT_TRUE(isColour(image, 94, 100, SelectedColour));
}

// The deselection signal reports a change of state: a click on empty space with nothing selected
// emits neither signal, and the same click after selecting the far item emits exactly one.
TEST_F(MapStyleBase, PressOnEmptySpaceDeselectsOnlyWithASelection)
{
    QSignalSpy deselected(&style, &QAbstractMapStyle::itemDeselected);
    QSignalSpy selected(&style, &QAbstractMapStyle::itemSelected);
    press(&widget, QPoint(20, 20));
    release(&widget, QPoint(20, 20));
    EXPECT_EQ(deselected.count(), 0);
    EXPECT_EQ(selected.count(), 0);

    press(&widget, QPoint(250, 150));
    release(&widget, QPoint(250, 150));
    press(&widget, QPoint(20, 20));
    release(&widget, QPoint(20, 20));
    EXPECT_EQ(deselected.count(), 1);
    EXPECT_FALSE(style.hasSelectedItem());
}

// A press on an item emits itemSelected without checking whether that item is already selected, so
// listeners must accept repeats for the same item.
TEST_F(MapStyleBase, PressingTheSelectedItemAgainSelectsItAgain)
{
    QSignalSpy selected(&style, &QAbstractMapStyle::itemSelected);
    for (int i = 0; i < 2; ++i) {
        press(&widget, QPoint(250, 150));
        release(&widget, QPoint(250, 150));
    }
    EXPECT_EQ(selected.count(), 2);
}

// Deleting emits dataChanged even when there is nothing to delete, unlike the setters for the
// selected item, which stay silent without a selection.
TEST_F(MapStyleBase, DeleteSelectedItemWithoutSelectionOnlyReportsChange)
{
    QSignalSpy changed(&style, &QAbstractMapStyle::dataChanged);
    style.deleteSelectedItem();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(style.getItems().size(), 3);

    press(&widget, QPoint(250, 150));
    widget.deleteSelectedItem();
    // The count rises by one across press and deletion together, so selecting an item does not
    // count as a data change.
    EXPECT_EQ(changed.count(), 2);
    ASSERT_EQ(style.getItems().size(), 2);
    // The far item was at index 2. With it removed, "second" is still at index 1, so the remaining
    // items keep their order.
    EXPECT_EQ(style.getItems().at(1).getName(), "second");
    EXPECT_FALSE(style.hasSelectedItem());
}

// Without a selection a setter changes nothing and emits nothing. With one, each of the three
// setters emits its own dataChanged; they are not merged into one signal. Direction, radius and
// angle are then read from the stored item, and the first item's angle shows that the others stay
// untouched.
TEST_F(MapStyleBase, SelectedItemSettersChangeOnlyTheSelection)
{
    QSignalSpy changed(&style, &QAbstractMapStyle::dataChanged);
    widget.updateSelectedItemAngle(90);
    EXPECT_EQ(changed.count(), 0);
    press(&widget, QPoint(250, 150));
    widget.updateSelectedItemDirection(45);
    widget.updateSelectedItemRadius(0.5f);
    widget.updateSelectedItemAngle(90);
    EXPECT_EQ(changed.count(), 3);
    const QMapImageItem &item = style.getItems().at(2);
    // 45, 0.5 and 90 have exact float representations, so plain equality is enough here.
    EXPECT_EQ(item.getDirection(), 45.0f);
    EXPECT_EQ(item.getRadius(), 0.5f);
    EXPECT_EQ(item.getAngle(), 90.0f);
    EXPECT_EQ(style.getItems().at(0).getAngle(), 0.0f);
}

// The answer without a selection is a default item, not an error. Type 0 tells it apart from the
// fixture's items, which all have type 1, so callers who need certainty should ask hasSelectedItem
// first.
TEST_F(MapStyleBase, GetSelectedItemWithoutSelectionAnswersEmptyItem)
{
    EXPECT_FALSE(style.hasSelectedItem());
    EXPECT_TRUE(style.getSelectedItem().getName().isEmpty());
    EXPECT_EQ(style.getSelectedItem().getType(), 0);
    press(&widget, QPoint(250, 150));
    // Clearing the list must drop the selection too; otherwise the style would still refer to an
    // item that is gone.
    style.clearItems();
    EXPECT_TRUE(style.getSelectedItem().getName().isEmpty());
}

// In editable mode the press decides what a drag does: started on empty space it moves no item,
// started on an item it moves that one.
TEST_F(MapStyleBase, EditableDragMovesOnlyAnItemPressedOn)
{
    widget.setEditable(true);
    QSignalSpy modified(&style, &QAbstractMapStyle::itemModified);
    press(&widget, QPoint(20, 20));
    move(&widget, QPoint(40, 40));
    release(&widget, QPoint(40, 40));
    EXPECT_EQ(modified.count(), 0);
    EXPECT_EQ(style.getItems().at(2).getX(), 250.0);

    // setPosition leaves an item in position mode 1, and makeItem calls it. The mode is therefore
    // put back to 0 first, so that the 1 found after the drag can only have been set by the drag.
    QMapImageItem item = style.getItems().at(2);
    item.setPositionMode(0);
    style.getItems()[2] = item;
    press(&widget, QPoint(250, 150));
    move(&widget, QPoint(260, 155));
    move(&widget, QPoint(270, 160));
    release(&widget, QPoint(270, 160));
    // One itemModified for each of the two moves; press and release add none.
    EXPECT_EQ(modified.count(), 2);
    const QMapImageItem &moved = style.getItems().at(2);
    EXPECT_EQ(moved.getX(), 270.0);
    EXPECT_EQ(moved.getY(), 160.0);
    EXPECT_EQ(moved.getPositionMode(), 1);
    // The signal carries the position already updated for its own move, so a listener needs no
    // second lookup.
    EXPECT_EQ(modified.at(1).at(0).value<QMapImageItem>().getX(), 270.0);
}

// Three cases in a row: factor 1 ignores the drag, factor 2 pans, and editable mode ignores it
// again while keeping the offset reached before.
TEST_F(MapStyleBase, PanningOnlyAboveFactorOneAndOnlyWhenNotEditable)
{
    press(&widget, QPoint(20, 20));
    move(&widget, QPoint(30, 25));
    release(&widget, QPoint(30, 25));
    EXPECT_EQ(style.getPanOffset(), QPoint(0, 0));

    wheel(&widget, 1);
    ASSERT_EQ(style.getZoomFactor(), 2);
    press(&widget, QPoint(20, 20));
    move(&widget, QPoint(30, 25));
    move(&widget, QPoint(35, 35));
    release(&widget, QPoint(35, 35));
    // The offset is the whole way from the press point: (10, 5) from the first move plus (5, 10)
    // from the second gives (15, 15). Counting a move from the press point each time without
    // replacing the earlier offset would give (25, 20).
    EXPECT_EQ(style.getPanOffset(), QPoint(15, 15));

    widget.setEditable(true);
    press(&widget, QPoint(20, 20));
    move(&widget, QPoint(60, 60));
    release(&widget, QPoint(60, 60));
    EXPECT_EQ(style.getPanOffset(), QPoint(15, 15));
}

// Each wheel step doubles or halves the factor, which stays within 1 to 16. Further steps at
// either end change nothing.
TEST_F(MapStyleBase, WheelStepsThroughPowersOfTwoAndResetsPanAtOne)
{
    const int up[] = {2, 4, 8, 16, 16};
    for (int expected : up) {
        wheel(&widget, 1);
        EXPECT_EQ(style.getZoomFactor(), expected);
    }
    press(&widget, QPoint(20, 20));
    move(&widget, QPoint(30, 30));
    release(&widget, QPoint(30, 30));
    const int down[] = {8, 4, 2};
    for (int expected : down) {
        wheel(&widget, -1);
        EXPECT_EQ(style.getZoomFactor(), expected);
        // The offset is kept in widget pixels and is not scaled with the factor: the 10 by 10 drag
        // made at 16 still reads (10, 10) at 8, 4 and 2.
        EXPECT_EQ(style.getPanOffset(), QPoint(10, 10));
    }
    wheel(&widget, -1);
    EXPECT_EQ(style.getZoomFactor(), 1);
    // Panning is not possible at factor 1, so an offset left over here could not be dragged back;
    // reaching 1 clears it.
    EXPECT_EQ(style.getPanOffset(), QPoint(0, 0));
    wheel(&widget, -1);
    EXPECT_EQ(style.getZoomFactor(), 1);
}

// The symbol's hit area is a square with both distances strictly below 10. An offset of 9 hits and
// 10 misses, and the corner (9, 9) hits although it is about 12.7 pixels from the centre, which a
// circle of radius 10 would reject.
TEST_F(MapStyleBase, HitTestHasStrictBoundsAndTheLabelBoxWhenAsked)
{
    const QMapImageItem item = makeItem(1, 100, 100, "a fairly long name");
    const struct {
        int dx, dy;
        bool hit;
    } cases[] = {{0, 0, true},   {9, 0, true},    {-9, 0, true},  {0, 9, true},    {0, -9, true},
                 {10, 0, false}, {-10, 0, false}, {0, 10, false}, {0, -10, false}, {9, 9, true}};
    for (const auto &c : cases)
        EXPECT_EQ(style.isItemAt(QPoint(100 + c.dx, 100 + c.dy), item, false), c.hit) << c.dx << "," << c.dy;

    const QFontMetrics metrics = widget.fontMetrics();
    // The label box is the text width plus 4, centred on the item. With a text 120 pixels wide,
    // half is 62: x 161 is inside and x 162 is already outside. The width comes from the widget's
    // font, so it must be measured and not written as a constant.
    const int halfWidth = (metrics.horizontalAdvance(item.getName()) + 4) / 2;
    ASSERT_GT(halfWidth, 12);
    // 20 pixels below the centre is outside the symbol square, so a hit at this point can come
    // only from the label.
    const QPoint inLabel(100 + halfWidth - 1, 120);
    EXPECT_FALSE(style.isItemAt(inLabel, item, false));
    EXPECT_TRUE(style.isItemAt(inLabel, item, true));
    EXPECT_FALSE(style.isItemAt(QPoint(100 + halfWidth, 120), item, true));

    // With labels shown, a press on the label selects.
    style.clearItems();
    style.addItem(item);
    style.setLabelsVisible(true);
    QSignalSpy selected(&style, &QAbstractMapStyle::itemSelected);
    press(&widget, inLabel);
    EXPECT_EQ(selected.count(), 1);
}

// A style built with a null widget must survive direct calls to its handlers. The press is aimed
// exactly at the item, so only the lack of a widget can explain that nothing is selected.
TEST(MapStyleWithoutWidget, EveryInputIsIgnored)
{
    QMapWidget host;
    host.resize(200, 200);
    PixelStyle style(nullptr);
    style.addItem(makeItem(1, 50, 50));
    QSignalSpy selected(&style, &QAbstractMapStyle::itemSelected);
    QSignalSpy activated(&style, &QAbstractMapStyle::mapImageActivated);
    QMouseEvent pressEvent(QEvent::MouseButtonPress, QPointF(50, 50), QPointF(50, 50), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
    style.mousePressEvent(&pressEvent);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(0, 0), QPointF(0, 0), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    style.mouseDoubleClickEvent(&dbl);
    // An angle delta of 120 is one notch of an ordinary mouse wheel, enough to raise the factor to
    // 2 on a style that has a widget.
    QWheelEvent wheelEvent(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                           Qt::NoScrollPhase, false);
    style.wheelEvent(&wheelEvent);
    EXPECT_EQ(selected.count(), 0);
    EXPECT_EQ(activated.count(), 0);
    EXPECT_EQ(style.getZoomFactor(), 1);
    EXPECT_FALSE(style.hasSelectedItem());
    EXPECT_EQ(style.getWidth(), 0);
}

// ---- map widget ----

TEST(MapWidget, InstalledStyleAndItsChangesRepaintAReplacedOneNoLonger)
{
    QMapWidget widget;
    widget.resize(120, 90);
    widget.show();
    // Qt paints only visible widgets, so paint counts mean nothing before the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    PixelStyle first(&widget);
    PixelStyle second(&widget);
    widget.setMapStyle(&first);
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.paints > 0; }, 5000));
    // Paints may arrive in any number, so the test compares with a snapshot and does not expect an
    // exact count.
    const int painted = first.paints;
    emit first.dataChanged();
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.paints > painted; }, 5000));

    widget.setMapStyle(&second);
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.paints > 0; }, 5000));
    const int before = second.paints;
    emit first.dataChanged();
    // The absence of a repaint can only be shown by waiting. qWait runs the event loop, so a
    // repaint requested by the replaced style would be carried out in this time and counted by the
    // second style, the one now painting.
    QTest::qWait(100);
    EXPECT_EQ(second.paints, before);
    EXPECT_EQ(widget.getMapStyle(), &second);
}

// The switch belongs to the widget and works both ways: while it is off the style's factor stays
// at 1, and the same wheel step takes effect once it is on again.
TEST(MapWidget, WheelSwitchKeepsWheelFromTheStyle)
{
    QMapWidget widget;
    widget.resize(120, 90);
    PixelStyle style(&widget);
    widget.setMapStyle(&style);
    widget.setWheelEnabled(false);
    wheel(&widget, 1);
    EXPECT_EQ(style.getZoomFactor(), 1);
    widget.setWheelEnabled(true);
    wheel(&widget, 1);
    EXPECT_EQ(style.getZoomFactor(), 2);
}

TEST(MapWidget, ResizedOnEveryResizeWithOrWithoutStyle)
{
    QMapWidget widget;
    widget.resize(100, 100);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    // The spy is created after the window is shown, so the size changes of start-up are not
    // counted. The two expected signals are one resize without a style and one with it.
    QSignalSpy resized(&widget, &QMapWidget::resized);
    widget.resize(150, 120);
    PixelStyle style(&widget);
    widget.setMapStyle(&style);
    widget.resize(170, 130);
    EXPECT_EQ(resized.count(), 2);
    EXPECT_TRUE(widget.getItems().isEmpty());
    style.addItem(makeItem(2, 1, 1));
    // The item was added to the style directly, yet the widget reports it: the widget answers from
    // the style's list and keeps none of its own.
    EXPECT_EQ(widget.getItems().size(), 1);
}

TEST(MapWidget, AddAndClearItemsActOnTheStyleAndRepaintAndDoNothingWithoutOne)
{
    QMapWidget widget;
    widget.resize(120, 90);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    // Without a style: nothing to add to, nothing kept for later.
    widget.addItem(makeItem(1, 10, 10, "lost"));
    widget.clearItems();
    EXPECT_TRUE(widget.getItems().isEmpty());

    PixelStyle style(&widget);
    widget.setMapStyle(&style);
    EXPECT_TRUE(QTest::qWaitFor([&] { return style.paints > 0; }, 5000));
    QSignalSpy changed(&style, &QAbstractMapStyle::dataChanged);
    QMapImageItem camera = makeItem(1, 40, 40, "camera");
    camera.setDirection(45.5f);
    int painted = style.paints;
    widget.addItem(camera);
    widget.addItem(makeItem(3, 80, 60, "mosaic"));
    camera.setName(QStringLiteral("changed after"));
    // Two items and not three: the one added before a style was installed was dropped.
    ASSERT_EQ(widget.getItems().size(), 2);
    EXPECT_EQ(widget.getItems().at(0).getName(), QStringLiteral("camera")); // a copy
    EXPECT_EQ(widget.getItems().at(0).getDirection(), 45.5f);
    EXPECT_EQ(widget.getItems().at(1).getType(), 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return style.paints > painted; }, 5000));
    // Adding through the widget repaints without emitting dataChanged, so code that listens to
    // that signal does not hear of items added this way.
    EXPECT_EQ(changed.count(), 0);

    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(80, 60));
    ASSERT_TRUE(style.hasSelectedItem());
    painted = style.paints;
    widget.clearItems();
    EXPECT_TRUE(widget.getItems().isEmpty());
    EXPECT_FALSE(style.hasSelectedItem());
    EXPECT_TRUE(QTest::qWaitFor([&] { return style.paints > painted; }, 5000));
}

// ---- items ----

class CountedPayload : public QMapImageItemData
{
public:
    explicit CountedPayload(int v) : value(v) { ++alive; }
    // Written out because the implicit copy constructor would not raise the counter while the
    // destructor would still lower it, and the count would fall below the number of live objects.
    CountedPayload(const CountedPayload &other) : QMapImageItemData(), value(other.value) { ++alive; }
    ~CountedPayload() override { --alive; }
    // Makes a copy of the full derived type through a base pointer. The new object belongs to
    // whoever asked for it.
    QMapImageItemData *clone() const override { return new CountedPayload(*this); }
    int value;
    // Shared by all instances in the process, so a test using it must bring it back to 0 before it
    // ends.
    static inline int alive = 0;
};

// Follows the number of live payloads. Original and copy hold one each, making 2. Deleting the
// original leaves 1, the second item's own payload makes 2, and assignment replaces that payload
// with a clone, so it stays 2. Deleting the copy leaves 1, and the end of the block leaves 0. A
// shared payload, a leak or a double deletion would break one of these steps.
TEST(MapImageItem, CopiesOwnIndependentPayloads)
{
    {
        auto *original = new QMapImageItem();
        original->setData(CountedPayload(7));
        auto *copy = new QMapImageItem(*original);
        ASSERT_NE(copy->getData(), original->getData());
        EXPECT_EQ(CountedPayload::alive, 2);
        delete original;
        ASSERT_NE(dynamic_cast<CountedPayload *>(copy->getData()), nullptr);
        EXPECT_EQ(static_cast<CountedPayload *>(copy->getData())->value, 7);
        QMapImageItem assigned;
        assigned.setData(CountedPayload(1));
        assigned = *copy;
        EXPECT_EQ(static_cast<CountedPayload *>(assigned.getData())->value, 7);
        delete copy;
        EXPECT_EQ(static_cast<CountedPayload *>(assigned.getData())->value, 7);
        EXPECT_EQ(CountedPayload::alive, 1);
    }
    EXPECT_EQ(CountedPayload::alive, 0);
    QMapImageItem plain;
    // Copying an item without a payload must not try to clone; the copy has none either.
    EXPECT_EQ(QMapImageItem(plain).getData(), nullptr);
}

// Positions are rounded to float although the getters return double. Near 47 neighbouring floats
// are about 0.0000038 apart, so a stored latitude differs from the double it came from. The
// QPointF overload rounds in the same way, so comparisons must use the rounded value.
TEST(MapImageItem, PositionsPassThroughSinglePrecision)
{
    QMapImageItem item;
    const double lat = 47.123456789012;
    item.setPosition(float(2.5), float(lat));
    EXPECT_EQ(item.getY(), double(float(lat)));
    EXPECT_NE(item.getY(), lat);
    item.setPosition(QPointF(lat, 1.0 / 3));
    EXPECT_EQ(item.getX(), double(float(lat)));
    EXPECT_EQ(item.getY(), double(float(1.0 / 3)));
    EXPECT_EQ(item.getPositionMode(), 1);
}

} // namespace
