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
#include "support/TempDir.h"
#include "support/TestSecrets.h"
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"

#include <QElapsedTimer>
#include <QImage>
#include <QThread>

#include <atomic>
#include <cstdlib>
#include <ostream>
#include <string>

namespace
{

using namespace CellTest;

class FramePathLive : public CellFixture
{
};

TEST_F(FramePathLive, BoundCellPaintsTheBarsFromTheAcquisitionThread)
{
    int port = 0;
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

// Listens after the cell: counts the error frames the cell has taken.
class ErrorFrames : public FrameListener
{
public:
    ErrorFrames() : FrameListener(QStringLiteral("errors")) {}
    void onFrame(StreamInfos *, QSharedPointer<FrameObject> &object, TkCore::PerfMeasure *) override
    {
        if (object && object->frame() && object->frame()->isError())
            ++count;
    }
    std::atomic<int> count{0};
};

struct ErrorKindCase {
    const char *name;
    // The camera's path on the HTTP peer; empty for a port where nothing listens.
    const char *path;
    // Kind of the text the cell shows (TsHelper::getStreamErrorText).
    int kind;
    // Routes the HTTP peer answers from (its --fixture), JSON.
    const char *routes = "";
};

void PrintTo(const ErrorKindCase &c, std::ostream *out)
{
    *out << c.name;
}

class CellErrorKind : public CellFixture, public ::testing::WithParamInterface<ErrorKindCase>
{
};

// Caught: every error frame raised the cell's error state with kind 1, over the
// module's own reason, so a wrong password showed "Unable to connect to the stream".
TEST_P(CellErrorKind, ShownKindIsTheModulesOwnReason)
{
    const ErrorKindCase &c = GetParam();
    TvTest::PeerProcess peer;
    int port = TvTest::freeTcpPort();
    TvTest::TempDir dir;
    if (*c.path) {
        ASSERT_TRUE(peer.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/http_peer.py", "--user",
                                "admin", "--password", TvTest::Secrets::DevicePassword, "--fixture",
                                dir.write("routes.json", *c.routes ? c.routes : "[]")}));
        port = peer.waitForPort();
        ASSERT_GT(port, 0);
    }
    makeCell();
    auto errors = QSharedPointer<ErrorFrames>::create();
    ASSERT_TRUE(startLive(AcqTest::makeCamera(*c.path ? c.path : "/", port, 0, "admin", TvTest::Secrets::AsciiPassword),
                          QSharedPointer<TkDevice::DeviceContext>::create(), QStringLiteral("errors"), {errors}));
    // The silent peer is given up after the access's 30 s without data.
    const bool failed = waitFor([&] { return errors->count.load() >= 1; }, 60000);
    processEvents();
    const bool inError = view->isInError();
    const int kind = view->errorKind();
    stopLive();
    ASSERT_TRUE(failed) << "no error frame";
    EXPECT_TRUE(inError);
    EXPECT_EQ(kind, c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, CellErrorKind,
    ::testing::Values(ErrorKindCase{"Unauthorized", "/basic", 3}, ErrorKindCase{"Refused", "", 1},
                      ErrorKindCase{"Silent", "/silent?ms=60000", 2},
                      // Caught: a refusal without a body ended the access as a success,
                      // restarted for ever on a black cell.
                      ErrorKindCase{"UnauthorizedWithoutBody", "/locked", 3,
                                    R"([{"path": "/locked", "status": 401, "headers":
                                                             {"WWW-Authenticate": "Basic realm=\"cam\""}}])"},
                      ErrorKindCase{"Forbidden", "/forbidden", 4, R"([{"path": "/forbidden", "status": 403}])"},
                      ErrorKindCase{"NotFound", "/missing", 5}),
    [](const ::testing::TestParamInfo<ErrorKindCase> &info) { return std::string(info.param.name); });

} // namespace
