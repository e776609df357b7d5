// A bound cell fed by a real acquisition thread: the ffmpeg MJPEG server's
// colour bars on 127.0.0.1 reach the canvas from the acquisition thread, and
// the view's statistics read the stream's rate and size.
#include "CellTestSupport.h"

#include "acquisition/AcquisitionParams.h"
#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/render/VideoOutputParams.h"
#include "devices/model/DeviceContext.h"
#include "gui/stream/QOverlayInfo.h"
#include "model/MediaItemAtomic.h"
#include "support/Peer.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"

#include <QElapsedTimer>
#include <QImage>
#include <QThread>

#include <cstdlib>

namespace
{

using namespace CellTest;

class FramePathLive : public CellFixture
{
};

TEST_F(FramePathLive, BoundCellPaintsTheBarsFromTheAcquisitionThread)
{
    const int port = TvTest::freeTcpPort();
    auto server = AcqTest::startMjpegServer(port, 10, "smptebars=size=640x360", "/bars.mjpg");
    ASSERT_TRUE(server);
    view->resize(800, 600);
    view->setStreamTitles(61, QStringLiteral("Bars"), QString());
    view->setMediaInfosVisible(true);
    processEvents();
    // Fitted into the cell, keeping the aspect ratio.
    setVideoOutputFlags(VideoOutputFlag::Center | VideoOutputFlag::FitWindow | VideoOutputFlag::KeepAspectRatio);
    makeCell();

    ASSERT_TRUE(startLive(AcqTest::makeCamera("/bars.mjpg", port), QSharedPointer<TkDevice::DeviceContext>::create(),
                          QStringLiteral("bars")));

    const bool painted10 = waitFor([&] { return painted() >= 10; }, 10000);
    view->updateStatistics(1000);
    QElapsedTimer interval;
    interval.start();
    waitFor([&] { return interval.elapsed() >= 2000; }, 5000);
    view->updateStatistics(int(interval.elapsed()));
    const QImage shown = view->grab().toImage();
    const TkCore::Rect rect = controller->getVideoRect();

    stopLive();
    ASSERT_TRUE(painted10);

    // 640 x 360 centred and fitted into 800 x 600: 800 x 450 with bands of 75 above and below
    // (the centred scaling rounds its corner to the pixel).
    EXPECT_NEAR(rect.x, 0, 1);
    EXPECT_NEAR(rect.y, 75, 1);
    EXPECT_EQ(rect.width, 800);
    EXPECT_EQ(rect.height, 450);
    // 75 % bars at their centres, a third of the way down the picture.
    for (int i = 0; i < 7; ++i) {
        const int x = (2 * i + 1) * 800 / 14;
        EXPECT_TRUE(near(shown.pixel(x, 75 + 150), Bars75[size_t(i)], 40)) << "bar " << i;
    }
    const StreamViewRates rates = view->rates();
    EXPECT_GE(rates.videoFrameRate, 8.0);
    EXPECT_LE(rates.videoFrameRate, 12.0);
    const QString text = view->getMediaInfosView()->text();
    EXPECT_TRUE(text.contains(QStringLiteral(" 640x360 "))) << text.toStdString();
}

} // namespace
