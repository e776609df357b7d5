// Frames of every payload format the module maps, received from the GStreamer
// peer and checked by decoding them (libavcodec, libturbojpeg) or against the
// RTP payloads they came in.
#include "PeerSession.h"
#include "media/access/rtsp/RtspText.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <turbojpeg.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

using namespace TvRtsp;
using namespace TvRtspTest;

namespace
{

// Decodes packets with errors made fatal, so that one damaged picture shows.
class Decoder
{
public:
    // The codec may be missing from the libavcodec build; opened then stays false, and tests must
    // check it before they call decode.
    explicit Decoder(AVCodecID id, const std::string &extradata = {})
    {
        const AVCodec *codec = avcodec_find_decoder(id);
        m_ctx = avcodec_alloc_context3(codec);
        // Frame threading would hold pictures back and report errors on later calls; one thread
        // keeps both close to the packet they belong to.
        m_ctx->thread_count = 1;
        m_ctx->err_recognition = AV_EF_EXPLODE;
        if (!extradata.empty()) {
            // libavcodec wants this buffer from its own allocator, with zeroed padding behind the
            // data, and frees it together with the context.
            m_ctx->extradata = static_cast<uint8_t *>(av_mallocz(extradata.size() + AV_INPUT_BUFFER_PADDING_SIZE));
            std::memcpy(m_ctx->extradata, extradata.data(), extradata.size());
            m_ctx->extradata_size = int(extradata.size());
        }
        opened = codec && avcodec_open2(m_ctx, codec, nullptr) == 0;
        m_frame = av_frame_alloc();
        m_packet = av_packet_alloc();
    }
    ~Decoder()
    {
        av_packet_free(&m_packet);
        av_frame_free(&m_frame);
        avcodec_free_context(&m_ctx);
    }
    // Sends one access unit and takes out every picture that is ready. The decoder is never
    // flushed, so pictures it still holds at the end are not counted, and tests ask for fewer
    // pictures than they captured.
    void decode(const std::vector<uint8_t> &data)
    {
        if (av_new_packet(m_packet, int(data.size())) != 0)
            return;
        std::memcpy(m_packet->data, data.data(), data.size());
        if (avcodec_send_packet(m_ctx, m_packet) < 0)
            ++errors;
        av_packet_unref(m_packet);
        int rc;
        while ((rc = avcodec_receive_frame(m_ctx, m_frame)) == 0) {
            ++pictures;
            if (m_frame->decode_error_flags || (m_frame->flags & AV_FRAME_FLAG_CORRUPT))
                ++errors;
            width = m_frame->width;
            height = m_frame->height;
            sampleRate = m_frame->sample_rate;
            samples += m_frame->nb_samples;
            av_frame_unref(m_frame);
        }
        // EAGAIN only means that the decoder wants more input, the normal end of the loop;
        // anything else but end of stream is an error.
        if (rc != AVERROR(EAGAIN) && rc != AVERROR_EOF)
            ++errors;
    }

    bool opened = false;
    int pictures = 0, errors = 0, width = 0, height = 0, sampleRate = 0;
    int64_t samples = 0;

private:
    AVCodecContext *m_ctx = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
};

struct Frame {
    std::vector<uint8_t> data;
    FrameInfo info;
};

// Plays one mount over the RTSP connection (no loss on a loaded machine) and keeps the frames of one medium.
struct Capture {
    // Declared before player and so destroyed after it: the peer still exists while the player is
    // torn down.
    Peer peer;
    Player player;
    std::vector<Frame> frames;

    size_t timestamps = 0; // distinct RTP time stamps seen: pictures of a stream of NAL units

    // Until `wanted` frames, or `wanted` time stamps when byTimestamp is set.
    bool run(const std::string &path, const std::string &medium, size_t wanted, int timeoutMs, bool byTimestamp = false)
    {
        if (!peer.start())
            return false;
        // Set before start so that it is in place when the sinks are made. Other media of the
        // mount also get sinks, but their frames are not kept.
        player.onSink = [this, medium](CountingSink &sink) {
            if (medium == sink.subsession.mediumName())
                sink.onData = [this](const uint8_t *data, const FrameInfo &info) {
                    // Only neighbours are compared: stamps 1, 1, 2 count as 2. The count rises
                    // with the first frame of a new picture, so a run that stops by time stamp may
                    // end with an incomplete one.
                    if (frames.empty() || frames.back().info.rtpTimestamp != info.rtpTimestamp)
                        ++timestamps;
                    frames.push_back({std::vector<uint8_t>(data, data + info.frameSize), info});
                };
        };
        player.start(peer.url(path), true);
        return player.runUntil([&] { return (byTimestamp ? timestamps : frames.size()) >= wanted; }, timeoutMs);
    }
    // Use only after a run that succeeded, since the sink for the medium must exist.
    const MediaSubsession &subsession(const std::string &medium) { return player.sink(medium)->subsession; }
};

// NAL units of one RTP time stamp make one access unit; decoding starts at the first key picture, after the
// parameter sets of the SDP.
void decodeNalUnits(Decoder &decoder, const std::vector<Frame> &frames, const std::vector<std::string> &parameterSets,
                    bool h265, std::vector<int> *types = nullptr)
{
    static const uint8_t startCode[4] = {0, 0, 0, 1};
    std::vector<uint8_t> unit;
    // The parameter sets wait in unit until the first key picture is added, so both reach the
    // decoder in one packet.
    for (const std::string &set : parameterSets) {
        unit.insert(unit.end(), startCode, startCode + 4);
        unit.insert(unit.end(), set.begin(), set.end());
    }
    bool started = false;
    for (size_t i = 0; i < frames.size(); ++i) {
        const Frame &f = frames[i];
        ASSERT_FALSE(f.data.empty());
        // H.265 keeps the type in bits 1 to 6 of the first byte, H.264 in the low five bits: 0x42
        // gives 33 and 0x65 gives 5.
        int type = h265 ? (f.data[0] >> 1) & 0x3F : f.data[0] & 0x1F;
        // Stored before anything is skipped, so types[i] belongs to frames[i]; the IDR size check
        // relies on this.
        if (types)
            types->push_back(type);
        // H.265 types 16 to 21 are the pictures a decoder can start at (21 is CRA); H.264 type 5
        // is a slice of an IDR picture.
        bool key = h265 ? type >= 16 && type <= 21 : type == 5;
        started |= key;
        // Units before the first key picture are dropped, parameter sets in band among them; the
        // sets from the SDP serve instead.
        if (!started)
            continue;
        unit.insert(unit.end(), startCode, startCode + 4);
        unit.insert(unit.end(), f.data.begin(), f.data.end());
        // The last unit may lack slices that came after the capture stopped: it is left out.
        if (i + 1 < frames.size() && frames[i + 1].info.rtpTimestamp != f.info.rtpTimestamp) {
            decoder.decode(unit);
            unit.clear();
        }
    }
}

class NalStreams : public ::testing::TestWithParam<const char *>
{
};

TEST_P(NalStreams, NalUnitsDecodeWithStartCodesPrefixed)
{
    std::string path = GetParam();
    bool h265 = path.rfind("/h265", 0) == 0;
    bool big = path == "/h264big";
    Capture capture;
    // Counts time stamps rather than frames, because one picture may be made of several NAL units.
    ASSERT_TRUE(capture.run(path, "video", big ? 12 : 40, 15000, true)) << capture.timestamps << " pictures";
    const MediaSubsession &s = capture.subsession("video");
    std::vector<std::string> sets =
        h265 ? parseH265SPropParameterSets(s.attrVal_str("sprop-vps"), s.attrVal_str("sprop-sps"),
                                           s.attrVal_str("sprop-pps"))
             : parseSPropParameterSets(s.attrVal_str("sprop-parameter-sets"));
    Decoder decoder(h265 ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264);
    ASSERT_TRUE(decoder.opened);
    std::vector<int> types;
    decodeNalUnits(decoder, capture.frames, sets, h265, &types);
    EXPECT_EQ(decoder.errors, 0);
    // Well below the 12 or 40 captured, as pictures before the first key picture and the last one
    // are not decoded.
    EXPECT_GE(decoder.pictures, big ? 5 : 10);
    EXPECT_EQ(decoder.width, big ? 1280 : path == "/h264" ? 640 : 320);
    for (const Frame &f : capture.frames) {
        EXPECT_FALSE(f.info.packetLost);
        EXPECT_EQ(f.info.numTruncatedBytes, 0u);
        // One NAL unit without start code per frame.
        ASSERT_GE(f.data.size(), 2u);
        // Two zero bytes in front would be the beginning of a start code, which the framer must
        // not deliver.
        EXPECT_FALSE(f.data[0] == 0 && f.data[1] == 0);
    }
    if (big) {
        // IDR pictures of 1280x720 noise far exceed the 1200-byte packets: they came as tens of FU-A fragments.
        size_t largestIdr = 0;
        for (size_t i = 0; i < types.size(); ++i)
            if (types[i] == 5)
                largestIdr = std::max(largestIdr, capture.frames[i].data.size());
        EXPECT_GT(largestIdr, 30000u);
    }
    if (path == "/h265cra") {
        EXPECT_NE(std::find(types.begin(), types.end(), 21), types.end()) << "no CRA picture";
        // Type 32 is a video parameter set: without any in band, the decode above can only have
        // worked with those of the SDP.
        EXPECT_EQ(std::find(types.begin(), types.end(), 32), types.end()) << "parameter sets in band";
    }
}

// Test names may hold only letters, digits and underscores, so the leading slash is cut off.
INSTANTIATE_TEST_SUITE_P(Mounts, NalStreams, ::testing::Values("/h264", "/h264big", "/h264inband", "/h265", "/h265cra"),
                         [](const auto &info) { return std::string(info.param + 1); });

TEST(JpegStream, FramesAreWholeJpegFilesOfTheServedSize)
{
    Capture capture;
    ASSERT_TRUE(capture.run("/mjpeg", "video", 20, 10000));
    tjhandle tj = tjInitDecompress();
    std::vector<uint8_t> pixels(640 * 480 * 3);
    for (const Frame &f : capture.frames) {
        ASSERT_GE(f.data.size(), 4u);
        EXPECT_EQ(f.data[0], 0xFF);
        EXPECT_EQ(f.data[1], 0xD8);
        EXPECT_EQ(f.data[f.data.size() - 2], 0xFF);
        EXPECT_EQ(f.data[f.data.size() - 1], 0xD9);
        int w = 0, h = 0, sub = 0, cs = 0;
        ASSERT_EQ(tjDecompressHeader3(tj, f.data.data(), f.data.size(), &w, &h, &sub, &cs), 0);
        EXPECT_EQ(w, 640);
        EXPECT_EQ(h, 480);
        EXPECT_EQ(tjDecompress2(tj, f.data.data(), f.data.size(), pixels.data(), 640, 0, 480, TJPF_RGB, 0), 0)
            << tjGetErrorStr2(tj);
    }
    tjDestroy(tj);
}

TEST(H263Stream, PicturesDecodeAtCif)
{
    Capture capture;
    ASSERT_TRUE(capture.run("/h263", "video", 15, 10000));
    Decoder decoder(AV_CODEC_ID_H263);
    ASSERT_TRUE(decoder.opened);
    bool started = false;
    for (const Frame &f : capture.frames) {
        // Decoding starts at an intra picture: bit 1 of the fifth byte (picture coding type) clear.
        started |= f.data.size() > 5 && !(f.data[4] & 0x02);
        if (started)
            decoder.decode(f.data);
    }
    EXPECT_EQ(decoder.errors, 0);
    EXPECT_GE(decoder.pictures, 5);
    EXPECT_EQ(decoder.width, 352);
    EXPECT_EQ(decoder.height, 288);
}

TEST(AacStream, AccessUnitsDecodeWithTheSdpConfig)
{
    Capture capture;
    ASSERT_TRUE(capture.run("/aac", "audio", 30, 10000));
    std::string configHex = capture.subsession("audio").attrVal_str("config");
    // The SDP gives the configuration as hex digits, two for each byte: "1408" becomes 0x14 0x08.
    // The decoder needs it because the access units come without headers of their own.
    std::string config;
    for (size_t i = 0; i + 1 < configHex.size(); i += 2)
        config += char(std::stoi(configHex.substr(i, 2), nullptr, 16));
    ASSERT_FALSE(config.empty());
    Decoder decoder(AV_CODEC_ID_AAC, config);
    ASSERT_TRUE(decoder.opened);
    for (const Frame &f : capture.frames)
        decoder.decode(f.data);
    EXPECT_EQ(decoder.errors, 0);
    EXPECT_GE(decoder.pictures, 25);
    EXPECT_EQ(decoder.sampleRate, 16000);
    // Each AAC access unit decodes to 1024 samples, so a lost or split unit would break the sum.
    EXPECT_EQ(decoder.samples, int64_t(decoder.pictures) * 1024);
}

class SampleAudio : public ::testing::TestWithParam<std::pair<const char *, const char *>>
{
};

TEST_P(SampleAudio, FramesAreTheRtpPayloads)
{
    Capture capture;
    ASSERT_TRUE(capture.run(GetParam().first, "audio", 15, 10000)) << capture.frames.size() << " frames";
    EXPECT_STREQ(capture.subsession("audio").codecName(), GetParam().second);
    // Every packet became one frame of its payload: frames and bytes add up to what was received.
    CountingSink *sink = capture.player.sink("audio");
    RTPReceptionStats *stats = capture.player.stats("audio");
    ASSERT_NE(stats, nullptr);
    capture.player.runFor(200);
    EXPECT_EQ(sink->frames, stats->totNumPacketsReceived());
    // The received bytes include the 12-byte RTP header of each packet: 15 packets of 172 bytes
    // make 2580, less 180 gives 2400 bytes of payload.
    EXPECT_EQ(sink->bytes, stats->totNumBytesReceived() - 12 * uint64_t(stats->totNumPacketsReceived()));
}

INSTANTIATE_TEST_SUITE_P(Codecs, SampleAudio,
                         ::testing::Values(std::make_pair("/h264", "PCMA"), std::make_pair("/mjpeg", "PCMU"),
                                           std::make_pair("/g726", "G726-24")),
                         [](const auto &info) { return std::string(info.param.second).substr(0, 4); });

TEST(MetadataStream, OneWholeDocumentPerFrame)
{
    Capture capture;
    ASSERT_TRUE(capture.run("/meta", "application", 2, 6000));
    for (const Frame &f : capture.frames) {
        std::string doc(f.data.begin(), f.data.end());
        EXPECT_EQ(doc.rfind("<?xml", 0), 0u);
        // The closing tag is 20 characters long, so its last occurrence must start exactly 20
        // before the end: nothing may follow it, not even a line break.
        EXPECT_EQ(doc.size() - doc.rfind("</tt:MetadataStream>"), 20u);
    }
}

// Without markers nothing ends a document, so they pile up in one frame: the third brings about
// 7.8 kB, more than the 6000 bytes of the sink, and the excess is counted as truncated.
TEST(MetadataStream, WithoutMarkerHandedOverOnceWithItsTruncatedBytes)
{
    Capture capture;
    capture.player.sinkBufferSize = 6000; // documents of 2.6 kB, one a second
    ASSERT_TRUE(capture.run("/nomark", "application", 1, 8000));
    // Two more seconds bring more documents, which must not lead to a second frame.
    capture.player.runFor(2000);
    ASSERT_EQ(capture.frames.size(), 1u);
    EXPECT_EQ(capture.frames[0].info.frameSize, 6000u);
    EXPECT_GT(capture.frames[0].info.numTruncatedBytes, 0u);
}

} // namespace
