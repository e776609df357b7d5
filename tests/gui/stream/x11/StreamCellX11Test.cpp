// A stream cell on a real X server (Xvfb started here on a free display):
// what the screen shows of a picture, motion blocks and their rubber band,
// plate areas with the hint, counting lines and the information box, kept as
// screenshots; and the native-output state, in which Qt leaves the canvas's
// window to the native output and an expose asks it to draw again.
#include "gui/stream/QDefaultImageCanvas.h"
#include "gui/stream/QImageCanvas.h"
#include "gui/stream/QOverlayInfo.h"
#include "gui/stream/QStreamBlocksView.h"
#include "gui/stream/QStreamLicensePlateView.h"
#include "gui/stream/QStreamLinesView.h"
#include "gui/stream/QStreamOverlayView.h"
#include "gui/stream/QStreamView.h"
#include "support/CaseReport.h"
#include "support/Peer.h"
#include "support/gui/XServerEnvironment.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QThread>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{

// Checks the condition again after each round of syncX() and gives up silently at the time limit.
// A caller that depends on the result has to assert it afterwards.
void waitFor(const std::function<bool()> &condition, int timeoutMs = 3000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < timeoutMs)
        TvTest::syncX();
}

using TvTest::screenOf;

// Called before the pixel checks, so a failing test still leaves its picture behind.
void keep(const QImage &image, const char *name)
{
    TvTest::keepScreenshot(QStringLiteral(TV_STREAM_ARTEFACTS), image, QLatin1String(name));
}

// Delivers the event straight to the widget, bypassing the X server, and returns once it is
// handled. The first button is the one that changed, the second set those held: a press is left
// and left, a move none and left, a release left and none.
void sendMouse(QWidget *w, QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons bs)
{
    const QPointF local(p);
    QMouseEvent event(type, local, local, w->mapToGlobal(local), b, bs, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

// Compares each colour channel by itself. Meant for blended colours, where rounding may differ by
// a step or two; unblended colours are compared exactly.
bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

class StreamCellOnX11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, while TearDown() still runs and copes with a
        // view that was never made.
        ASSERT_TRUE(TvTest::whyNoDisplay().empty()) << TvTest::whyNoDisplay();
        view = std::make_unique<QStreamView>();
        // Without a frame, the widget's coordinates match those of the screenshot.
        view->setWindowFlags(Qt::FramelessWindowHint);
        view->setGeometry(0, 0, 640, 480);
        view->show();
        waitFor([&] { return view->isVisible() && view->getImageCanvas()->width() == 640; });
        // Half the cell's width and height: centred, it covers x 160 to 479 and y 120 to 359, with
        // black around it.
        auto picture = QSharedPointer<QImage>::create(320, 240, QImage::Format_RGB32);
        picture->fill(qRgb(200, 30, 30));
        view->setPicture(picture);
        TvTest::syncX();
    }
    void TearDown() override { view.reset(); }

    std::unique_ptr<QStreamView> view;
};

TEST_F(StreamCellOnX11, APictureCentredOnBlackWithTheInformationBox)
{
    view->setStreamTitles(1, QStringLiteral("Entrance"), QString());
    view->setMediaInfosVisible(true);
    TvTest::syncX();
    const QImage shot = screenOf(view.get());
    keep(shot, "picture-and-information");
    EXPECT_EQ(shot.pixel(320, 240), qRgb(200, 30, 30));
    EXPECT_EQ(shot.pixel(100, 240), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(320, 100), qRgb(0, 0, 0));
    QMediaInfosView *info = view->getMediaInfosView();
    ASSERT_FALSE(info->isHidden());
    // QRect::right() is the last column inside, one less than left plus width. A margin of 5 in a
    // cell 640 wide therefore ends at 634.
    EXPECT_EQ(info->geometry().right(), 640 - 5 - 1);
    EXPECT_EQ(shot.pixel(info->geometry().right() - 1, info->geometry().top() + 1), qRgb(0x58, 0x58, 0x58));
}

TEST_F(StreamCellOnX11, SetBlocksAndTheRubberBandOverThePicture)
{
    view->setHighlightMode(1);
    view->getOverlayView()->show();
    view->setSelectionEnabled(true);
    // One bit for each block of a 32 x 32 grid, stored row by row: row 16, column 16 is bit 528.
    // The grid spans the whole cell, so a block is 20 x 15 pixels.
    TkCore::Block8 blocks(1024);
    // Row 16, columns 16 and 17: the picture's centre.
    blocks.setBit(16 * 32 + 16, true);
    blocks.setBit(16 * 32 + 17, true);
    QStreamBlocksView *blocksView = view->getBlocksView();
    blocksView->setBlocks(blocks);
    sendMouse(blocksView, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton, Qt::LeftButton);
    // There is no release after this move, so the drag is still going on and the band is on screen
    // for the picture.
    sendMouse(blocksView, QEvent::MouseMove, QPoint(150, 120), Qt::NoButton, Qt::LeftButton);
    blocksView->update();
    TvTest::syncX();
    const QImage shot = screenOf(view.get());
    keep(shot, "blocks-and-rubber-band");
    // The theme colour at alpha 100 over the red picture.
    const QRgb blended =
        qRgb((0x4E * 100 + 200 * 155) / 255, (0x67 * 100 + 30 * 155) / 255, (0xA1 * 100 + 30 * 155) / 255);
    // Worked out, the blend is (152, 58, 81). The sample at (330, 247) is the middle of the first
    // set block; the one after it lies in column 15, which is not set and shows the bare picture.
    EXPECT_TRUE(near(shot.pixel(16 * 20 + 10, 16 * 15 + 7), blended, 4));
    EXPECT_EQ(shot.pixel(15 * 20 + 10, 16 * 15 + 7), qRgb(200, 30, 30));
    // The drag starts at y 20, inside block row 1, which begins at y 15, so the band's upper edge
    // is looked for there or one pixel lower. More than 30 hits in 140 columns are enough, which
    // allows for gaps in the line.
    int red = 0;
    for (int x = 20; x < 160; ++x)
        red += shot.pixel(x, 15) == qRgb(255, 0, 0) || shot.pixel(x, 16) == qRgb(255, 0, 0);
    EXPECT_GT(red, 30);
}

TEST_F(StreamCellOnX11, PlateAreasWithTheHintAndCountingLines)
{
    view->setHighlightMode(3);
    view->getOverlayView()->show();
    QStreamLicensePlateView *plate = view->getLicensePlateView();
    sendMouse(plate, QEvent::MouseButtonPress, QPoint(200, 150), Qt::LeftButton, Qt::LeftButton);
    sendMouse(plate, QEvent::MouseButtonRelease, QPoint(440, 330), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(plate->areas().size(), 1);
    TvTest::syncX();
    QImage shot = screenOf(view.get());
    keep(shot, "plate-areas-and-hint");
    const QRgb orange = qRgb((234 * 100 + 200 * 155) / 255, (125 * 100 + 30 * 155) / 255, (61 * 100 + 30 * 155) / 255);
    // The dragged area runs from (200, 150) to (440, 330), so its centre is the picture's centre.
    // The blend comes to (213, 67, 42).
    EXPECT_TRUE(near(shot.pixel(320, 240), orange, 4));
    EXPECT_EQ(shot.pixel(6, 480 - 8), qRgb(0, 0, 0));

    view->setHighlightMode(2);
    // Line ends are fractions of the cell: this one runs from x 64 to 576 at y 240. Hence green at
    // (320, 240) and bare picture ten pixels higher.
    TkCore::CrossLineF line(0.1f, 0.5f, 0.9f, 0.5f);
    line.startValue = 3;
    line.endValue = 5;
    view->getOverlayView()->getLinesView()->setLines({line});
    TvTest::syncX();
    shot = screenOf(view.get());
    keep(shot, "counting-lines");
    EXPECT_EQ(shot.pixel(320, 240), qRgb(0, 255, 0));
    EXPECT_EQ(shot.pixel(320, 230), qRgb(200, 30, 30));
}

TEST_F(StreamCellOnX11, InTheNativeOutputStateQtPaintsNothingAndAnExposeAsksForThePicture)
{
    auto *canvas = qobject_cast<QDefaultImageCanvas *>(view->getImageCanvas()->canvasWidget());
    ASSERT_NE(canvas, nullptr);
    // Switches the canvas to the native output state; the flag is asserted next because the rest
    // of the test means nothing without it.
    canvas->setPaintPictures(false);
    ASSERT_TRUE(canvas->testFlags(CanvasFlagNativeOutput));
    QSignalSpy showed(canvas, &QDefaultImageCanvas::showed);
    // What the native output does: draws into the canvas's own window.
    const xcb_window_t window = xcb_window_t(canvas->winId());
    TvTest::syncX();
    xcb_connection_t *c = TvTest::x11Connection();
    ASSERT_NE(c, nullptr);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    const uint32_t green = 0x0000c800;
    xcb_create_gc(c, gc, window, XCB_GC_FOREGROUND, &green);
    const xcb_rectangle_t all{0, 0, 640, 480};
    xcb_poly_fill_rectangle(c, window, gc, 1, &all);
    xcb_free_gc(c, gc);
    // xcb collects requests in a buffer; the flush sends the drawing to the server.
    xcb_flush(c);
    // The translucent overlay, the canvas's sibling, stays a plain widget.
    EXPECT_EQ(view->getOverlayView()->internalWinId(), WId(0));
    TvTest::syncX();
    // Asks Qt to paint at once. If it painted anything here, the green would be covered.
    canvas->repaint();
    TvTest::syncX();
    QImage shot = screenOf(view.get());
    keep(shot, "native-output");
    EXPECT_EQ(shot.pixel(320, 240), qRgb(0, 200, 0));
    // This corner lies outside the picture, so the black background must not have been painted
    // either.
    EXPECT_EQ(shot.pixel(5, 5), qRgb(0, 200, 0));
    // An expose: the window is hidden and shown again.
    const int before = showed.count();
    view->hide();
    TvTest::syncX();
    view->show();
    waitFor([&] { return showed.count() > before; });
    EXPECT_GT(showed.count(), before);
}

} // namespace

#include "support/XcbSanitizerOptions.h"

// The environment is registered before the run, so its set-up comes ahead of the first test. The
// screen of 1024 x 768 holds the 640 x 480 cell whole, and 24 bits of depth let colours be
// compared exactly.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TvTest::recordSkipReasons();
    ::testing::AddGlobalTestEnvironment(new TvTest::XServerEnvironment("test_gui_stream_x11", "1024x768x24"));
    return RUN_ALL_TESTS();
}
