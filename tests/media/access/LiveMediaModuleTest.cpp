// The "livemedia" access module against GStreamer's RTSP server
// (tests/peers/rtsp_peer.py) on 127.0.0.1, with a handler recording every call.

#include "media/access/LiveMediaModule.h"
#include "media/access/rtsp/RtspText.h"
#include "media/modules/ModulesController.h"
#include "media/types/FrameBuffer.h"
#include "media/types/PacketType.h"
#include "support/HttpPolicyFixture.h"
#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/media/CodecMedia.h"
#include "support/media/RtspAddresses.h"
#include "toolkit/system/HttpSecurityPolicy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

struct Call {
    enum Kind { Begin, ContentType, Data, End, Statistics } kind;
    explicit Call(Kind k, std::string t = std::string()) : kind(k), text(std::move(t)) {}
    std::string text; // source name or data bytes
    int32_t number = 0;
    int32_t flags = 0;
    IModuleDataInfos infos;
    IAccessStatisticsInfos statistics;
    Clock::time_point at = Clock::now();
};

class Recorder : public IAccessModuleHandler
{
public:
    bool onContentType(IAccessModuleContext *, int32_t type, int32_t flags) override
    {
        Call c{Call::ContentType};
        c.number = type;
        c.flags = flags;
        add(c);
        return !refuseContentType;
    }
    bool onAccessBegin(IAccessModuleContext *, const char *text) override
    {
        add(Call{Call::Begin, text ? text : ""});
        return !refuseBegin;
    }
    bool onAccessEnd(IAccessModuleContext *context, const char *text) override
    {
        Call c{Call::End, text ? text : ""};
        c.number = context->endResult(); // what the module told before the end
        add(c);
        return true;
    }
    void onError(const ModuleError &error) override
    {
        ++errors;
        auto text = [](const TkCore::String &t) { return std::string(t.c_str() ? t.c_str() : ""); };
        std::lock_guard<std::mutex> lock(m_mutex);
        m_errors.push_back(std::to_string(error.code()) + " " + text(error.domain()) + "/" + text(error.domainCode()) +
                           " " + text(error.message()));
    }
    bool onAccessData(IAccessModuleContext *, const uint8_t *data, uint32_t length, int32_t *flags,
                      IModuleDataInfos *infos) override
    {
        Call c{Call::Data, std::string(reinterpret_cast<const char *>(data), length)};
        c.flags = *flags;
        c.infos = *infos;
        add(c);
        return !(refuseStream >= 0 && infos->streamIndex == refuseStream);
    }
    void onStatistics(IAccessStatisticsInfos *statistics, const TkCore::Timeval *) override
    {
        Call c{Call::Statistics};
        c.statistics = *statistics;
        add(c);
    }

    std::vector<Call> calls() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    std::vector<Call> ofKind(Call::Kind kind) const
    {
        std::vector<Call> out;
        for (const Call &c : calls())
            if (c.kind == kind)
                out.push_back(c);
        return out;
    }
    std::vector<Call> dataOf(int32_t stream) const
    {
        std::vector<Call> out;
        for (const Call &c : ofKind(Call::Data))
            if (c.infos.streamIndex == stream)
                out.push_back(c);
        return out;
    }
    // "<code> <domain>/<domain code> <message>" of each error, in order.
    std::vector<std::string> errorTexts() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_errors;
    }
    size_t dataCount(int32_t stream) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return stream == 0 ? m_video : m_other;
    }

    bool refuseBegin = false;
    bool refuseContentType = false;
    int32_t refuseStream = -1;
    std::atomic<int> errors{0};

private:
    void add(const Call &c)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(c);
        if (c.kind == Call::Data)
            ++(c.infos.streamIndex == 0 ? m_video : m_other);
    }
    mutable std::mutex m_mutex;
    std::vector<Call> m_calls;
    std::vector<std::string> m_errors;
    size_t m_video = 0, m_other = 0;
};

LiveMediaModule &module()
{
    static LiveMediaModule *m = [] {
        auto *created = new LiveMediaModule(nullptr);
        created->initialize();
        return created;
    }();
    return *m;
}

struct Peer {
    TvTest::PeerProcess process;
    int port = -1;
    // script: a peer of tests/peers (the GStreamer server, or rtsp_fault_peer.py for broken servers).
    explicit Peer(std::vector<std::string> options = {}, const std::string &script = "rtsp_peer.py")
    {
        std::vector<std::string> argv = {"/usr/bin/python3", TvTest::sourceDir() + "/tests/peers/" + script, "--port",
                                         "0"};
        argv.insert(argv.end(), options.begin(), options.end());
        if (process.start(argv))
            port = process.waitForPort();
    }
    // Ends the server at once, as a crash or a power cut does (no TEARDOWN, no BYE).
    void kill()
    {
        ::kill(process.pid(), SIGKILL);
        process.stop();
    }
    TkCore::Url url(const std::string &path, const std::string &userInfo = "") const
    {
        return TkCore::Url::fromString(
            TkCore::String(("rtsp://" + userInfo + "127.0.0.1:" + std::to_string(port) + path).c_str()));
    }
    // Request lines ("<method> <uri> ...") until one begins with prefix, or the time-out.
    std::vector<std::string> requestsUntil(const std::string &prefix, int timeoutMs = 3000)
    {
        std::vector<std::string> lines;
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            std::string line = process.waitForLine("REQUEST ", int(left) + 1);
            if (line.empty())
                break;
            lines.push_back(line);
            if (line.rfind(prefix, 0) == 0)
                break;
        }
        return lines;
    }
};

// One access on its own context; stopWhen is polled from another thread, which aborts when it holds.
struct Access {
    std::unique_ptr<LiveMediaModuleContext> context;
    Recorder recorder;
    int32_t result = -1;
    double seconds = 0;

    explicit Access(bool withHandler = true, int32_t verbosity = 0)
        : context(static_cast<LiveMediaModuleContext *>(module().createContext(verbosity)))
    {
        if (withHandler)
            context->setHandler(&recorder);
    }
    int32_t run(const TkCore::Url &url, int timeoutMs, std::function<bool()> stopWhen = nullptr, int32_t flags = 0)
    {
        std::atomic<bool> done{false};
        std::thread watcher([&] {
            const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
            while (!done && Clock::now() < deadline && !(stopWhen && stopWhen()))
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (!done)
                context->abort();
        });
        const auto begin = Clock::now();
        result = context->start(url, &flags);
        seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        done = true;
        watcher.join();
        return result;
    }
};

// Keep-alive requests among the peer's request lines: GET_PARAMETER or OPTIONS naming the session.
int keepAlives(const std::vector<std::string> &lines)
{
    int count = 0;
    for (const std::string &line : lines)
        count += (line.rfind("GET_PARAMETER", 0) == 0 || line.rfind("OPTIONS", 0) == 0) &&
                 line.find("session=1") != std::string::npos;
    return count;
}

std::string warnings(const TvTest::LogCapture &log)
{
    std::string out;
    for (const TvTest::LogLine &line : log.lines())
        if (line.level <= TkCore::LogLevelWarning)
            out += line.text + "\n";
    return out;
}

int nalType264(const Call &c)
{
    return c.text.empty() ? -1 : uint8_t(c.text[0]) & 0x1F;
}
int nalType265(const Call &c)
{
    return c.text.empty() ? -1 : (uint8_t(c.text[0]) >> 1) & 0x3F;
}

// ---------------------------------------------------------------------------

TEST(LiveMediaPayloads, TableByMediumAndCodecName)
{
    struct Case {
        const char *medium, *codec;
        DataType type;
        int32_t packetType, stream;
    };
    const Case cases[] = {
        {"video", "JPEG", DataType::video(DataType::VideoJPEG), 1, 0},
        {"VIDEO", "h264", DataType::video(DataType::VideoH264), 3, 0},
        {"video", "H265", DataType::video(DataType::VideoHEVC), 4, 0},
        {"video", "H263-1998", DataType::video(DataType::VideoILVR), 1, 0},
        {"audio", "pcma", DataType::audio(0x60000), 1, 1},
        {"audio", "PCMU", DataType::audio(0x70000), 1, 1},
        {"audio", "G726-24", DataType::audio(0x450018), 1, 1},
        {"audio", "MPEG4-GENERIC", DataType::audio(0xA1060000), 1, 1},
        {"application", "vnd.onvif.metadata", DataType::data(0x40000), 1, 2},
        // outside the table: dropped
        {"audio", "L16", DataType(), 0, -1},
        {"video", "MP4V-ES", DataType(), 0, -1},
        {"video", "H26", DataType(), 0, -1},
        {"text", "JPEG", DataType(), 0, -1},
        {"vide", "JPEG", DataType(), 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.medium) + "/" + c.codec);
        const LiveMediaPayload p = LiveMediaModuleContext::payloadOf(c.medium, c.codec);
        EXPECT_TRUE(p.dataType == c.type);
        EXPECT_EQ(p.packetType.value(), c.packetType);
        EXPECT_EQ(p.streamIndex, c.stream);
    }
}

TEST(LiveMediaContext, PacketTimesStrictlyIncreaseAndResetKeepsAnAbort)
{
    Access access;
    LiveMediaModuleContext &c = *access.context;
    const TkCore::Timeval t(1000, 999999);
    EXPECT_TRUE(c.nextPacketTime(t) == t);
    EXPECT_TRUE(c.nextPacketTime(t) == TkCore::Timeval(1001, 0));
    EXPECT_TRUE(c.nextPacketTime(TkCore::Timeval(900, 0)) == TkCore::Timeval(1001, 1));
    EXPECT_TRUE(c.nextPacketTime(TkCore::Timeval(2000, 0)) == TkCore::Timeval(2000, 0));

    c.setStatusCode(401);
    c.abort();
    c.reset();
    EXPECT_EQ(c.statusCode(), -1);
    EXPECT_TRUE(c.lastPacketTime().isNull());
    EXPECT_TRUE(c.isAborted());
    EXPECT_EQ(c.watchVariable(), 1);
    // An aborted context returns at once, with 1.
    Peer peer;
    ASSERT_GT(peer.port, 0);
    EXPECT_EQ(access.run(peer.url("/h264"), 5000), 1);
    EXPECT_LT(access.seconds, 2.0);
}

// ---------------------------------------------------------------------------
// The main road: H.264 with PCMA audio, over UDP and over the RTSP connection.

class LiveMediaMainRoad : public ::testing::TestWithParam<bool>
{
};

TEST_P(LiveMediaMainRoad, H264AndPcmaWithParameterSetsAndAbort)
{
    const bool tcp = GetParam();
    Peer peer;
    ASSERT_GT(peer.port, 0);
    TvTest::LogCapture log;
    Access access;
    access.context->setAccessOptions(tcp ? 1 : 0);
    // Keep-alive every 1.5 s; the no-data limit stays far away.
    access.context->setWatchdogPeriods(1500000, 30000);
    const TkCore::Url url = peer.url("/h264", "viewer:pw@");
    EXPECT_EQ(access.run(url, 5000), 1);
    const auto ended = Clock::now();

    const Recorder &r = access.recorder;
    const auto begins = r.ofKind(Call::Begin);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0].text, "rtsp://127.0.0.1:" + std::to_string(peer.port) + "/h264");
    ASSERT_EQ(r.ofKind(Call::End).size(), 1u);
    EXPECT_EQ(r.ofKind(Call::End)[0].number, IAccessModule::StartAborted);
    EXPECT_TRUE(
        log.contains(tcp ? "[Access::livemedia] Using transport TCP" : "[Access::livemedia] Using transport UDP"));
    EXPECT_TRUE(log.contains("[Access::livemedia] Starting access to rtsp://viewer:********@127.0.0.1:"));

    // Content type once, before the first frame; packet times strictly increasing.
    const auto calls = r.calls();
    int contentTypes = 0;
    bool dataBeforeContentType = false;
    TkCore::Timeval last;
    for (const Call &c : calls) {
        if (c.kind == Call::ContentType) {
            ++contentTypes;
            EXPECT_EQ(c.number, 1);
            EXPECT_EQ(c.flags, 0);
        }
        if (c.kind == Call::Data) {
            dataBeforeContentType |= contentTypes == 0;
            EXPECT_EQ(c.flags, 1);
            ASSERT_FALSE(c.infos.packetTime.isNull());
            // Injected parameter sets share the time of their picture; frames are strictly later.
            const bool parameterSet = c.infos.streamIndex == 0 && (nalType264(c) == 7 || nalType264(c) == 8);
            if (!last.isNull()) {
                ASSERT_TRUE(parameterSet ? last <= c.infos.packetTime : last < c.infos.packetTime);
            }
            last = c.infos.packetTime;
        }
    }
    EXPECT_EQ(contentTypes, 1);
    EXPECT_FALSE(dataBeforeContentType);

    const auto video = r.dataOf(0);
    const auto audio = r.dataOf(1);
    ASSERT_GT(video.size(), 50u);
    EXPECT_GT(audio.size(), 50u);
    for (const Call &c : video) {
        EXPECT_TRUE(c.infos.dataType == DataType::video(DataType::VideoH264));
        EXPECT_EQ(c.infos.packetType.value(), PacketType::H264);
    }
    for (const Call &c : audio) {
        EXPECT_TRUE(c.infos.dataType == DataType::audio(DataType::AudioPCMA));
        EXPECT_EQ(c.infos.packetType.value(), PacketType::WholeFrame);
    }
    // Every IDR picture reaches the decoder after an SPS and a PPS (the stream's own or the SDP's).
    int idrs = 0;
    bool sps = false, pps = false;
    for (size_t i = 0; i < video.size(); ++i) {
        const int type = nalType264(video[i]);
        sps |= type == 7;
        pps |= type == 8;
        if (type == 5 && (i == 0 || nalType264(video[i - 1]) != 5)) {
            ++idrs;
            EXPECT_TRUE(sps && pps) << i;
            sps = pps = false;
        }
    }
    EXPECT_GE(idrs, 2);

    const auto lines = peer.requestsUntil("TEARDOWN");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("TEARDOWN rtsp://127.0.0.1:", 0), 0u) << lines.back();
    // One watchdog chain for the session, whatever the number of subsessions: the first OPTIONS and one
    // keep-alive (GET_PARAMETER, which the peer lists) per period of play (the first frame comes right after
    // the SETUPs).
    int options = 0;
    for (const std::string &line : lines)
        options += line.rfind("OPTIONS", 0) == 0 || line.rfind("GET_PARAMETER", 0) == 0;
    const double played = std::chrono::duration<double>(ended - r.ofKind(Call::Data).front().at).count();
    EXPECT_GE(options, 2);
    EXPECT_LE(options - 1, int(played / 1.5) + 1) << played << " s";
}

INSTANTIATE_TEST_SUITE_P(Transport, LiveMediaMainRoad, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Tcp" : "Udp"; });

TEST(LiveMediaTransport, TcpOnlyPeerPlaysOnlyOverTheRtspConnection)
{
    Peer peer({"--tcp-only"});
    ASSERT_GT(peer.port, 0);
    TvTest::LogCapture log;
    {
        // Every SETUP refused: the session fails at once instead of waiting for frames.
        Access udp;
        EXPECT_EQ(udp.run(peer.url("/mjpeg"), 8000), 2);
        EXPECT_LT(udp.seconds, 5.0);
        EXPECT_TRUE(
            log.contains("[Access::livemedia] Failed to set up the video/JPEG subsession: 461", TkCore::LogLevelError));
        EXPECT_TRUE(log.contains("[Access::livemedia] No subsession could be set up", TkCore::LogLevelError));
        EXPECT_TRUE(udp.recorder.ofKind(Call::Data).empty());
    }
    Access tcp;
    tcp.context->setAccessOptions(1);
    EXPECT_EQ(tcp.run(peer.url("/mjpeg"), 8000,
                      [&] { return tcp.recorder.dataCount(0) >= 10 && tcp.recorder.dataCount(1) >= 10; }),
              1);
    const auto video = tcp.recorder.dataOf(0);
    ASSERT_GE(video.size(), 10u);
    for (const Call &c : video) {
        EXPECT_TRUE(c.infos.dataType == DataType::video(DataType::VideoJPEG));
        ASSERT_GE(c.text.size(), 4u);
        EXPECT_EQ(uint8_t(c.text[c.text.size() - 2]), 0xFF);
        EXPECT_EQ(uint8_t(c.text.back()), 0xD9);
    }
    for (const Call &c : tcp.recorder.dataOf(1))
        EXPECT_TRUE(c.infos.dataType == DataType::audio(DataType::AudioPCMU));
}

// ---------------------------------------------------------------------------
// Data types of the other mounts.

struct MountCase {
    const char *name;
    const char *path;
    int32_t stream;
    DataType type;
    int32_t packetType;
    int32_t otherStream; // a second stream expected beside it, -1 for none
};

class LiveMediaMounts : public ::testing::TestWithParam<MountCase>
{
};

TEST_P(LiveMediaMounts, FramesCarryTheirDataType)
{
    const MountCase &m = GetParam();
    Peer peer;
    ASSERT_GT(peer.port, 0);
    Access access;
    const int32_t stream = m.stream;
    EXPECT_EQ(
        access.run(peer.url(m.path), 15000,
                   [&] { return stream == 0 ? access.recorder.dataCount(0) >= 8 : access.recorder.dataCount(1) >= 3; }),
        1);
    const auto calls = access.recorder.ofKind(Call::Data);
    size_t matching = 0;
    for (const Call &c : calls) {
        EXPECT_TRUE(c.infos.streamIndex == m.stream || c.infos.streamIndex == m.otherStream) << c.infos.streamIndex;
        if (c.infos.streamIndex != m.stream)
            continue;
        ++matching;
        EXPECT_TRUE(c.infos.dataType == m.type);
        EXPECT_EQ(c.infos.packetType.value(), m.packetType);
        EXPECT_FALSE(c.infos.frameTime.isNull());
    }
    EXPECT_GE(matching, m.stream == 0 ? 8u : 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Payloads, LiveMediaMounts,
    ::testing::Values(MountCase{"H265", "/h265", 0, DataType::video(DataType::VideoHEVC), 4, -1},
                      MountCase{"H263", "/h263", 0, DataType::video(DataType::VideoILVR), 1, -1},
                      MountCase{"Aac", "/aac", 1, DataType::audio(DataType::AudioAAC), 1, -1},
                      MountCase{"G726", "/g726", 1, DataType::audio(DataType::AudioG726_24), 1, -1},
                      MountCase{"Onvif", "/meta", 2, DataType::data(DataType::DataONVIF), 1, -1},
                      // L16 audio is outside the table: dropped while the video goes on
                      MountCase{"JpegBesideL16", "/jpegl16", 0, DataType::video(DataType::VideoJPEG), 1, -1}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Parameter sets.

// Packets fed straight into the source of the only subsession of an SDP text (video, payload type 96), its
// frames handed by a DummySink to the access's recorder.
class FedSubsession
{
public:
    FedSubsession(Access &access, const std::string &rtpmap, const std::string &fmtp)
        : m_access(access), m_context(*access.context),
          m_session(TvRtsp::MediaSession::createNew(
              m_context.environment(), "v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=test\r\nc=IN IP4 127.0.0.1\r\n"
                                       "t=0 0\r\nm=video 0 RTP/AVP 96\r\na=rtpmap:96 " +
                                           rtpmap + "/90000\r\n" + (fmtp.empty() ? "" : "a=fmtp:96 " + fmtp + "\r\n") +
                                           "a=control:track0\r\n"))
    {
        if (!m_session || m_session->subsessions().empty() || !m_session->subsessions()[0]->initiate())
            return;
        m_subsession = m_session->subsessions()[0].get();
        m_sink = std::make_unique<DummySink>(&m_context, m_subsession, 100000);
        m_sink->startPlaying(*m_subsession->readSource(), [] {});
    }
    ~FedSubsession()
    {
        if (m_sink)
            m_sink->stopPlaying();
    }
    bool ready() const { return m_sink != nullptr; }

    // One RTP packet of SSRC 0x1234, marked or not, carrying the payload.
    void feed(uint16_t sequence, uint32_t timestamp, bool marker, const std::vector<uint8_t> &payload)
    {
        std::vector<uint8_t> packet = {0x80,
                                       uint8_t((marker ? 0x80 : 0) | 96),
                                       uint8_t(sequence >> 8),
                                       uint8_t(sequence),
                                       uint8_t(timestamp >> 24),
                                       uint8_t(timestamp >> 16),
                                       uint8_t(timestamp >> 8),
                                       uint8_t(timestamp),
                                       0,
                                       0,
                                       0x12,
                                       0x34};
        packet.insert(packet.end(), payload.begin(), payload.end());
        m_subsession->rtpSource()->receivePacket(packet.data(), packet.size());
        for (int i = 0; i < 5; ++i)
            m_context.scheduler().singleStep(1000);
    }
    // The video frames delivered, once count of them came or the loop turned a while.
    std::vector<Call> video(size_t count)
    {
        for (int i = 0; i < 20 && m_access.recorder.dataCount(0) < count; ++i)
            m_context.scheduler().singleStep(10000);
        return m_access.recorder.dataOf(0);
    }

private:
    Access &m_access;
    LiveMediaModuleContext &m_context;
    std::unique_ptr<TvRtsp::MediaSession> m_session;
    TvRtsp::MediaSubsession *m_subsession = nullptr;
    std::unique_ptr<DummySink> m_sink;
};

// The SDP's records go before each IDR picture until the stream sends an SPS or PPS of its own.
TEST(LiveMediaParameterSets, SdpSetsPrecedeIdrPicturesUntilInBandOnesCome)
{
    const std::string spsRecord("\x67\x42\xC0\x1E\xD9", 5), ppsRecord("\x68\xCB\x8C\xB2", 4);
    Access access;
    FedSubsession fed(access, "H264",
                      "packetization-mode=1;sprop-parameter-sets=" + TvRtsp::base64Encode(spsRecord) + "," +
                          TvRtsp::base64Encode(ppsRecord));
    ASSERT_TRUE(fed.ready());

    // NAL types sent, one picture per marked packet; then the types delivered.
    const int sent[] = {1, 5, 1, 5, 7, 8, 5, 1, 5};
    const std::vector<int> expected = {1, 7, 8, 5, 1, 7, 8, 5, 7, 8, 5, 1, 5};
    uint16_t sequence = 100;
    uint32_t timestamp = 9000;
    for (int type : sent) {
        fed.feed(sequence++, timestamp, true, {uint8_t(0x60 | type), 0xAA, 0xBB, 0xCC});
        timestamp += 3600;
    }
    const auto video = fed.video(expected.size());
    std::vector<int> types;
    for (const Call &call : video)
        types.push_back(nalType264(call));
    EXPECT_EQ(types, expected);
    ASSERT_EQ(video.size(), expected.size());
    EXPECT_EQ(video[1].text, spsRecord);
    EXPECT_EQ(video[2].text, ppsRecord);
    EXPECT_TRUE(video[2].infos.packetTime == video[3].infos.packetTime);
    EXPECT_TRUE(access.context->h264ParameterSetsSeen());
}

// Pictures of 4 slices, parameter sets only in the SDP: the SDP's records go once before each key picture, in
// front of its first slice (first_mb_in_slice 0, first_slice_segment_in_pic_flag), never between its slices,
// which would cut the picture into one-slice key pictures. Slices fed straight into the subsession's source.
TEST(LiveMediaParameterSets, SdpSetsGoOnceBeforeTheFirstSliceOfAKeyPicture)
{
    struct Case {
        const char *name;
        const char *rtpmap;
        std::string fmtp;
        uint8_t keyType, otherType;
        std::vector<int> parameterSets; // the SDP's records, by type, in the order delivered
    };
    const std::string sps("\x67\x42\xC0\x1E\xD9", 5), pps("\x68\xCB\x8C\xB2", 4);
    const std::string vps265("\x40\x01\x0C\x01", 4), sps265("\x42\x01\x01\x01", 4), pps265("\x44\x01\xC1\x73", 4);
    const Case cases[] = {
        {"H.264",
         "H264",
         "packetization-mode=1;sprop-parameter-sets=" + TvRtsp::base64Encode(sps) + "," + TvRtsp::base64Encode(pps),
         5,
         1,
         {7, 8}},
        {"H.265",
         "H265",
         "sprop-vps=" + TvRtsp::base64Encode(vps265) + ";sprop-sps=" + TvRtsp::base64Encode(sps265) +
             ";sprop-pps=" + TvRtsp::base64Encode(pps265),
         19,
         1,
         {32, 33, 34}},
    };
    constexpr int Slices = 4;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        const bool h264 = std::string(k.rtpmap) == "H264";
        Access access;
        FedSubsession fed(access, k.rtpmap, k.fmtp);
        ASSERT_TRUE(fed.ready());
        // A key picture, a non-key one, a key one; each slice in its packet, the last one marked.
        std::vector<int> expected;
        uint16_t sequence = 100;
        uint32_t timestamp = 9000;
        for (uint8_t type : {k.keyType, k.otherType, k.keyType}) {
            if (type == k.keyType)
                expected.insert(expected.end(), k.parameterSets.begin(), k.parameterSets.end());
            for (int slice = 0; slice < Slices; ++slice) {
                // The first bit after the header tells the picture's first slice.
                const uint8_t first = slice == 0 ? 0x80 : 0x40;
                fed.feed(sequence++, timestamp, slice == Slices - 1,
                         h264 ? std::vector<uint8_t>{uint8_t(0x60 | type), first, 0xBB, uint8_t(slice)}
                              : std::vector<uint8_t>{uint8_t(type << 1), 0x01, first, uint8_t(slice)});
                expected.push_back(type);
            }
            timestamp += 3600;
        }
        std::vector<int> types;
        for (const Call &call : fed.video(expected.size()))
            types.push_back(h264 ? nalType264(call) : nalType265(call));
        EXPECT_EQ(types, expected);
    }
}

// A camera that never sends SPS and PPS: the SDP's pair, as two calls, before every IDR picture.
TEST(LiveMediaParameterSets, SdpSetsPrecedeEveryIdrPictureOfAStreamWithoutInBandOnes)
{
    Peer peer;
    ASSERT_GT(peer.port, 0);
    Access access;
    const auto idrCount = [&] {
        int idrs = 0;
        const auto video = access.recorder.dataOf(0);
        for (size_t i = 0; i < video.size(); ++i)
            idrs += nalType264(video[i]) == 5 && (i == 0 || nalType264(video[i - 1]) != 5);
        return idrs;
    };
    EXPECT_EQ(access.run(peer.url("/h264small"), 20000, [&] { return idrCount() >= 3; }), 1);
    const auto video = access.recorder.dataOf(0);
    std::string sps, pps;
    int idrs = 0;
    for (size_t i = 0; i < video.size(); ++i) {
        const int type = nalType264(video[i]);
        if (type == 7 || type == 8) {
            // Only as the pair right before an IDR picture, the same records each time.
            ASSERT_LT(i + 2, video.size() + (type == 8));
            EXPECT_EQ(nalType264(video[type == 7 ? i + 2 : i + 1]), 5) << i;
            std::string &kept = type == 7 ? sps : pps;
            if (kept.empty())
                kept = video[i].text;
            EXPECT_EQ(video[i].text, kept);
            EXPECT_TRUE(video[i].infos.packetTime ==
                        video[type == 7 ? i + 2 : i + 1].infos.packetTime); // the picture's infos
        }
        if (type == 5 && (i == 0 || nalType264(video[i - 1]) != 5)) {
            ++idrs;
            ASSERT_GE(i, 2u);
            EXPECT_EQ(nalType264(video[i - 2]), 7) << i;
            EXPECT_EQ(nalType264(video[i - 1]), 8) << i;
        }
    }
    EXPECT_GE(idrs, 3);
    EXPECT_FALSE(sps.empty());
    EXPECT_FALSE(pps.empty());
    EXPECT_FALSE(access.context->h264ParameterSetsSeen());
}

TEST(LiveMediaParameterSets, OpenGopH265GetsThemBeforeEveryRandomAccessPicture)
{
    Peer peer;
    ASSERT_GT(peer.port, 0);
    Access access;
    EXPECT_EQ(access.run(peer.url("/h265cra"), 20000,
                         [&] {
                             int cra = 0;
                             for (const Call &c : access.recorder.dataOf(0))
                                 cra += nalType265(c) == 21;
                             return cra >= 2;
                         }),
              1);
    const auto video = access.recorder.dataOf(0);
    int irap = 0, cra = 0;
    for (size_t i = 0; i < video.size(); ++i) {
        const int type = nalType265(video[i]);
        if (type < 16 || type > 21)
            continue;
        if (i > 0 && nalType265(video[i - 1]) >= 16 && nalType265(video[i - 1]) <= 21)
            continue; // another slice of the same picture
        ++irap;
        cra += type == 21;
        ASSERT_GE(i, 3u);
        EXPECT_EQ(nalType265(video[i - 3]), 32);
        EXPECT_EQ(nalType265(video[i - 2]), 33);
        EXPECT_EQ(nalType265(video[i - 1]), 34);
    }
    EXPECT_GE(cra, 2);
    EXPECT_GE(irap, cra);
    EXPECT_FALSE(access.context->h265ParameterSetsSeen());
}

// Cameras that send their parameter sets once, before the first picture, through the RTSP access and the
// depacketizer to a decoder opened again with other threads at a later key picture: the SDP's sets stop once
// the stream's own came, and every picture comes out as a one-thread decode gives it. 4K without its rate is
// timed on one thread, too slow; a 6 MP camera at 30 fps gets frame threads from the estimate, then one thread.
TEST(LiveMediaParameterSets, StreamThatSendsThemOnceDecodesAcrossADecoderOpenedAgain)
{
    Peer peer({"--tcp-only", "--h265-once"});
    ASSERT_GT(peer.port, 0) << peer.process.lastLines();
    struct Case {
        const char *path;
        const char *size;
        int fps;
        double decodeMs;
        std::vector<std::string> threads;
    };
    const Case cases[] = {
        {"/h265once4k", "3840x2160", 25, 35, {"2 frame threads for 3840x2160 at 25.0 fps"}},
        {"/h265once6mp",
         "3072x2048",
         30,
         18,
         {"2 frame threads for 3072x2048 at 30.0 fps", "one thread for 3072x2048 at 30.0 fps"}},
    };
    constexpr int Pictures = 30;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        TvTest::LogCapture log;
        Access access;
        // Over the RTSP connection: pictures of a few hundred kilobytes lose no packet.
        access.context->setAccessOptions(1);
        const auto pictures = [&] {
            int count = 0;
            for (const Call &call : access.recorder.dataOf(0))
                count += nalType265(call) <= 31 && call.text.size() > 2 && (uint8_t(call.text[2]) & 0x80);
            return count;
        };
        EXPECT_EQ(access.run(peer.url(c.path), 60000, [&] { return pictures() > Pictures; }), 1) << warnings(log);
        std::vector<CodecMedia::Bytes> units;
        for (const Call &call : access.recorder.dataOf(0))
            units.emplace_back(call.text.begin(), call.text.end());
        // The clip's one pass: on a loaded machine more pictures than asked for may come before the access
        // stops, and the peer's loop starts the clip again with its sets.
        const auto vpsAt = [&](size_t i) { return !units[i].empty() && ((units[i][0] >> 1) & 0x3F) == 32; };
        for (size_t i = 0, seen = 0; i < units.size(); ++i)
            if (vpsAt(i) && ++seen == 2) {
                units.resize(i);
                break;
            }
        // One VPS, SPS and PPS, before the first picture.
        std::vector<size_t> sets, irap;
        for (size_t i = 0; i < units.size(); ++i) {
            const int type = units[i].empty() ? -1 : (units[i][0] >> 1) & 0x3F;
            if (type >= 32 && type <= 34)
                sets.push_back(i);
            if (type >= 16 && type <= 21 && (units[i][2] & 0x80))
                irap.push_back(i);
        }
        ASSERT_EQ(sets.size(), 3u);
        ASSERT_GE(irap.size(), 3u) << "an IDR picture every 12";
        EXPECT_LT(sets.back(), irap.front());
        // Whole pictures up to the last one that came.
        while (!units.empty() && !(((units.back()[0] >> 1) & 0x3F) <= 31 && (units.back()[2] & 0x80)))
            units.pop_back();
        if (!units.empty())
            units.pop_back();
        CodecMedia::Packetized packetized;
        CodecMedia::packetizeUnits(units, packetized, true, PacketType::H265, 1000000 / c.fps);
        ASSERT_GE(packetized.frames.size(), size_t(Pictures));
        const std::vector<const FrameBuffer *> frames(packetized.frames.begin(), packetized.frames.end());
        const CodecMedia::DecodeRun threaded =
            CodecMedia::decodeStream(frames, DataType::VideoHEVC, CodecMedia::FakeMachine(8, c.decodeMs));
        const CodecMedia::DecodeRun single =
            CodecMedia::decodeStream(frames, DataType::VideoHEVC, CodecMedia::FakeMachine(2, c.decodeMs));
        EXPECT_EQ(threaded.threads, c.threads);
        // Timed at their key pictures, bare of sets, without a word of error.
        EXPECT_EQ(threaded.errors, std::vector<std::string>());
        EXPECT_EQ(single.errors, std::vector<std::string>());
        EXPECT_EQ(single.threads, std::vector<std::string>{"one thread for " + std::string(c.size) + " at " +
                                                           std::to_string(c.fps) + ".0 fps"});
        ASSERT_EQ(single.pictures.size(), frames.size());
        EXPECT_EQ(single.pictures.front().substr(0, std::string(c.size).size()), c.size);
        EXPECT_EQ(threaded.pictures.size(), single.pictures.size());
        EXPECT_EQ(threaded.pictures, single.pictures);
    }
}

// ---------------------------------------------------------------------------
// How sessions end.

TEST(LiveMediaEnd, ByeEndsTheSessionWithZero)
{
    Peer peer;
    ASSERT_GT(peer.port, 0);
    TvTest::LogCapture log;
    Access access;
    EXPECT_EQ(access.run(peer.url("/bye"), 20000), 0);
    EXPECT_TRUE(log.contains("[Access::livemedia] Received RTCP \"BYE\" on video/JPEG subsession"));
    EXPECT_GE(access.recorder.dataOf(0).size(), 20u);
    ASSERT_EQ(access.recorder.ofKind(Call::End).size(), 1u);
    EXPECT_EQ(access.recorder.ofKind(Call::End)[0].number, IAccessModule::StartEnded);
}

// VLC ends a session younger than its first sender report (about 5 s) with a BYE for SSRC 0 when it re-creates
// its output, as at the restart of a looped file, and closes the connection: the session ends at once, as an
// older one does on the BYE for its stream's SSRC, not when its media has been found silent.
TEST(LiveMediaEnd, ByeForSsrcZeroEndsAYoungSessionAtOnce)
{
    Peer peer({"--mode", "udp-stream", "--end-after", "1.5"}, "rtsp_fault_peer.py");
    ASSERT_GT(peer.port, 0);
    TvTest::LogCapture log;
    Access access;
    // Silence ends nothing inside this test: a lost connection's silence takes three 20 s checks, and media
    // missing for 20 s would be needed too. Only the BYE can end the session before the run is aborted.
    access.context->setWatchdogPeriods(20000000, 20000);
    access.context->setWatchdogCheckUs(20000000);
    std::atomic<bool> sent{false};
    std::thread watcher([&] { sent = !peer.process.waitForLine("BYE SENT ", 10000).empty(); });
    EXPECT_EQ(access.run(peer.url("/fault"), 15000), 0);
    watcher.join();
    ASSERT_TRUE(sent);
    EXPECT_TRUE(log.contains("[Access::livemedia] Received RTCP \"BYE\" on video/JPEG subsession"));
    EXPECT_GE(access.recorder.dataOf(0).size(), 8u);
    const auto ends = access.recorder.ofKind(Call::End);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].number, IAccessModule::StartEnded);
    // Ended by the BYE, not by the abort at the run's end.
    EXPECT_LT(access.seconds, 12.0);
}

TEST(LiveMediaEnd, StalledStreamFailsAfterTheNoDataPeriodAndKeepAlivesFlow)
{
    Peer peer;
    ASSERT_GT(peer.port, 0);
    TvTest::LogCapture log;
    Access access;
    // The first run (2.5 s after SETUP) must find the first document, sent a second after the stream starts.
    access.context->setWatchdogPeriods(2500000, 3000);
    EXPECT_EQ(access.run(peer.url("/stall"), 30000), 2);
    const auto data = access.recorder.dataOf(2);
    ASSERT_EQ(data.size(), 3u);
    const double afterLast = std::chrono::duration<double>(Clock::now() - data.back().at).count();
    // The no-data time, plus up to one period until the watchdog runs, plus slack for a loaded machine.
    EXPECT_GE(afterLast, 3.0);
    EXPECT_LE(afterLast, 3.0 + 2.5 + 2.0);
    EXPECT_TRUE(log.contains("[Access::livemedia] No data received in the last 3000 ms", TkCore::LogLevelDebug));
    // Handlers know the end is a failure: the depacketizer's held picture is not flushed 3 s late.
    ASSERT_EQ(access.recorder.ofKind(Call::End).size(), 1u);
    EXPECT_EQ(access.recorder.ofKind(Call::End)[0].number, IAccessModule::StartFailed);
    // The keep-alives: GET_PARAMETER on the session, which the server lists in "Public".
    EXPECT_GE(keepAlives(peer.requestsUntil("TEARDOWN")), 1);
}

TEST(LiveMediaEnd, StreamThatNeverDeliversFailsTenSecondsAfterSetup)
{
    // Real periods: the first watchdog run, 10 s after the first SETUP, finds no frame.
    Peer peer;
    ASSERT_GT(peer.port, 0);
    TvTest::LogCapture log;
    Access access;
    EXPECT_EQ(access.run(peer.url("/nomark"), 40000), 2);
    EXPECT_GE(access.seconds, 9.5);
    EXPECT_LE(access.seconds, 16.0);
    EXPECT_TRUE(log.contains("[Access::livemedia] No data received in the last 30000 ms", TkCore::LogLevelDebug));
    EXPECT_TRUE(access.recorder.ofKind(Call::Data).empty());
}

TEST(LiveMediaEnd, TruncatedFramesStopTheirSubsession)
{
    Peer peer;
    ASSERT_GT(peer.port, 0);
    TvTest::LogCapture log;
    Access access;
    // The first watchdog run ends a session that has had no frame yet: leave the encoder time to start.
    access.context->setWatchdogPeriods(4000000, 2000);
    access.context->setSinkBufferSize(1000);
    EXPECT_EQ(access.run(peer.url("/h264big"), 30000), 2);
    EXPECT_EQ(log.count("[Access::livemedia] Cannot demux data", TkCore::LogLevelError), 1);
}

// ---------------------------------------------------------------------------
// Who may send a session's media over UDP: the server it was set up with, no one else.

// Another host sends the camera's payload type and SSRC at the session's ports from the SETUP answer on, and
// goes on through a 1 s pause of the camera, during which it also says BYE for the camera's SSRC: none of its
// packets becomes a frame, the session goes on, and the camera's frames play before and after the pause.
TEST(LiveMediaSenders, AnotherHostsPacketsAndByeAreDroppedWhileTheCameraPlays)
{
    Peer peer({"--mode", "udp-stream", "--intruder", "127.0.0.2"}, "rtsp_fault_peer.py");
    ASSERT_GT(peer.port, 0);
    TvTest::LogCapture log;
    Access access;
    std::atomic<bool> byeSent{false}, resumed{false};
    Clock::time_point pausedAt, resumedAt;
    std::thread watcher([&] {
        if (!peer.process.waitForLine("PAUSED ", 10000).empty())
            pausedAt = Clock::now();
        byeSent = !peer.process.waitForLine("INTRUDER BYE ", 5000).empty();
        if (!peer.process.waitForLine("RESUMED ", 5000).empty()) {
            resumedAt = Clock::now();
            resumed = true;
        }
    });
    EXPECT_EQ(access.run(peer.url("/fault"), 15000,
                         [&] { return resumed && Clock::now() - resumedAt > std::chrono::milliseconds(1500); }),
              1);
    watcher.join();
    ASSERT_TRUE(resumed);
    EXPECT_TRUE(byeSent);
    EXPECT_FALSE(log.contains("Received RTCP \"BYE\""));
    const auto video = access.recorder.dataOf(0);
    size_t before = 0, after = 0;
    for (const Call &c : video) {
        EXPECT_EQ(c.text.find(std::string(16, '\xEE')), std::string::npos) << "a frame of the other host";
        before += c.at < pausedAt;
        after += c.at > resumedAt;
    }
    // 10 frames a second around the pause; slack for a loaded machine.
    EXPECT_GE(before, 6u);
    EXPECT_GE(after, 8u);
    EXPECT_EQ(log.count("[RTSP] Dropped ", TkCore::LogLevelDebug), 1);
    EXPECT_TRUE(log.contains("UDP packets that did not come from the server (the first from 127.0.0.2)"));
}

// A camera whose RTP comes from another address than its RTSP server's plays nothing under the sender rule: the
// session's end says so once, as a warning naming what helps. A camera sending from its own address, or from the
// address its Transport answer names, plays without that warning.
TEST(LiveMediaSenders, StreamSentFromAnotherAddressIsOneWarningWhenNothingPlayed)
{
    struct Case {
        const char *name;
        std::vector<std::string> options;
        bool plays;
    };
    const Case cases[] = {
        {"sent from another address, not named", {"--send-from", "127.0.0.2"}, false},
        {"sent from the server's address", {}, true},
        {"sent from the address named by source=", {"--send-from", "127.0.0.2", "--name-source"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> options = {"--mode", "udp-stream"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        Peer peer(options, "rtsp_fault_peer.py");
        ASSERT_GT(peer.port, 0);
        TvTest::LogCapture log;
        Access access;
        // The first watchdog run, 2.5 s after SETUP, ends a session that has had no frame.
        access.context->setWatchdogPeriods(2500000, 3000);
        const int32_t result = access.run(peer.url("/fault"), 15000, [&] { return access.recorder.dataCount(0) >= 5; });
        EXPECT_EQ(result, c.plays ? 1 : 2);
        EXPECT_EQ(access.recorder.dataCount(0) >= 5, c.plays);
        EXPECT_EQ(log.count("UDP packets that did not come from the server", TkCore::LogLevelWarning), c.plays ? 0 : 1)
            << warnings(log);
        if (!c.plays) {
            EXPECT_EQ(log.count("UDP packets that did not come from the server"), 1);
            EXPECT_TRUE(log.contains("(the first from 127.0.0.2) and no frame came: RTP over TCP, or a server that "
                                     "names the sending host in its \"source=\", lets the stream play"));
        }
    }
}

// ---------------------------------------------------------------------------
// The server's host name: each of its addresses is tried in turn.

// The name gives first an address where nothing listens (or, over UDP, an IPv6 one, which UDP media cannot use),
// then the server's: the stream plays, over UDP with the server's address as the media's sender. A name with a
// single address connects as before.
TEST(LiveMediaHostAddresses, StreamPlaysFromTheFirstAddressThatAnswers)
{
    const int closed4 = TvTest::closedLoopbackPort(AF_INET);
    const int closed6 = TvTest::closedLoopbackPort(AF_INET6);
    ASSERT_GT(closed4, 0);
    ASSERT_GT(closed6, 0);
    // A client that picked it would wait for its answers.
    TvTest::SilentListener silent6(AF_INET6);
    ASSERT_GT(silent6.port, 0);

    struct Case {
        const char *name;
        bool tcp;
        std::vector<TvTest::ListResolver::Entry> addresses; // port 0: the server's
    };
    const Case cases[] = {
        {"nothing listens at the first address, UDP", false, {{"127.0.0.1", closed4}, {"127.0.0.1", 0}}},
        {"nothing listens at the first address (IPv6), TCP", true, {{"::1", closed6}, {"127.0.0.1", 0}}},
        {"an IPv6 address first, UDP", false, {{"::1", silent6.port}, {"127.0.0.1", 0}}},
        {"a single address, UDP", false, {{"127.0.0.1", 0}}},
        {"a single address, TCP", true, {{"127.0.0.1", 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Peer peer({"--mode", c.tcp ? "stream" : "udp-stream"}, "rtsp_fault_peer.py");
        ASSERT_GT(peer.port, 0);
        TvTest::LogCapture log;
        Access access;
        auto resolver = std::make_shared<TvTest::ListResolver>(c.addresses);
        access.context->setResolver(resolver);
        access.context->setAccessOptions(c.tcp ? LiveMediaModule::OptionTcp : 0);
        const TkCore::Url url = TkCore::Url::fromString(
            TkCore::String(("rtsp://camera.test:" + std::to_string(peer.port) + "/fault").c_str()));
        EXPECT_EQ(access.run(url, 15000, [&] { return access.recorder.dataCount(0) >= 5; }), 1);
        EXPECT_GE(access.recorder.dataCount(0), 5u);
        ASSERT_FALSE(resolver->names().empty());
        EXPECT_EQ(resolver->names().front(), "camera.test");
        EXPECT_EQ(log.count("UDP packets that did not come from the server"), 0);
        EXPECT_FALSE(silent6.connectionCame());
    }
}

// ---------------------------------------------------------------------------
// The watchdog's clock: frame gaps are measured on it alone.

TEST(LiveMediaWatchdogClock, DefaultIsTheMonotonicClockAndATestClockReplacesIt)
{
    Access access;
    const int64_t before = TvRtsp::monotonicMicros();
    const int64_t read = access.context->watchdogNowMicros();
    EXPECT_GE(read, before);
    EXPECT_LE(read, TvRtsp::monotonicMicros());
    access.context->setWatchdogClock([] { return int64_t(42); });
    EXPECT_EQ(access.context->watchdogNowMicros(), 42);
    access.context->setWatchdogClock(nullptr);
    EXPECT_GE(access.context->watchdogNowMicros(), read);
}

// Frames keep coming while the watchdog clock stands still or is set back, as a
// monotonic clock does while the wall clock jumps: real time passes several
// no-data periods and the session plays on until it is aborted.
TEST(LiveMediaWatchdogClock, SessionReceivingFramesNeverStallsWhateverTheClockDoes)
{
    struct Case {
        const char *name;
        int64_t stepPerPollUs; // added to the test clock at each poll of the watcher
    };
    const Case cases[] = {{"clock stands still", 0}, {"clock set back an hour at each poll", -3600000000LL}};
    Peer peer;
    ASSERT_GT(peer.port, 0);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        TvTest::LogCapture log;
        Access access;
        std::atomic<int64_t> nowUs{1000000000000LL};
        access.context->setWatchdogClock([&nowUs] { return nowUs.load(); });
        // The first run (1.5 s after SETUP) needs the first frame; later runs are 1.5 s apart.
        access.context->setWatchdogPeriods(1500000, 500);
        const auto begin = Clock::now();
        EXPECT_EQ(access.run(peer.url("/mjpeg"), 20000,
                             [&] {
                                 nowUs += k.stepPerPollUs;
                                 // Three watchdog runs, each long after the no-data period in real time.
                                 return Clock::now() - begin > std::chrono::milliseconds(5000);
                             }),
                  1);
        EXPECT_FALSE(log.contains("[Access::livemedia] No data received in the last 500 ms"));
        EXPECT_GE(access.recorder.dataOf(0).size(), 50u);
        EXPECT_GE(keepAlives(peer.requestsUntil("TEARDOWN")), 2); // at least two keep-alive periods
    }
}

// A stream gone silent plays on while the watchdog clock stands still, however
// long in real time, and ends with 2 at the first run after the clock passed the period.
TEST(LiveMediaWatchdogClock, StallIsDecidedWhenTheClockPassesTheNoDataPeriod)
{
    Peer peer;
    ASSERT_GT(peer.port, 0);
    TvTest::LogCapture log;
    Access access;
    std::atomic<int64_t> nowUs{1000000000000LL};
    access.context->setWatchdogClock([&nowUs] { return nowUs.load(); });
    // The first run (2.5 s after SETUP) must find the first document, sent a second after the stream starts.
    access.context->setWatchdogPeriods(2500000, 1000);
    std::atomic<bool> advanced{false};
    Clock::time_point advancedAt;
    Clock::time_point lastSeen;
    EXPECT_EQ(access.run(peer.url("/stall"), 40000,
                         [&] {
                             if (advanced || access.recorder.dataCount(2) < 3)
                                 return false;
                             if (lastSeen == Clock::time_point())
                                 lastSeen = Clock::now();
                             // Past one no-data period plus a whole watchdog interval in real time, so that
                             // the real clock would already have ended the session.
                             if (Clock::now() - lastSeen > std::chrono::milliseconds(4000)) {
                                 advancedAt = Clock::now();
                                 nowUs += 1001000;
                                 advanced = true;
                             }
                             return false;
                         }),
              2);
    ASSERT_TRUE(advanced);
    EXPECT_EQ(access.recorder.dataOf(2).size(), 3u);
    EXPECT_EQ(log.count("[Access::livemedia] No data received in the last 1000 ms", TkCore::LogLevelDebug), 1);
    const auto ends = access.recorder.ofKind(Call::End);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_GE(ends.front().at, advancedAt);
    // Within one watchdog interval of the step, with slack for a loaded machine.
    EXPECT_LE(ends.front().at - advancedAt, std::chrono::milliseconds(2500 + 2000));
}

// ---------------------------------------------------------------------------
// Refusals, test runs and credentials.

TEST(LiveMediaRefusals, RefusedStreamStopsAloneAndRefusedBeginSendsNothing)
{
    Peer peer;
    ASSERT_GT(peer.port, 0);
    TvTest::LogCapture log;
    {
        Access access;
        access.recorder.refuseStream = 1;
        EXPECT_EQ(access.run(peer.url("/h264"), 15000, [&] { return access.recorder.dataCount(0) >= 60; }), 1);
        EXPECT_EQ(access.recorder.dataOf(1).size(), 1u);
        EXPECT_EQ(log.count("[Access::livemedia] Cannot demux data", TkCore::LogLevelError), 1);
    }
    peer.requestsUntil("TEARDOWN");
    {
        Access access;
        access.recorder.refuseBegin = true;
        EXPECT_EQ(access.run(peer.url("/h264"), 5000), 0);
        EXPECT_LT(access.seconds, 1.0);
        EXPECT_TRUE(access.recorder.ofKind(Call::End).empty());
        EXPECT_TRUE(peer.requestsUntil("OPTIONS", 1000).empty());
    }
}

TEST(LiveMediaCredentials, TestRunsAndPasswords)
{
    Peer peer({"--auth", "digest"});
    ASSERT_GT(peer.port, 0);
    struct Case {
        const char *name;
        const char *userInfo;
        const char *path;
        int32_t flags;
        bool withHandler;
        int32_t result;
        int32_t status;
    };
    const Case cases[] = {
        {"test run without handler", "admin:s3cret@", "/h264", 1, false, 0, 200},
        {"test run, wrong password", "admin:wrong@", "/h264", 1, true, 2, 401},
        {"test run, unknown path", "admin:s3cret@", "/nosuch", 1, true, 2, 404},
        {"play, wrong password", "admin:wrong@", "/h264", 0, true, 2, 401},
        {"play", "admin:s3cret@", "/h264", 0, true, 1, 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TvTest::LogCapture log;
        // A verbose context traces through its own environment.
        Access access(c.withHandler, 1);
        EXPECT_EQ(access.run(
                      peer.url(c.path, c.userInfo), 10000, [&] { return access.recorder.dataCount(0) >= 10; }, c.flags),
                  c.result);
        EXPECT_EQ(access.context->statusCode(), c.status);
        EXPECT_EQ(access.context->isStatusOk(), c.status == 200);
        EXPECT_TRUE(log.contains("[LibLiveMedia] ", TkCore::LogLevelDebug));
        bool authorizationTraced = false;
        for (const std::string &line : log.texts()) {
            EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
            EXPECT_EQ(line.find("response=\""), std::string::npos) << line;
            authorizationTraced |= line.find("[LibLiveMedia] Authorization:") != std::string::npos;
        }
        // The peer answers 404 before it asks for credentials.
        EXPECT_EQ(authorizationTraced, c.status != 404);
        if (c.flags) {
            for (const std::string &line : peer.requestsUntil("SETUP", 1500))
                EXPECT_NE(line.rfind("SETUP", 0), 0u) << "a test run sends no SETUP";
        } else {
            peer.requestsUntil("TEARDOWN", 2000);
        }
    }
}

class LiveMediaServerRefusals : public HttpTest::PolicyTest
{
};

// Caught: a refused password, a forbidden or a missing stream failed the attempt without saying why, so the
// cell could only show that the acquisition failed.
TEST_F(LiveMediaServerRefusals, EndTheAttemptAsTheirKindOfError)
{
    Peer digest({"--auth", "digest"});
    Peer basic({"--auth", "basic"});
    ASSERT_GT(digest.port, 0);
    ASSERT_GT(basic.port, 0);
    using Refusal = TkNetwork::HttpSecurityPolicy::Refusal;
    const struct {
        const char *name;
        Peer *peer;
        const char *userInfo;
        const char *path;
        std::string error;
        Refusal noted;
    } cases[] = {
        {"wrong password", &digest, "admin:wrong@", "/h264", "3 rtsp/401 Unauthorized", Refusal::None},
        {"forbidden", &digest, "admin:s3cret@", "/forbidden", "4 rtsp/403 Forbidden", Refusal::None},
        {"unknown path", &digest, "admin:s3cret@", "/nosuch", "5 rtsp/404 Not Found", Refusal::None},
        {"Basic not allowed", &basic, "admin:s3cret@", "/h264", "3 rtsp/401 Unauthorized",
         Refusal::OnlyBasicOverPlainHttp},
    };
    TkNetwork::HttpSecurityPolicy &policy = TkNetwork::HttpSecurityPolicy::instance();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        policy.clear();
        Access access;
        EXPECT_EQ(access.run(c.peer->url(c.path, c.userInfo), 10000), 2);
        EXPECT_EQ(access.recorder.errorTexts(), std::vector<std::string>{c.error});
        EXPECT_EQ(policy.lastRefusal("127.0.0.1", c.peer->port), c.noted);
    }
    // Allowed, the Basic-only server plays.
    policy.setBasicOverPlainHttpAllowed("127.0.0.1", basic.port, true);
    Access allowed;
    EXPECT_EQ(
        allowed.run(basic.url("/h264", "admin:s3cret@"), 10000, [&] { return allowed.recorder.dataCount(0) >= 5; }), 1);
    EXPECT_TRUE(allowed.recorder.errorTexts().empty());
}

// A fake RTSP server of one connection: two tracks, the second one's SETUP refused with 461.
class RefusingServer
{
public:
    // secondTrack: the status line and headers of the answer to the second track's SETUP.
    explicit RefusingServer(std::string secondTrack = "RTSP/1.0 461 Unsupported Transport\r\n")
        : m_secondTrack(std::move(secondTrack))
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        if (::bind(m_listen, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || ::listen(m_listen, 1) != 0 ||
            ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&a), &length) != 0)
            return;
        port = ntohs(a.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~RefusingServer()
    {
        ::shutdown(m_listen, SHUT_RDWR);
        if (m_client >= 0)
            ::shutdown(m_client, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listen);
        if (m_client >= 0)
            ::close(m_client);
    }
    std::vector<std::string> methods()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_methods;
    }
    int port = -1;

private:
    static std::string header(const std::string &request, const std::string &name)
    {
        const size_t at = request.find("\r\n" + name + ":");
        if (at == std::string::npos)
            return "";
        const size_t begin = request.find_first_not_of(' ', at + name.size() + 3);
        return request.substr(begin, request.find("\r\n", begin) - begin);
    }
    void serve()
    {
        m_client = ::accept(m_listen, nullptr, nullptr);
        if (m_client < 0)
            return;
        std::string buffer;
        char chunk[2048];
        for (;;) {
            const ssize_t n = ::recv(m_client, chunk, sizeof chunk, 0);
            if (n <= 0)
                return;
            buffer.append(chunk, size_t(n));
            size_t end;
            while ((end = buffer.find("\r\n\r\n")) != std::string::npos) {
                const std::string request = buffer.substr(0, end + 2);
                buffer.erase(0, end + 4);
                answer(request);
            }
        }
    }
    void answer(const std::string &request)
    {
        const std::string method = request.substr(0, request.find(' '));
        const std::string uri =
            request.substr(method.size() + 1, request.find(' ', method.size() + 1) - method.size() - 1);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_methods.push_back(method + (method == "SETUP" ? uri.substr(uri.rfind('/')) : ""));
        }
        std::string reply = "RTSP/1.0 200 OK\r\nCSeq: " + header(request, "CSeq") + "\r\n";
        std::string body;
        if (method == "OPTIONS") {
            reply += "Public: OPTIONS, DESCRIBE, SETUP, PLAY, TEARDOWN\r\n";
        } else if (method == "DESCRIBE") {
            body = "v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=fake\r\nc=IN IP4 127.0.0.1\r\nt=0 0\r\n"
                   "m=video 0 RTP/AVP 26\r\na=control:track1\r\nm=audio 0 RTP/AVP 0\r\na=control:track2\r\n";
            reply += "Content-Type: application/sdp\r\nContent-Base: rtsp://127.0.0.1:" + std::to_string(port) +
                     "/fake/\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
        } else if (method == "SETUP" && uri.find("track2") != std::string::npos) {
            reply = m_secondTrack + "CSeq: " + header(request, "CSeq") + "\r\n";
        } else if (method == "SETUP") {
            reply += "Session: 4242\r\nTransport: " + header(request, "Transport") + ";server_port=40000-40001\r\n";
        } else {
            reply += "Session: 4242\r\n";
        }
        reply += "\r\n" + body;
        ::send(m_client, reply.data(), reply.size(), MSG_NOSIGNAL);
    }
    std::string m_secondTrack;
    int m_listen = -1;
    int m_client = -1;
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::string> m_methods;
};

// Refused with a status, or answered on a connection that stays with a Transport the client cannot use: the
// track is left out and the other one plays (a SETUP without any answer fails the session instead).
TEST(LiveMediaRefusals, RefusedSecondaryTrackLeavesTheSessionPlaying)
{
    const struct {
        const char *answer;
        const char *logged;
    } cases[] = {
        {"RTSP/1.0 461 Unsupported Transport\r\n",
         "[Access::livemedia] Failed to set up the audio/PCMU subsession: 461"},
        {"RTSP/1.0 200 OK\r\nSession: 4242\r\nTransport: RTP/AVP;server_port=x\r\n",
         "[Access::livemedia] Failed to set up the audio/PCMU subsession: Missing or bad \"Transport:\" header"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        RefusingServer server(c.answer);
        ASSERT_GT(server.port, 0);
        TvTest::LogCapture log;
        Access access;
        const auto url = TkCore::Url::fromString(
            TkCore::String(("rtsp://127.0.0.1:" + std::to_string(server.port) + "/fake").c_str()));
        const auto played = [&] {
            const auto m = server.methods();
            return std::find(m.begin(), m.end(), "PLAY") != m.end();
        };
        // Aborted once playing: 1, not a failure.
        EXPECT_EQ(access.run(url, 8000, played), 1);
        EXPECT_TRUE(log.contains(c.logged, TkCore::LogLevelError));
        const auto m = server.methods();
        EXPECT_EQ(std::vector<std::string>(m.begin(), std::min(m.end(), m.begin() + 5)),
                  (std::vector<std::string>{"OPTIONS", "DESCRIBE", "SETUP/track1", "SETUP/track2", "PLAY"}));
    }
}

// A sender that starts its numbering anew far behind: more packets counted than the sequence numbers span.
TEST(LiveMediaStatistics, LostCountIsClampedAtZeroWhenMoreArriveThanExpected)
{
    Access access;
    access.context->setStatisticsEnabled(true);
    {
        FedSubsession fed(access, "H264", "");
        ASSERT_TRUE(fed.ready());
        const uint16_t sequences[] = {100, 101, 102, 50000, 50001, 50002};
        uint32_t timestamp = 9000;
        for (uint16_t sequence : sequences) {
            fed.feed(sequence, timestamp, true, {0x41, 0xAA, 0xBB, 0xCC});
            timestamp += 3600;
        }
        fed.video(5);
    }

    const auto stats = access.recorder.ofKind(Call::Statistics);
    ASSERT_GE(stats.size(), 4u);
    const IAccessStatisticsInfos &last = stats.back().statistics;
    EXPECT_GT(last.received, last.expected);
    for (const Call &call : stats) {
        EXPECT_EQ(call.statistics.lost, 0u);
        EXPECT_EQ(call.statistics.validFields & 0x40u, 0u);
        EXPECT_EQ(call.statistics.validFields & 0x7u, 0x7u);
    }
}

TEST(LiveMediaStatistics, TotalsAndDeltasPerFrame)
{
    Peer peer;
    ASSERT_GT(peer.port, 0);
    Access access;
    access.context->setStatisticsEnabled(true);
    EXPECT_EQ(access.run(peer.url("/mjpeg"), 15000, [&] { return access.recorder.dataCount(1) >= 50; }), 1);
    const auto stats = access.recorder.ofKind(Call::Statistics);
    ASSERT_GE(stats.size(), access.recorder.ofKind(Call::Data).size());
    int withReceivedDelta = 0;
    uint32_t maxReceived = 0;
    for (const Call &c : stats) {
        const IAccessStatisticsInfos &s = c.statistics;
        EXPECT_EQ(s.validFields & 0x7u, 0x7u);
        EXPECT_EQ(s.validFields & ~0x77u, 0u);
        EXPECT_EQ(s.lost, s.expected > s.received ? s.expected - s.received : 0u);
        EXPECT_EQ(bool(s.validFields & 0x10), s.expectedDelta > 0);
        EXPECT_EQ(bool(s.validFields & 0x20), s.receivedDelta > 0);
        withReceivedDelta += (s.validFields & 0x20) != 0;
        maxReceived = std::max(maxReceived, s.received);
    }
    EXPECT_GT(withReceivedDelta, 50);
    EXPECT_GT(maxReceived, 50u);
}

// ---------------------------------------------------------------------------
// Servers that stop answering or go away.

// The watcher of Access::run that kills the server once ten video frames came, and never stops the access.
struct ServerKiller {
    ServerKiller(Peer &peer, Access &access) : peer(peer), access(access) {}
    bool operator()()
    {
        if (!killed && access.recorder.dataCount(0) >= 10) {
            killedAt = Clock::now();
            peer.kill();
            killed = true;
        }
        return false;
    }
    Peer &peer;
    Access &access;
    std::atomic<bool> killed{false};
    Clock::time_point killedAt;
};

// A request without its whole answer fails the session with one warning, at whatever step the server stops
// (the watchdog is armed only by the first SETUP answer): nothing, a body shorter than its Content-Length, a
// frame header whose length swallows the SETUP answer.
TEST(LiveMediaLostServer, UnansweredRequestFailsTheSessionWithOneWarning)
{
    struct Case {
        const char *mode;
        const char *request;
    } cases[] = {{"silent", "OPTIONS"}, {"short-body", "DESCRIBE"}, {"stray-frame", "SETUP"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        Peer peer({"--mode", c.mode}, "rtsp_fault_peer.py");
        ASSERT_GT(peer.port, 0);
        TvTest::LogCapture log;
        Access access;
        access.context->setAccessOptions(1);
        access.context->setRequestTimeoutMs(400);
        EXPECT_EQ(access.run(peer.url("/fault"), 8000), 2);
        EXPECT_GE(access.seconds, 0.39);
        EXPECT_LT(access.seconds, 3.0);
        EXPECT_EQ(log.count("", TkCore::LogLevelWarning), 1);
        EXPECT_EQ(log.count(std::string("No answer to ") + c.request + " within 400 ms", TkCore::LogLevelWarning), 1);
        const auto ends = access.recorder.ofKind(Call::End);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].number, IAccessModule::StartFailed);
        const auto lines = peer.requestsUntil(c.request, 2000);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().rfind(c.request, 0), 0u) << lines.back();
    }
}

// With the limits as the access sets them (the connection's no shorter than the answer's), a host that never takes
// the connection is reported as a connection time-out naming host and port, and a server that takes it and never
// answers as an OPTIONS without answer. The scheduler's clock is the test's: it moves only once the connection
// attempt is under way, by half a second at each look.
TEST(LiveMediaLostServer, ServerThatNeverTakesTheConnectionIsAConnectionTimeOut)
{
    TvTest::FullListener full;
    TvTest::SilentListener silent(AF_INET);
    ASSERT_GT(full.port, 0);
    ASSERT_GT(silent.port, 0);
    struct Case {
        const char *name;
        int port;
        std::function<bool()> attempted;
        std::string reason;
    };
    const Case cases[] = {
        {"backlog full", full.port, [] { return true; },
         "Connection to 127.0.0.1:" + std::to_string(full.port) + " timed out"},
        {"takes the connection, never answers", silent.port, [&silent] { return silent.connectionCame(); },
         "No answer to OPTIONS within 10000 ms"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TvTest::LogCapture log;
        Access access;
        std::atomic<int64_t> nowUs{1000000000000LL};
        access.context->scheduler().setClock([&nowUs] { return nowUs.load(); });
        const TkCore::Url url =
            TkCore::Url::fromString(TkCore::String(("rtsp://127.0.0.1:" + std::to_string(c.port) + "/cam").c_str()));
        EXPECT_EQ(access.run(url, 15000,
                             [&] {
                                 if (c.attempted())
                                     nowUs += 500000;
                                 return false;
                             }),
                  IAccessModule::StartFailed);
        EXPECT_EQ(warnings(log), "[Access::livemedia] Failed to get a OPTIONS description: " + c.reason + "\n");
    }
}

TEST(LiveMediaLostServer, RequestTimeoutDefaultsToTenSeconds)
{
    Access access;
    EXPECT_EQ(access.context->requestTimeoutMs(), 10000);
    access.context->setRequestTimeoutMs(0);
    EXPECT_EQ(access.context->requestTimeoutMs(), 10000);
}

// Losing the RTSP connection that carries the streams is a lost camera, as the same loss over UDP is: result 2
// (listeners get the error status), not the 0 of a stream that ended.
TEST(LiveMediaLostServer, LostTcpConnectionFailsTheSession)
{
    {
        SCOPED_TRACE("bytes that are neither an answer nor a frame after PLAY");
        Peer peer({"--mode", "garbage"}, "rtsp_fault_peer.py");
        ASSERT_GT(peer.port, 0);
        TvTest::LogCapture log;
        Access access;
        access.context->setAccessOptions(1);
        EXPECT_EQ(access.run(peer.url("/fault"), 10000), 2);
        EXPECT_GE(access.recorder.dataOf(0).size(), 9u);
        EXPECT_TRUE(log.contains("[Access::livemedia] Lost the connection carrying the video/JPEG subsession",
                                 TkCore::LogLevelWarning));
        const auto ends = access.recorder.ofKind(Call::End);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].number, IAccessModule::StartFailed);
    }
    {
        SCOPED_TRACE("server killed while playing");
        Peer peer;
        ASSERT_GT(peer.port, 0);
        Access access;
        access.context->setAccessOptions(1);
        ServerKiller killer(peer, access);
        EXPECT_EQ(access.run(peer.url("/mjpeg"), 15000, std::ref(killer)), 2);
        ASSERT_TRUE(killer.killed);
        const Clock::time_point killedAt = killer.killedAt;
        const auto ends = access.recorder.ofKind(Call::End);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].number, IAccessModule::StartFailed);
        EXPECT_LT(ends[0].at - killedAt, std::chrono::milliseconds(2000));
    }
}

// Over UDP the server's death shows at the next keep-alive, which cannot reach it: the session fails one
// keep-alive period later rather than after the no-data period.
TEST(LiveMediaLostServer, KeepAliveThatCannotReachTheServerFailsTheSession)
{
    Peer peer;
    ASSERT_GT(peer.port, 0);
    TvTest::LogCapture log;
    Access access;
    access.context->setWatchdogPeriods(1000000, 30000);
    ServerKiller killer(peer, access);
    EXPECT_EQ(access.run(peer.url("/mjpeg"), 15000, std::ref(killer)), 2);
    ASSERT_TRUE(killer.killed);
    const Clock::time_point killedAt = killer.killedAt;
    const auto ends = access.recorder.ofKind(Call::End);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].number, IAccessModule::StartFailed);
    // One keep-alive period, with slack for a loaded machine.
    EXPECT_LT(ends[0].at - killedAt, std::chrono::milliseconds(1000 + 2000));
    EXPECT_TRUE(log.contains("[Access::livemedia] Failed to get a GET_PARAMETER answer: ", TkCore::LogLevelWarning));
    EXPECT_FALSE(log.contains("[Access::livemedia] No data received"));
}

// A server that answers the keep-alive with an error status is still there and the session plays on, unless
// the status is 454 "Session Not Found": that server no longer knows the session, which fails at once.
TEST(LiveMediaLostServer, KeepAliveAnsweredWithAnErrorStatusKeepsPlayingUnlessTheSessionIsUnknown)
{
    struct Case {
        const char *status;
        int32_t result;
    } cases[] = {{"503", 1}, {"405", 1}, {"454", 2}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.status);
        Peer peer({"--mode", "stream", "--keepalive-status", k.status}, "rtsp_fault_peer.py");
        ASSERT_GT(peer.port, 0);
        TvTest::LogCapture log;
        Access access;
        access.context->setAccessOptions(1);
        access.context->setWatchdogPeriods(500000, 30000);
        EXPECT_EQ(access.run(peer.url("/fault"), 3000), k.result);
        const std::string line = std::string("Failed to get a OPTIONS description: ") + k.status + " Refused";
        if (k.result == 1) {
            EXPECT_GE(log.count("[Access::livemedia] " + line, TkCore::LogLevelWarning), 3);
            EXPECT_GE(access.recorder.dataOf(0).size(), 20u);
        } else {
            EXPECT_EQ(log.count("[Access::livemedia] The server no longer knows the session: 454 Refused",
                                TkCore::LogLevelWarning),
                      1);
            // The first keep-alive, half a second after SETUP.
            EXPECT_LT(access.seconds, 1.5);
        }
    }
}

// A server that dies while a session plays over UDP: its streams simply stop, and only the session's
// keep-alive can tell. The lost control connection brings the keep-alive forward to one watchdog step (unless the
// regular one comes sooner). A server that came back at once (the peer's SIGUSR1: sessions forgotten, connections
// closed, port still listening) answers GET_PARAMETER with 454 "Session Not Found"; one still down refuses the
// connection. Either way the session fails within about one step, whatever the moment of the kill against the
// keep-alive period, and never waits for the no-data time-out. Periods here are short (keep-alive every 4 s,
// checks every 1.5 s); RtspCameraReturnUdp keeps the real ones.
TEST(LiveMediaRestartedServer, UdpSessionFailsSoonAfterTheServerReturnsWhateverTheMomentOfTheKill)
{
    constexpr int PeriodMs = 4000;
    constexpr int StepMs = 1500;
    struct Case {
        const char *name;
        int killAfterKeepAliveMs; // after a keep-alive line of the peer
        bool backAtOnce;          // restarted in place, or gone
        const char *reason;       // the warning that ends the session
    } cases[] = {
        {"right after a keep-alive, back at once", 50, true, "The server no longer knows the session: 454"},
        {"mid-period, back at once", 1800, true, "The server no longer knows the session: 454"},
        {"just before a keep-alive, back at once", PeriodMs - 200, true, "The server no longer knows the session: 454"},
        {"right after a keep-alive, gone", 50, false, "Failed to get a GET_PARAMETER answer: "},
        {"just before a keep-alive, gone", PeriodMs - 200, false, "Failed to get a GET_PARAMETER answer: "},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        Peer peer;
        ASSERT_GT(peer.port, 0);
        TvTest::LogCapture log;
        Access access;
        access.context->setWatchdogPeriods(int64_t(PeriodMs) * 1000, 30000);
        access.context->setWatchdogCheckUs(int64_t(StepMs) * 1000);
        std::atomic<bool> killed{false};
        Clock::time_point killedAt;
        std::thread killer([&] {
            if (peer.process.waitForLine("REQUEST GET_PARAMETER", 8000).empty())
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(k.killAfterKeepAliveMs));
            killedAt = Clock::now();
            if (k.backAtOnce)
                ::kill(peer.process.pid(), SIGUSR1);
            else
                peer.kill();
            killed = true;
        });
        EXPECT_EQ(access.run(peer.url("/mjpeg"), 25000), 2);
        killer.join();
        ASSERT_TRUE(killed);
        EXPECT_EQ(log.count("[Access::livemedia] " + std::string(k.reason), TkCore::LogLevelWarning), 1)
            << warnings(log);
        EXPECT_FALSE(log.contains("[Access::livemedia] No data received"));
        const auto ends = access.recorder.ofKind(Call::End);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].number, IAccessModule::StartFailed);
        // Within one step of the kill, with slack for a loaded machine: never a whole keep-alive period.
        EXPECT_LT(ends[0].at - killedAt, std::chrono::milliseconds(StepMs + 1500));
    }
}

// A server that lists no GET_PARAMETER gets OPTIONS, which servers answer whatever the session. This one names
// the session in its answers while it knows it: after its restart, the keep-alive over the new connection is
// answered without the session, as to a stranger, and the session fails at once.
TEST(LiveMediaRestartedServer, OptionsAnsweredAsToAStrangerAfterALostConnectionFailsTheSession)
{
    Peer peer({"--mode", "udp-stream"}, "rtsp_fault_peer.py");
    ASSERT_GT(peer.port, 0);
    TvTest::LogCapture log;
    Access access;
    access.context->setWatchdogPeriods(3000000, 30000);
    access.context->setWatchdogCheckUs(1000000);
    std::atomic<bool> restarted{false};
    Clock::time_point restartedAt;
    std::thread killer([&] {
        // The session's own keep-alive first: the server names the session in its answer.
        int options = 0;
        while (options < 2 && !peer.process.waitForLine("REQUEST OPTIONS", 8000).empty())
            ++options;
        if (options < 2)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        restartedAt = Clock::now();
        ::kill(peer.process.pid(), SIGUSR1);
        restarted = true;
    });
    EXPECT_EQ(access.run(peer.url("/fault"), 20000), 2);
    killer.join();
    ASSERT_TRUE(restarted);
    EXPECT_GE(access.recorder.dataOf(0).size(), 10u);
    EXPECT_EQ(log.count("[Access::livemedia] The server no longer knows the session after the control connection "
                        "was lost",
                        TkCore::LogLevelWarning),
              1)
        << warnings(log);
    EXPECT_FALSE(log.contains("[Access::livemedia] No data received"));
    const auto ends = access.recorder.ofKind(Call::End);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_LT(ends[0].at - restartedAt, std::chrono::milliseconds(1000 + 1500));
}

// After a lost control connection only frames prove the stream. A server that came back at once, or ended its
// streams without RTCP BYE, may answer the session's keep-alive over the new connection with 200 and even name
// the session (it echoes whatever session a keep-alive names, hands the old id out again, or still knows the
// session) while it sends nothing: the session fails a few watchdog steps after the loss, whatever the moment
// of the kill, its first second included, and never waits for the no-data time-out. A server that forgot the
// session says so (454), and over TCP the loss ends the session at once. Periods here are short (keep-alive every
// 2 s, steps of 250 ms); RtspAcquisition keeps the real ones.
TEST(LiveMediaRestartedServer, MediaSilentAfterALostControlConnectionFailsTheSessionWhateverTheMoment)
{
    constexpr int PeriodMs = 2000;
    constexpr int StepMs = 250;
    constexpr int FirstSecond = 300;
    constexpr int AfterKeepAlive = PeriodMs + 100;
    constexpr int MidPeriod = PeriodMs + PeriodMs / 2;
    constexpr int BeforeKeepAlive = 2 * PeriodMs - 150;
    const std::vector<std::string> udp = {"--mode", "udp-stream"};
    const std::string silent = "No data received since the control connection was lost";
    struct Case {
        const char *name;
        std::vector<std::string> options; // of rtsp_fault_peer.py, or the GStreamer peer when empty
        const char *path;
        bool tcp;
        int signal;          // SIGUSR1: restarted and back at once; SIGUSR2: streams ended without BYE
        int killAfterPlayMs; // after the peer's PLAY line
        std::string reason;  // the warning that ends the session
    } cases[] = {
        {"keep-alive echoed, first second",
         {"--mode", "udp-stream", "--echo-unknown-session"},
         "/fault",
         false,
         SIGUSR1,
         FirstSecond,
         silent},
        {"keep-alive echoed, right after a keep-alive",
         {"--mode", "udp-stream", "--echo-unknown-session"},
         "/fault",
         false,
         SIGUSR1,
         AfterKeepAlive,
         silent},
        {"keep-alive echoed, just before a keep-alive",
         {"--mode", "udp-stream", "--echo-unknown-session"},
         "/fault",
         false,
         SIGUSR1,
         BeforeKeepAlive,
         silent},
        {"frames still on their way when the connection goes, first second",
         {"--mode", "udp-stream", "--echo-unknown-session", "--frames-after-close", "2"},
         "/fault",
         false,
         SIGUSR1,
         FirstSecond,
         silent},
        {"old session id handed out again, first second",
         {"--mode", "udp-stream", "--reuse-session-id"},
         "/fault",
         false,
         SIGUSR1,
         FirstSecond,
         silent},
        {"old session id handed out again, mid-period",
         {"--mode", "udp-stream", "--reuse-session-id"},
         "/fault",
         false,
         SIGUSR1,
         MidPeriod,
         silent},
        {"forgotten session, first second", udp, "/fault", false, SIGUSR1, FirstSecond, silent},
        {"stream ended without BYE, first second", udp, "/fault", false, SIGUSR2, FirstSecond, silent},
        {"stream ended without BYE, right after a keep-alive", udp, "/fault", false, SIGUSR2, AfterKeepAlive, silent},
        {"session not found, first second",
         {},
         "/mjpeg",
         false,
         SIGUSR1,
         FirstSecond,
         "The server no longer knows the session: 454"},
        {"over TCP, first second",
         {"--mode", "stream"},
         "/fault",
         true,
         SIGUSR1,
         FirstSecond,
         "Lost the connection carrying the video/JPEG subsession"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        Peer peer(k.options, k.options.empty() ? "rtsp_peer.py" : "rtsp_fault_peer.py");
        ASSERT_GT(peer.port, 0);
        TvTest::LogCapture log;
        Access access;
        access.context->setAccessOptions(k.tcp ? 1 : 0);
        access.context->setWatchdogPeriods(int64_t(PeriodMs) * 1000, 30000);
        access.context->setWatchdogCheckUs(int64_t(StepMs) * 1000);
        std::atomic<bool> killed{false};
        Clock::time_point killedAt;
        std::thread killer([&] {
            if (peer.process.waitForLine("REQUEST PLAY", 8000).empty())
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(k.killAfterPlayMs));
            killedAt = Clock::now();
            ::kill(peer.process.pid(), k.signal);
            killed = true;
        });
        EXPECT_EQ(access.run(peer.url(k.path), k.killAfterPlayMs + 8000), 2);
        killer.join();
        ASSERT_TRUE(killed);
        EXPECT_FALSE(access.recorder.dataOf(0).empty());
        EXPECT_EQ(log.count("[Access::livemedia] " + k.reason, TkCore::LogLevelWarning), 1) << warnings(log);
        EXPECT_FALSE(log.contains("[Access::livemedia] No data received in the last"));
        const auto ends = access.recorder.ofKind(Call::End);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].number, IAccessModule::StartFailed);
        // The silent steps and one more, with slack for a loaded machine: never a keep-alive period more.
        EXPECT_LT(ends[0].at - killedAt,
                  std::chrono::milliseconds((LiveMediaModuleContext::LostConnectionSilenceSteps + 1) * StepMs + 1500));
    }
}

// The no-data watchdog is checked every watchdog step (a second by default), not once per keep-alive period.
TEST(LiveMediaRestartedServer, NoDataIsCheckedEveryStep)
{
    Access access;
    EXPECT_EQ(access.context->watchdogCheckUs(), 1000000);
    access.context->setWatchdogCheckUs(0);
    EXPECT_EQ(access.context->watchdogCheckUs(), 1000000);

    Peer peer;
    ASSERT_GT(peer.port, 0);
    TvTest::LogCapture log;
    // Keep-alive every 10 s; the three documents of /stall, then silence for 2 s is too long.
    access.context->setWatchdogPeriods(10000000, 2000);
    access.context->setWatchdogCheckUs(300000);
    EXPECT_EQ(access.run(peer.url("/stall"), 30000), 2);
    const auto data = access.recorder.dataOf(2);
    ASSERT_EQ(data.size(), 3u);
    const double afterLast = std::chrono::duration<double>(Clock::now() - data.back().at).count();
    EXPECT_GE(afterLast, 2.0);
    // The no-data time plus one step, with slack for a loaded machine: far less than the 10 s period.
    EXPECT_LE(afterLast, 2.0 + 0.3 + 2.0);
    EXPECT_TRUE(log.contains("[Access::livemedia] No data received in the last 2000 ms", TkCore::LogLevelDebug));
}

// ---------------------------------------------------------------------------
// Keep-alive period.

TEST(LiveMediaKeepAlive, HalfTheSessionTimeOutWhenThatComesSoonerThanTheWatchdogInterval)
{
    struct Case {
        int64_t intervalUs;
        unsigned timeoutSeconds;
        int64_t periodUs;
    } cases[] = {{10000000, 0, 10000000}, {10000000, 60, 10000000}, {10000000, 20, 10000000},
                 {10000000, 12, 6000000}, {10000000, 2, 1000000},   {10000000, 1, 500000},
                 {4000000, 0, 4000000},   {4000000, 6, 3000000},    {300000, 1, 300000}};
    Access access;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.intervalUs) + " us, time-out " + std::to_string(c.timeoutSeconds) + " s");
        access.context->setWatchdogPeriods(c.intervalUs, 30000);
        EXPECT_EQ(access.context->keepAlivePeriodUs(c.timeoutSeconds), c.periodUs);
    }
}

// A server that announces a session time-out of 2 s hears from the session every second (half its time-out,
// sooner than the watchdog interval), and plays on.
TEST(LiveMediaKeepAlive, ServerWithAShortSessionTimeOutKeepsStreaming)
{
    Peer peer({"--session-timeout", "2"});
    ASSERT_GT(peer.port, 0);
    Access access;
    const auto begin = Clock::now();
    EXPECT_EQ(access.run(peer.url("/mjpeg"), 15000,
                         [&] {
                             return access.recorder.dataCount(0) > 0 &&
                                    Clock::now() - begin > std::chrono::milliseconds(5000);
                         }),
              1);
    const auto video = access.recorder.dataOf(0);
    ASSERT_FALSE(video.empty());
    EXPECT_LT(Clock::now() - video.back().at, std::chrono::milliseconds(1000));
    EXPECT_GE(keepAlives(peer.requestsUntil("TEARDOWN")), 3);
}

// Every line the peer printed until it stayed quiet for quietMs.
std::vector<std::string> peerLines(Peer &peer, int quietMs = 300)
{
    std::vector<std::string> lines;
    for (std::string line; !(line = peer.process.waitForLine("", quietMs)).empty();)
        lines.push_back(line);
    return lines;
}

int linesStartingWith(const std::vector<std::string> &lines, const std::string &prefix)
{
    return int(
        std::count_if(lines.begin(), lines.end(), [&](const std::string &line) { return line.rfind(prefix, 0) == 0; }));
}

// A camera that streams well but never answers a keep-alive plays on: each keep-alive left unanswered is one
// warning and nothing more. Over TCP the connection that carries the stream stays; over UDP the session does
// not fall under the rule of a lost control connection. Periods shortened: keep-alive every second, answers
// awaited 400 ms; the run ends once the third keep-alive went unanswered.
TEST(LiveMediaKeepAlive, UnansweredKeepAlivesAreOneWarningEachAndTheStreamPlaysOn)
{
    struct Case {
        const char *name;
        bool tcp;
        bool getParameter; // offered by the server, and then the keep-alive
    } cases[] = {{"UDP, OPTIONS", false, false},
                 {"UDP, GET_PARAMETER", false, true},
                 {"TCP, OPTIONS", true, false},
                 {"TCP, GET_PARAMETER", true, true}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> options = {"--mode", k.tcp ? "stream" : "udp-stream", "--ignore-keepalives"};
        if (k.getParameter)
            options.push_back("--offer-get-parameter");
        Peer peer(options, "rtsp_fault_peer.py");
        ASSERT_GT(peer.port, 0);
        TvTest::LogCapture log;
        Access access;
        access.context->setAccessOptions(k.tcp ? 1 : 0);
        access.context->setWatchdogPeriods(1000000, 30000);
        access.context->setRequestTimeoutMs(400);
        const std::string method = k.getParameter ? "GET_PARAMETER" : "OPTIONS";
        const std::string line = std::string("[Access::livemedia] Failed to get a ") +
                                 (k.getParameter ? "GET_PARAMETER answer" : "OPTIONS description") + ": No answer to " +
                                 method + " within 400 ms";
        EXPECT_EQ(access.run(peer.url("/fault"), 10000, [&] { return log.count(line, TkCore::LogLevelWarning) >= 3; }),
                  IAccessModule::StartAborted)
            << warnings(log);
        const auto end = Clock::now();
        std::printf("[          ] %s: played %.1f s\n", k.name, access.seconds);
        EXPECT_EQ(log.count(line, TkCore::LogLevelWarning), 3);
        EXPECT_EQ(log.count("", TkCore::LogLevelWarning), 3) << warnings(log);
        EXPECT_EQ(log.count("", TkCore::LogLevelError), 0) << warnings(log);
        const auto ends = access.recorder.ofKind(Call::End);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].number, IAccessModule::StartAborted);
        // Frames all along: ten a second for three periods and a half, the last one just before the end.
        const auto video = access.recorder.dataOf(0);
        EXPECT_GE(video.size(), 25u);
        ASSERT_FALSE(video.empty());
        EXPECT_LT(end - video.back().at, std::chrono::milliseconds(500));
        // Each keep-alive went unanswered on the session's one connection.
        const auto lines = peerLines(peer);
        EXPECT_EQ(linesStartingWith(lines, "IGNORED " + method), 3);
        EXPECT_EQ(linesStartingWith(lines, "CONNECTION "), 1);
        EXPECT_EQ(linesStartingWith(lines, "REQUEST TEARDOWN"), 1);
    }
}

// ---------------------------------------------------------------------------
// A control connection that goes while the stream goes on.

// Pictures among the video frames: an H.264 or H.265 picture comes as several frames (its parameter sets, SEI and
// slices) of one time stamp.
size_t pictures(const Recorder &recorder)
{
    size_t count = 0;
    TkCore::Timeval last;
    for (const Call &c : recorder.dataOf(0)) {
        count += count == 0 || c.infos.frameTime != last;
        last = c.infos.frameTime;
    }
    return count;
}

// A server (or a middlebox) that closes the control connection of a session over UDP while the stream goes on:
// the session plays on whether the keep-alive over a new connection is answered 200 or with an error status
// other than 454 (405 here), and whatever the stream's pace. At ten frames a second, a pause of five watchdog
// steps after the keep-alive was answered; at one picture every 5 s, silences longer than the steps that end a
// session whose stream stopped after the loss, the connection going before the second picture or after it, and
// whether a picture is one frame (JPEG) or several that come at once (H.264 and H.265 with their parameter sets
// before each IDR picture). Periods shortened (keep-alive every 2 s, steps of 250 ms) but in the rows of real
// ones.
TEST(LiveMediaLostControlConnection, StreamGoingOnPlaysOnWhateverItsPaceAndTheKeepAliveAnswer)
{
    struct Case {
        const char *name;
        const char *codec;
        const char *frameInterval;   // seconds
        const char *keepAliveStatus; // nullptr: 200
        const char *closeAfterPlay;  // seconds
        const char *pauseAt;         // seconds after PLAY, nullptr: no pause
        bool realPeriods;
        int runMs;  // the run ends after this ...
        int frames; // ... or once this many pictures came
    } cases[] = {
        {"10 fps, keep-alive answered 200, pause", "jpeg", "0.1", nullptr, "0.5", "1.5", false, 3500, 1000},
        {"10 fps, keep-alive answered 405, pause", "jpeg", "0.1", "405", "0.5", "1.5", false, 3500, 1000},
        {"a picture every 5 s, keep-alive answered 200, closed after the second picture", "jpeg", "5", nullptr, "5.5",
         nullptr, false, 14000, 3},
        {"a picture every 5 s, keep-alive answered 405, real periods", "jpeg", "5", "405", "0.5", nullptr, true, 14000,
         3},
        {"H.264 picture every 5 s, keep-alive answered 200", "h264", "5", nullptr, "0.5", nullptr, false, 14000, 3},
        {"H.264 picture every 5 s, keep-alive answered 405, real periods", "h264", "5", "405", "0.5", nullptr, true,
         14000, 3},
        {"H.265 picture every 5 s, keep-alive answered 200, real periods", "h265", "5", nullptr, "0.5", nullptr, true,
         14000, 3},
        {"H.265 picture every 5 s, keep-alive answered 405", "h265", "5", "405", "0.5", nullptr, false, 14000, 3},
    };
    constexpr int StepMs = 250;
    constexpr double PauseSteps = 5;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> options = {
            "--mode",        "udp-stream",         "--codec",       k.codec, "--frame-interval",
            k.frameInterval, "--close-after-play", k.closeAfterPlay};
        if (k.keepAliveStatus)
            options.insert(options.end(), {"--keepalive-status", k.keepAliveStatus});
        if (k.pauseAt)
            options.insert(options.end(),
                           {"--pause-at", k.pauseAt, "--pause-for", std::to_string(PauseSteps * StepMs / 1000.0)});
        Peer peer(options, "rtsp_fault_peer.py");
        ASSERT_GT(peer.port, 0);
        TvTest::LogCapture log;
        Access access;
        if (!k.realPeriods) {
            access.context->setWatchdogPeriods(2000000, 30000);
            access.context->setWatchdogCheckUs(int64_t(StepMs) * 1000);
        }
        EXPECT_EQ(
            access.run(peer.url("/fault"), k.runMs, [&] { return pictures(access.recorder) >= size_t(k.frames); }),
            IAccessModule::StartAborted)
            << warnings(log);
        const auto end = Clock::now();
        std::printf("[          ] %s: played %.1f s\n", k.name, access.seconds);
        const auto lines = peerLines(peer);
        // The server closed the session's connection, and answered a keep-alive over a new one.
        const auto closed = std::find(lines.begin(), lines.end(), "CLOSED");
        ASSERT_NE(closed, lines.end());
        EXPECT_NE(std::find(closed, lines.end(), "ANSWERED OPTIONS"), lines.end());
        EXPECT_GE(linesStartingWith(lines, "CONNECTION "), 2);
        EXPECT_FALSE(log.contains("[Access::livemedia] No data received")) << warnings(log);
        if (k.keepAliveStatus)
            EXPECT_TRUE(log.contains("[Access::livemedia] Failed to get a OPTIONS description: 405 Refused",
                                     TkCore::LogLevelWarning));
        else
            EXPECT_EQ(log.count("", TkCore::LogLevelWarning), 0) << warnings(log);
        const auto video = access.recorder.dataOf(0);
        if (k.frames < 1000) {
            EXPECT_EQ(pictures(access.recorder), size_t(k.frames));
        } else {
            // Frames again after the pause, up to the end.
            EXPECT_GE(video.size(), 15u);
            ASSERT_FALSE(video.empty());
            EXPECT_LT(end - video.back().at, std::chrono::milliseconds(500));
        }
    }
}

} // namespace

namespace
{

// ---------------------------------------------------------------------------
// Starting again and again, as a user double-clicking a camera does.

// Every start over UDP gets the first key picture the server sends: the server starts each session's encoder
// with an IDR picture, so no picture that depends on an earlier one may come first (a lost first key picture
// shows as such a picture), however quickly the starts follow each other.
TEST(LiveMediaRepeatedStart, EveryStartOverUdpGetsItsFirstKeyPicture)
{
    Peer peer;
    ASSERT_GT(peer.port, 0);
    constexpr int Starts = 40;
    int withoutPicture = 0;
    for (int i = 0; i < Starts; ++i) {
        SCOPED_TRACE("start " + std::to_string(i));
        Access access;
        bool key = false;
        access.run(peer.url(i % 2 ? "/h264small" : "/h264big"), 6000, [&] {
            for (const Call &c : access.recorder.dataOf(0))
                if (nalType264(c) == 5)
                    key = true;
            return key;
        });
        int beforeKey = 0;
        for (const Call &c : access.recorder.dataOf(0)) {
            if (nalType264(c) == 5)
                break;
            beforeKey += nalType264(c) == 1;
        }
        if (!key || beforeKey > 0) {
            ++withoutPicture;
            ADD_FAILURE() << access.recorder.dataOf(0).size() << " video frames, " << beforeKey
                          << " pictures before the first IDR picture";
        }
    }
    EXPECT_EQ(withoutPicture, 0);
}

} // namespace
