// End to end on 127.0.0.1: ffmpeg serves an MJPEG stream of a plate moving
// across a textured background on a textured car; the acquisition thread receives it, a frame
// handler decodes every frame and reads its plates through the report pass
// with one analysis area, with the plate reader's motion filter off and on.
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"
#include "support/media/PlateScenes.h"

#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "acquisition/frames/FrameHandler.h"
#include "media/plates/ANPR2Module.h"
#include "media/types/FrameDecoded.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <span>

using namespace AcqTest;

namespace
{

constexpr int kFps = 15;
// Enough frames for the share read to mean something. On a loaded machine with
// the sanitizers the generated stream and the reading fall to about one frame
// a second, hence the long wait.
constexpr int kFramesWanted = 30;
constexpr int kFramesWaitMs = 90000;

// A car carrying the plate "AB-123-CD" across a still texture at 120 px a
// second, starting over every 5/3 s.
std::unique_ptr<TvTest::PeerProcess> startPlateStream(int &port, const std::string &face)
{
    const std::string graph = TvTest::carWithPlateGraph(face, kFps, "20+mod(t*120\\,200)");
    return startMjpegGraphServer(port, graph, "/plate.mjpg");
}

// Decodes each media frame and reads its plates in the acquisition thread.
class PlateReadingListener : public FrameListener
{
public:
    PlateReadingListener() : FrameListener(QStringLiteral("plates")), m_handler("QStreamViewController") {}

    void onFrame(StreamInfos *, QSharedPointer<FrameObject> &frame, TkCore::PerfMeasure *) override
    {
        if (frame->frame()->status() != Frame::StatusValid || frame->frame()->type() != Frame::TypeMedia)
            return;
        QSharedPointer<FrameDecoded> picture;
        if (!m_handler.decode(frame, picture) || !picture)
            return;
        IVideoAnalyserModuleComputeParams params;
        params.areas.append(TkCore::Rect(0, 100, 640, 160));
        const bool analysed = m_handler.analyseWithReport(picture, params, TkCore::String(""));
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_decoded;
        bool found = false;
        for (const TkCore::LicensePlate &p : params.plates)
            found = found || p.plateNumber() == TkCore::String("AB123CD");
        m_withPlate += found ? 1 : 0;
        m_failed += analysed ? 0 : 1;
    }
    int decoded()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_decoded;
    }
    int withPlate()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_withPlate;
    }
    int failed()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_failed;
    }

private:
    FrameHandler m_handler;
    std::mutex m_mutex;
    int m_decoded = 0;
    int m_withPlate = 0;
    int m_failed = 0;
};

class LivePlateReading : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        face = TvTest::heldOutPlateFace();
        ASSERT_FALSE(face.empty()) << "fonts-urw-base35 is needed (scripts/install-deps.sh)";
        std::string why;
        ASSERT_TRUE(registerRealModules(&why)) << why;
        TkCore::Properties properties;
        if (GetParam())
            properties.setString(ANPR2::kMotionFilterProperty, "true");
        ASSERT_TRUE(replaceModules(std::span<const ModuleReplacement>(), properties));
    }
    void TearDown() override
    {
        pool.stopAll();
        pool.clear();
        if (thread)
            thread->dispose();
        restoreModules(std::span<const ModuleReplacement>());
    }

    std::string face;
    AcquisitionThreadPool pool;
    QSharedPointer<AcquisitionThread> thread;
};

TEST_P(LivePlateReading, MostDecodedFramesCarryThePlateAndStoppingEndsCleanly)
{
    int port = 0;
    auto server = startPlateStream(port, face);
    ASSERT_TRUE(server);
    auto handler = QSharedPointer<TestStreamHandler>::create();
    handler->setStreamIdentifier(StreamIdentifier(31, 1));
    auto params = AcquisitionParams::create(1, 31, QStringLiteral("live"));
    params->setDevice(makeCamera("/plate.mjpg", port, 0));
    params->setContext(QSharedPointer<TkDevice::DeviceContext>::create());
    params->setStreamHandler(handler);
    thread = AcquisitionThread::create(params);
    thread->setRestartOnEnd(false);
    thread->setPauseStepMs(100);
    auto listener = QSharedPointer<PlateReadingListener>::create();
    auto recorder = QSharedPointer<RecordingListener>::create();
    ASSERT_TRUE(thread->prepare());
    thread->addListener(listener);
    thread->addListener(recorder);
    pool.addThread(thread);
    pool.startAll(QThread::LowestPriority);

    ASSERT_TRUE(waitUntil([&]() { return listener->decoded() >= kFramesWanted; }, kFramesWaitMs))
        << listener->decoded() << " frames decoded";
    pool.stopAll();
    EXPECT_TRUE(waitUntil([&]() { return thread->isFinished(); }, 5000));
    const int decoded = listener->decoded();
    EXPECT_EQ(listener->failed(), 0);
    std::printf("plate read in %d of %d decoded frames\n", listener->withPlate(), decoded);
    EXPECT_GE(listener->withPlate() * 10, decoded * 8) << listener->withPlate() << " of " << decoded;
    ASSERT_FALSE(recorder->frames().empty());
    EXPECT_EQ(recorder->frames().back().status, Frame::StatusEnd);
}

INSTANTIATE_TEST_SUITE_P(MotionFilter, LivePlateReading, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "On" : "Off"; });

} // namespace
