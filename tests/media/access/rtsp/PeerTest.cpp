// The client against GStreamer's RTSP server (tests/peers/rtsp_peer.py) on
// 127.0.0.1: the whole exchange as the RTSP access module drives it.
#include "PeerSession.h"
#include "support/HttpPolicyFixture.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <thread>

using namespace TvRtsp;

namespace
{

using namespace TvRtspTest;

class PlaySession : public ::testing::TestWithParam<bool>
{
};

TEST_P(PlaySession, H264AndAudioWithSenderReportTimesAndTeardown)
{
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

using Refusal = TkNetwork::HttpSecurityPolicy::Refusal;

TkNetwork::HttpSecurityPolicy &policy()
{
    return TkNetwork::HttpSecurityPolicy::instance();
}

class Authentication : public HttpTest::PolicyTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(Authentication, CredentialsOutOfTheRequestLineAndWrongPasswordRefused)
{
    Peer peer;
    ASSERT_TRUE(peer.start({"--auth", GetParam()}));
    policy().setBasicOverPlainHttpAllowed("127.0.0.1", peer.port, true);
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

class CredentialPolicy : public HttpTest::PolicyTest
{
};

// Caught: a Basic challenge was answered whatever the policy said, sending the password readable by anyone on
// the way.
TEST_F(CredentialPolicy, BasicOnlyWhereAllowedForTheServerDigestAlways)
{
    const struct {
        const char *scheme;
        bool allowBasic;
        int describe;
        bool credentialsSent;
        Refusal noted;
    } cases[] = {
        {"basic", false, 401, false, Refusal::OnlyBasicOverPlainHttp},
        {"basic", true, 200, true, Refusal::None},
        {"digest", false, 200, true, Refusal::None},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.scheme) + (c.allowBasic ? " allowed" : ""));
        policy().clear();
        Peer peer;
        ASSERT_TRUE(peer.start({"--auth", c.scheme}));
        // Another port of the same host allowed: not this server.
        policy().setBasicOverPlainHttpAllowed("127.0.0.1", peer.port + 1, true);
        if (c.allowBasic)
            policy().setBasicOverPlainHttpAllowed("127.0.0.1", peer.port, true);
        Player player;
        player.start(peer.url("/mjpeg", "admin:s3cret@"), false);
        ASSERT_TRUE(player.runUntil([&] { return player.codes.count("DESCRIBE") > 0; }, 5000));
        EXPECT_EQ(player.lastCode("DESCRIBE"), c.describe);
        bool sent = false;
        for (const std::string &line : peer.requestsUntil("none", 500))
            sent |= line.find("auth=1") != std::string::npos;
        EXPECT_EQ(sent, c.credentialsSent);
        EXPECT_EQ(policy().lastRefusal("127.0.0.1", peer.port), c.noted);
    }
}

// The "AUTHORIZATION <method> <uri>" lines of rtsp_fault_peer.py until none comes for quietMs.
std::vector<std::string> authorizedRequests(TvTest::PeerProcess &peer, int quietMs = 500)
{
    std::vector<std::string> lines;
    for (std::string line; !(line = peer.waitForLine("AUTHORIZATION ", quietMs)).empty();)
        lines.push_back(line);
    return lines;
}

// Caught: after a redirection the Authorization answered to the first server went to the next one unasked, and
// that one's challenge was answered too.
TEST_F(CredentialPolicy, ARedirectionTakesTheCredentialsOnlyToTheServerTheyWereGivenFor)
{
    Peer other;
    ASSERT_TRUE(other.start({"--auth", "digest"}));
    const int port = TvTest::freeTcpPort();
    const std::string first = "rtsp://127.0.0.1:" + std::to_string(port);
    const struct {
        const char *name;
        std::string location;
        int describe;
        std::vector<std::string> authorized; // the DESCRIBE requests that reached the first server with credentials
    } cases[] = {
        {"another port", other.url("/mjpeg"), 401, {"DESCRIBE " + first + "/cam"}},
        {"the same server", first + "/other", 200, {"DESCRIBE " + first + "/cam", "DESCRIBE " + first + "/other"}},
    };
    policy().setBasicOverPlainHttpAllowed("127.0.0.1", port, true);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TvTest::PeerProcess redirecting;
        ASSERT_TRUE(
            redirecting.start({"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/rtsp_fault_peer.py", "--mode",
                               "stream", "--port", std::to_string(port), "--redirect-to", c.location}));
        ASSERT_EQ(redirecting.waitForPort(), port);
        Player player;
        player.start("rtsp://admin:s3cret@127.0.0.1:" + std::to_string(port) + "/cam", false);
        ASSERT_TRUE(player.runUntil([&] { return player.codes.count("DESCRIBE") > 0; }, 5000));
        EXPECT_EQ(player.lastCode("DESCRIBE"), c.describe);
        std::vector<std::string> describes;
        for (const std::string &line : authorizedRequests(redirecting))
            if (line.rfind("DESCRIBE ", 0) == 0)
                describes.push_back(line);
        EXPECT_EQ(describes, c.authorized);
        for (const std::string &line : other.requestsUntil("none", 500))
            EXPECT_NE(line.find("auth=0"), std::string::npos) << line;
    }
}

TEST(KeepAlive, OptionsEveryTenSecondsOutliveTheSessionTimeOut)
{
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
        {"/h264inband", {"video/H264"}},
        {"/h264big", {"video/H264"}},
        {"/h265cra", {"video/H265"}},
        {"/jpegl16", {"video/JPEG", "audio/L16"}},
        {"/stall", {"application/VND.ONVIF.METADATA"}},
        {"/nomark", {"application/VND.ONVIF.METADATA"}},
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
        if (std::string(c.path) == "/h265cra") {
            const MediaSubsession &s = *session->subsessions()[0];
            auto sets = parseH265SPropParameterSets(s.attrVal_str("sprop-vps"), s.attrVal_str("sprop-sps"),
                                                    s.attrVal_str("sprop-pps"));
            ASSERT_EQ(sets.size(), 3u);
            std::vector<int> types;
            for (const std::string &set : sets)
                types.push_back((uint8_t(set[0]) >> 1) & 0x3F);
            EXPECT_EQ(types, (std::vector<int>{32, 33, 34}));
        }
    }
}

// The size ffprobe reads from a path's first video stream, as "WxH"; empty
// when the path sends nothing for 20 s.
std::string probedSize(const Peer &peer, const std::string &path)
{
    std::string out;
    TvTest::runCommand("ffprobe -v error -rtsp_transport tcp -timeout 20000000 -select_streams v:0 "
                       "-show_entries stream=width,height "
                       "-of csv=s=x:p=0 " +
                           TvTest::shellQuote(peer.url(path)),
                       &out);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

TEST(PeerMounts, SubStreamSmallBarsAndAliasesHaveTheSizesOfTheirMounts)
{
    Peer peer;
    ASSERT_TRUE(peer.start({"--alias", "/Streaming/channels/101=/h264hd", "--alias",
                            "/Streaming/channels/102?transportmode=unicast=/h264sub", "--mjpeg-alias", "/cam?x=1"}));
    const std::pair<const char *, const char *> cases[] = {
        {"/h264sub", "640x360"},
        {"/barssmall", "320x180"},
        {"/Streaming/channels/101", "1920x1080"},
        // The alias's query is not matched.
        {"/Streaming/channels/102?transportmode=unicast", "640x360"},
        {"/Streaming/channels/102", "640x360"},
        {"/cam", "640x480"},
    };
    for (const auto &[path, size] : cases)
        EXPECT_EQ(probedSize(peer, path), size) << path;
}

TEST(PeerMounts, EveryPathOfASharedMountPlaysItsOneEncoding)
{
    Peer peer;
    ASSERT_TRUE(peer.start({"--alias", "/Streaming/channels/102=/h264sub", "--alias", "/sub=/h264sub"}));
    Player players[3];
    const char *paths[] = {"/h264sub", "/Streaming/channels/102", "/sub"};
    for (int i = 0; i < 3; ++i)
        players[i].start(peer.url(paths[i]), true);
    // Each loop runs on its own: each takes its turn until all have pictures.
    const auto received = [](Player &p) { return p.sink("video") && p.sink("video")->frames >= 10; };
    const int64_t deadline = monotonicMicros() + 20000000;
    bool all = false;
    while (!all && monotonicMicros() < deadline) {
        all = true;
        for (Player &p : players)
            all = p.runUntil([&] { return received(p); }, 50) && all;
    }
    ASSERT_TRUE(all);
    // One payloader for the three: the same source, whatever the path.
    const uint32_t ssrc = players[0].stats("video")->SSRC();
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(players[i].stats("video")->SSRC(), ssrc) << paths[i];
}

// A shared mount encodes only while it has clients: a mount played once does
// not take the peer's CPU for the rest of its run, and its next client gets
// pictures from an encoding started again.
TEST(PeerMounts, ASharedMountsEncodingStopsWithItsLastClientAndStartsAgainWithTheNext)
{
    Peer peer;
    ASSERT_TRUE(peer.start());
    const auto played = [&] {
        Player player;
        player.start(peer.url("/h264hd"), true);
        const bool pictures =
            player.runUntil([&] { return player.sink("video") && player.sink("video")->frames >= 10; }, 30000);
        if (player.session)
            player.client->sendTeardownCommand(*player.session, nullptr);
        peer.requestsUntil("TEARDOWN", 10000);
        return pictures;
    };
    ASSERT_TRUE(played());
    // An encoder of 1920x1080 pictures at 25 a second takes a good part of a
    // core; once stopped, the peer's CPU over a second is next to nothing.
    const int64_t deadline = monotonicMicros() + 30000000;
    double used = 1;
    while (monotonicMicros() < deadline) {
        const double before = TvTest::processCpuSeconds(peer.process.pid());
        std::this_thread::sleep_for(std::chrono::seconds(1));
        used = TvTest::processCpuSeconds(peer.process.pid()) - before;
        if (used >= 0 && used < 0.05)
            break;
    }
    EXPECT_LT(used, 0.05) << "the mount's encoder still runs without a client";
    EXPECT_TRUE(played()) << "no pictures from the encoding started again";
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
