// The client against GStreamer's RTSP server (tests/peers/rtsp_peer.py) on
// 127.0.0.1: the whole exchange as the RTSP access module drives it.
#include "support/Peer.h"
#include "media/access/rtsp/RtspClient.h"

#include <gtest/gtest.h>
#include <map>

using namespace TvRtsp;

namespace
{

constexpr unsigned VideoBuffer = 2000000;
constexpr unsigned AudioBuffer = 100000;
constexpr unsigned ReorderingThresholdUs = 200000;

// Codecs whose depayloaders are not in the layer yet: their payloads joined per frame will do here.
void registerTestFramers()
{
    for (const char *name : {"H264", "JPEG"})
        registerPayloadFormat(name, [](const MediaSubsession &) { return std::make_unique<MarkerFramer>(); });
}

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
    CountingSink(UsageEnvironment &env, MediaSubsession &subsession) : MediaSink(env), subsession(subsession) {}
    MediaSubsession &subsession;
    unsigned frames = 0;
    unsigned lossMarks = 0;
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
        lastFrameAt = monotonicMicros();
        if (info.synchronized && !synchronized) {
            synchronized = true;
            timeval now = wallClockNow();
            syncedOffsetSeconds = double(info.presentationTime.tv_sec - now.tv_sec) +
                                  double(info.presentationTime.tv_usec - now.tv_usec) / 1e6;
        }
        continuePlaying();
    }
    std::vector<uint8_t> m_buffer = std::vector<uint8_t>(VideoBuffer);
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
            auto sink = std::make_unique<CountingSink>(env, *sub);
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

class PlaySession : public ::testing::TestWithParam<bool>
{
};

TEST_P(PlaySession, H264AndAudioWithSenderReportTimesAndTeardown)
{
    registerTestFramers();
    Peer peer;
    ASSERT_TRUE(peer.start());
    Player player;
    player.start(peer.url("/h264"), GetParam());
    ASSERT_TRUE(player.runUntil([&] { return player.playing; }, 5000)) << player.env.getResultMsg();
    EXPECT_EQ(player.codes["OPTIONS"], std::vector<int>{200});
    EXPECT_EQ(player.codes["SETUP"], (std::vector<int>{200, 200}));
    EXPECT_EQ(player.lastCode("PLAY"), 200);
    EXPECT_STRNE(player.session->sessionName(), "");
    for (auto &s : player.session->subsessions()) {
        EXPECT_NE(s->clientPortNum(), 0);
        EXPECT_EQ(s->clientPortNum() % 2, 0);
        EXPECT_EQ(s->streamsOverTcp(), GetParam());
    }

    player.runFor(3000);
    RTPReceptionStats *video = player.stats("video");
    RTPReceptionStats *audio = player.stats("audio");
    ASSERT_NE(video, nullptr);
    ASSERT_NE(audio, nullptr);
    EXPECT_GE(video->totNumPacketsReceived(), 100u);
    EXPECT_GE(audio->totNumPacketsReceived(), 30u);
    EXPECT_GT(player.sink("video")->frames, 30u);
    EXPECT_GT(player.sink("audio")->frames, 30u);

    // Sender reports arrive within a few seconds; times then follow the sender's clock, here the same wall
    // clock less the sender's capture latency (which grows on a loaded machine).
    EXPECT_TRUE(player.runUntil(
        [&] { return player.sink("video")->synchronized && player.sink("audio")->synchronized; }, 4000));
    EXPECT_NEAR(player.sink("video")->syncedOffsetSeconds, 0.0, 3.0);
    EXPECT_NEAR(player.sink("audio")->syncedOffsetSeconds, 0.0, 3.0);

    for (const char *medium : {"video", "audio"}) {
        SCOPED_TRACE(medium);
        RTPReceptionStats *s = player.stats(medium);
        EXPECT_EQ(s->highestExtSeqNumReceived() + 1 - s->baseExtSeqNumReceived(), s->totNumPacketsReceived());
        EXPECT_EQ(player.sink(medium)->lossMarks, 0u);
        EXPECT_GE(player.sink(medium)->subsession.rtcpInstance()->reportsSent(), 1u);
    }

    player.client->sendTeardownCommand(*player.session, nullptr);
    auto lines = peer.requestsUntil("TEARDOWN");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("TEARDOWN rtsp://127.0.0.1:", 0), 0u) << lines.back();
    EXPECT_NE(lines.back().find("session=1"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Transport, PlaySession, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Tcp" : "Udp"; });

TEST(TcpOnlyPeer, UdpSetupRefusedWith461AndTcpPlays)
{
    registerTestFramers();
    Peer peer;
    ASSERT_TRUE(peer.start({"--tcp-only"}));
    {
        Player udp;
        udp.start(peer.url("/mjpeg"), false);
        ASSERT_TRUE(udp.runUntil([&] { return udp.codes["SETUP"].size() == 2 && udp.codes.count("PLAY"); }, 5000));
        EXPECT_EQ(udp.codes["SETUP"], (std::vector<int>{461, 461}));
    }
    Player tcp;
    tcp.start(peer.url("/mjpeg"), true);
    EXPECT_TRUE(tcp.runUntil([&] { return tcp.sink("video") && tcp.sink("video")->frames > 5; }, 5000));
    EXPECT_EQ(tcp.lastCode("PLAY"), 200);
}

class Authentication : public ::testing::TestWithParam<const char *>
{
};

TEST_P(Authentication, CredentialsOutOfTheRequestLineAndWrongPasswordRefused)
{
    registerTestFramers();
    Peer peer;
    ASSERT_TRUE(peer.start({"--auth", GetParam()}));
    {
        Player wrong;
        Authenticator bad("admin", "wrong");
        wrong.start(peer.url("/mjpeg"), false, &bad);
        ASSERT_TRUE(wrong.runUntil([&] { return wrong.codes.count("DESCRIBE"); }, 5000));
        EXPECT_EQ(wrong.lastCode("OPTIONS"), 200); // this server asks no credentials for OPTIONS
        EXPECT_EQ(wrong.lastCode("DESCRIBE"), 401);
    }
    peer.requestsUntil("none", 300);

    // Credentials in the URL serve as the authenticator and stay out of every request line.
    Player good;
    good.start(peer.url("/mjpeg", "admin:s3cret@"), false);
    ASSERT_TRUE(good.runUntil([&] { return good.playing; }, 5000));
    EXPECT_EQ(good.lastCode("DESCRIBE"), 200);
    auto lines = peer.requestsUntil("PLAY");
    ASSERT_FALSE(lines.empty());
    bool authorized = false;
    for (const std::string &line : lines) {
        EXPECT_EQ(line.find("admin"), std::string::npos) << line;
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
        authorized |= line.find("auth=1") != std::string::npos;
    }
    EXPECT_TRUE(authorized);
    EXPECT_TRUE(good.runUntil([&] { return good.sink("video") && good.sink("video")->frames > 0; }, 3000));
}

INSTANTIATE_TEST_SUITE_P(Schemes, Authentication, ::testing::Values("basic", "digest"),
                         [](const auto &info) { return std::string(info.param); });

TEST(KeepAlive, OptionsEveryTenSecondsOutliveTheSessionTimeOut)
{
    registerTestFramers();
    Peer peer;
    ASSERT_TRUE(peer.start({"--auth", "digest", "--session-timeout", "12"}));
    Player player;
    Authenticator auth("admin", "s3cret");
    player.start(peer.url("/mjpeg"), false, &auth);
    ASSERT_TRUE(player.runUntil([&] { return player.playing; }, 5000));
    // Only the keep-alives may hold the session: no receiver reports.
    for (auto &s : player.session->subsessions())
        s->rtcpInstance()->setSender(nullptr);
    std::vector<int> keepAlive;
    std::function<void()> schedule = [&] {
        player.scheduler.scheduleDelayedTask(10000000, [&] {
            player.client->sendOptionsCommand(
                [&](RTSPClient *, int code, const std::string &) { keepAlive.push_back(code); });
            schedule();
        });
    };
    schedule();
    player.runFor(21000);
    EXPECT_EQ(keepAlive, (std::vector<int>{200, 200}));
    unsigned before = player.sink("video")->frames;
    player.runFor(1000);
    EXPECT_GT(player.sink("video")->frames, before) << "the stream stopped";
    unsigned keepAliveLines = 0;
    for (const std::string &line : peer.requestsUntil("none", 500))
        if (line.rfind("OPTIONS", 0) == 0 && line.find("session=1") != std::string::npos) {
            EXPECT_NE(line.find("auth=1"), std::string::npos) << line;
            ++keepAliveLines;
        }
    EXPECT_EQ(keepAliveLines, 2u);
}

class Bye : public ::testing::TestWithParam<bool>
{
};

TEST_P(Bye, ReachesItsHandlerSoonAfterTheStreamEnds)
{
    registerTestFramers();
    Peer peer;
    ASSERT_TRUE(peer.start());
    Player player;
    player.start(peer.url("/bye"), GetParam());
    ASSERT_TRUE(player.runUntil([&] { return player.byes > 0; }, 8000));
    CountingSink *video = player.sink("video");
    ASSERT_NE(video, nullptr);
    EXPECT_GT(video->frames, 20u);
    EXPECT_LT(player.byeAt - video->lastFrameAt, 1000000);
    EXPECT_EQ(player.byes, 1u);
}

INSTANTIATE_TEST_SUITE_P(Transport, Bye, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Tcp" : "Udp"; });

TEST(ServerGone, ClosingMidSessionEndsTheStreamsAndFailsPendingRequests)
{
    registerTestFramers();
    Peer peer;
    ASSERT_TRUE(peer.start());
    Player player;
    player.start(peer.url("/mjpeg"), true);
    ASSERT_TRUE(player.runUntil([&] { return player.sink("video") && player.sink("video")->frames > 3; }, 5000));
    peer.process.stop();
    ASSERT_TRUE(player.runUntil(
        [&] {
            for (auto &s : player.sinks)
                if (!s->closed)
                    return false;
            return true;
        },
        3000));
    // A later command opens a new connection, which fails.
    player.client->sendOptionsCommand(player.handler("OPTIONS"));
    ASSERT_TRUE(player.runUntil([&] { return player.codes["OPTIONS"].size() == 2; }, 3000));
    EXPECT_LT(player.lastCode("OPTIONS"), 0);
}

} // namespace

namespace
{

TEST(PeerMounts, DescribeTheCodecsTheModuleMaps)
{
    Peer peer;
    ASSERT_TRUE(peer.start());
    struct Case {
        const char *path;
        std::vector<std::string> media; // "medium/codec" per subsession
    } cases[] = {
        {"/h264", {"video/H264", "audio/PCMA"}},
        {"/mjpeg", {"video/JPEG", "audio/PCMU"}},
        {"/h265", {"video/H265"}},
        {"/h263", {"video/H263-1998"}},
        {"/aac", {"audio/MPEG4-GENERIC"}},
        {"/g726", {"audio/G726-24"}},
        {"/l16", {"audio/L16"}},
        {"/meta", {"application/VND.ONVIF.METADATA"}},
    };
    Player player;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        RTSPClient client(player.env, peer.url(c.path));
        std::string sdp;
        int code = 0;
        client.sendDescribeCommand([&](RTSPClient *, int rc, const std::string &text) {
            code = rc;
            sdp = text;
        });
        // The server builds the stream's encoder before it answers.
        ASSERT_TRUE(player.runUntil([&] { return code != 0; }, 15000));
        ASSERT_EQ(code, 200);
        auto session = MediaSession::createNew(player.env, sdp);
        ASSERT_TRUE(session);
        std::vector<std::string> media;
        for (auto &s : session->subsessions())
            media.push_back(std::string(s->mediumName()) + "/" + s->codecName());
        EXPECT_EQ(media, c.media);
        if (std::string(c.path) == "/h264") {
            EXPECT_EQ(parseSPropParameterSets(session->subsessions()[0]->attrVal_str("sprop-parameter-sets")).size(),
                      2u);
        }
    }
}

TEST(BuiltInFramers, MetadataDocumentsAndL16Samples)
{
    Peer peer;
    ASSERT_TRUE(peer.start());
    Player meta;
    meta.start(peer.url("/meta"), false);
    ASSERT_TRUE(meta.runUntil([&] { return meta.sink("application") && meta.sink("application")->frames >= 2; }, 5000));
    // One frame per document: 3 packets joined up to the marker bit.
    RTPReceptionStats *stats = meta.stats("application");
    ASSERT_NE(stats, nullptr);
    EXPECT_GE(stats->totNumPacketsReceived(), 3 * meta.sink("application")->frames);

    Player l16;
    l16.start(peer.url("/l16"), true);
    EXPECT_TRUE(l16.runUntil([&] { return l16.sink("audio") && l16.sink("audio")->frames >= 20; }, 5000));
}

} // namespace
