// RTP and RTCP packets, reordering, reception statistics, and an RTP source
// fed packet by packet.
#include "media/access/rtsp/PayloadFormats.h"
#include "media/access/rtsp/Sources.h"
#include "media/modules/packetizers/H264Packetizer.h"
#include "media/modules/packetizers/H265Packetizer.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "media/types/PacketBuffer.h"
#include "support/LogCapture.h"
#include "support/QIModuleThreading.h"

#include <gtest/gtest.h>

#include <memory>

using namespace TvRtsp;

namespace
{

std::vector<uint8_t> rtp(uint16_t seq, uint32_t ts, uint32_t ssrc = 0x11223344, bool marker = false,
                         const std::string &payload = "pp", uint8_t pt = 96)
{
    std::vector<uint8_t> p = {0x80,
                              uint8_t((marker ? 0x80 : 0) | pt),
                              uint8_t(seq >> 8),
                              uint8_t(seq),
                              uint8_t(ts >> 24),
                              uint8_t(ts >> 16),
                              uint8_t(ts >> 8),
                              uint8_t(ts),
                              uint8_t(ssrc >> 24),
                              uint8_t(ssrc >> 16),
                              uint8_t(ssrc >> 8),
                              uint8_t(ssrc)};
    for (char c : payload)
        p.push_back(uint8_t(c));
    return p;
}

void put32(std::vector<uint8_t> &v, uint32_t x)
{
    for (int s = 24; s >= 0; s -= 8)
        v.push_back(uint8_t(x >> s));
}

std::vector<uint8_t> senderReport(uint32_t ssrc, uint32_t msw, uint32_t lsw, uint32_t ts)
{
    std::vector<uint8_t> p = {0x80, 200, 0, 6};
    put32(p, ssrc);
    put32(p, msw);
    put32(p, lsw);
    put32(p, ts);
    put32(p, 10);
    put32(p, 1000);
    return p;
}

std::vector<uint8_t> bye(uint32_t ssrc)
{
    std::vector<uint8_t> p = {0x81, 203, 0, 1};
    put32(p, ssrc);
    return p;
}

TEST(RtpHeader, Parsing)
{
    // CSRC count 1, extension of one word, padding of 3 bytes, payload "ab"
    std::vector<uint8_t> full = {0xB1, 0xE0, 0x12, 0x34, 0, 0, 0, 9, 0, 0,   0,   7, 1, 2, 3,
                                 4,    0xBE, 0xDE, 0,    1, 9, 9, 9, 9, 'a', 'b', 0, 0, 3};
    struct Case {
        const char *name;
        std::vector<uint8_t> bytes;
        bool ok;
        size_t offset = 0, size = 0;
    } cases[] = {
        {"plain", rtp(1, 2, 3, false, "xyz"), true, 12, 3},
        {"csrc, extension and padding", full, true, 24, 2},
        {"empty payload", rtp(1, 2, 3, false, ""), true, 12, 0},
        {"under 12 bytes", {0x80, 0x60, 0, 1, 0, 0, 0, 0, 0, 0, 0}, false},
        {"version 1", {0x40, 0x60, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}, false},
        {"padding longer than the payload", {0xA0, 0x60, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 'a', 5}, false},
        {"padding of zero", {0xA0, 0x60, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 'a', 0}, false},
        {"csrc list beyond the packet", {0x8F, 0x60, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4}, false},
        {"extension beyond the packet", {0x90, 0x60, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0xBE, 0xDE, 0, 9}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto h = parseRtpHeader(c.bytes.data(), c.bytes.size());
        ASSERT_EQ(h.has_value(), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(h->payloadOffset, c.offset);
        EXPECT_EQ(h->payloadSize, c.size);
    }
    auto h = parseRtpHeader(full.data(), full.size());
    EXPECT_TRUE(h->marker);
    EXPECT_EQ(h->payloadType, 0x60);
    EXPECT_EQ(h->sequence, 0x1234);
    EXPECT_EQ(h->timestamp, 9u);
    EXPECT_EQ(h->ssrc, 7u);
}

TEST(Rtcp, CompoundPacketsAndBadLengths)
{
    std::vector<uint8_t> compound = senderReport(5, 0xE0000000, 0x80000000, 1234);
    auto rr = buildReceiverReport(9, {RtcpReportBlock{5, 0, 2, 100, 3, 4, 5}}, "tv@host", true);
    compound.insert(compound.end(), rr.begin(), rr.end());
    RtcpContent c;
    ASSERT_TRUE(parseRtcp(compound.data(), compound.size(), c));
    ASSERT_EQ(c.senderReports.size(), 1u);
    EXPECT_EQ(c.senderReports[0].rtpTimestamp, 1234u);
    EXPECT_DOUBLE_EQ(ntpToUnixSeconds(0xE0000000, 0x80000000), double(0xE0000000u) - 2208988800.0 + 0.5);
    ASSERT_EQ(c.cnames.size(), 1u);
    EXPECT_EQ(c.cnames[0].second, "tv@host");
    ASSERT_EQ(c.byeSources.size(), 1u);
    EXPECT_EQ(c.byeSources[0], 9u);
    EXPECT_EQ(rr.size() % 4, 0u);

    struct Case {
        const char *name;
        std::vector<uint8_t> bytes;
        size_t srs;
    } cases[] = {
        {"length beyond the data", {0x80, 200, 0, 50, 0, 0, 0, 1}, 0},
        {"version 0", {0x00, 200, 0, 0}, 0},
        {"short", {0x80, 200}, 0},
        {"good then truncated",
         [] {
             auto p = senderReport(1, 2, 3, 4);
             p.insert(p.end(), {0x81, 203, 0, 7, 0, 0});
             return p;
         }(),
         1},
        {"padding beyond the packet", {0xA0, 203, 0, 1, 0, 0, 0, 9}, 0},
        {"bye count beyond its length", {0x9F, 203, 0, 1, 0, 0, 0, 9}, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        RtcpContent out;
        bool ok = parseRtcp(k.bytes.data(), k.bytes.size(), out);
        EXPECT_EQ(out.senderReports.size(), k.srs);
        bool partial = std::string(k.name) == "bye count beyond its length";
        EXPECT_EQ(ok, partial);
        if (partial) {
            EXPECT_EQ(out.byeSources.size(), 1u); // only what the length holds
        }
    }
}

TEST(ReceptionStats, SequenceWrap)
{
    struct Case {
        const char *name;
        std::vector<uint16_t> sequences;
        uint32_t base, highest;
        int lost;
    } cases[] = {
        {"in order", {10, 11, 12}, 10, 12, 0},
        {"across the wrap", {65533, 65534, 65535, 0, 1}, 65533, 65537, 0},
        {"loss across the wrap", {65534, 1, 2}, 65534, 65538, 2},
        {"late packet across the wrap", {65535, 1, 0}, 65535, 65537, 0},
        {"late packet before the first", {100, 101, 99}, 99, 101, 0},
        {"two wraps", {65535, 0, 30000, 60000, 0}, 65535, 131072, 65538 - 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RTPReceptionStats s(1);
        for (uint16_t q : c.sequences)
            s.noteIncomingPacket(q, 0, 0, 100);
        EXPECT_EQ(s.baseExtSeqNumReceived(), c.base);
        EXPECT_EQ(s.highestExtSeqNumReceived(), c.highest);
        int expected = int(s.highestExtSeqNumReceived() + 1 - s.baseExtSeqNumReceived());
        EXPECT_EQ(expected - int(s.totNumPacketsReceived()), c.lost);
    }
}

TEST(ReorderBuffer, ReordersWithinTheThresholdAndReleasesGapsAfterIt)
{
    struct Step {
        int64_t at; // microseconds
        int insert; // sequence to insert, -1 none
        bool accepted;
        std::vector<int> released; // sequences taken at this time, negative: with a loss mark
    } steps[] = {
        {0, 65534, true, {65534}},
        {10, 0, true, {}}, // 65535 missing
        {20, 65535, true, {65535, 0}},
        {30, 0, false, {}}, // too old
        {40, 3, true, {}},  // 1 and 2 missing
        {50, 3, false, {}}, // duplicate while held
        {60, 2, true, {}},
        {60 + 199, -1, true, {}}, // threshold since 2 arrived not yet reached
        {60 + 200, -1, true, {-2, 3}},
        {300, 1, false, {}}, // released past it
        {310, 4, true, {4}},
        {320, 1000, true, {}}, // a jump ahead waits like any gap
        {600, 1001, true, {-1000, 1001}},
        {610, 5, false, {}}, // far behind: dropped ...
        {620, 6, true, {6}}, // ... but the next in a row restarts the numbering
        {630, 7, true, {7}},
    };
    ReorderBuffer<int> buffer;
    buffer.setThresholdUs(200);
    for (const Step &s : steps) {
        SCOPED_TRACE(s.at);
        if (s.insert >= 0) {
            EXPECT_EQ(buffer.insert(uint16_t(s.insert), s.at, s.insert), s.accepted);
        }
        std::vector<int> released;
        bool loss = false;
        while (auto item = buffer.take(s.at, loss))
            released.push_back(loss ? -*item : *item);
        EXPECT_EQ(released, s.released);
    }
    EXPECT_EQ(buffer.held(), 0u);
    EXPECT_EQ(buffer.gapReleaseTime(), -1);
}

// A sink that keeps what it gets.
class RecordingSink : public MediaSink
{
public:
    using MediaSink::MediaSink;
    std::vector<std::string> frames;
    std::vector<FrameInfo> infos;
    bool closed = false;

protected:
    bool continuePlaying() override
    {
        if (!fSource)
            return false;
        fSource->getNextFrame(
            m_buffer, sizeof m_buffer,
            [this](const FrameInfo &info) {
                frames.emplace_back(reinterpret_cast<char *>(m_buffer), info.frameSize);
                infos.push_back(info);
                continuePlaying();
            },
            [this] {
                closed = true;
                onSourceClosure();
            });
        return true;
    }

private:
    uint8_t m_buffer[8];
};

struct SourceFixture : ::testing::Test {
    // The reordering threshold and the task that releases a gap run on this clock.
    int64_t nowUs = 1000000000;
    TaskScheduler scheduler;
    UsageEnvironment env{scheduler};
    void SetUp() override
    {
        scheduler.setClock([this] { return nowUs; });
    }
    void feed(RTPSource &source, const std::vector<uint8_t> &p) { source.receivePacket(p.data(), p.size()); }
    void run(int steps = 3)
    {
        for (int i = 0; i < steps; ++i)
            scheduler.singleStep(0);
    }
};

TEST_F(SourceFixture, FramesInOrderWithLossTruncationAndPresentationTimes)
{
    RTPSource source(env, 96, 90000, std::make_unique<MarkerFramer>());
    source.setPacketReorderingThresholdTime(50000);
    RecordingSink sink(env);
    bool ended = false;
    ASSERT_TRUE(sink.startPlaying(source, [&] { ended = true; }));

    feed(source, rtp(100, 9000, 1, false, "ab"));
    feed(source, rtp(102, 18000, 1, true, "ef")); // waits for 101
    feed(source, rtp(101, 9000, 1, true, "cd"));
    feed(source, rtp(101, 9000, 1, true, "cd"));          // duplicate
    feed(source, rtp(104, 27000, 1, true, "xx"));         // 103 lost: it may have held this frame's start
    feed(source, rtp(105, 36000, 1, true, "0123456789")); // longer than the reader's buffer
    feed(source, {0x80, 0x60, 0, 1});                     // under 12 bytes
    feed(source, rtp(999, 27000, 1, true, "zz", 97));     // another payload type
    run();
    EXPECT_EQ(sink.frames.size(), 2u);
    // The gap before 104 is waited for up to the threshold, however long the loop turns.
    nowUs += 49999;
    run();
    EXPECT_EQ(sink.frames.size(), 2u);
    nowUs += 1;
    run();
    ASSERT_EQ(sink.frames.size(), 3u);
    EXPECT_EQ(sink.frames[0], "abcd");
    EXPECT_EQ(sink.frames[1], "ef");
    EXPECT_EQ(sink.frames[2], "01234567");
    EXPECT_EQ(sink.infos[2].numTruncatedBytes, 2u);
    EXPECT_FALSE(sink.infos[0].packetLost);
    EXPECT_TRUE(sink.infos[2].packetLost);
    // 9000 ticks of a 90 kHz clock apart: 100 ms
    double dt = double(sink.infos[1].presentationTime.tv_sec - sink.infos[0].presentationTime.tv_sec) +
                double(sink.infos[1].presentationTime.tv_usec - sink.infos[0].presentationTime.tv_usec) / 1e6;
    EXPECT_NEAR(dt, 0.1, 1e-5);
    EXPECT_FALSE(sink.infos[0].synchronized);

    RTPReceptionStatsDB::Iterator it(source.receptionStatsDB());
    RTPReceptionStats *stats = it.next(true);
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->totNumPacketsReceived(), 5u);
    EXPECT_EQ(stats->highestExtSeqNumReceived() + 1 - stats->baseExtSeqNumReceived(), 6u);
    EXPECT_EQ(it.next(true), nullptr);

    // A sender report moves presentation times to its clock: NTP 2026-12-14 06:00:00 at time stamp 27000.
    const uint32_t ntp = uint32_t(1797228000ull + 2208988800ull);
    RTCPInstance rtcp(env, &source, "tv@test");
    auto sr = senderReport(1, ntp, 0, 27000);
    rtcp.receivePacket(sr.data(), sr.size());
    feed(source, rtp(106, 27000 + 45000, 1, true, "gh"));
    run();
    ASSERT_EQ(sink.frames.size(), 4u);
    EXPECT_TRUE(sink.infos[3].synchronized);
    EXPECT_EQ(sink.infos[3].presentationTime.tv_sec, 1797228000);
    EXPECT_EQ(sink.infos[3].presentationTime.tv_usec, 500000);

    // BYE of another source is ignored; the stream's own BYE reaches the handler once.
    int byes = 0;
    rtcp.setByeHandler([&] { ++byes; });
    auto other = bye(0xABCDEF);
    rtcp.receivePacket(other.data(), other.size());
    EXPECT_EQ(byes, 0);
    auto own = bye(1);
    rtcp.receivePacket(own.data(), own.size());
    rtcp.receivePacket(own.data(), own.size());
    EXPECT_EQ(byes, 1);

    // Closure reaches the reader.
    source.handleClosure();
    EXPECT_TRUE(sink.closed);
    EXPECT_TRUE(ended);
}

// The marker bit (for video, the end of an access unit) reaches the reader with the last frame its packet made
// and with no other: after the last unit of an aggregation packet, and after a fragmented unit's last fragment.
TEST_F(SourceFixture, MarkerBitComesWithTheLastFrameOfItsPacket)
{
    using namespace std::string_literals;
    RTPSource source(env, 96, 90000, std::make_unique<H264Framer>());
    RecordingSink sink(env);
    ASSERT_TRUE(sink.startPlaying(source, [] {}));
    feed(source, rtp(1, 9000, 1, false, "\x67\x01"s));                             // SPS
    feed(source, rtp(2, 9000, 1, false, "\x18\x00\x02\x68\x02\x00\x02\x06\x03"s)); // STAP-A: PPS, SEI
    feed(source, rtp(3, 9000, 1, false,
                     "\x7C\x85"
                     "ab"s)); // FU-A start of an IDR slice
    feed(source, rtp(4, 9000, 1, true,
                     "\x7C\x45"
                     "cd"s));                                                      // FU-A end, marked
    feed(source, rtp(5, 18000, 1, true, "\x18\x00\x02\x41\x01\x00\x02\x41\x02"s)); // STAP-A: two slices, marked
    run();
    ASSERT_EQ(sink.frames.size(), 6u);
    EXPECT_EQ(sink.frames[3], "\x65\x61\x62\x63\x64"s);
    const std::vector<bool> markers = {false, false, false, true, false, true};
    for (size_t i = 0; i < markers.size(); ++i)
        EXPECT_EQ(sink.infos[i].marker, markers[i]) << "frame " << i;
}

// Hands each frame of its source to a depacketizer as the access module and the dummy demultiplexer do: one unit
// per packet, ending its access unit when the source passed the marker bit on. Keeps the pictures delivered.
class PacketizingSink : public MediaSink, public IPacketizerModuleHandler
{
public:
    PacketizingSink(UsageEnvironment &env, IPacketizerModuleContext &context)
        : MediaSink(env), m_context(context), m_type(context.packetType())
    {
        m_context.setHandler(this);
    }
    bool onPacketized(FrameBuffer *frame, FrameMeta *meta) override
    {
        pictures.emplace_back(reinterpret_cast<const char *>(frame->data()), size_t(frame->size()));
        delete frame;
        delete meta;
        return true;
    }
    std::vector<std::string> pictures;

protected:
    bool continuePlaying() override
    {
        fSource->getNextFrame(
            m_buffer, sizeof m_buffer,
            [this](const FrameInfo &info) {
                PacketBuffer packet(PacketBuffer::wrap, m_type, int32_t(info.frameSize), m_buffer);
                packet.setPresentationTime(TkCore::Timeval(info.presentationTime));
                packet.setAccessUnitEnd(info.marker);
                m_context.packetize(&packet);
                continuePlaying();
            },
            [this] { onSourceClosure(); });
        return true;
    }

private:
    IPacketizerModuleContext &m_context;
    PacketType m_type;
    uint8_t m_buffer[2000];
};

// Pictures of 4 slices, each slice in its own packet, through the RTP source into the H.264 and H.265
// depacketizers. Marked on the last slice, each picture is delivered whole as soon as its last packet came.
// Senders that mark every slice (some servers do) had each slice taken for a picture: once a packet comes with
// the time stamp of a packet already marked, the source stops passing the mark on and says so once; from the
// third picture on every picture is whole, as in a stream that is never marked.
TEST_F(SourceFixture, MarkerBitOnEverySliceIsNoLongerTakenForThePictureEnd)
{
    enum Marks { LastSlice, EverySlice, Never };
    struct Case {
        const char *name;
        bool h265;
        Marks marks;
    } cases[] = {{"H.264, marked on the last slice", false, LastSlice},
                 {"H.264, marked on every slice", false, EverySlice},
                 {"H.264, never marked", false, Never},
                 {"H.265, marked on the last slice", true, LastSlice},
                 {"H.265, marked on every slice", true, EverySlice},
                 {"H.265, never marked", true, Never}};
    constexpr int Pictures = 6, Slices = 4;
    QIModuleThreading threading;
    H264PacketizerModule h264(&threading);
    H265PacketizerModule h265(&threading);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        TvTest::LogCapture log;
        // Non-key slices; the first bit after the header tells the picture's first slice.
        const auto slice = [&](int picture, int s) {
            const char first = char(s == 0 ? 0x80 : 0x40);
            return k.h265 ? std::string{0x02, 0x01, first, char(picture), char(s)}
                          : std::string{0x41, first, char(picture), char(s)};
        };
        const auto picture = [&](int p) {
            std::string bytes;
            for (int s = 0; s < Slices; ++s)
                bytes += std::string("\0\0\0\1", 4) + slice(p, s);
            return bytes;
        };
        IPacketizerModule &module = k.h265 ? static_cast<IPacketizerModule &>(h265) : h264;
        std::unique_ptr<IPacketizerModuleContext> context(
            module.createContext(PacketType(k.h265 ? PacketType::H265 : PacketType::H264)));
        RTPSource source(env, 96, 90000,
                         k.h265 ? std::unique_ptr<PayloadFramer>(std::make_unique<H265Framer>())
                                : std::unique_ptr<PayloadFramer>(std::make_unique<H264Framer>()));
        PacketizingSink sink(env, *context);
        ASSERT_TRUE(sink.startPlaying(source, [] {}));
        uint16_t sequence = 1;
        for (int p = 0; p < Pictures; ++p) {
            for (int s = 0; s < Slices; ++s) {
                const bool marked = k.marks == EverySlice || (k.marks == LastSlice && s == Slices - 1);
                feed(source, rtp(sequence++, uint32_t(3000 * (p + 1)), 1, marked, slice(p, s)));
                run();
            }
            if (k.marks == LastSlice)
                EXPECT_EQ(sink.pictures.size(), size_t(p + 1)) << "picture " << p << " not delivered at once";
        }
        ASSERT_TRUE(module.flush(context.get()));
        // From the first whole one on: whole pictures in order, none lost, up to the last one sent.
        const size_t whole = k.marks == EverySlice ? 2 : 0;
        const size_t delivered = sink.pictures.size();
        ASSERT_GT(delivered, whole);
        ASSERT_LE(delivered - whole, size_t(Pictures));
        const size_t first = Pictures - (delivered - whole);
        EXPECT_LE(first, whole);
        for (size_t i = whole; i < delivered; ++i)
            EXPECT_EQ(sink.pictures[i], picture(int(first + i - whole))) << "delivered " << i;
        EXPECT_EQ(
            log.count("[RTSP] Marker bit set before the end of an access unit (payload type 96)", TkCore::LogLevelInfo),
            k.marks == EverySlice ? 1 : 0);
        sink.stopPlaying();
    }
}

// A port the system handed out again may still receive the stream of an earlier session (its server was never
// told to stop). Its packets interleaved with the session's own must not cost a single frame of the stream
// followed: the SSRC the server announced, else the first one seen. A sender that restarts under a new SSRC
// (the followed one silent) is followed again after a short silence.
TEST_F(SourceFixture, StrayStreamOnThePortCostsNoFrameOfTheStreamFollowed)
{
    struct Case {
        const char *name;
        bool announce;         // the SETUP answer named SSRC 2
        bool strayFirst;       // a stray packet arrives before the session's first one
        uint32_t followedSsrc; // whose frames come out
    } cases[] = {{"announced, stray first", true, true, 2},
                 {"announced, session first", true, false, 2},
                 {"not announced, session first", false, false, 2}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        RTPSource source(env, 96, 90000, std::make_unique<MarkerFramer>());
        if (k.announce)
            source.setExpectedSsrc(2);
        RecordingSink sink(env);
        ASSERT_TRUE(sink.startPlaying(source, [] {}));
        uint16_t seq = 500, straySeq = 40000;
        if (k.strayFirst)
            feed(source, rtp(straySeq++, 1000, 1, true, "s0"));
        for (int i = 0; i < 10; ++i) {
            // Two-packet frames of the session, a stray whole frame between their packets.
            feed(source, rtp(seq++, uint32_t(9000 * i), 2, false, "a"));
            feed(source, rtp(straySeq++, uint32_t(5000 * i), 1, true, "s"));
            feed(source, rtp(seq++, uint32_t(9000 * i), 2, true, std::string(1, char('0' + i))));
            nowUs += 100000;
            run();
        }
        ASSERT_EQ(sink.frames.size(), 10u);
        for (size_t i = 0; i < sink.frames.size(); ++i) {
            EXPECT_EQ(sink.frames[i], "a" + std::string(1, char('0' + i)));
            EXPECT_FALSE(sink.infos[i].packetLost) << i;
        }
        EXPECT_EQ(source.lastReceivedSSRC(), k.followedSsrc);

        // The session's sender restarts under SSRC 3: followed once 2 has been silent long enough.
        feed(source, rtp(7, 900000, 3, true, "r0"));
        run();
        EXPECT_EQ(sink.frames.size(), 10u);
        nowUs += RTPSource::SsrcSwitchSilenceUs;
        // The frame at the switch goes as damaged (the numbering began anew); the next one comes whole.
        feed(source, rtp(8, 909000, 3, true, "r1"));
        feed(source, rtp(9, 918000, 3, true, "r2"));
        run();
        ASSERT_EQ(sink.frames.size(), 11u);
        EXPECT_EQ(sink.frames.back(), "r2");
        EXPECT_EQ(source.lastReceivedSSRC(), 3u);
    }
}

// A BYE ends the stream for the SSRC followed, or for SSRC 0, which a sender says before it knows its own
// (VLC before its first sender report); the BYE of another source leaves it playing.
TEST_F(SourceFixture, ByeForTheSsrcFollowedOrForZeroReachesItsHandler)
{
    struct Case {
        const char *name;
        uint32_t ssrc;
        int byes;
    } cases[] = {{"SSRC followed", 7, 1}, {"SSRC 0", 0, 1}, {"another source", 8, 0}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        RTPSource source(env, 96, 90000, std::make_unique<PacketFramer>());
        feed(source, rtp(1, 1000, 7));
        RTCPInstance rtcp(env, &source, "tv@test");
        int byes = 0;
        rtcp.setByeHandler([&] { ++byes; });
        auto packet = bye(k.ssrc);
        rtcp.receivePacket(packet.data(), packet.size());
        EXPECT_EQ(byes, k.byes);
    }
}

TEST_F(SourceFixture, SenderReportsOfAnotherSourceAreIgnored)
{
    RTPSource source(env, 96, 90000, std::make_unique<PacketFramer>());
    feed(source, rtp(1, 1000, 7));
    RtcpSenderReport sr{8, 3900000000u, 0, 1000, 0, 0};
    source.noteSenderReport(sr, wallClockNow());
    EXPECT_FALSE(source.hasBeenSynchronizedUsingRTCP());
    sr.ssrc = 7;
    source.noteSenderReport(sr, wallClockNow());
    EXPECT_TRUE(source.hasBeenSynchronizedUsingRTCP());
}

} // namespace
