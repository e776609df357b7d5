// End to end: an MJPEG colour-bar stream from ffmpeg on 127.0.0.1, acquired,
// decoded and rendered onto a real stream view, whose canvas shows the bars
// centred, counts the painted pictures and whose information text shows the
// stream's size and rate.
#include "StreamTestSupport.h"

#include "acquisition/AcquisitionParams.h"
#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/frames/Frame.h"
#include "acquisition/render/VideoOutputParams.h"
#include "gui/stream/QOverlayInfo.h"
#include "support/Peer.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"
#include "support/acquisition/RenderingCell.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>

#include <cstdlib>

namespace
{

using namespace StreamTest;

// Reads the code from its lowest byte up: 0x34363248 holds 0x48, 0x32, 0x36 and 0x34 in that order
// and gives "H264".
QString fourccText(uint32_t code)
{
    QString text;
    for (int i = 0; i < 4; ++i)
        text += QChar(char((code >> (8 * i)) & 0xff));
    return text;
}

// Compares channel by channel with the limit included, and ignores alpha. With a tolerance of 24,
// 191 against 167 passes and 191 against 166 does not.
bool near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

TEST(StreamCellEndToEnd, LiveColourBarsAreShownCentredCountedAndDescribed)
{
    std::string why;
    ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
    // Pictures unscaled, as the canvas shows them.
    const uint32_t savedFlags = videoOutputFlags();
    setVideoOutputFlags(0);

    QStreamView view;
    // This size fixes the black bands expected later: (800 - 640) / 2 = 80 and (600 - 480) / 2 =
    // 60.
    view.resize(800, 600);
    view.show();
    settle();
    view.setStreamTitles(61, QStringLiteral("Bars"), QString());
    view.setMediaInfosVisible(true);

    int port = 0;
    // The rate of 25 and the 640 x 480 size given here are the values the statistics and the
    // information text are checked against below.
    auto server = AcqTest::startMjpegServer(port, 25, "smptebars=size=640x480", "/bars.mjpg");
    ASSERT_TRUE(server);

    auto cell = QSharedPointer<AcqTest::RenderingCell>::create(&view);
    // Rendering alone does not feed the view's counters, so the callback reports each frame's size
    // and format to it. It refers to `view`, which is declared earlier and therefore outlives the
    // cell.
    cell->onVideoFrame = [&view](const Frame &frame) {
        view.addVideoFrame(frame.size(), fourccText(frame.dataType().code()));
    };
    auto thread = AcqTest::makeAcquisitionThread(
        AcqTest::makeCamera("/bars.mjpg", port), QSharedPointer<TkDevice::DeviceContext>::create(), 61,
        QStringLiteral("bars"), QSharedPointer<AcqTest::TestStreamHandler>::create(),
        AcquisitionThread::DefaultPauseStepMs);
    ASSERT_TRUE(thread->prepare());
    // The listener is added before the pool starts the thread, so no early frame can pass it by.
    thread->addListener(cell);
    AcquisitionThreadPool pool;
    pool.addThread(thread);
    pool.startAll(QThread::LowestPriority);

    // The outcome is kept and asserted only after the teardown, because a failing ASSERT leaves
    // the test at once and would skip it.
    const bool started = waitFor([&] { return cell->rendered >= 5; }, 15000);
    // One interval of about two seconds for the rates.
    view.updateStatistics(1000);
    // The call above closes the start-up interval, keeping its uneven pictures out of the rate.
    // The measured time is then passed on, not a nominal 2000: 52 pictures in 2080 ms are 25 a
    // second.
    QElapsedTimer interval;
    interval.start();
    waitFor([&] { return interval.elapsed() >= 2000; }, 5000);
    view.updateStatistics(int(interval.elapsed()));
    // Grabbed while the stream still runs, before stopping can change what the canvas shows.
    const QImage shown = view.getImageCanvas()->canvasWidget()->grab().toImage();

    pool.stopAll();
    pool.clear();
    thread->dispose();
    setVideoOutputFlags(savedFlags);
    ASSERT_TRUE(started) << cell->rendered << " frames rendered";

    // The pixel positions below hold for this size alone; a scaled display would give a larger
    // grab.
    ASSERT_EQ(shown.size(), QSize(800, 600));
    // 640 x 480 centred: bands of 80 left and right, 60 top and bottom, black.
    EXPECT_EQ(shown.pixel(40, 300), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(760, 300), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(400, 30), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(400, 570), qRgb(0, 0, 0));
    const QRgb bars[] = {qRgb(191, 191, 191), qRgb(191, 191, 0), qRgb(0, 191, 191), qRgb(0, 191, 0),
                         qRgb(191, 0, 191),   qRgb(191, 0, 0),   qRgb(0, 0, 191)};
    // Samples the middle of each bar, 640 / 7 or about 91 pixels wide: bar 0 at 80 + 45 = 125, bar
    // 6 at 80 + 594 = 674. Row 160 lies 100 rows into the picture. The tolerance of 24 absorbs
    // JPEG loss and colour conversion.
    for (int i = 0; i < 7; ++i) {
        const int x = 80 + (2 * i + 1) * 640 / 14;
        EXPECT_TRUE(near(shown.pixel(x, 60 + 100), bars[i], 24)) << "bar " << i;
    }

    const StreamViewRates rates = view.rates();
    EXPECT_GT(rates.displayedRate, 0.0);
    // Pictures may be dropped before painting, so the displayed rate can be lower than the
    // received one; the extra 1.0 allows for pictures that fall on the edge of the interval.
    EXPECT_LE(rates.displayedRate, rates.videoFrameRate + 1.0);
    EXPECT_NEAR(rates.videoFrameRate, 25.0, 6.0);
    const QString text = view.getMediaInfosView()->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral(" Bars | ")));
    EXPECT_TRUE(text.contains(QStringLiteral(" 640x480 "))) << text.toStdString();
    // The text holds two rates with two decimals each, and the second is the one that must match
    // the stream's 25.
    const QRegularExpression fps(QStringLiteral(" (\\d+\\.\\d\\d)/(\\d+\\.\\d\\d) FPS "));
    const QRegularExpressionMatch match = fps.match(text);
    ASSERT_TRUE(match.hasMatch()) << text.toStdString();
    EXPECT_NEAR(match.captured(2).toDouble(), 25.0, 6.0);
}

} // namespace
