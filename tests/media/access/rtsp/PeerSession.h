#pragma once
// A session driven as the RTSP access module drives it, against GStreamer's
// RTSP server (tests/peers/rtsp_peer.py) on 127.0.0.1.
#include "media/access/rtsp/RtspClient.h"
#include "support/Peer.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace TvRtspTest
{

using namespace TvRtsp;

constexpr unsigned VideoBuffer = 2000000;
constexpr unsigned AudioBuffer = 100000;
constexpr unsigned ReorderingThresholdUs = 200000;

struct Peer {
    TvTest::PeerProcess process;
    int port = -1;
    bool start(std::vector<std::string> options = {})
    {
        std::vector<std::string> argv = {"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/rtsp_peer.py",
                                         "--port", "0"};
        argv.insert(argv.end(), options.begin(), options.end());
        if (!process.start(argv))
            return false;
        port = process.waitForPort();
        return port > 0;
    }
    std::string url(const std::string &path, const std::string &userInfo = "") const
    {
        return "rtsp://" + userInfo + "127.0.0.1:" + std::to_string(port) + path;
    }
    // The peer's "REQUEST ..." lines until one begins with prefix (or the time-out).
    std::vector<std::string> requestsUntil(const std::string &prefix, int timeoutMs = 3000)
    {
        std::vector<std::string> lines;
        int64_t deadline = monotonicMicros() + int64_t(timeoutMs) * 1000;
        while (monotonicMicros() < deadline) {
            std::string line = process.waitForLine("REQUEST ", int((deadline - monotonicMicros()) / 1000) + 1);
            if (line.empty())
                break;
            lines.push_back(line);
            if (line.rfind(prefix, 0) == 0)
                break;
        }
        return lines;
    }
};

class CountingSink : public MediaSink
{
public:
    CountingSink(UsageEnvironment &env, MediaSubsession &subsession, unsigned bufferSize = VideoBuffer)
        : MediaSink(env), subsession(subsession), m_buffer(bufferSize)
    {
    }
    MediaSubsession &subsession;
    unsigned frames = 0;
    unsigned lossMarks = 0;
    uint64_t bytes = 0;
    // Sees each frame's bytes when set.
    std::function<void(const uint8_t *, const FrameInfo &)> onData;
    int64_t lastFrameAt = 0;
    bool synchronized = false;
    double syncedOffsetSeconds = 0; // presentation time minus wall clock of the first synchronized frame
    bool closed = false;

protected:
    bool continuePlaying() override
    {
        if (!fSource)
            return false;
        fSource->getNextFrame(
            m_buffer.data(), unsigned(m_buffer.size()), [this](const FrameInfo &info) { onFrame(info); },
            [this] {
                closed = true;
                onSourceClosure();
            });
        return true;
    }

private:
    void onFrame(const FrameInfo &info)
    {
        ++frames;
        lossMarks += info.packetLost;
        bytes += info.frameSize;
        if (onData)
            onData(m_buffer.data(), info);
        lastFrameAt = monotonicMicros();
        if (info.synchronized && !synchronized) {
            synchronized = true;
            timeval now = wallClockNow();
            syncedOffsetSeconds = double(info.presentationTime.tv_sec - now.tv_sec) +
                                  double(info.presentationTime.tv_usec - now.tv_usec) / 1e6;
        }
        continuePlaying();
    }
    std::vector<uint8_t> m_buffer;
};

// Drives a session as the access module does: OPTIONS, DESCRIBE, SETUP of each subsession, PLAY.
struct Player {
    TaskScheduler scheduler{10000};
    UsageEnvironment env{scheduler};
    std::atomic<char> watch{0};
    std::unique_ptr<RTSPClient> client;
    std::unique_ptr<MediaSession> session;
    std::unique_ptr<MediaSubsessionIterator> iterator;
    std::vector<std::unique_ptr<CountingSink>> sinks;
    bool tcp = false;
    std::map<std::string, std::vector<int>> codes; // per method, in order
    std::string describeText;
    unsigned byes = 0;
    int64_t byeAt = 0;
    bool playing = false;
    unsigned sinkBufferSize = VideoBuffer;
    // Called with each new sink before it plays.
    std::function<void(CountingSink &)> onSink;

    ~Player()
    {
        sinks.clear();
        session.reset();
        client.reset();
    }

    RTSPClient::responseHandler handler(const std::string &method, std::function<void(int)> next = nullptr)
    {
        return [this, method, next](RTSPClient *, int code, const std::string &text) {
            codes[method].push_back(code);
            if (method == "DESCRIBE")
                describeText = text;
            if (next)
                next(code);
        };
    }

    void start(const std::string &url, bool overTcp, const Authenticator *auth = nullptr)
    {
        tcp = overTcp;
        client = std::make_unique<RTSPClient>(env, url, 1);
        client->sendOptionsCommand(handler("OPTIONS",
                                           [this](int code) {
                                               if (RTSPClient::isSuccess(code))
                                                   client->sendDescribeCommand(
                                                       handler("DESCRIBE", [this](int c) { onDescribe(c); }));
                                           }),
                                   auth);
    }

    void onDescribe(int code)
    {
        if (!RTSPClient::isSuccess(code))
            return;
        session = MediaSession::createNew(env, describeText);
        ASSERT_TRUE(session) << env.getResultMsg();
        iterator = std::make_unique<MediaSubsessionIterator>(*session);
        setupNext();
    }

    void setupNext()
    {
        while (MediaSubsession *sub = iterator->next()) {
            if (!sub->initiate())
                continue;
            std::string medium = sub->mediumName();
            unsigned size = medium == "video" ? VideoBuffer : medium == "audio" ? AudioBuffer : 0;
            if (size) {
                EXPECT_GT(increaseReceiveBufferTo(env, sub->rtpSource()->socketNum(), size), 0u);
            }
            sub->rtpSource()->setPacketReorderingThresholdTime(ReorderingThresholdUs);
            client->sendSetupCommand(*sub, handler("SETUP", [this, sub](int c) { onSetup(sub, c); }), false, tcp);
            return;
        }
        client->sendPlayCommand(*session, handler("PLAY", [this](int c) { playing = RTSPClient::isSuccess(c); }));
    }

    void onSetup(MediaSubsession *sub, int code)
    {
        if (RTSPClient::isSuccess(code)) {
            auto sink = std::make_unique<CountingSink>(env, *sub, sinkBufferSize);
            if (onSink)
                onSink(*sink);
            sub->sink = sink.get();
            sub->miscPtr = client.get();
            sink->startPlaying(*sub->readSource(), [] {});
            if (sub->rtcpInstance())
                sub->rtcpInstance()->setByeHandler([this] {
                    ++byes;
                    byeAt = monotonicMicros();
                });
            sinks.push_back(std::move(sink));
        }
        setupNext();
    }

    // Runs the loop until done() or the time-out; returns done().
    bool runUntil(const std::function<bool()> &done, int timeoutMs)
    {
        int64_t deadline = monotonicMicros() + int64_t(timeoutMs) * 1000;
        while (!done() && monotonicMicros() < deadline) {
            watch = 0;
            TaskToken t = scheduler.scheduleDelayedTask(50000, [this] { watch = 1; });
            scheduler.doEventLoop(&watch);
            scheduler.unscheduleDelayedTask(t);
        }
        return done();
    }
    void runFor(int ms)
    {
        runUntil([] { return false; }, ms);
    }

    CountingSink *sink(const std::string &medium)
    {
        for (auto &s : sinks)
            if (medium == s->subsession.mediumName())
                return s.get();
        return nullptr;
    }
    RTPReceptionStats *stats(const std::string &medium)
    {
        CountingSink *s = sink(medium);
        if (!s)
            return nullptr;
        RTPReceptionStatsDB::Iterator it(s->subsession.rtpSource()->receptionStatsDB());
        return it.next(true);
    }
    int lastCode(const std::string &method) { return codes[method].empty() ? 0 : codes[method].back(); }
};

} // namespace TvRtspTest
