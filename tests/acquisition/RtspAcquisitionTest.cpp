// End to end on 127.0.0.1: GStreamer's RTSP server (tests/peers/rtsp_peer.py)
// acquired by an acquisition thread through the "livemedia" access module,
// the dummy demultiplexer and the H.264 or H.265 depacketizer; a listener
// decodes the pictures it receives with libavcodec.
#include "support/acquisition/AcquisitionTestSupport.h"
#include "support/acquisition/LivePeers.h"

#include "acquisition/AcquisitionThread.h"
#include "acquisition/AcquisitionThreadPool.h"
#include "devices/model/DeviceContext.h"
#include "media/modules/ModulesController.h"
#include "media/types/DataType.h"
#include "support/LogCapture.h"
#include "support/QtMessageCapture.h"
#include "toolkit/core/DateTime.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

using namespace AcqTest;

namespace
{

constexpr int RtspProtocol = 3;

// Decodes every H.264 (or H.265) picture it is given and keeps the size of each decoded one.
class DecodingListener : public FrameListener
{
public:
    explicit DecodingListener(AVCodecID id = AV_CODEC_ID_H264)
    {
        const AVCodec *codec = avcodec_find_decoder(id);
        m_codec = codec ? avcodec_alloc_context3(codec) : nullptr;
        if (m_codec && avcodec_open2(m_codec, codec, nullptr) < 0)
            avcodec_free_context(&m_codec);
        m_packet = av_packet_alloc();
        m_picture = av_frame_alloc();
    }
    ~DecodingListener() override
    {
        av_frame_free(&m_picture);
        av_packet_free(&m_packet);
        avcodec_free_context(&m_codec);
    }
    bool ready() const { return m_codec && m_packet && m_picture; }

    void onFrame(StreamInfos *, QSharedPointer<FrameObject> &object, TkCore::PerfMeasure *) override
    {
        const Frame *frame = object->frame().data();
        std::lock_guard<std::mutex> lock(m_mutex);
        if (frame->isEnd())
            ++m_ends;
        if (frame->isError())
            m_errorTimes.push_back(TkCore::monotonicMsecs());
        if (frame->isAudio())
            ++m_audio;
        if (!frame->isVideo() || frame->size() <= 0)
            return;
        ++m_video;
        m_videoSeconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
        if (frame->isKeyFrame())
            ++m_keys;
        else if (m_keys == 0)
            ++m_beforeFirstKey;
        m_types.insert(frame->dataType() == DataType::video(DataType::VideoH264)   ? 0
                       : frame->dataType() == DataType::video(DataType::VideoHEVC) ? 2
                                                                                   : 1);
        m_threads.insert(QThread::currentThreadId());
        if (av_new_packet(m_packet, frame->size()) < 0)
            return;
        std::copy(frame->data(), frame->data() + frame->size(), m_packet->data);
        if (avcodec_send_packet(m_codec, m_packet) == 0) {
            while (avcodec_receive_frame(m_codec, m_picture) == 0) {
                m_sizes.emplace_back(m_picture->width, m_picture->height);
                av_frame_unref(m_picture);
            }
        } else {
            ++m_decodeErrors;
        }
        av_packet_unref(m_packet);
    }

    int decoded()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return int(m_sizes.size());
    }
    std::vector<std::pair<int, int>> sizes()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sizes;
    }
    int video()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_video;
    }
    // When each video frame came, in seconds of the monotonic clock.
    std::vector<double> videoSeconds()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_videoSeconds;
    }
    int keys()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_keys;
    }
    int beforeFirstKey()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_beforeFirstKey;
    }
    int audio()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_audio;
    }
    int ends()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_ends;
    }
    // When the thread told its listeners of a failed access.
    std::vector<int64_t> errorTimes()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_errorTimes;
    }
    int decodeErrors()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_decodeErrors;
    }
    std::set<int> types()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_types;
    }
    std::set<Qt::HANDLE> threads()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_threads;
    }

private:
    AVCodecContext *m_codec = nullptr;
    AVPacket *m_packet = nullptr;
    AVFrame *m_picture = nullptr;
    std::mutex m_mutex;
    std::vector<std::pair<int, int>> m_sizes;
    std::set<int> m_types;
    std::set<Qt::HANDLE> m_threads;
    std::vector<int64_t> m_errorTimes;
    std::vector<double> m_videoSeconds;
    int m_video = 0;
    int m_keys = 0;
    int m_beforeFirstKey = 0;
    int m_audio = 0;
    int m_ends = 0;
    int m_decodeErrors = 0;
};

// Keeps what each video frame held: its time from the stream (RTP, in microseconds), its key flag, its bytes. It
// does not decode, so that it takes each frame as soon as the queue gives it.
class FrameRecorder : public FrameListener
{
public:
    struct Received {
        int64_t timeUs = 0;
        bool key = false;
        std::vector<uint8_t> bytes;
    };

    void onFrame(StreamInfos *, QSharedPointer<FrameObject> &object, TkCore::PerfMeasure *) override
    {
        const Frame *frame = object->frame().data();
        if (!frame->isVideo() || frame->size() <= 0)
            return;
        const TkCore::Timeval time = frame->packetTime();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_received.push_back(Received{time.seconds() * 1000000 + time.microseconds(), frame->isKeyFrame(),
                                      std::vector<uint8_t>(frame->data(), frame->data() + frame->size())});
    }
    std::vector<Received> received()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }

private:
    std::mutex m_mutex;
    std::vector<Received> m_received;
};

// Keeps the index in the stream of each video frame shown (from its time in the stream, an interval apart), and
// holds the acquisition thread on the frame before each held picture (a picture before a key picture) up to
// lastHeld: until the queue holds that picture and its key picture behind it, then behindMs longer, so that the
// held picture is taken with its key picture queued and the queue that far behind. It also bounds, for each held
// picture, how long after its key picture was queued it was taken: from the last look that found the key picture not
// queued yet to the next frame shown, which a busy machine may stretch past a frame interval, where a skip is right.
class QueueHoldingRecorder : public FrameListener
{
public:
    QueueHoldingRecorder(int64_t intervalUs, int keyInterval, int64_t lastHeld, int behindMs)
        : m_intervalUs(intervalUs), m_keyInterval(keyInterval), m_lastHeld(lastHeld), m_behindMs(behindMs)
    {
    }

    // The queue of the stream, once the thread plays it.
    void setQueue(AcquisitionStreamHandler *queue) { m_queue = queue; }
    // Ends every hold, before the thread is stopped.
    void release() { m_released = true; }

    void onFrame(StreamInfos *, QSharedPointer<FrameObject> &object, TkCore::PerfMeasure *) override
    {
        const Frame *frame = object->frame().data();
        if (!frame->isVideo() || frame->size() <= 0)
            return;
        const TkCore::Timeval time = frame->packetTime();
        const int64_t us = time.seconds() * 1000000 + time.microseconds();
        int64_t index = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_heldPending != NoHold)
                m_takeMs[m_heldPending] =
                    m_keyNotQueuedMs == Unknown ? Unknown : TkCore::monotonicMsecs() - m_keyNotQueuedMs;
            m_heldPending = NoHold;
            if (m_shown.empty())
                m_firstUs = us;
            index = (us - m_firstUs + m_intervalUs / 2) / m_intervalUs;
            m_shown.push_back(index);
        }
        const int64_t held = index + 1;
        if ((held + 1) % m_keyInterval != 0 || held > m_lastHeld)
            return;
        // Polled without handling events: the thread's queued takes must wait.
        const auto holdWhile = [this](const std::function<bool()> &condition) {
            const int64_t end = TkCore::monotonicMsecs() + HoldLimitMs;
            while (!m_released && condition() && TkCore::monotonicMsecs() < end)
                QThread::msleep(1);
        };
        int64_t keyNotQueued = Unknown;
        holdWhile([this, &keyNotQueued] {
            const int64_t now = TkCore::monotonicMsecs();
            AcquisitionStreamHandler *queue = m_queue;
            const bool waiting = !queue || queue->queuedFrameCount() < 2;
            if (waiting)
                keyNotQueued = now;
            return waiting;
        });
        const int64_t behindUntil = TkCore::monotonicMsecs() + m_behindMs;
        holdWhile([behindUntil] { return TkCore::monotonicMsecs() < behindUntil; });
        std::lock_guard<std::mutex> lock(m_mutex);
        m_heldPending = held;
        m_keyNotQueuedMs = keyNotQueued;
    }

    // By the index of each held picture, the longest time it may have been taken after its key picture was queued;
    // Unknown when that key picture was queued before the hold began.
    std::map<int64_t, int64_t> takeMs()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_takeMs;
    }

    std::vector<int64_t> shown()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_shown;
    }

    static constexpr int64_t Unknown = std::numeric_limits<int64_t>::max();

private:
    static constexpr int HoldLimitMs = 5000;
    static constexpr int64_t NoHold = -1;
    const int64_t m_intervalUs;
    const int m_keyInterval;
    const int64_t m_lastHeld;
    const int m_behindMs;
    std::atomic<AcquisitionStreamHandler *> m_queue{nullptr};
    std::atomic<bool> m_released{false};
    std::mutex m_mutex;
    int64_t m_firstUs = 0;
    std::vector<int64_t> m_shown;
    int64_t m_heldPending = NoHold;
    int64_t m_keyNotQueuedMs = Unknown;
    std::map<int64_t, int64_t> m_takeMs;
};

// The units of an Annex B frame: type, and for a slice whether it begins its picture (first_mb_in_slice 0,
// first_slice_segment_in_pic_flag: the first bit after the header).
struct Unit {
    int type = -1;
    bool slice = false;
    bool first = false;
};
std::vector<Unit> unitsOf(const std::vector<uint8_t> &bytes, bool h265)
{
    std::vector<Unit> units;
    const size_t header = h265 ? 2 : 1;
    for (size_t i = 0; i + 3 <= bytes.size(); ++i) {
        if (bytes[i] != 0 || bytes[i + 1] != 0 || bytes[i + 2] != 1)
            continue;
        const size_t at = i + 3;
        if (at >= bytes.size())
            break;
        Unit u;
        u.type = h265 ? (bytes[at] >> 1) & 0x3F : bytes[at] & 0x1F;
        u.slice = h265 ? u.type <= 31 : u.type >= 1 && u.type <= 5;
        u.first = u.slice && at + header < bytes.size() && (bytes[at + header] & 0x80) != 0;
        units.push_back(u);
    }
    return units;
}

// Decodes the frames in order with a new decoder that treats every damage as an error; each frame must give
// one picture. Returns what went wrong, empty when nothing did.
std::string decodeStrictly(AVCodecID id, const std::vector<std::vector<uint8_t>> &frames)
{
    const AVCodec *codec = avcodec_find_decoder(id);
    AVCodecContext *context = codec ? avcodec_alloc_context3(codec) : nullptr;
    AVPacket *packet = av_packet_alloc();
    AVFrame *picture = av_frame_alloc();
    std::string why;
    if (!context || !packet || !picture) {
        why = "no decoder";
    } else {
        context->thread_count = 1;
        context->err_recognition = AV_EF_EXPLODE;
        if (avcodec_open2(context, codec, nullptr) < 0)
            why = "decoder not opened";
    }
    size_t pictures = 0;
    const auto receive = [&] {
        while (avcodec_receive_frame(context, picture) == 0) {
            if (picture->decode_error_flags || (picture->flags & AV_FRAME_FLAG_CORRUPT))
                why += "picture " + std::to_string(pictures) + " damaged; ";
            ++pictures;
            av_frame_unref(picture);
        }
    };
    for (size_t i = 0; why.empty() && i < frames.size(); ++i) {
        if (av_new_packet(packet, int(frames[i].size())) < 0)
            break;
        std::copy(frames[i].begin(), frames[i].end(), packet->data);
        if (avcodec_send_packet(context, packet) < 0)
            why += "frame " + std::to_string(i) + " refused; ";
        av_packet_unref(packet);
        receive();
    }
    if (context && why.empty()) {
        avcodec_send_packet(context, nullptr);
        receive();
        if (pictures != frames.size())
            why = std::to_string(pictures) + " pictures from " + std::to_string(frames.size()) + " frames";
    }
    av_frame_free(&picture);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    return why;
}

struct PlayOptions {
    bool tcp = false;
    // Retried after a failure (as live cameras are), after the thread's pause of 10 steps.
    bool retry = false;
    int pauseStepMs = 100;
    // The picture watchdog's time-out and check step; 0 keeps the real ones.
    int pictureTimeoutMs = 0;
    // The longest key interval the watchdog follows before an attempt's first key frame (0: a minute).
    int longestKeyIntervalMs = 0;
    int pictureCheckMs = 0;
};

class RtspAcquisition : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(registerRealModules(&why)) << why;
    }

    void TearDown() override
    {
        pool.stopAll();
        pool.clear();
        for (const auto &t : threads)
            t->dispose();
    }

    // The peer's lines are read here only: PORT first, then its requests. script: a peer of tests/peers;
    // fixedPort: the port to serve on (a peer that comes back), 0 for any.
    bool startPeer(const std::vector<std::string> &options = {}, const std::string &script = "rtsp_peer.py",
                   int fixedPort = 0)
    {
        std::vector<std::string> argv = {"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/" + script, "--port",
                                         std::to_string(fixedPort)};
        argv.insert(argv.end(), options.begin(), options.end());
        if (!peer.start(argv))
            return false;
        port = peer.waitForPort();
        return port > 0 && (fixedPort == 0 || port == fixedPort);
    }

    QSharedPointer<AcquisitionThread> play(int streamId, const std::string &path,
                                           const QSharedPointer<FrameListener> &listener, const char *user = nullptr,
                                           const char *password = nullptr, const PlayOptions &options = PlayOptions())
    {
        handler = QSharedPointer<TestStreamHandler>::create();
        handler->setStreamIdentifier(StreamIdentifier(streamId, 1));
        if (options.tcp) {
            handler->setFactory([](const TkCore::Url &url) {
                IAccessModuleContext *context = ModulesController::instance()->createAccessContext(url, 0);
                if (context)
                    context->setAccessOptions(TkDevice::DeviceContext::AccessOptionRtpOverTcp);
                return context;
            });
        }
        auto params = AcquisitionParams::create(1, streamId, QStringLiteral("rtsp"));
        params->setDevice(makeCamera(path, port, 0, user, password));
        auto context = QSharedPointer<TkDevice::DeviceContext>::create();
        context->setAccessProtocol(RtspProtocol);
        context->setAccessPort(port);
        params->setContext(context);
        params->setStreamHandler(handler);
        auto thread = AcquisitionThread::create(params);
        thread->setRestartOnEnd(options.retry);
        thread->setPauseStepMs(options.pauseStepMs);
        thread->setPictureWatchdog(options.pictureTimeoutMs, options.pictureCheckMs, options.longestKeyIntervalMs);
        if (!thread->prepare())
            return nullptr;
        thread->addListener(listener);
        pool.addThread(thread);
        threads.append(thread);
        pool.startAll(QThread::LowestPriority);
        return thread;
    }

    // What the last play of the peer's stream through a QueueHoldingRecorder showed, once a picture at or past the
    // last expected was shown (or the wait ended), and whether a play decided.
    struct HeldPlay {
        std::vector<int64_t> shown;
        std::map<int64_t, int64_t> takeMs;
        int plays = 0;
        bool decided = false;

        std::string takes() const
        {
            std::string out = "at play " + std::to_string(plays) + ", each held picture taken up to";
            for (const auto &[held, ms] : takeMs)
                out += " " + std::to_string(ms == QueueHoldingRecorder::Unknown ? -1 : ms) + " ms (picture " +
                       std::to_string(held) + ")";
            return out + " after its key picture was queued (-1: queued before the hold)";
        }
    };
    // Plays it until a play decides. Each held picture that should be shown is judged by its own bound: skipped
    // although taken within a frame interval after its key picture was queued, it fails at once; taken later, it
    // is rightly skipped (a busy machine held the stream thread up), which tells nothing of it, so the play is made
    // again. A play shows that the held pictures are shown only where each of them was taken within a frame
    // interval; any other difference from what is expected decides at once.
    HeldPlay playHeld(int &streamId, bool tcp, int64_t intervalUs, int keyInterval, int64_t lastHeld, int behindMs,
                      const std::vector<int64_t> &expected)
    {
        const auto has = [](const std::vector<int64_t> &pictures, int64_t picture) {
            return std::find(pictures.begin(), pictures.end(), picture) != pictures.end();
        };
        HeldPlay seen;
        while (!seen.decided && seen.plays < HeldPlayAttempts) {
            auto listener = QSharedPointer<QueueHoldingRecorder>::create(intervalUs, keyInterval, lastHeld, behindMs);
            PlayOptions options;
            options.tcp = tcp;
            if (!play(streamId++, "/fault", listener, nullptr, nullptr, options)) {
                ADD_FAILURE() << "the play did not start";
                return seen;
            }
            listener->setQueue(handler.data());
            EXPECT_TRUE(waitUntil(
                [&] {
                    const auto shown = listener->shown();
                    return !shown.empty() && shown.back() >= expected.back();
                },
                15000));
            listener->release();
            pool.stopAll();
            pool.clear();
            seen.shown = listener->shown();
            seen.takeMs = listener->takeMs();
            ++seen.plays;
            std::set<int64_t> late;
            for (const auto &[held, ms] : seen.takeMs)
                if (has(expected, held) && ms >= intervalUs / 1000)
                    late.insert(held);
            std::vector<int64_t> unlessLateSkipped;
            for (const int64_t picture : expected)
                if (!late.count(picture) || has(seen.shown, picture))
                    unlessLateSkipped.push_back(picture);
            seen.decided = late.empty() || seen.shown != unlessLateSkipped;
            if (!seen.decided)
                std::printf("[          ] played again: %s\n", seen.takes().c_str());
        }
        return seen;
    }
    static constexpr int HeldPlayAttempts = 5;

    TvTest::PeerProcess peer;
    int port = -1;
    AcquisitionThreadPool pool;
    QList<QSharedPointer<AcquisitionThread>> threads;
    QSharedPointer<TestStreamHandler> handler;
};

TEST_F(RtspAcquisition, H264PicturesReachTheListenerDecodedAndStopAllSendsTeardown)
{
    ASSERT_TRUE(startPeer());
    auto listener = QSharedPointer<DecodingListener>::create();
    ASSERT_TRUE(listener->ready());
    auto thread = play(31, "/h264small", listener);
    ASSERT_TRUE(thread);
    ASSERT_TRUE(waitUntil([&] { return listener->decoded() >= 25; }, 20000))
        << listener->video() << " video frames, " << listener->decoded() << " decoded";
    EXPECT_EQ(handler->urls().front().rfind("rtsp://127.0.0.1:" + std::to_string(port) + "/h264small", 0), 0u)
        << handler->urls().front();

    for (const auto &size : listener->sizes()) {
        EXPECT_EQ(size.first, 320);
        EXPECT_EQ(size.second, 240);
    }
    // The peer sends SPS and PPS only in its SDP: those put before each IDR picture make every picture decode.
    EXPECT_EQ(listener->decodeErrors(), 0);
    EXPECT_EQ(listener->types(), std::set<int>{0});
    EXPECT_EQ(listener->threads().size(), 1u);
    EXPECT_EQ(listener->threads().count(QThread::currentThreadId()), 0u);
    EXPECT_GT(listener->audio(), 0);

    const int64_t stopAt = TkCore::monotonicMsecs();
    pool.stopAll();
    EXPECT_LT(TkCore::monotonicMsecs() - stopAt, 5000);
    EXPECT_TRUE(thread->isFinished());
    EXPECT_EQ(listener->ends(), 1);
    const std::string teardown = peer.waitForLine("TEARDOWN ", 5000);
    EXPECT_EQ(teardown.rfind("rtsp://127.0.0.1:" + std::to_string(port) + "/h264small", 0), 0u) << teardown;
}

// H.265 over RTSP. /h265 sends its parameter sets in band once, before its
// first picture: later CRA pictures have none in front and are not key.
// /h265cra sends them only in the SDP, and those go before each IRAP picture:
// every CRA picture is then a key frame. Either way every picture decodes.
TEST_F(RtspAcquisition, H265PicturesReachTheListenerDecodedWithKeyFrames)
{
    ASSERT_TRUE(startPeer());
    struct Case {
        const char *path;
        int streamId;
        bool keyEveryIrap;
    } cases[] = {{"/h265", 36, false}, {"/h265cra", 37, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        auto listener = QSharedPointer<DecodingListener>::create(AV_CODEC_ID_HEVC);
        ASSERT_TRUE(listener->ready());
        auto thread = play(c.streamId, c.path, listener);
        ASSERT_TRUE(thread);
        // Past the second IRAP picture (key-int-max 25).
        ASSERT_TRUE(waitUntil([&] { return listener->decoded() >= 30 && listener->video() >= 30; }, 20000))
            << listener->video() << " video frames, " << listener->decoded() << " decoded, " << listener->keys()
            << " key";
        pool.stopAll();
        EXPECT_EQ(listener->decodeErrors(), 0);
        EXPECT_EQ(listener->types(), std::set<int>{2});
        // Joined at a key frame: one picture per frame, each decoded.
        EXPECT_EQ(listener->beforeFirstKey(), 0);
        EXPECT_EQ(listener->decoded(), listener->video());
        if (c.keyEveryIrap)
            EXPECT_GE(listener->keys(), 2);
        else
            EXPECT_EQ(listener->keys(), 1);
        for (const auto &size : listener->sizes())
            EXPECT_EQ(size, std::make_pair(320, 240));
        pool.clear();
    }
}

// A slow camera (a picture every 2 s, real H.264 or H.265 with its parameter sets before each IDR picture) marks
// the end of each picture with the RTP marker bit: each picture reaches the listener, decoded, before the next
// one is sent, the session's first included. A camera that never sets the bit still plays, each picture then
// coming when the next one begins.
TEST_F(RtspAcquisition, SlowCameraPicturesArriveBeforeTheNextIsSent)
{
    struct Case {
        const char *name;
        const char *codec;
        AVCodecID decoder;
        bool marker;
    } cases[] = {{"H.264", "h264", AV_CODEC_ID_H264, true},
                 {"H.265", "h265", AV_CODEC_ID_HEVC, true},
                 {"H.264 without marker bits", "h264", AV_CODEC_ID_H264, false},
                 {"H.265 without marker bits", "h265", AV_CODEC_ID_HEVC, false}};
    int streamId = 80;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> options = {"--mode", "udp-stream", "--codec", k.codec, "--frame-interval", "2"};
        if (!k.marker)
            options.push_back("--no-marker");
        ASSERT_TRUE(startPeer(options, "rtsp_fault_peer.py"));
        auto listener = QSharedPointer<DecodingListener>::create(k.decoder);
        ASSERT_TRUE(listener->ready());
        ASSERT_TRUE(play(streamId++, "/fault", listener));
        EXPECT_TRUE(waitUntil([&] { return listener->decoded() >= 3; }, 15000))
            << listener->video() << " video frames, " << listener->decoded() << " decoded";
        pool.stopAll();
        pool.clear();
        // When the peer sent each picture, on the same clock.
        std::vector<double> sent;
        for (std::string line; !(line = peer.waitForLine("PICTURE ", 300)).empty();)
            sent.push_back(std::strtod(line.substr(line.find(' ') + 1).c_str(), nullptr));
        peer.stop();
        const std::vector<double> came = listener->videoSeconds();
        EXPECT_EQ(listener->decodeErrors(), 0);
        EXPECT_EQ(listener->decoded(), listener->video());
        ASSERT_GE(came.size(), 3u);
        ASSERT_GE(sent.size(), came.size());
        for (size_t i = 0; i < came.size(); ++i) {
            std::printf("[          ] %s: picture %zu came %.3f s after it was sent\n", k.name, i, came[i] - sent[i]);
            EXPECT_GE(came[i], sent[i]);
            if (k.marker && i + 1 < sent.size())
                EXPECT_LT(came[i], sent[i + 1])
                    << "picture " << i << " came " << came[i] - sent[i + 1] << " s after the next was sent";
        }
    }
}

// H.264 and H.265 of one or 4 slices a picture, a key picture every 4, parameter sets in band or only in the SDP,
// the marker bit on each picture's last packet, on every slice's or never, over UDP and over TCP (the fault peer
// sends 10 pictures, then nothing while the session goes on). Every picture reaches the listener whole (its
// slices together, parameter sets only before the first) and decodes, none lost, each key picture flagged key.
// A correctly marked stream's last picture arrives although no picture follows it. A stream marked on every slice
// of 4 has its marks dropped at the second slice: its first picture is cut in two (both pieces key pictures), and
// the live queue, which keeps one key picture, may drop the rest of that group when the second piece comes before
// the first was taken; from the next picture on every one is whole. A key picture whose parameter sets come again
// before each of its slices (GStreamer's payloaders with config-interval=-1 over a sliced encoder) is one frame too:
// its parameter sets in front once, the repeats left out; so is one from GStreamer itself (x264 of 4 slices
// without delimiters, marked, an endless stream of which the first 10 pictures are looked at). An H.265 sender
// that repeats its PPS before every slice of every picture (a crafted layout) has the repeats left out too.
TEST_F(RtspAcquisition, EveryPictureWholeWhateverItsSlicesParameterSetsMarksAndTransport)
{
    constexpr int Pictures = 10, KeyInterval = 4;
    constexpr int64_t IntervalUs = 40000;
    struct Row {
        const char *codec;
        int slices;
        bool sdpSets;
        const char *marker; // the peer's --marker
        bool setsEverySlice = false;
        const char *mount = nullptr; // the GStreamer peer's, instead of the fault peer
        bool ppsEverySlice = false;
    };
    std::vector<Row> rows;
    for (const char *codec : {"h264", "h265"})
        for (const int slices : {1, 4})
            for (const bool sdpSets : {false, true})
                for (const char *marker : {"last", "none", "slice"})
                    rows.push_back(Row{codec, slices, sdpSets, marker});
    for (const char *codec : {"h264", "h265"})
        for (const char *marker : {"last", "none"})
            rows.push_back(Row{codec, 4, false, marker, true});
    rows.push_back(Row{"h264", 4, false, "last", true, "/h264slices"});
    for (const char *marker : {"last", "none"})
        rows.push_back(Row{"h265", 4, false, marker, false, nullptr, true});
    int streamId = 90;
    for (const Row &row : rows) {
        const std::string name = std::string(row.codec) + ", " + std::to_string(row.slices) +
                                 " slices, parameter sets " +
                                 (row.sdpSets          ? "in the SDP"
                                  : row.setsEverySlice ? "in band before every slice"
                                  : row.ppsEverySlice  ? "in band, the PPS before every slice"
                                                       : "in band") +
                                 ", marker " + row.marker + (row.mount ? ", GStreamer" : "");
        const bool h265 = std::string(row.codec) == "h265";
        const AVCodecID decoder = h265 ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264;
        std::vector<std::string> options = {"--mode",           "udp-stream",
                                            "--codec",          row.codec,
                                            "--frame-interval", "0.04",
                                            "--slices",         std::to_string(row.slices),
                                            "--key-interval",   std::to_string(KeyInterval),
                                            "--marker",         row.marker,
                                            "--pictures",       std::to_string(Pictures)};
        if (row.sdpSets)
            options.push_back("--sdp-parameter-sets");
        if (row.setsEverySlice)
            options.push_back("--sets-every-slice");
        if (row.ppsEverySlice)
            options.push_back("--pps-every-slice");
        ASSERT_TRUE(row.mount ? startPeer() : startPeer(options, "rtsp_fault_peer.py")) << name;
        // The parameter sets of a key frame, in front of its slices only.
        const int keySets = h265 ? 3 : 2;
        const std::string marker = row.marker;
        const bool markedRight = marker == "last" || (marker == "slice" && row.slices == 1);
        // The last picture waits for a next one that never comes unless its end was marked.
        const int64_t last = markedRight ? Pictures - 1 : Pictures - 2;
        const bool everySlice = marker == "slice" && row.slices > 1;
        // The index of each frame's picture, from its time in the stream.
        const auto indexes = [](const std::vector<FrameRecorder::Received> &frames) {
            std::vector<int64_t> out;
            for (const auto &f : frames)
                out.push_back((f.timeUs - frames.front().timeUs + IntervalUs / 2) / IntervalUs);
            return out;
        };
        for (const bool tcp : {false, true}) {
            SCOPED_TRACE(name + (tcp ? ", TCP" : ", UDP"));
            auto listener = QSharedPointer<FrameRecorder>::create();
            PlayOptions play;
            play.tcp = tcp;
            ASSERT_TRUE(this->play(streamId++, row.mount ? row.mount : "/fault", listener, nullptr, nullptr, play));
            EXPECT_TRUE(waitUntil(
                [&] {
                    const auto frames = listener->received();
                    return !frames.empty() && indexes(frames).back() >= last;
                },
                10000));
            // Taken before the stop, which may flush a picture still waiting.
            auto frames = listener->received();
            if (row.mount)
                while (!frames.empty() && indexes(frames).back() > last)
                    frames.pop_back();
            pool.stopAll();
            pool.clear();
            ASSERT_FALSE(frames.empty());
            const std::vector<int64_t> index = indexes(frames);
            EXPECT_TRUE(frames.front().key);
            EXPECT_EQ(index.back(), last);
            // Checked from the first frame on, or past the pieces of the first picture marked on every slice.
            size_t whole = 0;
            if (everySlice) {
                // The pieces hold the first picture's slices alone, its first slice at the head of the first piece.
                int slices = 0, firstSlices = 0;
                bool beginsRight = false;
                for (; whole < frames.size() && index[whole] == 0; ++whole) {
                    for (const Unit &u : unitsOf(frames[whole].bytes, h265)) {
                        if (u.slice && slices == 0)
                            beginsRight = u.first;
                        slices += u.slice;
                        firstSlices += u.first;
                    }
                }
                ASSERT_LT(whole, frames.size());
                EXPECT_TRUE(beginsRight) << "the cut picture does not begin with its first slice";
                EXPECT_EQ(firstSlices, 1) << "another picture inside the cut one";
                EXPECT_LE(slices, row.slices) << "another picture's slices inside the cut one";
                // Next comes the second picture, or the next key picture where the queue dropped the group (its
                // second piece among it).
                if (index[whole] == 1)
                    EXPECT_EQ(slices, row.slices) << "slices of the cut picture lost";
                else
                    EXPECT_EQ(index[whole], KeyInterval) << "picture " << index[whole] << " first after the cut one";
            }
            std::vector<std::vector<uint8_t>> decodable;
            for (size_t i = whole; i < frames.size(); ++i) {
                SCOPED_TRACE("frame " + std::to_string(i) + ", picture " + std::to_string(index[i]));
                if (i > whole)
                    EXPECT_EQ(index[i], index[i - 1] + 1) << "a picture lost or cut in pieces";
                EXPECT_EQ(frames[i].key, index[i] % KeyInterval == 0);
                int slices = 0, firstSlices = 0, afterSlices = 0, parameterSets = 0;
                bool beginsRight = false, endsWithSlice = false;
                for (const Unit &u : unitsOf(frames[i].bytes, h265)) {
                    const bool parameterSet = h265 ? u.type >= 32 && u.type <= 34 : u.type == 7 || u.type == 8;
                    if (u.slice && slices == 0)
                        beginsRight = u.first;
                    slices += u.slice;
                    firstSlices += u.first;
                    afterSlices += !u.slice && slices > 0;
                    parameterSets += parameterSet;
                    endsWithSlice = u.slice;
                }
                EXPECT_EQ(slices, row.slices);
                EXPECT_EQ(firstSlices, 1);
                EXPECT_TRUE(beginsRight) << "a picture that does not begin with its first slice";
                EXPECT_TRUE(endsWithSlice) << "units after the last slice";
                EXPECT_EQ(afterSlices, 0) << "units between the slices";
                EXPECT_EQ(parameterSets, frames[i].key ? keySets : 0);
                // A decoder may start at a key picture.
                if (!decodable.empty() || frames[i].key)
                    decodable.push_back(frames[i].bytes);
            }
            ASSERT_FALSE(decodable.empty());
            EXPECT_EQ(decodeStrictly(decoder, decodable), "");
        }
        peer.stop();
    }
}

// A camera whose last packet of each picture before a key picture comes only with the key picture's first (a sender
// holding its last small write, a server leaving Nagle on), where frame times are arrival times, the same for both
// pictures: H.264 and H.265, marked and unmarked, over UDP and TCP, 5 pictures a second and a key picture every
// second one. Each picture before a key picture is taken only once its key picture is queued behind it and the
// queue is half a frame interval behind: every picture is shown.
TEST_F(RtspAcquisition, PictureArrivingWithTheNextKeyPictureIsShown)
{
    constexpr int Pictures = 7, KeyInterval = 2;
    constexpr int64_t IntervalUs = 200000;
    int streamId = 140;
    for (const char *codec : {"h264", "h265"}) {
        for (const bool marked : {true, false}) {
            const std::string name = std::string(codec) + (marked ? ", marked" : ", unmarked");
            ASSERT_TRUE(startPeer({"--mode", "udp-stream", "--codec", codec, "--frame-interval", "0.2",
                                   "--key-interval", std::to_string(KeyInterval), "--marker", marked ? "last" : "none",
                                   "--pictures", std::to_string(Pictures), "--hold-before-key"},
                                  "rtsp_fault_peer.py"))
                << name;
            // Unmarked, a picture is whole only when the next begins: the last is never shown, and the one
            // before it, whose key picture is never queued, not held.
            const int64_t last = marked ? Pictures - 1 : Pictures - 2;
            const int64_t lastHeld = marked ? Pictures - 2 : Pictures - 4;
            std::vector<int64_t> expected;
            for (int64_t i = 0; i <= last; ++i)
                expected.push_back(i);
            for (const bool tcp : {false, true}) {
                SCOPED_TRACE(name + (tcp ? ", TCP" : ", UDP"));
                const HeldPlay seen =
                    playHeld(streamId, tcp, IntervalUs, KeyInterval, lastHeld, int(IntervalUs / 2000), expected);
                EXPECT_TRUE(seen.decided) << "no play took every held picture in time, " << seen.takes();
                EXPECT_EQ(seen.shown, expected) << seen.takes();
            }
            peer.stop();
        }
    }
}

// The healthy side of the same, at 25 pictures a second and at 1: the picture before a key picture, taken once its
// key picture is queued, is skipped for the key picture when the queue is behind by more than a frame interval,
// and shown when it is behind by less.
TEST_F(RtspAcquisition, QueueBehindByMoreThanAFrameIntervalStillSkipsToTheKeyPicture)
{
    struct Case {
        const char *name;
        const char *interval;
        int64_t intervalUs;
        int behindMs;
        bool shown;
    } cases[] = {{"25 a second, a quarter interval behind", "0.04", 40000, 10, true},
                 {"25 a second, 5 intervals behind", "0.04", 40000, 200, false},
                 {"1 a second, half an interval behind", "1", 1000000, 500, true},
                 {"1 a second, 2 intervals behind", "1", 1000000, 2000, false}};
    int streamId = 150;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(startPeer({"--mode", "udp-stream", "--codec", "h264", "--frame-interval", c.interval,
                               "--key-interval", "2", "--pictures", "3", "--hold-before-key"},
                              "rtsp_fault_peer.py"));
        const std::vector<int64_t> expected = c.shown ? std::vector<int64_t>{0, 1, 2} : std::vector<int64_t>{0, 2};
        const HeldPlay seen = playHeld(streamId, false, c.intervalUs, 2, 1, c.behindMs, expected);
        peer.stop();
        EXPECT_TRUE(seen.decided) << "no play took the held picture in time, " << seen.takes();
        EXPECT_EQ(seen.shown, expected) << seen.takes();
    }
}

// The camera checks the password on its Latin-1 bytes: the UTF-8 attempt gets 401, which the access
// leaves in its context, and the acquisition's second attempt plays.
TEST_F(RtspAcquisition, Utf8PasswordIsRetriedInLatin1After401)
{
    ASSERT_TRUE(startPeer({"--auth", "basic", "--latin1-password", "p\xc3\xa4sswort"}));
    // The camera offers Basic alone, which the operator allowed for it.
    struct PolicyReset {
        ~PolicyReset() { TkNetwork::HttpSecurityPolicy::instance().clear(); }
    } policyReset;
    TkNetwork::HttpSecurityPolicy::instance().setBasicOverPlainHttpAllowed("127.0.0.1", port, true);
    TvTest::LogCapture log;
    auto listener = QSharedPointer<DecodingListener>::create();
    ASSERT_TRUE(listener->ready());
    auto thread = play(32, "/h264small", listener, "admin", "p\xc3\xa4sswort");
    ASSERT_TRUE(thread);
    ASSERT_TRUE(waitUntil([&] { return listener->decoded() >= 5; }, 20000))
        << listener->video() << " video frames, " << listener->decoded() << " decoded";
    // Two starts of the one context: the UTF-8 password refused at DESCRIBE, the Latin-1 one accepted (the
    // peer reports accepted requests only).
    EXPECT_EQ(log.count("[Access::livemedia] Starting access to rtsp://admin:********@127.0.0.1:"), 2);
    EXPECT_EQ(log.count("[Access::livemedia] Failed to get a SDP description: 401"), 1);
    std::vector<std::string> requests;
    std::string line;
    while (requests.size() < 6 && !(line = peer.waitForLine("REQUEST ", 2000)).empty())
        requests.push_back(line.substr(0, line.find(' ')) + line.substr(line.find(" auth=")));
    EXPECT_EQ(requests, (std::vector<std::string>{"OPTIONS auth=0 session=0", "OPTIONS auth=0 session=0",
                                                  "DESCRIBE auth=1 session=0", "SETUP auth=1 session=0",
                                                  "SETUP auth=1 session=1", "PLAY auth=1 session=1"}));
    EXPECT_EQ(handler->urls().size(), 1u);
    for (const auto &size : listener->sizes()) {
        EXPECT_EQ(size.first, 320);
        EXPECT_EQ(size.second, 240);
    }
}

// A server that accepts the connection and never answers: the access fails 10 s after its request (real
// time), the listeners get the error status, and the thread tries again after its pause.
TEST_F(RtspAcquisition, SilentServerFailsTheAccessWithinElevenSecondsAndIsRetried)
{
    ASSERT_TRUE(startPeer({"--mode", "silent"}, "rtsp_fault_peer.py"));
    auto listener = QSharedPointer<DecodingListener>::create();
    PlayOptions options;
    options.retry = true;
    auto thread = play(34, "/silent", listener, nullptr, nullptr, options);
    ASSERT_TRUE(thread);
    // The peer's lines are polled while this thread keeps handling its events, which the threads need.
    const auto peerSays = [this](const std::string &prefix, const std::string &rest, int timeoutMs) {
        return waitUntil([&] { return peer.waitForLine(prefix, 20) == rest; }, timeoutMs);
    };
    ASSERT_TRUE(peerSays("REQUEST OPTIONS ", "rtsp://127.0.0.1:" + std::to_string(port) + "/silent", 10000));
    const int64_t askedAt = TkCore::monotonicMsecs();
    ASSERT_TRUE(waitUntil([&] { return !listener->errorTimes().empty(); }, 13000));
    const int64_t failedAfter = listener->errorTimes().front() - askedAt;
    EXPECT_GE(failedAfter, 9900);
    EXPECT_LE(failedAfter, 11000);
    // The second attempt after the pause of 10 steps of 100 ms.
    EXPECT_TRUE(peerSays("CONNECTION ", "2", 5000));
}

class RtspCameraReturn : public RtspAcquisition, public ::testing::WithParamInterface<bool>
{
};

// A camera that dies while playing and comes back on its port 3 s later. Over UDP the next keep-alive (every
// second: half the peer's session time-out of 2 s) cannot reach it; over TCP its connection ends. Either way
// the access fails at once, the listeners get the error status, and after the thread's real pause the first
// new picture comes within one keep-alive period plus that pause of the camera's return.
TEST_P(RtspCameraReturn, PicturesAgainWithinAKeepAlivePeriodAndTheRetryPause)
{
    const std::vector<std::string> options = {"--session-timeout", "2"};
    ASSERT_TRUE(startPeer(options));
    const int servedOn = port;
    auto listener = QSharedPointer<DecodingListener>::create();
    ASSERT_TRUE(listener->ready());
    PlayOptions play;
    play.tcp = GetParam();
    play.retry = true;
    play.pauseStepMs = AcquisitionThread::DefaultPauseStepMs;
    auto thread = this->play(35, "/h264small", listener, nullptr, nullptr, play);
    ASSERT_TRUE(thread);
    ASSERT_TRUE(waitUntil([&] { return listener->decoded() >= 5; }, 20000)) << listener->video() << " video frames";

    ::kill(peer.pid(), SIGKILL);
    peer.stop();
    const int64_t killedAt = TkCore::monotonicMsecs();
    waitUntil([] { return false; }, 3000);
    ASSERT_TRUE(startPeer(options, "rtsp_peer.py", servedOn));
    const int64_t returnedAt = TkCore::monotonicMsecs();
    const int decodedAtReturn = listener->decoded();

    EXPECT_TRUE(waitUntil([&] { return listener->decoded() > decodedAtReturn; }, 21000))
        << "no picture " << TkCore::monotonicMsecs() - returnedAt << " ms after the camera came back";
    const auto errors = listener->errorTimes();
    ASSERT_FALSE(errors.empty());
    // The loss is seen within a keep-alive period (with slack for a loaded machine), not the no-data period.
    EXPECT_LT(errors.front() - killedAt, 1000 + 2000);
}

INSTANTIATE_TEST_SUITE_P(Transport, RtspCameraReturn, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Tcp" : "Udp"; });

// Real periods over UDP (keep-alive every 10 s, no-data check every second, the thread's pause of 10 s): the
// camera restarts and is back at once (the peer's SIGUSR1 forgets its sessions and closes its connections) just
// after a keep-alive, the worst moment for a keep-alive that only looks for a server. The lost connection brings
// the next keep-alive forward; the restarted camera answers it with 454, and the first new picture comes within
// 21 s of the camera's return.
TEST_F(RtspAcquisition, CameraRestartedOverUdpGivesPicturesAgainWithin21Seconds)
{
    ASSERT_TRUE(startPeer());
    TvTest::LogCapture log;
    auto listener = QSharedPointer<DecodingListener>::create();
    ASSERT_TRUE(listener->ready());
    PlayOptions play;
    play.retry = true;
    play.pauseStepMs = AcquisitionThread::DefaultPauseStepMs;
    auto thread = this->play(38, "/h264small", listener, nullptr, nullptr, play);
    ASSERT_TRUE(thread);
    ASSERT_TRUE(waitUntil([&] { return listener->decoded() >= 5; }, 20000)) << listener->video() << " video frames";
    // A keep-alive, whichever method it uses.
    ASSERT_TRUE(waitUntil(
        [&] {
            const std::string line = peer.waitForLine("REQUEST ", 20);
            return line.rfind("GET_PARAMETER", 0) == 0 ||
                   (line.rfind("OPTIONS", 0) == 0 && line.find("session=1") != std::string::npos);
        },
        15000));

    ::kill(peer.pid(), SIGUSR1);
    const int64_t returnedAt = TkCore::monotonicMsecs();
    ASSERT_TRUE(waitUntil([&] { return !listener->errorTimes().empty(); }, 15000));
    const int decodedAtError = listener->decoded();
    EXPECT_TRUE(waitUntil([&] { return listener->decoded() > decodedAtError; },
                          21000 - int(TkCore::monotonicMsecs() - returnedAt)))
        << "no picture " << TkCore::monotonicMsecs() - returnedAt << " ms after the camera came back";
    EXPECT_EQ(log.count("[Access::livemedia] The server no longer knows the session: 454"), 1);
    EXPECT_FALSE(log.contains("[Access::livemedia] No data received"));
}

// Real periods over UDP (keep-alive every 10 s, no-data check every second, the thread's pause of 10 s): a camera
// that restarts and is back at once while it answers the old session's keep-alive with 200 naming the session
// (it echoes whatever session a keep-alive names, or hands the old id out again), yet sends nothing for it. The
// frames decide: the first new frame comes within 21 s of the camera's return, whatever the moment of the kill,
// the session's first second included.
TEST_F(RtspAcquisition, CameraAnsweringForTheLostSessionGivesFramesAgainWithin21Seconds)
{
    struct Case {
        const char *name;
        const char *option;
        bool afterKeepAlive; // just after the first keep-alive, else in the session's first second
    } cases[] = {{"keep-alive echoed, first second", "--echo-unknown-session", false},
                 {"old session id handed out again, right after a keep-alive", "--reuse-session-id", true}};
    int streamId = 70;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(startPeer({"--mode", "udp-stream", k.option}, "rtsp_fault_peer.py"));
        TvTest::LogCapture log;
        auto listener = QSharedPointer<DecodingListener>::create();
        PlayOptions play;
        play.retry = true;
        play.pauseStepMs = AcquisitionThread::DefaultPauseStepMs;
        auto thread = this->play(streamId++, "/fault", listener, nullptr, nullptr, play);
        ASSERT_TRUE(thread);
        ASSERT_TRUE(waitUntil([&] { return listener->video() >= 2; }, 10000));
        // The first OPTIONS after PLAY is the first keep-alive; the restart comes once it was answered, as a
        // restart during the request would lose the answer with the connection (which fails the session at
        // once). The peer's lines are polled while this thread keeps handling its events.
        if (k.afterKeepAlive) {
            ASSERT_TRUE(waitUntil([&] { return peer.waitForLine("ANSWERED ", 20) == "PLAY"; }, 5000));
            ASSERT_TRUE(waitUntil([&] { return peer.waitForLine("ANSWERED ", 20) == "OPTIONS"; }, 15000));
        }
        ::kill(peer.pid(), SIGUSR1);
        const int64_t returnedAt = TkCore::monotonicMsecs();
        const int framesAtReturn = listener->video();
        EXPECT_TRUE(waitUntil([&] { return listener->video() > framesAtReturn + 1; }, 21000))
            << "no frame " << TkCore::monotonicMsecs() - returnedAt << " ms after the camera came back";
        std::printf("[          ] %s: frames again %lld ms after the return\n", k.name,
                    static_cast<long long>(TkCore::monotonicMsecs() - returnedAt));
        EXPECT_EQ(log.count("[Access::livemedia] No data received since the control connection was lost"), 1);
        EXPECT_FALSE(log.contains("[Access::livemedia] No data received in the last"));
        pool.stopAll();
        pool.clear();
        peer.stop();
    }
}

// RTP whose payload decodes to nothing: the access is content (data keeps coming), but the depacketizer and
// the cell's decoder never give a picture. After the picture time-out (shortened here to 2 s, checked every
// 200 ms) the attempt fails as a lost stream does: the listeners get the error status, which says that the
// data did not decode (the camera answered), and the thread starts again after its pause. A stream that
// decodes never trips it.
TEST_F(RtspAcquisition, StreamThatNeverDecodesFailsAndIsRestarted)
{
    ASSERT_TRUE(startPeer());
    QtMessageCapture messages;
    auto garbage = QSharedPointer<DecodingCell>::create();
    PlayOptions options;
    options.retry = true;
    options.pictureTimeoutMs = 2000;
    options.pictureCheckMs = 200;
    // No key frame ever comes: each attempt waits for the longest key interval followed (a minute, 3 s here)
    // and the margin from its first data.
    options.longestKeyIntervalMs = 3000;
    const int waitMs = 3000 + int(KeyPictureTimes::MarginMs);
    auto thread = play(39, "/garbage264", garbage, nullptr, nullptr, options);
    ASSERT_TRUE(thread);
    ASSERT_TRUE(waitUntil([&] { return garbage->errorTimes().size() >= 2; }, 30000))
        << garbage->video() << " video frames, " << garbage->errorTimes().size() << " errors";
    EXPECT_EQ(garbage->pictures(), 0);
    EXPECT_GE(messages.count(QtWarningMsg, QStringLiteral("[Acquisition] Stream #39: No decoded picture in the last "
                                                          "%1 ms")
                                               .arg(waitMs)),
              2);
    // Each failure about the wait after its attempt's data began (the second after the pause of 1 s).
    const auto errors = garbage->errorTimes();
    EXPECT_EQ(garbage->undecodedErrors(), int(errors.size()));
    EXPECT_EQ(garbage->unansweredErrors(), 0);
    EXPECT_GE(errors[1] - errors[0], waitMs + 1000);
    EXPECT_LT(errors[1] - errors[0], waitMs + 1000 + 3000);
    pool.stopAll();
    pool.clear();

    auto healthy = QSharedPointer<DecodingCell>::create();
    auto second = play(40, "/h264inband", healthy, nullptr, nullptr, options);
    ASSERT_TRUE(second);
    // Twice the time-out of pictures at 25 a second.
    ASSERT_TRUE(waitUntil([&] { return healthy->pictures() >= 100; }, 20000)) << healthy->video() << " video frames";
    EXPECT_TRUE(healthy->errorTimes().empty());
    for (const auto &m : messages.messages())
        EXPECT_FALSE(m.second.startsWith(QStringLiteral("[Acquisition] Stream #40: No decoded picture")));
}

// A cell that also keeps what its acquisition tells of data without a key frame: how long it had waited, at each
// telling, and how many pictures it had shown by then.
class KeyAwaitingCell : public DecodingCell
{
public:
    void awaitingKeyFrame(int64_t waitedMs) override
    {
        const int shown = pictures();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_waits.emplace_back(waitedMs, shown);
    }
    std::vector<std::pair<int64_t, int>> waits()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_waits;
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<int64_t, int>> m_waits;
};

// A camera whose key picture comes every 12 s (the peer's /h264hd12, one encoding for every client), joined just
// after one: under the program's own picture watchdog the attempt waits the 11 s for its first key frame without
// failing, and meanwhile tells its listeners, about once a second, how long its data has come without one (its
// frames before it reach none of them). Its first picture follows the key frame.
TEST_F(RtspAcquisition, AnAttemptThatJoinsAStreamBetweenTwoKeyFramesWaitsForTheFirstAndTellsItsListenersMeanwhile)
{
    ASSERT_TRUE(startPeer());
    QtMessageCapture messages;
    PlayOptions options;
    options.tcp = true;
    // The first client starts the mount's encoding, with a key picture.
    auto first = QSharedPointer<DecodingCell>::create();
    ASSERT_TRUE(play(41, "/h264hd12", first, nullptr, nullptr, options));
    ASSERT_TRUE(waitUntil([&] { return first->pictures() >= 1; }, 30000)) << first->video() << " video frames";
    auto joined = QSharedPointer<KeyAwaitingCell>::create();
    const int64_t joinedAt = TkCore::monotonicMsecs();
    ASSERT_TRUE(play(42, "/h264hd12", joined, nullptr, nullptr, options));
    ASSERT_TRUE(waitUntil([&] { return joined->pictures() >= 1; }, 40000)) << joined->video() << " video frames";
    const int64_t shownAfter = TkCore::monotonicMsecs() - joinedAt;
    EXPECT_GT(shownAfter, AcquisitionThread::DefaultPictureTimeoutMs) << "joined too late in the key interval";
    EXPECT_TRUE(joined->errorTimes().empty());
    for (const auto &m : messages.messages())
        EXPECT_FALSE(m.second.contains(QStringLiteral("No decoded picture"))) << m.second.toStdString();
    const std::vector<std::pair<int64_t, int>> waits = joined->waits();
    ASSERT_GE(waits.size(), 5u);
    int64_t longest = 0;
    for (const auto &[waitedMs, shown] : waits) {
        EXPECT_EQ(shown, 0) << "told after a picture, at " << waitedMs << " ms";
        longest = std::max(longest, waitedMs);
    }
    EXPECT_GE(longest, 8000);
}

// Stopped and started again and again over UDP, as a user double-clicking a camera does: every start gives its
// first decoded picture soon.
TEST_F(RtspAcquisition, EveryRestartOverUdpGivesItsFirstPicture)
{
    ASSERT_TRUE(startPeer());
    constexpr int Starts = 26;
    int missing = 0;
    for (int i = 0; i < Starts; ++i) {
        SCOPED_TRACE("start " + std::to_string(i));
        auto listener = QSharedPointer<DecodingListener>::create();
        ASSERT_TRUE(listener->ready());
        auto thread = play(60 + i, "/h264", listener);
        ASSERT_TRUE(thread);
        if (!waitUntil([&] { return listener->decoded() >= 1; }, 8000)) {
            ++missing;
            ADD_FAILURE() << listener->video() << " video frames, " << listener->audio() << " audio frames";
        }
        pool.stopAll();
        pool.clear();
    }
    EXPECT_EQ(missing, 0);
}

} // namespace
