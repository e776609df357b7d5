#pragma once
// The first live picture in a grid cell, end to end: a stream item of a
// generic-stream device goes through the view builder exactly as the layout
// does it (view on the grid of grid 0, controller, acquisition thread with
// cloned device and context, binding, overview mode, listener, the pool's
// "PlayStreamList" lock, startAll), and the cell must show the colour bars
// its peer sends. Shared by the offscreen and the Xvfb programs.

#include "LivePlaybackServices.h"
#include "MediaTestSupport.h"

#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/render/VideoOutputParams.h"
#include "gui/main/holders/QApplicationGUIManagers.h"
#include "gui/media/QMediaGridViewController.h"
#include "gui/media/QMediaViewHelper.h"
#include "gui/stream/QImageCanvas.h"
#include "gui/stream/QMediaGridView.h"
#include "gui/stream/QMediaGridViewDescription.h"
#include "gui/stream/QOverlayInfo.h"
#include "gui/stream/QStreamView.h"
#include "gui/stream/controllers/IMediaPlaybackServices.h"
#include "gui/stream/controllers/ISearchModeServices.h"
#include "gui/stream/controllers/QStreamViewController.h"
#include "support/Peer.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace FirstPicture
{

constexpr int PictureWidth = 640;
constexpr int PictureHeight = 360;
constexpr int PicturesToPaint = 10;
constexpr int FirstPicturesMs = 10000;
constexpr int BarTolerance = 40;
// The peers send 10 pictures a second.
constexpr double MinFrameRate = 8.0;
constexpr double MaxFrameRate = 12.0;
constexpr int MeasuredSeconds = 3;

using Services = MediaTest::LivePlaybackServices;

// The seven bars of the upper part of a SMPTE picture at one level.
inline std::array<QRgb, 7> bars(int level)
{
    return {qRgb(level, level, level), qRgb(level, level, 0), qRgb(0, level, level), qRgb(0, level, 0),
            qRgb(level, 0, level),     qRgb(level, 0, 0),     qRgb(0, 0, level)};
}

inline bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

inline bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// Checks the bars at their centres in a picture of the cell, the picture
// placed at videoRect (cell coordinates); a failure names the bar.
inline void expectBars(const QImage &shot, const QRect &videoRect, int level, const char *source)
{
    const std::array<QRgb, 7> expected = bars(level);
    for (int i = 0; i < 7; ++i) {
        const int x = videoRect.x() + (2 * i + 1) * videoRect.width() / 14;
        // In the upper part, clear of the lower strips.
        const int y = videoRect.y() + videoRect.height() * 3 / 10;
        const QRgb seen = shot.pixel(x, y);
        EXPECT_TRUE(near(seen, expected[size_t(i)], BarTolerance))
            << source << ": bar " << i << " at " << x << "," << y << " is " << qRed(seen) << "," << qGreen(seen) << ","
            << qBlue(seen);
    }
}

// The 640 x 360 picture fitted in and centred on the canvas.
inline QRect fittedPicture(const QSize &canvas)
{
    const QSize size = QSize(PictureWidth, PictureHeight).scaled(canvas, Qt::KeepAspectRatio);
    return QRect((canvas.width() - size.width()) / 2, (canvas.height() - size.height()) / 2, size.width(),
                 size.height());
}

// One play into grid 0 as the layout does it, and its stop.
class GridPlay
{
public:
    explicit GridPlay(const QSize &windowSize)
    {
        std::string why;
        registered = AcqTest::registerRealModules(&why);
        registerError = why;
        savedFlags = videoOutputFlags();
        // Pictures fitted in the cell.
        setVideoOutputFlags(VideoOutputFlag::Center | VideoOutputFlag::FitWindow | VideoOutputFlag::KeepAspectRatio);
        window.setCentralWidget(grid);
        window.resize(windowSize);
        window.show();
        QApplication::processEvents();
    }
    ~GridPlay()
    {
        stop();
        setVideoOutputFlags(savedFlags);
    }

    void play(const QSharedPointer<NamedStreamDevice> &stream)
    {
        item = MediaItemAtomic::create(stream);
        pool.lock(QStringLiteral("PlayStreamList"));
        QAbstractMediaView *widget = QMediaViewHelper::createMediaView(item, grid);
        gridController.addMediaView(widget);
        cell = QMediaViewHelper::createMediaViewController(item, widget, &gridController, &window, false);
        gridController.setMediaViewController(0, cell);
        QMediaViewHelper::updateMediaView(widget, item);
        thread = QMediaViewHelper::createAcquisitionThread(item, cell);
        if (QMediaViewHelper::isBufferingEnabled(services.isSoundEnabled(), item))
            thread->setBufferingDelay(1000);
        QMediaViewHelper::bindStreamViewController(cell, item, thread, QString());
        QMediaViewHelper::applyOverviewMode(cell, item);
        gridController.addToHistory(QMediaItemsIdentifier::fromString(QStringLiteral("S%1;").arg(stream->getId())));
        auto items = MediaItemAtomicList::create();
        items->append(item);
        gridController.setMediaItems(items);
        gridController.setDisplayedMediaItems(items);
        if (thread && thread->prepare()) {
            QMediaViewHelper::addFrameListener(thread, cell);
            pool.addThread(thread);
        }
        pool.startAll(QThread::LowestPriority);
        pool.unlock(QStringLiteral("PlayStreamList"));
        gridController.setGridDescription(false, QMediaGridViewDescription());
        QApplication::processEvents();
    }

    void stop()
    {
        if (!cell)
            return;
        pool.lock(QStringLiteral("StopStreamList"));
        pool.stopAll();
        pool.clear();
        pool.unlock(QStringLiteral("StopStreamList"));
        QMediaViewHelper::bindStreamViewController(cell, item, {}, QString());
        gridController.clearMediaItems();
        gridController.clearMediaViewControllers();
        gridController.deleteMediaViews();
        cell.reset();
        if (thread)
            thread->dispose();
        thread.reset();
        MediaTest::flushDeferredDeletes();
    }

    QStreamView *view() const { return cell ? qobject_cast<QStreamView *>(cell->getMediaView()) : nullptr; }
    QStreamViewController *streamCell() const { return qobject_cast<QStreamViewController *>(cell.data()); }

    bool registered = false;
    std::string registerError;
    uint32_t savedFlags = 0;
    Services services;
    QMainWindow window;
    QMediaGridView *grid = new QMediaGridView(0);
    QMediaGridViewController gridController{grid, &window};
    AcquisitionThreadPool pool;
    QSharedPointer<MediaItemAtomic> item;
    QSharedPointer<QAbstractMediaViewController> cell;
    QSharedPointer<AcquisitionThread> thread;
};

inline QSharedPointer<NamedStreamDevice> rtspBarsStream(int port)
{
    return MediaTest::makeStream(7, 71, QStringLiteral("RTSP bars"), port, QStringLiteral("/bars"));
}

inline QSharedPointer<NamedStreamDevice> mjpegBarsStream(int port)
{
    auto stream = MediaTest::makeStream(8, 81, QStringLiteral("MJPEG bars"), port, QStringLiteral("/bars.mjpg"));
    stream->getDeviceContext()->setAccessProtocol(IAccessProtocol::Http);
    return stream;
}

// What one play shows; grabbed by the caller's way of looking at the cell.
struct Outcome {
    bool painted = false;
    int paintedPictures = 0;
    QRect videoRect;
    QRect expectedRect;
    double frameRate = 0;
    QString infos;
};

// Plays the stream, waits for the pictures, hands the cell to look (which
// checks what it sees of the cell), then measures one second of rates.
inline Outcome playAndLook(GridPlay &play, const QSharedPointer<NamedStreamDevice> &stream,
                           const std::function<void(QStreamView *, const QRect &)> &look)
{
    Outcome outcome;
    play.play(stream);
    QStreamView *view = play.view();
    QStreamViewController *cell = play.streamCell();
    if (!view || !cell)
        return outcome;
    view->setMediaInfosVisible(true);
    outcome.painted = waitFor([&] { return view->displayedPictures() >= PicturesToPaint; }, FirstPicturesMs);
    outcome.paintedPictures = view->displayedPictures();
    if (!outcome.painted)
        return outcome;
    // The picture's place in the cell: the canvas's rectangle moved by the canvas's place in the cell.
    const TkCore::Rect rect = cell->getVideoRect();
    QWidget *canvas = view->getImageCanvas()->canvasWidget();
    const QPoint offset = canvas->mapTo(view, QPoint(0, 0));
    outcome.videoRect = QRect(rect.x, rect.y, rect.width, rect.height);
    outcome.expectedRect = fittedPicture(canvas->size());
    look(view, outcome.videoRect.translated(offset));

    // One second's rate; a slow start (a sanitizer build) may deliver a burst
    // of late frames in the first seconds, so up to MeasuredSeconds are read.
    view->updateStatistics(1000);
    for (int i = 0; i < MeasuredSeconds; ++i) {
        QElapsedTimer second;
        second.start();
        waitFor([&] { return second.elapsed() >= 1000; }, 2000);
        view->updateStatistics(1000);
        outcome.frameRate = view->rates().videoFrameRate;
        outcome.infos = view->getMediaInfosView()->text();
        if (outcome.frameRate >= MinFrameRate && outcome.frameRate <= MaxFrameRate)
            break;
    }
    play.stop();
    return outcome;
}

inline void expectOutcome(const Outcome &outcome, const char *source)
{
    ASSERT_TRUE(outcome.painted) << source << ": " << outcome.paintedPictures << " pictures painted";
    // Fitted with a rounding of a pixel at most.
    const QRect &got = outcome.videoRect;
    const QRect &want = outcome.expectedRect;
    EXPECT_TRUE(std::abs(got.x() - want.x()) <= 1 && std::abs(got.y() - want.y()) <= 1 &&
                std::abs(got.width() - want.width()) <= 1 && std::abs(got.height() - want.height()) <= 1)
        << source << ": picture at " << got.x() << "," << got.y() << " " << got.width() << "x" << got.height()
        << ", fitted " << want.x() << "," << want.y() << " " << want.width() << "x" << want.height();
    EXPECT_GE(outcome.frameRate, MinFrameRate) << source;
    EXPECT_LE(outcome.frameRate, MaxFrameRate) << source;
    EXPECT_TRUE(outcome.infos.contains(QStringLiteral("640x360"))) << source << ": " << outcome.infos.toStdString();
}

// A peer of the parameterised tests and the level of the bars it sends.
struct Source {
    const char *name;
    bool rtsp;
    int barLevel;
};

// The peers: the project's RTSP peer and an ffmpeg MJPEG server of 75 % bars.
class Peers
{
public:
    bool startRtsp()
    {
        if (!rtsp.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/rtsp_peer.py", "--port", "0"}))
            return false;
        rtspPort = rtsp.waitForPort();
        return rtspPort > 0;
    }
    bool startMjpeg()
    {
        mjpegPort = 0;
        mjpeg = AcqTest::startMjpegServer(mjpegPort, 10, "smptebars=size=640x360", "/bars.mjpg");
        return bool(mjpeg);
    }
    bool start(const Source &source) { return source.rtsp ? startRtsp() : startMjpeg(); }
    // The stream item of the source's peer.
    QSharedPointer<NamedStreamDevice> barsStream(const Source &source) const
    {
        return source.rtsp ? rtspBarsStream(rtspPort) : mjpegBarsStream(mjpegPort);
    }

    TvTest::PeerProcess rtsp;
    int rtspPort = -1;
    std::unique_ptr<TvTest::PeerProcess> mjpeg;
    int mjpegPort = -1;
};

inline void PrintTo(const Source &source, std::ostream *os)
{
    *os << source.name;
}

// The RTSP mount sends videotestsrc's full-level bars, ffmpeg's smptebars are at 75 %.
inline auto sources()
{
    return ::testing::Values(Source{"rtsp", true, 255}, Source{"mjpeg", false, 191});
}

inline std::string sourceName(const ::testing::TestParamInfo<Source> &info)
{
    return std::string(info.param.name);
}

} // namespace FirstPicture
