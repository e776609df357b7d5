// The canvas host and the QPainter canvas: forwarding and defaults, canvas
// replacement from the GUI thread and from other threads, pictures centred on
// the background, the count of displayed pictures and the flag word.
#include "StreamTestSupport.h"

#include "app/paths/DisplayGlobals.h"
#include "gui/stream/QDefaultImageCanvas.h"
#include "gui/stream/QImageCanvas.h"
#include "gui/stream/QOpenGLImageCanvas.h"
#include "gui/stream/QStreamView.h"
#include "support/QtMessageCapture.h"

#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

using namespace StreamTest;

// A widget whose layout is a canvas host, as the stream view has it.
struct HostedCanvas {
    // setLayout makes the widget the owner of the host, so nothing here deletes it. With the
    // margins at zero the canvas fills the widget, and tests can compare its size with the
    // widget's exactly.
    HostedCanvas()
    {
        host = new QImageCanvas(nullptr);
        host->setContentsMargins(0, 0, 0, 0);
        widget.setLayout(host);
        widget.resize(320, 240);
    }
    // Null both when there is no canvas yet and when the canvas is of another class, so a non-null
    // result also proves the kind.
    QDefaultImageCanvas *painterCanvas() const { return qobject_cast<QDefaultImageCanvas *>(host->canvasWidget()); }

    QWidget widget;
    QImageCanvas *host = nullptr;
    int counter = 0;
};

TEST(CanvasHost, EveryOperationBeforeTheFirstRequestGivesItsDefault)
{
    HostedCanvas cell;
    QImageCanvas *host = cell.host;
    EXPECT_EQ(host->winId(), WId(0));
    EXPECT_FALSE(host->isQtPainted());
    EXPECT_EQ(host->flags(), 0);
    // Even a mask of all bits matches nothing, because no flag is set without a canvas.
    EXPECT_FALSE(host->testFlags(~0));
    EXPECT_EQ(host->canvasKind(), 0);
    EXPECT_FALSE(host->acceptsKind(CanvasKindQPainter));
    EXPECT_EQ(host->pictureSize(TkCore::Size(33, 44)), TkCore::Size(33, 44));
    EXPECT_EQ(host->createPicture(TkCore::Size(10, 10)), nullptr);
    EXPECT_EQ(host->width(), 0);
    EXPECT_EQ(host->height(), 0);
    // The setters have nothing to act on yet. They must return quietly and must not create a
    // canvas on the way, which the null canvasWidget after them shows.
    host->setPicture(solid(4, 4, Qt::red));
    host->setFlags(CanvasFlagNativeOutput);
    host->setPaintPictures(false);
    host->setErrorState(true);
    host->notifyMoved();
    host->setVideoFilterParams(nullptr);
    EXPECT_EQ(host->canvasWidget(), nullptr);
    // The renderer's names give the same defaults.
    EXPECT_FALSE(host->supportsCanvasType(1));
    EXPECT_EQ(host->outputSize(TkCore::Size(5, 6)), TkCore::Size(5, 6));
    EXPECT_EQ(host->createPixmap(TkCore::Size(5, 6)), nullptr);
}

TEST(CanvasHost, EveryTypeButOpenGLGivesTheQPainterCanvasAndAsksForTheOverlay)
{
    for (int type : {0, 2, 7}) {
        HostedCanvas cell;
        // The signal is emitted inside initializeCanvas, so the spy has to be connected before the
        // call.
        QSignalSpy overlay(cell.host, &QImageCanvas::viewOverlayNeeded);
        cell.host->initializeCanvas(ImageCanvasType(type), &cell.counter, &cell.widget);
        ASSERT_NE(cell.painterCanvas(), nullptr) << type;
        ASSERT_EQ(overlay.count(), 1) << type;
        EXPECT_TRUE(overlay.at(0).at(0).toBool());
        EXPECT_TRUE(cell.painterCanvas()->testAttribute(Qt::WA_MouseTracking));
        EXPECT_EQ(cell.host->canvasKind(), CanvasKindQPainter);
        EXPECT_TRUE(cell.host->acceptsKind(1));
        EXPECT_FALSE(cell.host->acceptsKind(2));
        EXPECT_FALSE(cell.host->acceptsKind(3));
        EXPECT_EQ(cell.host->flags(), CanvasFlagPictures);
    }
}

TEST(CanvasHost, ASecondRequestReplacesTheCanvasAndOnlyTheNewOneReachesTheHostsUsers)
{
    HostedCanvas cell;
    cell.host->initializeCanvas(ImageCanvasTypeQPainter, &cell.counter, &cell.widget);
    QPointer<QDefaultImageCanvas> first = cell.painterCanvas();
    // Gives the old canvas a setting that differs from the default, so that a state carried over
    // to its successor would show in the flags below.
    first->setQtRendering(true);
    QSignalSpy moved(cell.host, &QImageCanvas::moved);
    QSignalSpy resized(cell.host, &QImageCanvas::resized);
    cell.host->initializeCanvas(ImageCanvasTypeQPainter, &cell.counter, &cell.widget);
    // No event loop has run since the request: in the GUI thread the old canvas is deleted within
    // the call, not by a deferred delete.
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(cell.painterCanvas(), nullptr);
    // The old layout item must be gone too, or it would go on taking part in the layout beside the
    // new canvas.
    EXPECT_EQ(cell.host->count(), 1);
    // The new canvas starts with its own defaults.
    EXPECT_EQ(cell.host->flags(), CanvasFlagPictures);
    // Both routes end in the host's signal, once each: from the canvas through the host, and from
    // the host's own call. A connection made twice would raise the count by more than one.
    cell.painterCanvas()->notifyMoved();
    EXPECT_EQ(moved.count(), 1);
    cell.host->notifyMoved();
    EXPECT_EQ(moved.count(), 2);
    cell.widget.show();
    settle();
    cell.widget.resize(400, 300);
    settle();
    EXPECT_GE(resized.count(), 1);
    EXPECT_EQ(cell.host->width(), 400);
    EXPECT_EQ(cell.host->height(), 300);
}

TEST(CanvasHost, ARequestFromAnotherThreadIsCarriedOutInTheGuiThread)
{
    HostedCanvas cell;
    cell.host->initializeCanvas(ImageCanvasTypeQPainter, &cell.counter, &cell.widget);
    QPointer<QWidget> first = cell.host->canvasWidget();
    // The join returns before this thread handles any event, so the posted request is still
    // waiting when the next check runs.
    std::thread([&] { cell.host->initializeCanvas(ImageCanvasTypeQPainter, &cell.counter, &cell.widget); }).join();
    // Queued: the renderer keeps seeing the old canvas until the GUI thread runs.
    EXPECT_EQ(cell.host->canvasWidget(), first.data());
    ASSERT_TRUE(waitFor([&] { return first.isNull(); }));
    ASSERT_NE(cell.host->canvasWidget(), nullptr);
    // A QObject belongs to the thread that creates it, so this shows that the widget was built by
    // the GUI thread and not by the one that asked.
    EXPECT_EQ(cell.host->canvasWidget()->thread(), QThread::currentThread());
    EXPECT_EQ(cell.host->count(), 1);
}

TEST(CanvasHost, RepeatedRequestsFromTheRendererThreadReplaceTheCanvasOnce)
{
    HostedCanvas cell;
    cell.host->initializeCanvas(ImageCanvasTypeQPainter, &cell.counter, &cell.widget);
    QSignalSpy overlay(cell.host, &QImageCanvas::viewOverlayNeeded);
    // The spy was connected after the first canvas, so it counts replacements only. All 50
    // requests arrive before the GUI thread handles an event, and they collapse into the one that
    // is already posted.
    std::thread([&] {
        for (int i = 0; i < 50; ++i)
            cell.host->initializeCanvas(ImageCanvasTypeQPainter, &cell.counter, &cell.widget);
    }).join();
    settle();
    EXPECT_EQ(overlay.count(), 1);
    // Carried out: the next ask from the thread is posted again.
    std::thread([&] { cell.host->initializeCanvas(ImageCanvasTypeQPainter, &cell.counter, &cell.widget); }).join();
    settle();
    EXPECT_EQ(overlay.count(), 2);
    // Requests in the GUI thread always replace.
    cell.host->initializeCanvas(ImageCanvasTypeQPainter, &cell.counter, &cell.widget);
    cell.host->initializeCanvas(ImageCanvasTypeQPainter, &cell.counter, &cell.widget);
    EXPECT_EQ(overlay.count(), 4);
}

TEST(CanvasHost, PicturesFromAProducerNeverReachAHalfBuiltOrDeletedCanvas)
{
    HostedCanvas cell;
    cell.host->initializeCanvas(ImageCanvasTypeQPainter, &cell.counter, &cell.widget);
    cell.widget.show();
    std::atomic<bool> done{false};
    // Calls setPicture and width without pause while the other thread swaps the canvas 200 times.
    // Both calls must find either the whole old canvas or the whole new one, so replacement and
    // use have to exclude each other.
    std::thread producer([&] {
        const auto picture = solid(32, 24, Qt::green);
        for (int i = 0; i < 10000; ++i) {
            cell.host->setPicture(picture);
            if (cell.host->width() < 0)
                break;
        }
        done = true;
    });
    for (int i = 0; i < 200; ++i) {
        cell.host->initializeCanvas(ImageCanvasTypeQPainter, &cell.counter, &cell.widget);
        // Handles what the producer's calls have posted between two replacements, so that events
        // meant for a canvas already deleted get their chance to do harm.
        QCoreApplication::processEvents();
    }
    // The thread uses cell by reference, so it must have ended before cell goes out of scope.
    producer.join();
    settle();
    EXPECT_TRUE(done);
    EXPECT_EQ(cell.host->count(), 1);
}

TEST(CanvasHost, WithoutOpenGLTheOpenGLTypeGivesTheQPainterCanvasWithOneWarning)
{
    static int factoryCalls = 0;
    // The factory must not even be asked: the probe has to fail first, which the zero in
    // factoryCalls confirms. The counter is static so that the lambda can reach it without a
    // capture.
    QImageCanvas::setOpenGLCanvasFactory([](int *, QWidget *, Qt::GlobalColor) -> QWidget * {
        ++factoryCalls;
        return nullptr;
    });
    // The probe's answer is kept between calls. Without the reset an answer from an earlier test
    // would be used and the warning might not come.
    QImageCanvas::resetOpenGLProbe();
    const int renderer = getFisheyeRenderer();
    // A setting of the whole process, as are the factory and the probe. All three are put back at
    // the end, after cell and view are gone, so that later tests start from the usual state.
    setFisheyeRenderer(1);
    {
        HostedCanvas cell;
        QtMessageCapture capture;
        QSignalSpy overlay(cell.host, &QImageCanvas::viewOverlayNeeded);
        cell.host->initializeCanvas(ImageCanvasTypeOpenGL, &cell.counter, &cell.widget);
        EXPECT_NE(cell.painterCanvas(), nullptr);
        ASSERT_EQ(overlay.count(), 1);
        EXPECT_TRUE(overlay.at(0).at(0).toBool());
        int warnings = 0;
        for (const auto &m : capture.messages())
            warnings += m.first == QtWarningMsg ? 1 : 0;
        EXPECT_EQ(warnings, 1);
        EXPECT_EQ(factoryCalls, 0);

        QStreamView view;
        // A QPointer turns null when its canvas is deleted, so the comparison below also fails if
        // the refused request replaced the canvas by another one.
        QPointer<QWidget> canvas = view.getImageCanvas()->canvasWidget();
        EXPECT_FALSE(view.requestCanvasKind(CanvasKindOpenGL, false));
        EXPECT_EQ(view.getImageCanvas()->canvasWidget(), canvas.data());
        // The renderer's thread gets the same answer and never probes itself.
        QImageCanvas::resetOpenGLProbe();
        bool answer = true;
        // The GUI thread is blocked in join here, so the answer must come without its help: a
        // request that waited for the GUI thread would hang. The answer starts as true so that an
        // untouched value cannot pass.
        std::thread([&] { answer = view.requestCanvasKind(CanvasKindOpenGL, false); }).join();
        EXPECT_FALSE(answer);
    }
    setFisheyeRenderer(renderer);
    QImageCanvas::setOpenGLCanvasFactory(&QOpenGLImageCanvas::create);
    QImageCanvas::resetOpenGLProbe();
}

// --- QPainter canvas --------------------------------------------------------

struct PainterCanvas {
    // The canvas gets the address of counter, which is declared first and therefore outlives it.
    // The blue background tells the bands apart from the red and green pictures.
    PainterCanvas() : canvas(&counter, nullptr, Qt::blue) { canvas.resize(320, 240); }
    // grab paints the widget anew, shown or not, so it tells what the canvas would paint now, not
    // what the window holds. The fixed format makes pixels comparable with qRgb values.
    QImage picture() { return canvas.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    int counter = 0;
    QDefaultImageCanvas canvas;
};

TEST(PainterCanvas, PicturesAreDrawnUnscaledAndCentredOnTheBackground)
{
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    // The picture's left edge is (320 - width) / 2 with the fraction dropped, so an odd remainder
    // goes to the right and the bottom: width 301 leaves 19, which is 9 columns on the left and 10
    // on the right.
    const struct {
        int w, h;
        QPoint topLeftOfPicture; // in the widget
        QRect pictureInWidget;
    } cases[] = {
        {320, 240, {0, 0}, {0, 0, 320, 240}},
        {319, 240, {0, 0}, {0, 0, 319, 240}},
        {318, 240, {1, 0}, {1, 0, 318, 240}},
        {320, 200, {0, 20}, {0, 20, 320, 200}},
        {300, 200, {10, 20}, {10, 20, 300, 200}},
        {400, 300, {-40, -30}, {0, 0, 320, 240}},
        // The remainder row or column of an odd difference, beside a band or alone.
        {320, 239, {0, 0}, {0, 0, 320, 239}},
        {319, 239, {0, 0}, {0, 0, 319, 239}},
        {318, 239, {1, 0}, {1, 0, 318, 239}},
        {300, 239, {10, 0}, {10, 0, 300, 239}},
        {319, 241, {0, 0}, {0, 0, 319, 240}},
        {301, 201, {9, 19}, {9, 19, 301, 201}},
        // No picture: the background alone.
        {0, 0, {0, 0}, {}},
    };
    for (const auto &c : cases) {
        PainterCanvas cell;
        // Qt fills nothing before the paint: every pixel below is the canvas's own.
        ASSERT_TRUE(cell.canvas.testAttribute(Qt::WA_OpaquePaintEvent));
        cell.canvas.setPicture(solid(c.w, c.h, Qt::red));
        const QImage shown = cell.picture();
        ASSERT_EQ(shown.size(), QSize(320, 240));
        for (int y = 0; y < 240; y += 1)
            for (int x = 0; x < 320; x += 1) {
                const QRgb want = c.pictureInWidget.contains(x, y) ? red : blue;
                // One wrong pixel is enough for a case: setting both counters to their ends leaves
                // the two loops, and the remaining cases still run.
                if (shown.pixel(x, y) != want) {
                    ADD_FAILURE() << c.w << "x" << c.h << " at " << x << "," << y;
                    x = 320;
                    y = 240;
                }
            }
    }
}

TEST(PainterCanvas, TenHandOversBeforeAPaintGiveOnePaintOfTheLastPictureAndOneCount)
{
    PainterCanvas cell;
    cell.canvas.show();
    ASSERT_TRUE(waitFor([&] { return cell.canvas.isVisible(); }));
    // Lets the paints caused by showing the widget pass before the hook starts to count.
    settle();
    QSignalSpy changed(&cell.canvas, &QDefaultImageCanvas::imageChanged);
    int paints = 0;
    QDefaultImageCanvas::setPaintHook([&] { ++paints; });
    std::thread([&] {
        for (int i = 0; i < 10; ++i)
            cell.canvas.setPicture(solid(320, 240, i == 9 ? Qt::green : Qt::red));
    }).join();
    // Ten pictures, one signal: while a picture waits for its paint, a newer one takes its place
    // without announcing itself again. No paint can come in between, because this thread is held
    // in join.
    EXPECT_EQ(changed.count(), 1);
    ASSERT_TRUE(waitFor([&] { return paints >= 1; }));
    settle();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(cell.counter, 1);
    // The hook is static and refers to the local paints, so it must be taken out before the test
    // returns. Doing it here also keeps the grab below out of the count.
    QDefaultImageCanvas::setPaintHook(nullptr);
    // A repaint for another reason shows the picture again without counting.
    EXPECT_EQ(cell.picture().pixel(100, 100), qRgb(0, 255, 0));
    cell.canvas.resize(330, 250);
    cell.canvas.repaint();
    settle();
    // The counter stands for pictures displayed, not for paints, so the resize and the repaint
    // leave it alone.
    EXPECT_EQ(cell.counter, 1);
    EXPECT_EQ(changed.count(), 1);
}

TEST(PainterCanvas, APictureHandedOverWhileAPaintRunsIsShownByTheNextPaint)
{
    PainterCanvas cell;
    cell.canvas.show();
    settle();
    QSignalSpy changed(&cell.canvas, &QDefaultImageCanvas::imageChanged);
    bool handedOver = false;
    QDefaultImageCanvas::setPaintHook([&] {
        if (handedOver)
            return;
        handedOver = true;
        // Runs in the middle of a paint, with the GUI thread waiting in join. If the canvas held a
        // lock needed by setPicture while it calls the hook, both threads would stand still.
        std::thread([&] { cell.canvas.setPicture(solid(320, 240, Qt::green)); }).join();
    });
    cell.canvas.setPicture(solid(320, 240, Qt::red));
    ASSERT_TRUE(waitFor([&] { return cell.counter >= 2; }, 3000)) << "counter " << cell.counter;
    QDefaultImageCanvas::setPaintHook(nullptr);
    // The red picture no longer counts as waiting once its paint has begun, so the green one
    // signals again instead of being merged into it and lost.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(cell.picture().pixel(10, 10), qRgb(0, 255, 0));
}

// The regions Qt asks the canvas to paint, as its paint events carry them.
class PaintRegions : public QObject
{
public:
    explicit PaintRegions(QWidget *widget) { widget->installEventFilter(this); }
    // Sees each paint event before the widget does, and returns false so that the widget still
    // paints.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent *>(event)->region());
        return false;
    }
    std::vector<QRegion> regions;
};

TEST(PainterCanvas, ANextPictureInTheSamePlaceRepaintsOnlyItselfAndTheBandsStay)
{
    PainterCanvas cell;
    PaintRegions paints(&cell.canvas);
    cell.canvas.show();
    ASSERT_TRUE(waitFor([&] { return cell.canvas.isVisible(); }));
    settle();
    const QRgb blue = qRgb(0, 0, 255);
    const QRect whole(0, 0, 320, 240);
    // The order of the steps matters, as each region follows from the picture before it. A picture
    // of the same size lands in the same place and needs only its own rectangle, 10 = (320 - 300)
    // / 2 and 20 = (240 - 200) / 2. A change of size moves the bands, so everything is painted.
    const struct {
        const char *name;
        QSize size;
        Qt::GlobalColor colour;
        QRect repainted;
    } steps[] = {
        {"first picture", {300, 200}, Qt::red, whole},
        {"same place", {300, 200}, Qt::green, {10, 20, 300, 200}},
        {"same place again", {300, 200}, Qt::red, {10, 20, 300, 200}},
        {"another size", {200, 100}, Qt::green, whole},
        {"larger than the canvas", {400, 300}, Qt::red, whole},
        {"larger, same place", {400, 300}, Qt::green, whole},
        {"no picture", {0, 0}, Qt::blue, whole},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        paints.regions.clear();
        const int counted = cell.counter;
        cell.canvas.setPicture(step.size.isEmpty() ? QSharedPointer<QImage>()
                                                   : solid(step.size.width(), step.size.height(), step.colour));
        ASSERT_TRUE(waitFor([&] { return !paints.regions.empty(); }));
        settle();
        ASSERT_EQ(paints.regions.size(), 1u);
        EXPECT_EQ(paints.regions.front(), QRegion(step.repainted));
        // Taking the picture away causes a paint but is not counted as a picture displayed.
        EXPECT_EQ(cell.counter, counted + (step.size.isEmpty() ? 0 : 1));
        // What the window holds, bands from earlier paints included.
        const QImage screen =
            cell.canvas.screen()->grabWindow(cell.canvas.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(screen.size(), QSize(320, 240));
        // For the empty size the rectangle contains no point, so every pixel is expected in the
        // background colour.
        const QRect placed = QRect(QPoint((320 - step.size.width()) / 2, (240 - step.size.height()) / 2), step.size);
        const QRgb colour = QColor(step.colour).rgb();
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                const QRgb want = placed.contains(x, y) ? colour : blue;
                if (screen.pixel(x, y) != want) {
                    ADD_FAILURE() << "at " << x << "," << y;
                    x = 320;
                    y = 240;
                }
            }
    }
}

TEST(PainterCanvas, AfterTheErrorStateOrTheNativeOutputTheBandsAreBackAroundTheNextPicture)
{
    PainterCanvas cell;
    cell.canvas.show();
    ASSERT_TRUE(waitFor([&] { return cell.canvas.isVisible(); }));
    settle();
    for (const char *between : {"error", "native output"}) {
        SCOPED_TRACE(between);
        cell.canvas.setPicture(solid(300, 200, Qt::red));
        settle();
        if (QByteArray(between) == "error") {
            cell.canvas.setErrorState(true);
            settle();
            cell.canvas.setErrorState(false);
        } else {
            cell.canvas.setPaintPictures(false);
            // Paints at once, while pictures are still off. Left to a later update, the paint
            // would run only after they are on again, and the state in between would never be
            // exercised.
            cell.canvas.repaint();
            cell.canvas.setPaintPictures(true);
        }
        const int counted = cell.counter;
        // Same size and place as the red picture. A canvas that still relied on the old placement
        // would repaint only the picture and leave the bands as the state in between had them.
        cell.canvas.setPicture(solid(300, 200, Qt::green));
        ASSERT_TRUE(waitFor([&] { return cell.counter > counted; }));
        settle();
        const QImage screen =
            cell.canvas.screen()->grabWindow(cell.canvas.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        // The picture covers x 10 to 309 and y 20 to 219. Apart from the corner, each point lies
        // one pixel outside one of its edges.
        for (auto [x, y] : {std::pair{0, 0}, {9, 120}, {310, 120}, {160, 19}, {160, 220}})
            EXPECT_EQ(screen.pixel(x, y), qRgb(0, 0, 255)) << x << "," << y;
        EXPECT_EQ(screen.pixel(160, 120), qRgb(0, 255, 0));
    }
}

TEST(PainterCanvas, TheErrorStatePaintsOnlyTheBackgroundUntilCleared)
{
    PainterCanvas cell;
    cell.canvas.setPicture(solid(320, 240, Qt::red));
    QSignalSpy issued(&cell.canvas, &QDefaultImageCanvas::errorIssued);
    cell.canvas.setErrorState(true);
    EXPECT_EQ(cell.picture().pixel(160, 120), qRgb(0, 0, 255));
    cell.canvas.setErrorState(true);
    // Setting the error again signals again, even though the state does not change.
    EXPECT_EQ(issued.count(), 2);
    cell.canvas.setErrorState(false);
    // The picture handed over before the error is kept and comes back without a new hand-over.
    EXPECT_EQ(cell.picture().pixel(160, 120), qRgb(255, 0, 0));
    EXPECT_EQ(cell.canvas.backgroundColor(), QColor(Qt::blue));
}

TEST(PainterCanvas, ABackgroundThatLetsThroughKeepsTheFillUnderIt)
{
    // The search panel's thumbnail strip: a transparent canvas over its style sheet's black.
    QDefaultImageCanvas canvas(nullptr, nullptr, Qt::transparent);
    canvas.setStyleSheet("background-color: black;");
    canvas.resize(64, 48);
    canvas.setQtRendering(false);
    // With this attribute Qt would skip the fill under the widget. A background that covers
    // nothing needs that fill, whereas the opaque blue canvas of the other tests sets the
    // attribute.
    EXPECT_FALSE(canvas.testAttribute(Qt::WA_OpaquePaintEvent));
    auto picture = QSharedPointer<QImage>::create(8, 8, QImage::Format_RGB32);
    picture->fill(Qt::red);
    canvas.setPicture(picture);
    canvas.setPicture(QSharedPointer<QImage>());
    // Whatever the target held before (the last picture shown) must not stay.
    QImage target(64, 48, QImage::Format_RGB32);
    // Starts from red so that a canvas which paints nothing, and has nothing painted under it, is
    // found out.
    target.fill(Qt::red);
    canvas.render(&target);
    EXPECT_EQ(target.pixel(32, 24), qRgb(0, 0, 0));
}

TEST(PainterCanvas, FlagWordAndNativeOutputState)
{
    {
        PainterCanvas cell;
        EXPECT_EQ(cell.canvas.flags(), CanvasFlagPictures);
        // Two settings decide the state. While pictures are painted, turning Qt rendering off
        // changes nothing; with pictures off, Qt rendering decides between painting by Qt and
        // native output.
        cell.canvas.setQtRendering(false);
        EXPECT_TRUE(cell.canvas.isQtPainted());
        EXPECT_EQ(cell.canvas.flags(), CanvasFlagPictures);
        EXPECT_TRUE(cell.canvas.autoFillBackground());
        EXPECT_TRUE(cell.canvas.testAttribute(Qt::WA_OpaquePaintEvent));
    }
    {
        PainterCanvas cell;
        cell.canvas.setQtRendering(true);
        cell.canvas.setPaintPictures(false);
        EXPECT_EQ(cell.canvas.flags(), CanvasFlagQtRendering);
        EXPECT_TRUE(cell.canvas.isQtPainted());
        cell.canvas.setQtRendering(false);
        EXPECT_EQ(cell.canvas.flags(), CanvasFlagNativeOutput);
        EXPECT_FALSE(cell.canvas.isQtPainted());
        // A null paint engine together with WA_PaintOnScreen is how a widget tells Qt that
        // something else draws into its window. The fills are off as well, as they would paint
        // over that output.
        EXPECT_EQ(cell.canvas.paintEngine(), nullptr);
        EXPECT_TRUE(cell.canvas.testAttribute(Qt::WA_PaintOnScreen));
        EXPECT_TRUE(cell.canvas.testAttribute(Qt::WA_NoSystemBackground));
        EXPECT_FALSE(cell.canvas.autoFillBackground());
        EXPECT_FALSE(cell.canvas.testAttribute(Qt::WA_OpaquePaintEvent));
        QSignalSpy showed(&cell.canvas, &QDefaultImageCanvas::showed);
        QPaintEvent paint(QRect(0, 0, 320, 240));
        // The canvas was not shown, so no paint event comes by itself. In native output the event
        // paints no picture but still has to be announced through showed.
        QCoreApplication::sendEvent(&cell.canvas, &paint);
        EXPECT_EQ(showed.count(), 1);
        // Back to Qt painting.
        cell.canvas.setPaintPictures(true);
        EXPECT_EQ(cell.canvas.flags(), CanvasFlagPictures);
        EXPECT_FALSE(cell.canvas.testAttribute(Qt::WA_PaintOnScreen));
        EXPECT_TRUE(cell.canvas.autoFillBackground());
        EXPECT_TRUE(cell.canvas.testAttribute(Qt::WA_OpaquePaintEvent));
    }
    PainterCanvas cell;
    // One shared bit is enough: only the pictures flag is set, yet the mask with both flags
    // matches.
    EXPECT_TRUE(cell.canvas.testFlags(CanvasFlagPictures | CanvasFlagNativeOutput));
    EXPECT_FALSE(cell.canvas.testFlags(CanvasFlagQtRendering));
    EXPECT_TRUE(cell.canvas.acceptsKind(1));
    EXPECT_FALSE(cell.canvas.acceptsKind(3));
    EXPECT_EQ(cell.canvas.pictureSize(TkCore::Size(7, 9)), TkCore::Size(7, 9));
    EXPECT_EQ(cell.canvas.createPicture(TkCore::Size(7, 9)), nullptr);
}

TEST(PainterCanvas, AWindowIdChangeIsLoggedOnceAndConsumed)
{
    PainterCanvas cell;
    QtMessageCapture capture;
    QEvent change(QEvent::WinIdChange);
    // Sent by hand, as no real window changes here. The true result means that the canvas handled
    // the event itself.
    EXPECT_TRUE(QCoreApplication::sendEvent(&cell.canvas, &change));
    EXPECT_EQ(capture.count(QtWarningMsg, QStringLiteral("[GUI] Image canvas WId has changed")), 1);
}

} // namespace
