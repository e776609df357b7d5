#include "support/media/DemuxTestSink.h"

#include "media/modules/demux/HttpMultipartDemux.h"
#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace DemuxTest;

namespace
{

struct MultipartRig {
    explicit MultipartRig(int32_t flags) : module(&threading)
    {
        module.initialize();
        context.reset(static_cast<HttpMultipartDemuxModuleContext *>(module.createContext(3, flags)));
        context->setHandler(&sink);
    }
    bool feed(const Bytes &bytes, size_t chunk, int32_t flags = 0, int64_t firstSecond = 0)
    {
        bool ok = true;
        int64_t second = firstSecond;
        for (size_t at = 0; at < bytes.size(); at += chunk) {
            const size_t n = std::min(chunk, bytes.size() - at);
            IModuleDataInfos infos(-1, PacketType(1), TkCore::Timeval(second++, 0));
            int32_t f = flags;
            ok = context->demux(bytes.data() + at, uint32_t(n), &f, &infos) && ok;
        }
        return ok;
    }

    QIModuleThreading threading;
    HttpMultipartDemuxModule module;
    std::unique_ptr<HttpMultipartDemuxModuleContext> context;
    Sink sink;
};

// Ten MJPEG parts made by ffmpeg's multipart muxer, and the parts' own bytes
// read back by their Content-length headers.
struct MpjpegSample {
    Bytes stream;
    std::vector<Bytes> parts;
};

const MpjpegSample &mpjpegSample()
{
    static const MpjpegSample sample = [] {
        MpjpegSample s;
        TvTest::TempDir dir;
        const std::string out = dir.file("stream.mjpeg");
        const int rc = TvTest::runFfmpeg("-f lavfi -i testsrc=size=320x240:rate=10 "
                                          "-frames:v 10 -c:v mjpeg -f mpjpeg -boundary_tag tvboundary '" +
                                          out + "'");
        if (rc != 0)
            return s;
        const std::string text = TvTest::readFile(out);
        s.stream = bytesOf(text);
        size_t at = 0;
        for (;;) {
            const size_t header = text.find("Content-length: ", at);
            if (header == std::string::npos)
                break;
            const size_t length = std::stoul(text.substr(header + 16));
            const size_t body = text.find("\r\n\r\n", header) + 4;
            s.parts.push_back(bytesOf(text.substr(body, length)));
            at = body + length;
        }
        return s;
    }();
    return sample;
}

struct StreamCase {
    const char *name;
    bool httpHead;
    size_t chunk;
};

class MultipartStream : public ::testing::TestWithParam<StreamCase>
{
};

TEST_P(MultipartStream, FfmpegPartsBecomeByteIdenticalJpegPacketsAndFrames)
{
    const StreamCase &c = GetParam();
    const MpjpegSample &sample = mpjpegSample();
    ASSERT_EQ(sample.parts.size(), 10u) << "ffmpeg did not make the sample";
    Bytes stream;
    if (c.httpHead)
        stream = bytesOf("HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace;boundary=tvboundary\r\n\r\n");
    stream.insert(stream.end(), sample.stream.begin(), sample.stream.end());

    MultipartRig rig(c.httpHead ? 0 : 1);
    rig.sink.depacketize = true;
    EXPECT_TRUE(rig.feed(stream, c.chunk));
    ASSERT_EQ(rig.sink.packets.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        const PacketCopy &p = rig.sink.packets[i];
        EXPECT_EQ(p.bytes, sample.parts[i]) << "part " << i;
        EXPECT_EQ(p.dataType, DataType::video(DataType::VideoJPEG));
        EXPECT_EQ(p.streamIndex, 0);
        EXPECT_EQ(p.packetType, PacketType::WholeFrame);
    }
    ASSERT_EQ(rig.sink.frames.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(rig.sink.frames[i].size, int32_t(sample.parts[i].size()));
        EXPECT_EQ(rig.sink.frames[i].frameSize, TkCore::Size(320, 240));
    }
}

INSTANTIATE_TEST_SUITE_P(Chunks, MultipartStream,
                         ::testing::Values(StreamCase{"Head1", true, 1}, StreamCase{"Head7", true, 7},
                                           StreamCase{"Head4096", true, 4096}, StreamCase{"Body1", false, 1},
                                           StreamCase{"Body7", false, 7}, StreamCase{"Body4096", false, 4096}),
                         [](const auto &info) { return std::string(info.param.name); });

std::string part(const std::string &headers, const std::string &body = "abc",
                 const std::string &contentType = "Content-Type: image/jpeg\r\n")
{
    return "--b\r\n" + contentType + "Content-Length: " + std::to_string(body.size()) + "\r\n" + headers + "\r\n" +
           body + "\r\n";
}

struct HeaderCase {
    const char *name;
    std::string headers;
    std::function<void(const PacketCopy &)> check;
    int32_t callFlags = 0;
    std::string contentType = "Content-Type: image/jpeg\r\n";
};

class PerFrameHeaders : public ::testing::TestWithParam<HeaderCase>
{
};

TEST_P(PerFrameHeaders, AnnotateThePacket)
{
    const HeaderCase &c = GetParam();
    MultipartRig rig(1);
    EXPECT_TRUE(rig.feed(bytesOf(part(c.headers, "abc", c.contentType)), 4096, c.callFlags));
    ASSERT_EQ(rig.sink.packets.size(), 1u);
    c.check(rig.sink.packets[0]);
}

const TkCore::Timeval NullTime;

void hasNoGrid(const PacketCopy &p)
{
    EXPECT_TRUE(p.blocks.isNull());
}

const HeaderCase headerCases[] = {
    {"FrameTime", "X-FrameTime: 12,25\r\n",
     [](const PacketCopy &p) {
         EXPECT_EQ(p.presentationTime, TkCore::Timeval(12, 25));
         EXPECT_EQ(p.metadataTime, TkCore::Timeval(12, 25));
     }},
    {"FrameTimeBeyond2038", "X-FrameTime:4102444800,999999\r\n",
     [](const PacketCopy &p) { EXPECT_EQ(p.presentationTime, TkCore::Timeval(4102444800LL, 999999)); }},
    {"FrameTimeLowerCaseIgnored", "x-frametime: 12,25\r\n",
     [](const PacketCopy &p) { EXPECT_EQ(p.metadataTime, NullTime); }},
    {"FrameTimeOneNumber", "X-FrameTime: 12\r\n", [](const PacketCopy &p) { EXPECT_EQ(p.metadataTime, NullTime); }},
    {"FrameTimeMicrosecondsOutOfRange", "X-FrameTime: 12,1000000\r\n",
     [](const PacketCopy &p) { EXPECT_EQ(p.metadataTime, NullTime); }},
    {"FrameTimeNegative", "X-FrameTime: -12,5\r\n", [](const PacketCopy &p) { EXPECT_EQ(p.metadataTime, NullTime); }},
    {"FrameTimeOverflow", "X-FrameTime: 99999999999999999999,5\r\n",
     [](const PacketCopy &p) { EXPECT_EQ(p.metadataTime, NullTime); }},
    {"CropThenTransformation", "X-FrameVideoCropMode: a\r\nX-FrameVideoTransformationMode: b\r\n",
     [](const PacketCopy &p) { EXPECT_STREQ(p.text.c_str(), " b"); }},
    {"TransformationThenCrop", "X-FrameVideoTransformationMode:rot90\r\nX-FrameVideoCropMode:crop\r\n",
     [](const PacketCopy &p) { EXPECT_STREQ(p.text.c_str(), "crop"); }},
    {"GhostTrue", "X-GhostFrame:true\r\n", [](const PacketCopy &p) { EXPECT_TRUE(p.ghost); }},
    {"GhostSpaceTrue", "X-GhostFrame: true\r\n", [](const PacketCopy &p) { EXPECT_FALSE(p.ghost); }},
    {"GhostTru", "X-GhostFrame:tru\r\n", [](const PacketCopy &p) { EXPECT_FALSE(p.ghost); }},
    {"GhostFalse", "X-GhostFrame:false\r\n", [](const PacketCopy &p) { EXPECT_FALSE(p.ghost); }},
    {"GhostEmpty", "X-GhostFrame:\r\n", [](const PacketCopy &p) { EXPECT_FALSE(p.ghost); }},
    {"MotionBlocks", "X-MotionDetectionBlocksCount: 8\r\nX-MotionDetectionBlocksBuffer:80\r\n",
     [](const PacketCopy &p) {
         ASSERT_EQ(p.blocks.bitCount(), 8);
         EXPECT_TRUE(p.blocks.testBit(0));
         for (int i = 1; i < 8; ++i)
             EXPECT_FALSE(p.blocks.testBit(i)) << i;
     }},
    {"MotionBlocksAfterSpace", "X-MotionDetectionBlocksCount:8\r\nX-MotionDetectionBlocksBuffer: 80\r\n",
     [](const PacketCopy &p) {
         ASSERT_EQ(p.blocks.byteCount(), 1);
         EXPECT_EQ(p.blocks.data()[0], 0x08);
     }},
    {"MotionBufferBeforeCount", "X-MotionDetectionBlocksBuffer:ff00\r\nX-MotionDetectionBlocksCount:16\r\n",
     [](const PacketCopy &p) {
         ASSERT_EQ(p.blocks.bitCount(), 16);
         EXPECT_EQ(p.blocks.countSetBits(), 8);
     }},
    {"MotionBitsShortOfCount", "X-MotionDetectionBlocksCount:16\r\nX-MotionDetectionBlocksBuffer:80\r\n", hasNoGrid},
    {"MotionCountNegative", "X-MotionDetectionBlocksCount:-8\r\nX-MotionDetectionBlocksBuffer:80\r\n", hasNoGrid},
    {"MotionCountAbove32Bits", "X-MotionDetectionBlocksCount:4294967304\r\nX-MotionDetectionBlocksBuffer:80\r\n",
     hasNoGrid},
    {"MotionBufferOneDigit", "X-MotionDetectionBlocksCount:8\r\nX-MotionDetectionBlocksBuffer:8\r\n", hasNoGrid},
    {"Plates",
     "X-PlateReadingPlateCount: 2\r\nX-PlateReadingPlate1:platenumber=AB123;\r\n"
     "X-PlateReadingPlate0:platearea=1,2,3,4;platenumber=CD456;\r\n",
     [](const PacketCopy &p) {
         ASSERT_EQ(p.plates.size(), 2u);
         EXPECT_STREQ(p.plates[0].plateNumber().c_str(), "AB123");
         EXPECT_STREQ(p.plates[1].plateNumber().c_str(), "CD456");
         EXPECT_EQ(p.plates[1].plateArea(), TkCore::Rect(1, 2, 3, 4));
     }},
    {"PlateCountEmptiesTheList",
     "X-PlateReadingPlate0:platenumber=AB123;\r\nX-PlateReadingPlateCount: 1\r\n"
     "X-PlateReadingPlate0:platenumber=CD456;\r\n",
     [](const PacketCopy &p) {
         ASSERT_EQ(p.plates.size(), 1u);
         EXPECT_STREQ(p.plates[0].plateNumber().c_str(), "CD456");
     }},
    {"RecognizedObjects",
     "X-RecognizedObjectCount: 2\r\nX-RecognizedObject0:id=17;object_type=2;shape=rect,10,20,30,40;\r\n"
     "X-RecognizedObject1:id=18;\r\n",
     [](const PacketCopy &p) {
         ASSERT_EQ(p.objects.size(), 2u);
         EXPECT_STREQ(p.objects[0].id().c_str(), "17");
         EXPECT_EQ(p.objects[0].rect(), TkCore::Rect(10, 20, 30, 40));
         EXPECT_STREQ(p.objects[1].id().c_str(), "18");
     }},
    {"IgnoredHeaders", "X-FrameSequenceId: 5\r\nX-FrameCounter: 9\r\nX-Other: 1\r\n",
     [](const PacketCopy &p) {
         EXPECT_EQ(p.metadataTime, NullTime);
         EXPECT_TRUE(p.text.isEmpty());
     }},
    {"CallFlag64IgnoresFrameHeaders", "X-FrameTime: 12,25\r\nX-GhostFrame:true\r\n",
     [](const PacketCopy &p) {
         EXPECT_EQ(p.metadataTime, NullTime);
         EXPECT_FALSE(p.ghost);
         EXPECT_EQ(p.dataType, DataType::video(DataType::VideoJPEG));
     },
     DemuxFlags::IgnoreFrameHeaders},
    {"ContentTypeLowerCaseTextPlain", "",
     [](const PacketCopy &p) {
         EXPECT_TRUE(p.dataType.isData());
         EXPECT_EQ(p.streamIndex, 2);
     },
     0, "content-type:   text/plain\r\n"},
    {"NoContentType", "",
     [](const PacketCopy &p) {
         EXPECT_TRUE(p.dataType.isNull());
         EXPECT_EQ(p.streamIndex, -1);
     },
     0, ""},
};

INSTANTIATE_TEST_SUITE_P(Table, PerFrameHeaders, ::testing::ValuesIn(headerCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(MultipartParts, MetadataBelongsToItsOwnPartOnly)
{
    MultipartRig rig(1);
    const std::string stream =
        part("X-PlateReadingPlateCount: 1\r\nX-PlateReadingPlate0:platenumber=AB1;\r\n"
             "X-RecognizedObjectCount: 2\r\nX-RecognizedObject0:id=1;\r\nX-RecognizedObject1:id=2;\r\n"
             "X-FrameTime: 5,0\r\nX-GhostFrame:true\r\nX-FrameVideoCropMode:c\r\n"
             "X-MotionDetectionBlocksCount:8\r\nX-MotionDetectionBlocksBuffer:ff\r\n") +
        part("") + part("X-RecognizedObjectCount: 0\r\n", "") + "--b--\r\n";
    EXPECT_TRUE(rig.feed(bytesOf(stream), 4096));
    ASSERT_EQ(rig.sink.packets.size(), 3u);
    EXPECT_EQ(rig.sink.packets[0].plates.size(), 1u);
    EXPECT_EQ(rig.sink.packets[0].objects.size(), 2u);
    const PacketCopy &second = rig.sink.packets[1];
    EXPECT_EQ(second.plates.size(), 0u);
    // Objects no longer stay attached to later parts.
    EXPECT_EQ(second.objects.size(), 0u);
    EXPECT_EQ(second.metadataTime, NullTime);
    EXPECT_FALSE(second.ghost);
    EXPECT_TRUE(second.text.isEmpty());
    EXPECT_TRUE(second.blocks.isNull());
    // A part of length 0 is a packet without bytes.
    EXPECT_TRUE(rig.sink.packets[2].bytes.empty());
    EXPECT_EQ(rig.sink.packets[2].objects.size(), 0u);
}

TEST(MultipartParts, TimestampIsThePacketTimeOfTheFirstHeaderLine)
{
    MultipartRig rig(1);
    const std::string stream = part("X-FrameTime: 9,0\r\n");
    // Chunk 1 ("--b\r\n") at second 100, chunk 2 completes the first header line at second 101.
    const size_t cut = stream.find("Content-Type") + 5;
    EXPECT_TRUE(rig.feed(bytesOf(stream.substr(0, 5)), 4096, 0, 100));
    EXPECT_TRUE(rig.feed(bytesOf(stream.substr(5, cut - 5)), 4096, 0, 101));
    EXPECT_TRUE(rig.feed(bytesOf(stream.substr(cut)), 4096, 0, 102));
    ASSERT_EQ(rig.sink.packets.size(), 1u);
    EXPECT_EQ(rig.sink.packets[0].timestamp, TkCore::Timeval(102, 0));
    EXPECT_EQ(rig.sink.packets[0].presentationTime, TkCore::Timeval(9, 0));

    // Without a frame time the part time becomes the presentation time.
    MultipartRig bare(1);
    const std::string plain = part("");
    const size_t firstLineEnd = plain.find("Content-Length");
    EXPECT_TRUE(bare.feed(bytesOf(plain.substr(0, firstLineEnd)), 4096, 0, 50));
    EXPECT_TRUE(bare.feed(bytesOf(plain.substr(firstLineEnd)), 4096, 0, 51));
    ASSERT_EQ(bare.sink.packets.size(), 1u);
    EXPECT_EQ(bare.sink.packets[0].timestamp, TkCore::Timeval(50, 0));
    EXPECT_EQ(bare.sink.packets[0].presentationTime, TkCore::Timeval(50, 0));
}

struct ErrorCase {
    const char *name;
    int32_t createFlags;
    std::string stream;
    int code;
    bool refuse = false;
    uint32_t maxPartSize = 0;
};

class MultipartErrors : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(MultipartErrors, AreLoggedWithTheParserCodeAndFailTheCall)
{
    const ErrorCase &c = GetParam();
    TvTest::LogCapture log;
    MultipartRig rig(c.createFlags);
    rig.sink.answer = !c.refuse;
    if (c.maxPartSize)
        rig.context->setMaxPartSize(c.maxPartSize);
    EXPECT_FALSE(rig.feed(bytesOf(c.stream), 4096));
    const std::string line =
        "[Demux] Fail to appendData to http multipart parser (error " + std::to_string(c.code) + ")";
    EXPECT_TRUE(log.contains(line, TkCore::LogLevelWarning)) << line;
}

const ErrorCase errorCases[] = {
    {"NotHttp", 0, "RTSP/1.0 200 OK\r\n", 16},
    {"StatusNot200", 0, "HTTP/1.1 404 Not Found\r\n", 18},
    {"NotMultipart", 0, "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n", 35},
    {"NoBoundary", 0, "HTTP/1.1 200 OK\r\nContent-Type: multipart/x-mixed-replace; charset=utf-8\r\n", 34},
    {"UnexpectedBoundary", 1, part("") + "--other\r\n", 64},
    {"PartRefused", 1, part(""), 66, true},
};

INSTANTIATE_TEST_SUITE_P(Table, MultipartErrors, ::testing::ValuesIn(errorCases),
                         [](const auto &info) { return std::string(info.param.name); });

// One oversized part (or header line) is dropped with one warning for the
// stream; the pictures after it still arrive and the stream is not failed.
TEST(MultipartOversize, DroppedPartsWarnOnceAndLaterPartsArrive)
{
    const struct {
        const char *name;
        std::string stream;
    } cases[] = {
        {"part", part("", "0123456789") + part("", "abc") + part("", "0123456789") + part("", "def")},
        {"header line", part("X-Long: " + std::string(200, 'x') + "\r\n", "abc") + part("", "def")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TvTest::LogCapture log;
        MultipartRig rig(1);
        rig.context->setMaxPartSize(4);
        rig.context->setMaxLineLength(64);
        EXPECT_TRUE(rig.feed(bytesOf(c.stream), 7));
        ASSERT_FALSE(rig.sink.packets.empty());
        EXPECT_EQ(rig.sink.packets.back().bytes, bytesOf("def"));
        EXPECT_EQ(log.count("[Demux] Oversized part or header line dropped", TkCore::LogLevelWarning), 1);
        EXPECT_FALSE(log.contains("Fail to appendData"));
    }
}

// The default cap: an 80 MiB part between two pictures of an ffmpeg stream.
TEST(MultipartOversize, An80MiBPartDoesNotStopThePicturesAfterIt)
{
    const MpjpegSample &sample = mpjpegSample();
    ASSERT_GE(sample.parts.size(), 10u) << "ffmpeg could not make the stream";
    TvTest::LogCapture log;
    MultipartRig rig(1);
    const std::string text(sample.stream.begin(), sample.stream.end());
    const size_t second = text.find("--tvboundary", 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_TRUE(rig.feed(Bytes(sample.stream.begin(), sample.stream.begin() + long(second)), 65536));
    const size_t huge = 80u * 1024 * 1024;
    const std::string head = "--tvboundary\r\nContent-Type: image/jpeg\r\nContent-Length: " + std::to_string(huge) +
                             "\r\n\r\n";
    EXPECT_TRUE(rig.feed(bytesOf(head), 65536));
    const Bytes block(1024 * 1024, 0x55);
    for (size_t sent = 0; sent < huge; sent += block.size())
        EXPECT_TRUE(rig.feed(block, block.size()));
    EXPECT_TRUE(rig.feed(bytesOf("\r\n"), 16));
    EXPECT_TRUE(rig.feed(Bytes(sample.stream.begin() + long(second), sample.stream.end()), 65536));
    ASSERT_EQ(rig.sink.packets.size(), sample.parts.size());
    EXPECT_EQ(rig.sink.packets.back().bytes, sample.parts.back());
    EXPECT_EQ(log.count("[Demux] Oversized part or header line dropped", TkCore::LogLevelWarning), 1);
}

TEST(MultipartModule, AnswersForContainerType3Only)
{
    QIModuleThreading threading;
    HttpMultipartDemuxModule module(&threading);
    EXPECT_STREQ(module.name(), "http-multipart");
    EXPECT_TRUE(module.supports(3));
    for (int type : {0, 1, 2, 5, 6, 7})
        EXPECT_FALSE(module.supports(type)) << type;
    std::unique_ptr<IDemuxModuleContext> withHead(module.createContext(3, 0));
    std::unique_ptr<IDemuxModuleContext> body(module.createContext(3, 4));
    EXPECT_TRUE(dynamic_cast<HttpMultipartDemuxModuleContext &>(*withHead).expectHttpHeader());
    EXPECT_FALSE(dynamic_cast<HttpMultipartDemuxModuleContext &>(*body).expectHttpHeader());
}

} // namespace
