// Depayloaders fed payloads made here, one table of cases per payload format,
// and the formats the layer frames by codec name.
#include "FramerRun.h"
#include "media/access/rtsp/MediaSession.h"
#include "media/access/rtsp/RtspText.h"

#include <functional>
#include <gtest/gtest.h>

using namespace TvRtsp;
using namespace TvRtspTest;

namespace
{

// One row of a format's table. The frames and loss marks are compared as whole lists, so both need
// one entry for each frame expected; two empty lists state that nothing comes out.
struct Case {
    const char *name;
    std::vector<Payload> payloads;
    std::vector<std::string> frames; // hex
    std::vector<bool> lost;          // loss mark of each frame
    // Left empty, the timestamps of the row are not compared at all.
    std::vector<uint32_t> timestamps = {};
};

// Runs each row through a framer of its own, so half-joined fragments or a pending loss mark of
// one row cannot leak into the next. A limit of 0 leaves the framer at its own frame limit.
void check(const std::function<std::unique_ptr<PayloadFramer>()> &make, const std::vector<Case> &cases,
           size_t limit = 0)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto framer = make();
        if (limit)
            framer->setFrameLimit(limit);
        auto frames = runFramer(*framer, c.payloads);
        std::vector<std::string> got;
        std::vector<bool> lost;
        for (const PendingFrame &f : frames) {
            got.push_back(toHex(f.data));
            lost.push_back(f.packetLost);
        }
        // Comparing hex text makes a mismatch print the frames as they are written in the table.
        EXPECT_EQ(got, c.frames);
        EXPECT_EQ(lost, c.lost);
        if (!c.timestamps.empty()) {
            std::vector<uint32_t> ts;
            for (const PendingFrame &f : frames)
                ts.push_back(f.rtpTimestamp);
            EXPECT_EQ(ts, c.timestamps);
        }
    }
}

// Each payload is its bytes, the RTP marker, the timestamp and, where given, a mark that packets
// were lost before it. A dropped unit yields no frame of its own: the next frame delivered carries
// the loss mark, as "4199" does in several rows.
TEST(H264Depayloader, OneNalUnitPerFrame)
{
    // FU-A trace: 7c is NRI 3 with type 28, and 85 is the start bit with type 5, so the rebuilt
    // header is 60 | 05 = 65. Then 05 is a middle fragment and 45 has the end bit, which completes
    // 65 01 02 03 04. In a STAP-A each unit follows a 16-bit size: 0009 with one byte left ends
    // the packet there.
    check([] { return std::make_unique<H264Framer>(); },
          {
              {"single NAL unit", {{hex("65 aa bb"), true, 10}}, {"65aabb"}, {false}},
              {"STAP-A with 3 NAL units",
               {{hex("18 0002 6711 0002 6822 0003 653344"), false, 10}},
               {"6711", "6822", "653344"},
               {false, false, false}},
              {"STAP-B skips its decoding order number", {{hex("19 0007 0002 6711"), false, 10}}, {"6711"}, {false}},
              {"STAP-A size past the packet keeps the units before it",
               {{hex("18 0002 6711 0009 68"), false, 10}, {hex("41 99"), true, 20}},
               {"6711", "4199"},
               {false, true}},
              {"FU-A fragments joined, NAL header rebuilt",
               {{hex("7c 85 0102"), false, 10}, {hex("7c 05 03"), false, 10}, {hex("7c 45 04"), true, 10}},
               {"6501020304"},
               {false}},
              {"FU-A with a lost middle fragment: NAL unit dropped",
               {{hex("7c 85 01"), false, 10}, {hex("7c 45 03"), true, 10, true}, {hex("41 99"), true, 20}},
               {"4199"},
               {true}},
              {"FU-A whose end never came",
               {{hex("7c 85 01"), false, 10}, {hex("7c 05 02"), false, 10}, {hex("41 99"), true, 20}},
               {"4199"},
               {true}},
              {"FU-A without its start", {{hex("7c 05 02"), false, 10}, {hex("7c 45 03"), true, 10}}, {}, {}},
              {"single NAL after a loss is whole", {{hex("41 99"), true, 20, true}}, {"4199"}, {true}},
              {"reserved type dropped", {{hex("1e 01"), true, 10}, {hex("41 99"), true, 20}}, {"4199"}, {true}},
          });
}

// With the limit at 4, the first fragment makes 3 bytes (65 01 02) and is held. The second makes
// 6, so the unit goes out without waiting for its end bit. The dropped tail does not count as a
// loss, hence false on "4199".
TEST(H264Depayloader, OversizeNalUnitHandedOverOnceThenDropped)
{
    // Past the limit of 4 bytes the unit goes at once (the reader cuts it); its last fragment is dropped.
    check([] { return std::make_unique<H264Framer>(); },
          {{"oversize FU-A",
            {{hex("7c 85 0102"), false, 10},
             {hex("7c 05 030405"), false, 10},
             {hex("7c 45 06"), true, 10},
             {hex("41 99"), true, 20}},
            {"650102030405", "4199"},
            {false, false}}},
          4);
}

// The type sits in bits 1 to 6 of the first byte: 60 is 48 (aggregation), 62 is 49 (fragment), 64
// is 50 (PACI). Fragment header 93 is the start bit with type 19, 13 a middle and 53 the end. Type
// 19 shifted left by one gives 26, and the second byte 01 is kept, so the unit begins 2601.
TEST(H265Depayloader, SingleAggregatedAndFragmentedUnits)
{
    check([] { return std::make_unique<H265Framer>(false); },
          {
              {"single NAL unit", {{hex("2601 aa"), true, 10}}, {"2601aa"}, {false}},
              {"aggregation packet",
               {{hex("6001 0003 40010c 0003 42010d"), true, 10}},
               {"40010c", "42010d"},
               {false, false}},
              {"fragmentation unit, header rebuilt",
               {{hex("6201 93 aa"), false, 10}, {hex("6201 13 bb"), false, 10}, {hex("6201 53 cc"), true, 10}},
               {"2601aabbcc"},
               {false}},
              {"lost fragment drops the unit",
               {{hex("6201 93 aa"), false, 10}, {hex("6201 53 cc"), true, 10, true}, {hex("0201 dd"), true, 20}},
               {"0201dd"},
               {true}},
              {"PACI dropped", {{hex("6401 0000 aa"), true, 10}, {hex("0201 dd"), true, 20}}, {"0201dd"}, {true}},
          });
}

// The framer's true argument says that decoding order numbers are in the payloads. They take two
// bytes after the payload header (0007), one byte before each later unit of an aggregation packet
// (02), and two bytes in the first fragment only, so the bytes after 53 are data at once.
TEST(H265Depayloader, DecodingOrderNumbersRemoved)
{
    check([] { return std::make_unique<H265Framer>(true); },
          {
              {"single NAL unit with DONL", {{hex("2601 0007 aa"), true, 10}}, {"2601aa"}, {false}},
              {"aggregation packet with DONL and DOND",
               {{hex("6001 0005 0003 40010c 02 0003 42010d"), true, 10}},
               {"40010c", "42010d"},
               {false, false}},
              {"fragmentation unit with DONL in the first fragment",
               {{hex("6201 93 0009 aa"), false, 10}, {hex("6201 53 bb"), true, 10}},
               {"2601aabb"},
               {false}},
          });
}

// Each payload opens with a 16-bit header. 04 in its first byte is the P bit, which stands for two
// zero bytes left out: 8002aa becomes 00008002aa. 0600 adds the V bit and its one extra byte; 0418
// holds a picture header length of 3. The P bit alone does not begin a new picture: 84ee at the
// same timestamp is appended to the open one.
TEST(H263Depayloader, PictureStartsExtraHeadersAndLoss)
{
    check([] { return std::make_unique<H263Framer>(); },
          {
              {"P bit restores the start code, picture across packets",
               {{hex("0400 8002aa"), false, 10}, {hex("0000 bbcc"), true, 10}},
               {"00008002aabbcc"},
               {false}},
              {"V bit: VRC byte skipped", {{hex("0600 05 8002aa"), true, 10}}, {"00008002aa"}, {false}},
              {"extra picture header of 3 bytes skipped",
               {{hex("0418 112233 8002aa"), true, 10}},
               {"00008002aa"},
               {false}},
              {"GOB start inside a picture",
               {{hex("0400 8002aa"), false, 10}, {hex("0400 84ee"), true, 10}},
               {"00008002aa000084ee"},
               {false}},
              {"picture without its start dropped",
               {{hex("0000 bb"), true, 10, true}, {hex("0400 8003"), true, 20}},
               {"00008003"},
               {true}},
              {"picture whose last packet never came",
               {{hex("0400 8002aa"), false, 10}, {hex("0400 8003"), true, 20}},
               {"00008003"},
               {true}},
          });
}

TEST(Mpeg4GenericDepayloader, AccessUnitsPerPacketAndAcrossPackets)
{
    // 13 bits of size and 3 of index make AU headers of 16 bits, so the size in bytes is the
    // header shifted right by 3: 0018 is 3, 0010 is 2, 0028 is 5.
    Mpeg4GenericConfig aac; // AAC-hbr
    aac.sizeLength = 13;
    aac.indexLength = 3;
    aac.indexDeltaLength = 3;
    // The leading 16 bits count header bits, not bytes: 0020 is 32 bits, two headers. The second
    // AU of a packet gets 5000 + 1024 = 6024. A fragment repeats the full size, so 0028 asks for 5
    // bytes and is met by 3 + 2. 0050 asks for 10 where 2 are left, which costs that AU but not
    // the one before it.
    check([&] { return std::make_unique<Mpeg4GenericFramer>(aac); },
          {
              {"two AUs per packet",
               {{hex("0020 0018 0010 a1a2a3 b1b2"), true, 5000}},
               {"a1a2a3", "b1b2"},
               {false, false},
               {5000, 6024}},
              {"one AU across two packets",
               {{hex("0010 0028 c1c2c3"), false, 7000}, {hex("0010 0028 c4c5"), true, 7000}},
               {"c1c2c3c4c5"},
               {false},
               {7000}},
              {"lost fragment drops the AU",
               {{hex("0010 0028 c1c2c3"), false, 7000},
                {hex("0010 0028 c4c5"), true, 7000, true},
                {hex("0010 0010 d1d2"), true, 8024}},
               {"d1d2"},
               {true}},
              {"AU sizes past the packet", {{hex("0020 0018 0050 a1a2a3 b1b2"), true, 5000}}, {"a1a2a3"}, {false}},
              {"header length past the packet", {{hex("0100 0018"), true, 5000}}, {}, {}},
          });
}

// A reader with a small buffer, as the module's sink is small against a frame that never ends.
class SmallSink : public MediaSink
{
public:
    explicit SmallSink(UsageEnvironment &env) : MediaSink(env) {}
    std::vector<std::string> frames;
    // Filled together with the frames, so the same index in both lists is the same frame.
    std::vector<FrameInfo> infos;

protected:
    // Asks for one frame; the callback asks for the next, which keeps the sink reading until it is
    // stopped. The callback holds this sink, so the sink must outlive the request.
    bool continuePlaying() override
    {
        fSource->getNextFrame(
            m_buffer, sizeof m_buffer,
            [this](const FrameInfo &info) {
                // The copy has to come before the next request, which hands out the same buffer
                // again.
                frames.emplace_back(reinterpret_cast<char *>(m_buffer), info.frameSize);
                infos.push_back(info);
                continuePlaying();
            },
            [] {});
        return true;
    }

private:
    // Large enough for a whole 10-byte document and too small for the 20 bytes that pile up when
    // the marker is missing.
    uint8_t m_buffer[16];
};

// Builds a packet with the fixed 12-byte RTP header: version 2, no padding, extension or CSRC,
// numbers in network byte order, SSRC 7. The marker shares a byte with the payload type: type 107
// with the marker is 80 | 6b = eb.
std::vector<uint8_t> rtpPacket(uint16_t seq, uint32_t ts, bool marker, const std::vector<uint8_t> &payload,
                               uint8_t pt = 96)
{
    std::vector<uint8_t> p = {0x80,
                              uint8_t((marker ? 0x80 : 0) | pt),
                              uint8_t(seq >> 8),
                              uint8_t(seq),
                              uint8_t(ts >> 24),
                              uint8_t(ts >> 16),
                              uint8_t(ts >> 8),
                              uint8_t(ts),
                              0,
                              0,
                              0,
                              7};
    p.insert(p.end(), payload.begin(), payload.end());
    return p;
}

TEST(MetadataFrames, WithoutMarkerHandedOverOnceCutAtTheReadersBuffer)
{
    TaskScheduler scheduler;
    UsageEnvironment env(scheduler);
    // The payload type 107 here and in the packets below has to agree.
    RTPSource source(env, 107, 90000, std::make_unique<MarkerFramer>());
    SmallSink sink(env);
    ASSERT_TRUE(sink.startPlaying(source, [] {}));
    // Documents of 10 bytes in two packets; the second document's marker is missing, so are all after it.
    std::vector<std::vector<uint8_t>> packets = {rtpPacket(1, 0, false, hex("3c3f786d6c"), 107),
                                                 rtpPacket(2, 0, true, hex("2f3e202020"), 107)};
    // Integer division gives each pair of packets one timestamp: 3 and 4 get 90000, 5 and 6 get
    // 180000. The framer joins across that change: 5, 10 and 15 bytes still fit into 16, and
    // packet 6 makes 20.
    for (uint16_t seq = 3; seq < 13; ++seq)
        packets.push_back(rtpPacket(seq, (seq - 1) / 2 * 90000, false, hex("3c3f786d6c"), 107));
    for (const auto &p : packets)
        source.receivePacket(p.data(), p.size());
    // One step more than the frames expected, so a third frame would have a turn to show up and
    // fail the count.
    for (int i = 0; i < 3; ++i)
        scheduler.singleStep(0);
    ASSERT_EQ(sink.frames.size(), 2u);
    EXPECT_EQ(sink.frames[0], "<?xml/>   ");
    EXPECT_EQ(sink.infos[0].numTruncatedBytes, 0u);
    EXPECT_EQ(sink.frames[1].size(), 16u);
    EXPECT_EQ(sink.infos[1].numTruncatedBytes, 4u); // 20 bytes joined when the 16-byte buffer was passed
}

// Every codec the module maps initiates with a depayloader of the layer; sample-based audio passes payloads as
// they come.
TEST(PayloadFormats, CodecsOfTheModuleFramedByTheLayer)
{
    // Payload types 26, 8 and 0 have no rtpmap: their codecs follow from the static RTP
    // assignments. VP8 comes last as the codec that must not initiate.
    const char *sdp = "v=0\r\no=- 1 1 IN IP4 127.0.0.1\r\ns=all\r\nt=0 0\r\n"
                      "m=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\n"
                      "m=video 0 RTP/AVP 97\r\na=rtpmap:97 H265/90000\r\n"
                      "m=video 0 RTP/AVP 26\r\n"
                      "m=video 0 RTP/AVP 98\r\na=rtpmap:98 H263-1998/90000\r\n"
                      "m=audio 0 RTP/AVP 99\r\na=rtpmap:99 MPEG4-GENERIC/16000/1\r\n"
                      "a=fmtp:99 streamtype=5;mode=AAC-hbr;sizelength=13;indexlength=3;indexdeltalength=3\r\n"
                      "m=audio 0 RTP/AVP 8\r\n"
                      "m=audio 0 RTP/AVP 0\r\n"
                      "m=audio 0 RTP/AVP 100\r\na=rtpmap:100 G726-24/8000\r\n"
                      "m=audio 0 RTP/AVP 101\r\na=rtpmap:101 L16/8000\r\n"
                      "m=application 0 RTP/AVP 107\r\na=rtpmap:107 vnd.onvif.metadata/90000\r\n"
                      "m=video 0 RTP/AVP 102\r\na=rtpmap:102 VP8/90000\r\n";
    TaskScheduler scheduler;
    UsageEnvironment env(scheduler);
    auto session = MediaSession::createNew(env, sdp);
    ASSERT_TRUE(session);
    std::vector<std::string> initiated;
    for (auto &s : session->subsessions())
        if (s->initiate())
            initiated.push_back(s->codecName());
    // Names come in the order of the SDP's media lines and in upper case, whatever the SDP wrote.
    // VP8 is absent because its initiate() returned false.
    EXPECT_EQ(initiated, (std::vector<std::string>{"H264", "H265", "JPEG", "H263-1998", "MPEG4-GENERIC", "PCMA", "PCMU",
                                                   "G726-24", "L16", "VND.ONVIF.METADATA"}));

    for (auto &s : session->subsessions()) {
        std::string codec = s->codecName();
        if (codec != "PCMA" && codec != "PCMU" && codec != "G726-24")
            continue;
        SCOPED_TRACE(codec);
        SmallSink sink(env);
        ASSERT_TRUE(sink.startPlaying(*s->readSource(), [] {}));
        std::vector<uint8_t> payload = hex("d5d4d7d6d1d0d3d2");
        // Sent with the payload type of the subsession (8, 0 or 100) and without a marker: this
        // audio must be delivered after one packet all the same. Its 8 bytes fit the sink's
        // buffer.
        auto p = rtpPacket(1, 160, false, payload, s->rtpPayloadFormat());
        s->rtpSource()->receivePacket(p.data(), p.size());
        scheduler.singleStep(0);
        ASSERT_EQ(sink.frames.size(), 1u);
        EXPECT_EQ(sink.frames[0], std::string(payload.begin(), payload.end()));
        // The source belongs to the session and outlives this sink, which ends with the loop pass,
        // so the sink is detached first.
        sink.stopPlaying();
    }
}

// The second argument holds two records parted by a comma, so three arguments give four records,
// and those two keep their order. The expected hex is the base64 decoded: "QAEM" is 40 01 0c.
TEST(ParameterSets, H265RecordsInVpsSpsPpsOrder)
{
    auto records = parseH265SPropParameterSets("QAEM", "QgEB,QgEC", "RAHA");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(toHex(std::vector<uint8_t>(records[0].begin(), records[0].end())), "40010c");
    EXPECT_EQ(toHex(std::vector<uint8_t>(records[1].begin(), records[1].end())), "420101");
    EXPECT_EQ(toHex(std::vector<uint8_t>(records[2].begin(), records[2].end())), "420102");
    EXPECT_EQ(toHex(std::vector<uint8_t>(records[3].begin(), records[3].end())), "4401c0");
    EXPECT_TRUE(parseH265SPropParameterSets("", "", "").empty());
}

} // namespace
