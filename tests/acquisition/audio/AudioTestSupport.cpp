/*
 * Gives the audio tests their one-time environment, their input frames and a way to wait.
 * audioEnvironment() has to succeed before pulse() is used, since pulse() dereferences the shared
 * daemon without a check.
 */
#include "AudioTestSupport.h"

#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "support/Peer.h"
#include "support/acquisition/LivePeers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstring>

namespace AudioThreadTest
{

namespace
{
bool g_ready = false;
std::string g_why;
} // namespace

bool audioEnvironment(std::string *why)
{
    static bool tried = false;
    if (!tried) {
        tried = true;
        // The modules are registered only if the daemon came up. The result and its reason are
        // kept, so later callers get the same answer without a second try.
        g_ready = TvTest::sharedPulse(&g_why) && AcqTest::registerRealModules(&g_why);
    }
    if (why)
        *why = g_why;
    return g_ready;
}

TvTest::PulsePeer &pulse()
{
    return *TvTest::sharedPulse(nullptr);
}

std::vector<std::string> alawToneFrames(double seconds)
{
    const std::string bytes =
        TvTest::makeWithFfmpeg("-f lavfi -i 'sine=frequency=1000:sample_rate=8000:duration=" + std::to_string(seconds) +
                                   "' -af volume=3 -c:a pcm_alaw -f alaw",
                               "alaw");
    std::vector<std::string> frames;
    // An incomplete last frame is dropped: 0.25 s gives 2000 bytes, so 12 frames, and 80 bytes are
    // left over.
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
        // Events posted to the calling thread are delivered just here, so a plain sleep could wait
        // for something that never arrives.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(5);
    }
    // Asked once more, so a condition met during the last pass still counts after the time is
    // over.
    return condition();
}

} // namespace AudioThreadTest
