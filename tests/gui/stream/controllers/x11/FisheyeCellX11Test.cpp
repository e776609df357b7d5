// The fisheye virtual PTZ view of a live cell on the OpenGL canvas (Xvfb): a
// served fisheye MJPEG stream, the wheel that asks for the perspective PTZ view,
// a drag that turns the dewarped view (the red marker moves), and the paused
// 40 ms refresh that re-renders the last picture through the canvas.

#include "CellTestSupport.h"

#include "acquisition/render/VideoOutputParams.h"
#include "app/paths/DisplayGlobals.h"
#include "devices/model/DeviceContext.h"
#include "gui/stream/QImageCanvas.h"
#include "gui/stream/QOpenGLImageCanvas.h"
#include "gui/stream/controllers/IStreamCellServices.h"
#include "model/NamedStreamDevice.h"
#include "support/Peer.h"
#include "support/TempDir.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"
#include "support/gui/XServerEnvironment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QProcess>
#include <QTimer>
#include <QWheelEvent>

namespace
{
using namespace CellTest;

constexpr int RefreshMs = 40;

void keepShot(const QImage &image, const char *name)
{
    TvTest::keepScreenshot(QStringLiteral(TV_CELL_ARTEFACTS), image, QLatin1String(name));
}

bool ffmpeg(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-y"} + arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Centre of the strongly red pixels, in fractions of the picture; (-1, -1) without any.
QPointF redCentre(const QImage &image)
{
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    return n == 0 ? QPointF(-1, -1) : QPointF(sx / n / image.width(), sy / n / image.height());
}

// What the PTZ manager does with the cell's absolute fisheye commands.
class ForwardingPTZ : public IStreamCellPTZ
{
public:
    explicit ForwardingPTZ(QStreamViewController *cell) : m_cell(cell) {}
    bool isPTZByMouseEnabled() const override { return false; }
    void setPTZByMouseEnabled(bool) override {}
    bool isControlAvailable() const override { return true; }
    void movePoint(float, float) override {}
    void moveArea(float, float, float, float) override {}
    void moveRelative(int, int, int) override {}
    void updateFisheyeView(double pan, double tilt, double zoom, bool absolute, bool) override
    {
        m_cell->updateFisheyePTZ(false, float(pan), float(tilt), float(zoom), absolute);
    }

private:
    QStreamViewController *m_cell;
};

class FisheyeCellOnX11 : public CellFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TvTest::whyNoDisplay().empty()) << TvTest::whyNoDisplay();
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        CellFixture::SetUp();
        renderer = getFisheyeRenderer();
        setFisheyeRenderer(1);
        view->setWindowFlags(Qt::FramelessWindowHint);
        view->setGeometry(0, 0, 320, 320);
        view->show();
        TvTest::syncX();
    }
    void TearDown() override
    {
        IStreamCellPTZ::set(nullptr);
        if (renderer >= 0)
            setFisheyeRenderer(renderer);
        CellFixture::TearDown();
    }
    QOpenGLImageCanvas *gl() const
    {
        return qobject_cast<QOpenGLImageCanvas *>(view->getImageCanvas()->canvasWidget());
    }
    void waitUploads(int count)
    {
        QElapsedTimer timer;
        timer.start();
        while ((!gl() || gl()->uploadCount() < count) && timer.elapsed() < 20000)
            TvTest::syncX();
        TvTest::syncX();
    }
    int renderer = -1;
};
} // namespace

TEST_F(FisheyeCellOnX11, WheelDragAndPausedRefreshSteerTheDewarpedViewOnTheOpenGLCanvas)
{
    TvTest::TempDir dir;
    const QString fish = QString::fromStdString(dir.path() + "/fish.png");
    ASSERT_TRUE(ffmpeg({"-f", "lavfi", "-i", "color=c=white:s=1024x1024", "-vf",
                        "drawgrid=w=64:h=64:t=4:c=black,drawbox=x=600:y=380:w=90:h=60:c=red:t=fill,"
                        "v360=input=flat:output=fisheye:ih_fov=150:iv_fov=150:h_fov=180:v_fov=180",
                        "-frames:v", "1", fish}));
    int port = 0;
    auto server = AcqTest::startMjpegInputServer(port, {"-loop", "1", "-framerate", "10", "-i", fish.toStdString()},
                                                 "/fish.mjpg", 2);
    ASSERT_TRUE(server);

    makeCell(0);
    stream->setImageMode(StreamCell::FisheyeImageMode);
    // The mounting of the served picture (a ceiling lens looking down).
    stream->setImageLocation(TkCore::ImageViewPoint::PositionTop);
    controller->bindAcquisition(item, {}, QString());
    ForwardingPTZ ptz(controller.data());
    IStreamCellPTZ::set(&ptz);
    ASSERT_TRUE(startLive(AcqTest::makeCamera("/fish.mjpg", port), QSharedPointer<TkDevice::DeviceContext>::create(),
                          QStringLiteral("fish")));

    // The wheel on a fisheye stream shown whole asks for the perspective PTZ view (the
    // control bar then forces it) instead of zooming.
    QWheelEvent wheel(QPointF(160, 160), QPointF(160, 160), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.get(), &wheel);
    EXPECT_EQ(controller->getDigitalZoomPercent(), 100);
    EXPECT_TRUE(controller->smartStreamTimer().isActive());
    controller->smartStreamTimer().stop();
    controller->forceVideoTransformation(StreamCell::FisheyePtzMode);
    waitUploads(3);
    ASSERT_NE(gl(), nullptr);
    const QImage centred = gl()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    keepShot(centred, "fisheye-ptz-centred");
    const QPointF before = redCentre(centred);
    ASSERT_GE(before.x(), 0) << "the marker right of and above the centre is in view";

    // A drag turns the view: the marker moves on the screen.
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &event);
    };
    // The canvas turns by the pointer's way between two rendered pictures: the first
    // move anchors the drag, the second turns the view.
    send(QEvent::MouseButtonPress, QPoint(160, 160), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(170, 150), Qt::LeftButton);
    waitUploads(gl()->uploadCount() + 2);
    send(QEvent::MouseMove, QPoint(240, 120), Qt::LeftButton);
    waitUploads(gl()->uploadCount() + 3);
    const QImage turned = gl()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    keepShot(turned, "fisheye-ptz-turned");
    const QPointF after = redCentre(turned);
    send(QEvent::MouseButtonRelease, QPoint(240, 120), Qt::NoButton);
    EXPECT_GT(std::abs(after.x() - before.x()) + std::abs(after.y() - before.y()), 0.05)
        << before.x() << "," << before.y() << " -> " << after.x() << "," << after.y();

    // Paused: no frame arrives; the 40 ms refresh shows the last picture again.
    stopLive();
    const int uploadsPaused = gl()->uploadCount();
    QTimer refresh;
    refresh.setInterval(RefreshMs);
    QObject::connect(&refresh, &QTimer::timeout, [&] { controller->updateFisheyePTZ(true); });
    refresh.start();
    controller->updateFisheyePTZ(false, 0, 0, 100, true);
    waitUploads(uploadsPaused + 3);
    refresh.stop();
    EXPECT_GE(gl()->uploadCount(), uploadsPaused + 3);
    keepShot(gl()->grabFramebuffer(), "fisheye-ptz-paused-refresh");
}
