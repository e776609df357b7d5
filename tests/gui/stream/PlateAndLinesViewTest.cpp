// Plate-area and counting-line views: what they paint, how lines and areas
// are drawn with the mouse, and that the cell controller still sees each
// mouse event once while areas are edited.
#include "StreamTestSupport.h"

#include "gui/stream/QStreamLicensePlateView.h"
#include "gui/stream/QStreamLinesView.h"
#include "gui/stream/QStreamOverlayView.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace
{

using namespace StreamTest;

// The transparent start and the empty render flags keep the background out, so alpha above 0 marks
// what the widget itself painted.
QImage renderTransparent(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// bottom() and right() are the last row and column inside the rectangle, so the loops include
// them. The area must lie within the image, since pixel() needs valid coordinates.
bool hasInk(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

// A plate view with its hint switched off.
struct PlateView {
    PlateView(int w, int h)
    {
        view.resize(w, h);
        // Block selection suppresses the hint, whose black box would otherwise add its own pixels
        // to the image.
        view.setSelectionEnabled(true);
    }
    QStreamLicensePlateView view;
};

// In a 400 x 300 view the relative area covers x from 100 to 299 and y from 150 to 224. The checks
// take the last pixel inside and the first one outside at the edges, so an error of one pixel is
// caught.
TEST(PlateView, AnAreaIsFilledTranslucentOrangeAtItsRelativePlace)
{
    PlateView plate(400, 300);
    QStreamLicensePlateView &view = plate.view;
    // The area goes straight into the view's own list, which keeps mouse handling out of this
    // painting test.
    auto &areas = const_cast<QList<TkCore::RectF> &>(view.areas());
    areas.append(TkCore::RectF(0.25f, 0.5f, 0.5f, 0.25f));
    const QImage image = renderTransparent(&view);
    const QColor inside = image.pixelColor(100, 150);
    // Blending onto a transparent image rounds the values, so alpha and the colour channels get a
    // small tolerance.
    EXPECT_NEAR(inside.alpha(), 100, 2);
    EXPECT_NEAR(inside.red(), 234, 3);
    EXPECT_NEAR(inside.green(), 125, 3);
    EXPECT_NEAR(inside.blue(), 61, 3);
    EXPECT_NE(qAlpha(image.pixel(299, 224)), 0);
    EXPECT_EQ(qAlpha(image.pixel(300, 224)), 0);
    EXPECT_EQ(qAlpha(image.pixel(299, 225)), 0);
    EXPECT_EQ(qAlpha(image.pixel(99, 150)), 0);
    EXPECT_EQ(qAlpha(image.pixel(100, 149)), 0);
}

TEST(PlateView, TheHintShowsOnCellsWiderThan140PixelsOutsideBlockSelection)
{
    // The limit is strict: 141 pixels show the hint and 140 do not. Block selection wins over any
    // width, as the 400 pixel pair shows.
    const struct {
        int width;
        bool blockSelection;
        bool hint;
    } cases[] = {{141, false, true}, {140, false, false}, {400, true, false}, {400, false, true}};
    for (const auto &c : cases) {
        QStreamLicensePlateView view;
        view.resize(c.width, 100);
        view.setSelectionEnabled(c.blockSelection);
        const QImage image = renderTransparent(&view);
        // The black box starts at x = 5 near the bottom.
        EXPECT_EQ(image.pixel(6, 100 - 8) == qRgb(0, 0, 0), c.hint) << c.width << " " << c.blockSelection;
        EXPECT_EQ(hasInk(image, QRect(0, 0, c.width, 100)), c.hint);
    }
}

// The signal is sent even when there was nothing to remove, so listeners cannot take it as proof
// of a change.
TEST(PlateView, ClearSelectionEmitsOnAnEmptyList)
{
    QStreamLicensePlateView view;
    QSignalSpy changed(&view, &QStreamLicensePlateView::areaSelectionChanged);
    view.clearSelection();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(view.areas().isEmpty());
}

TEST(PlateView, ALeftDragAddsAnAreaAndARightClickRemovesTheLastOneUnderThePointer)
{
    PlateView plate(400, 300);
    QStreamLicensePlateView &view = plate.view;
    QSignalSpy changed(&view, &QStreamLicensePlateView::areaSelectionChanged);
    // The drag runs from bottom right to top left, and the stored area must still have its origin
    // at the top left: (100, 75) to (300, 225) in 400 x 300 becomes 0.25, 0.25 with size 0.5, 0.5.
    press(&view, QPoint(300, 225));
    move(&view, QPoint(200, 150));
    release(&view, QPoint(100, 75));
    ASSERT_EQ(view.areas().size(), 1);
    EXPECT_EQ(view.areas().at(0), TkCore::RectF(0.25f, 0.25f, 0.5f, 0.5f));
    EXPECT_EQ(changed.count(), 1);
    // A drag of no height adds nothing.
    press(&view, QPoint(10, 10));
    release(&view, QPoint(50, 10));
    EXPECT_EQ(view.areas().size(), 1);
    EXPECT_EQ(changed.count(), 1);
    // A second area overlapping the first; a right click in both removes the later one.
    press(&view, QPoint(0, 0));
    release(&view, QPoint(200, 150));
    ASSERT_EQ(view.areas().size(), 2);
    // The point (150, 100) lies in the first area, which starts at (100, 75), and in the second,
    // which ends at (200, 150). The search must therefore prefer the newest area.
    press(&view, QPoint(150, 100), Qt::RightButton);
    release(&view, QPoint(150, 100), Qt::RightButton);
    ASSERT_EQ(view.areas().size(), 1);
    EXPECT_EQ(view.areas().at(0), TkCore::RectF(0.25f, 0.25f, 0.5f, 0.5f));
    // A right click on no area changes nothing.
    press(&view, QPoint(390, 290), Qt::RightButton);
    release(&view, QPoint(390, 290), Qt::RightButton);
    EXPECT_EQ(view.areas().size(), 1);
    // Three signals in total: two areas added and one removed. The flat drag and the right click
    // on empty ground send none.
    EXPECT_EQ(changed.count(), 3);
}

TEST(PlateView, WhileAreasAreEditedTheControllerSeesEveryPressMoveAndReleaseOnce)
{
    QStreamView view;
    view.resize(400, 300);
    view.show();
    // In this mode the plate view lies over the stream view and receives the mouse itself, so the
    // handler sees an event only if it is passed on.
    view.setHighlightMode(3);
    view.getOverlayView()->show();
    settle();
    RecordingStreamHandler handler;
    view.setEventHandler(&handler);
    QStreamLicensePlateView *plate = view.getLicensePlateView();
    ASSERT_TRUE(plate->isVisible());
    press(plate, QPoint(100, 100));
    move(plate, QPoint(150, 150));
    move(plate, QPoint(200, 200));
    release(plate, QPoint(200, 200));
    press(plate, QPoint(150, 150), Qt::RightButton);
    release(plate, QPoint(150, 150), Qt::RightButton);
    EXPECT_EQ(handler.count("pressed"), 2);
    EXPECT_EQ(handler.count("moved"), 2);
    EXPECT_EQ(handler.count("released"), 2);
    EXPECT_TRUE(plate->areas().isEmpty());
    // Two presses, two moves and two releases make six calls. The total catches an event delivered
    // twice as well as a call of another kind.
    EXPECT_EQ(handler.calls.size(), 6u);
}

// Points are stored relative to the view: (20, 10) in 200 x 100 becomes (0.1, 0.1) and (180, 90)
// becomes (0.9, 0.9). The line in progress is separate from the finished ones and must be null
// again after the release.
TEST(LinesView, LinesAreDrawnByPressMoveAndReleaseAndNoneOfZeroLength)
{
    QStreamLinesView view;
    view.resize(200, 100);
    press(&view, QPoint(20, 10));
    move(&view, QPoint(100, 50));
    EXPECT_EQ(view.currentLine().end, TkCore::PointF(0.5f, 0.5f));
    release(&view, QPoint(180, 90));
    ASSERT_EQ(view.lines().size(), 1);
    EXPECT_EQ(view.lines().at(0).start, TkCore::PointF(0.1f, 0.1f));
    EXPECT_EQ(view.lines().at(0).end, TkCore::PointF(0.9f, 0.9f));
    EXPECT_EQ(view.lines().at(0).startValue, 0);
    EXPECT_TRUE(view.currentLine().isNull());
    press(&view, QPoint(50, 50));
    release(&view, QPoint(50, 50));
    EXPECT_EQ(view.lines().size(), 1);
}

TEST(LinesView, APressAtTheOriginDoesNotStretchButTheReleaseStillAddsTheLine)
{
    QStreamLinesView view;
    view.resize(200, 100);
    press(&view, QPoint(0, 0));
    move(&view, QPoint(100, 50));
    // With a start of (0, 0) the move leaves the end of the current line null. The release sets
    // the end from its own position, so the stored line does not depend on an earlier move.
    EXPECT_TRUE(view.currentLine().end.isNull());
    release(&view, QPoint(100, 50));
    ASSERT_EQ(view.lines().size(), 1);
    EXPECT_EQ(view.lines().at(0).end, TkCore::PointF(0.5f, 0.5f));
}

TEST(LinesView, EachLineIsGreenWithItsCountersAtItsEnds)
{
    QStreamLinesView view;
    view.resize(200, 100);
    TkCore::CrossLineF line(0.1f, 0.1f, 0.9f, 0.9f);
    // Both counters get a value here, and each is looked for at its own end of the line.
    line.startValue = 3;
    line.endValue = 5;
    view.setLines({line});
    const QImage image = renderTransparent(&view);
    // On the segment (20, 10) - (180, 90).
    const QColor middle = image.pixelColor(100, 50);
    EXPECT_EQ(middle.green(), 255);
    EXPECT_EQ(middle.red(), 0);
    // The counters' glyphs stand above and right of each end's base line.
    EXPECT_TRUE(hasInk(image, QRect(21, 0, 8, 8)));
    // The line ends at (180, 90), so this rectangle begins one pixel to its right and stops just
    // above it, where the end counter stands.
    EXPECT_TRUE(hasInk(image, QRect(181, 76, 10, 12)));
    // Nothing far from the segment and the numbers.
    EXPECT_FALSE(hasInk(image, QRect(150, 5, 40, 20)));
}

} // namespace
