#include "AudioTestSupport.h"

#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "support/Peer.h"
#include "support/acquisition/LivePeers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <cstring>

namespace AudioThreadTest
{

namespace
{
TvTest::PulsePeer *g_pulse = nullptr;
bool g_ready = false;
std::string g_why;

// Stops the daemon at the end of the run: the quick exit skips destructors,
// and a daemon left behind would keep the run's output open.
class PulseEnvironment : public ::testing::Environment
{
public:
    void TearDown() override
    {
        delete g_pulse;
        g_pulse = nullptr;
    }
};
} // namespace

bool audioEnvironment(std::string *why)
{
    if (!g_pulse) {
        TvTest::requestQuickExit();
        g_pulse = new TvTest::PulsePeer();
        ::testing::AddGlobalTestEnvironment(new PulseEnvironment());
        g_ready = g_pulse->start(&g_why) && AcqTest::registerRealModules(&g_why);
    }
    if (why)
        *why = g_why;
    return g_ready;
}

TvTest::PulsePeer &pulse()
{
    return *g_pulse;
}

std::vector<std::string> alawToneFrames(double seconds)
{
    const std::string bytes =
        TvTest::makeWithFfmpeg("-f lavfi -i 'sine=frequency=1000:sample_rate=8000:duration=" + std::to_string(seconds) +
                                   "' -af volume=3 -c:a pcm_alaw -f alaw",
                               "alaw");
    std::vector<std::string> frames;
    for (size_t at = 0; at + 160 <= bytes.size(); at += 160)
        frames.push_back(bytes.substr(at, 160));
    return frames;
}

QSharedPointer<Frame> audioFrame(uint32_t code, const std::string &bytes)
{
    auto *buffer = new FrameBuffer(DataType::audio(code), int32_t(bytes.size()));
    buffer->append(bytes.data(), bytes.size());
    return QSharedPointer<Frame>(new Frame(1, buffer, new FrameMeta()));
}

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(5);
    }
    return condition();
}

} // namespace AudioThreadTest
