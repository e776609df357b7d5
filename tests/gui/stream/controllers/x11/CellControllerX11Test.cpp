// A stream cell on a real X server: with back-end 2 the native output module
// gets a context on the canvas's window, Qt stops painting pictures there and
// the bars appear on the screen (seen by grabbing the screen, not by the
// widget's own grab), and go again when the cell's picture is cleared; a live
// MJPEG stream painted with Qt shows its bars on the screen too. Screenshots
// are kept.
#include "CellTestSupport.h"

#include "acquisition/AcquisitionParams.h"
#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/render/VideoOutputParams.h"
#include "devices/model/DeviceContext.h"
#include "gui/stream/QImageCanvas.h"
#include "media/modules/ModuleProperties.h"
#include "support/CaseReport.h"
#include "support/Peer.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"
#include "support/gui/XServerEnvironment.h"
#include "support/media/MediaClips.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>
#include <span>

namespace
{

using namespace CellTest;

using TvTest::screenOf;

void keep(const QImage &image, const char *name)
{
    TvTest::keepScreenshot(QStringLiteral(TV_CELL_ARTEFACTS), image, QLatin1String(name));
}

int barsSeen(const QImage &shot, int left, int top, int width, int height)
{
    int seen = 0;
    for (int i = 0; i < 7; ++i)
        seen += near(shot.pixel(left + (2 * i + 1) * width / 14, top + height / 3), Bars75[size_t(i)], 40) ? 1 : 0;
    return seen;
}

class CellOnX11 : public CellFixture
{
protected:
    // The native output stays in the registry here.
    static void SetUpTestSuite()
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        TkCore::Properties properties;
        properties.setString(ModuleProperties::ZipfianEnabled, "true");
        ASSERT_TRUE(AcqTest::replaceModules(std::span<const AcqTest::ModuleReplacement>(), properties));
    }
    void SetUp() override
    {
        ASSERT_TRUE(TvTest::whyNoDisplay().empty()) << TvTest::whyNoDisplay();
        CellFixture::SetUp();
        view->move(0, 0);
        TvTest::syncX();
    }
};

TEST_F(CellOnX11, BackEnd2DrawsTheBarsThroughTheNativeOutputModule)
{
    setVideoOutputFlags(VideoOutputFlag::FitWindow | VideoOutputFlag::KeepAspectRatio);
    makeCell(2);
    ASSERT_FALSE(controller->isQtRendering());
    for (const auto &frame : barsJpegFrames())
        feed(copyOf(frame));
    TvTest::syncX();
    ASSERT_TRUE(controller->getOutputContext()) << "a context of the native output on the canvas's window";
    EXPECT_FALSE(view->getImageCanvas()->testFlags(CanvasFlagPictures)) << "Qt paints no picture there";
    // Drawn again once the window has settled.
    controller->redraw(true);
    const QImage screen = screenOf(view.get());
    keep(screen, "native-output-bars");
    EXPECT_EQ(barsSeen(screen, 0, 0, 640, 360), 7);
    const QImage painted = view->getImageCanvas()->canvasWidget()->grab().toImage();
    EXPECT_LT(barsSeen(painted, 0, 0, 640, 360), 7) << "Qt's own grab does not see the native output";
}

// A cell given another stream clears its picture (a cycle step keeps the
// cell): the native output's surface goes black too, and a redraw (a resize,
// a layout) has nothing of the last stream to bring back.
TEST_F(CellOnX11, AClearedPictureLeavesNoBarsOnTheNativeOutput)
{
    setVideoOutputFlags(VideoOutputFlag::FitWindow | VideoOutputFlag::KeepAspectRatio);
    makeCell(2);
    for (const auto &frame : barsJpegFrames())
        feed(copyOf(frame));
    TvTest::syncX();
    ASSERT_TRUE(controller->getOutputContext());
    controller->redraw(true);
    ASSERT_EQ(barsSeen(screenOf(view.get()), 0, 0, 640, 360), 7);

    controller->clearPicture();
    const QImage cleared = screenOf(view.get());
    keep(cleared, "native-output-cleared");
    EXPECT_EQ(barsSeen(cleared, 0, 0, 640, 360), 0);
    controller->redraw(true);
    EXPECT_EQ(barsSeen(screenOf(view.get()), 0, 0, 640, 360), 0) << "drawn again after the clear";
}

// A cell switched to another stream keeps its picture on the native output
// through an error of the new stream and a resize, and shows the new stream's
// first picture, of another size (new surfaces), in its place.
TEST_F(CellOnX11, AHeldSwitchKeepsTheBarsOnTheNativeOutputUntilTheNewPicture)
{
    setVideoOutputFlags(VideoOutputFlag::FitWindow | VideoOutputFlag::KeepAspectRatio);
    makeCell(2);
    for (const auto &frame : barsJpegFrames())
        feed(copyOf(frame));
    TvTest::syncX();
    ASSERT_TRUE(controller->getOutputContext());
    controller->redraw(true);
    ASSERT_EQ(barsSeen(screenOf(view.get()), 0, 0, 640, 360), 7);

    std::vector<quint64> shown;
    QObject::connect(controller.data(), &QStreamViewController::switchShown, controller.data(),
                     [&shown](quint64 hold, QSize, QString) { shown.push_back(hold); });
    const quint64 hold = controller->holdForSwitch();
    auto next = AcquisitionThread::create(AcquisitionParams::create(1, 61, QStringLiteral("switch-hold")));
    controller->bindAcquisition(item, next, QString());
    feed(statusFrame(Frame::StatusError));
    TvTest::syncX();
    const QImage afterError = screenOf(view.get());
    keep(afterError, "native-output-held-after-error");
    EXPECT_EQ(barsSeen(afterError, 0, 0, 640, 360), 7) << "the error frame left the bars";
    view->resize(480, 270);
    EXPECT_TRUE(waitFor([&] { return controller->getVideoRect().width == 480; }, 5000));
    TvTest::syncX();
    const QImage resized = screenOf(view.get());
    keep(resized, "native-output-held-resized");
    EXPECT_EQ(barsSeen(resized, 0, 0, 480, 270), 7) << "the held bars drawn again at the new size";

    static const std::vector<QSharedPointer<FrameObject>> blue = [] {
        std::vector<QSharedPointer<FrameObject>> frames;
        for (auto &buffer : FhTest::jpegBuffers(FhTest::splitJpegs(FhTest::makeMedia(
                 "-f lavfi -i color=c=blue:size=320x180:rate=10 -frames:v 1 -c:v mjpeg -q:v 2 -f mjpeg", "mjpeg"))))
            frames.push_back(FrameObject::create(new Frame(Frame::TypeMedia, buffer.release(), nullptr)));
        return frames;
    }();
    ASSERT_FALSE(blue.empty());
    feed(copyOf(blue[0]));
    TvTest::syncX();
    const QImage switched = screenOf(view.get());
    keep(switched, "native-output-switched");
    EXPECT_TRUE(near(switched.pixel(240, 135), qRgb(0, 0, 255), 40)) << std::hex << switched.pixel(240, 135);
    EXPECT_EQ(barsSeen(switched, 0, 0, 480, 270), 0);
    EXPECT_TRUE(waitFor([&] { return !shown.empty(); }, 5000));
    EXPECT_EQ(shown, std::vector<quint64>{hold});
    controller->stopAcquisition();
}

TEST_F(CellOnX11, LiveBarsPaintedWithQtAreOnTheScreen)
{
    int port = 0;
    auto server = AcqTest::startMjpegServer(port, 10, "smptebars=size=640x360", "/bars.mjpg");
    ASSERT_TRUE(server);
    setVideoOutputFlags(VideoOutputFlag::FitWindow | VideoOutputFlag::KeepAspectRatio);
    makeCell(0);
    ASSERT_TRUE(startLive(AcqTest::makeCamera("/bars.mjpg", port), QSharedPointer<TkDevice::DeviceContext>::create(),
                          QStringLiteral("bars")));
    QElapsedTimer timer;
    timer.start();
    while (painted() < 10 && timer.elapsed() < 10000)
        TvTest::syncX();
    const QImage screen = screenOf(view.get());
    stopLive();
    keep(screen, "live-bars");
    ASSERT_GE(painted(), 10);
    EXPECT_EQ(barsSeen(screen, 0, 0, 640, 360), 7);
}

} // namespace

#include "support/XcbSanitizerOptions.h"

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    TvTest::recordSkipReasons();
    ::testing::AddGlobalTestEnvironment(
        new TvTest::XServerEnvironment("test_gui_stream_controllers_x11", "1024x768x24"));
    return RUN_ALL_TESTS();
}
