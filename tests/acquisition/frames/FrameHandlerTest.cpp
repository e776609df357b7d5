// Decoding, encoding, snapshots, thumbnails and the small tables of the frame handler.
#include "support/acquisition/FrameHandlerTestSupport.h"

#include "media/modules/codecs/AVCodecModule.h"
#include "media/types/JPEGUtils.h"
#include "media/types/PacketType.h"
#include "support/LogCapture.h"
#include "support/Peer.h"
#include "support/QCryptoHelper.h"
#include "support/TempDir.h"
#include "support/acquisition/LivePeers.h"
#include "support/media/CodecMedia.h"

#include <QFile>

#include <cstring>
#include <fstream>
#include <tuple>

#include <unistd.h>

namespace
{

using FhTest::Bytes;

// Runs the frame handler with real codecs through decoding, snapshots, thumbnails, JPEG encoding,
// dumps, reset and encryption. Results are judged from outside: by the handler's counters, by how
// often the log tells of a codec lookup, and by reading the JPEGs back with ffprobe or the JPEG
// header parser. The clips are made once a suite and split into new buffers for each test. A
// second fixture swaps in a codec module that believes in a fixed machine, so that the decoder's
// delay does not depend on the host. Buffers and pictures that come back as raw pointers belong to
// the test.
class FrameHandlerDecoding : public FhTest::RegistryTest
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the one of the base class and GoogleTest calls just this one,
        // so the base setup has to be called by hand. The teardown does the same, in the opposite
        // order.
        FhTest::RegistryTest::SetUpTestSuite();
        s_mjpeg = new Bytes(FhTest::makeMjpeg("640x480", 50));
        s_h264 = new Bytes(FhTest::makeH264("640x480", 50));
    }
    static void TearDownTestSuite()
    {
        delete s_mjpeg;
        delete s_h264;
        FhTest::RegistryTest::TearDownTestSuite();
    }

    static std::vector<std::unique_ptr<FrameBuffer>> jpegs()
    {
        return FhTest::jpegBuffers(FhTest::splitJpegs(*s_mjpeg));
    }
    static std::vector<std::unique_ptr<FrameBuffer>> h264s() { return FhTest::h264Buffers(*s_h264); }

    // The frame is given a buffer object of its own, so the caller's unique_ptr keeps sole
    // ownership of the one passed in.
    static QSharedPointer<FrameObject> frameOf(const FrameBuffer &buffer)
    {
        return FrameObject::create(new Frame(Frame::TypeMedia, new FrameBuffer(buffer), nullptr));
    }

    // Has a foreign program read the JPEG, so a mistake shared by the encoder and the program's
    // own parser would still show. The answer is one line of codec, width and height, such as
    // "mjpeg,640,480".
    static std::string probe(const FrameBuffer &jpeg)
    {
        TvTest::TempDir dir;
        const std::string path =
            dir.write("snapshot.jpg", std::string(reinterpret_cast<const char *>(jpeg.data()), size_t(jpeg.size())));
        std::string output;
        TvTest::runCommand("ffprobe -v error -select_streams v:0 -show_entries stream=codec_name,width,height "
                           "-of csv=p=0 '" +
                               path + "'",
                           &output);
        // The line end goes, so that callers can compare the whole string.
        while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
            output.pop_back();
        return output;
    }

    static Bytes *s_mjpeg;
    static Bytes *s_h264;
};

Bytes *FrameHandlerDecoding::s_mjpeg = nullptr;
Bytes *FrameHandlerDecoding::s_h264 = nullptr;

TEST_F(FrameHandlerDecoding, EveryPictureOfTwoSecondClipsIsDecoded)
{
    const struct {
        const char *name;
        std::vector<std::unique_ptr<FrameBuffer>> buffers;
        uint32_t code;
    } cases[] = {{"MJPEG", jpegs(), DataType::VideoJPEG}, {"H.264", h264s(), DataType::VideoH264}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.buffers.size(), 50u);
        FrameHandler handler("QStreamViewController");
        int pictures = 0;
        for (const auto &buffer : c.buffers) {
            QSharedPointer<FrameDecoded> picture;
            ASSERT_TRUE(handler.decode(buffer.get(), picture));
            // A successful decode may come without a picture, so the return value alone does not
            // show that each buffer gave one. These clips must give 50 for 50.
            if (picture) {
                ++pictures;
                ASSERT_NE(picture->pixmap(), nullptr);
                EXPECT_EQ(picture->pixmap()->size(), TkCore::Size(640, 480));
            }
        }
        EXPECT_EQ(pictures, 50);
        EXPECT_EQ(handler.decodeCalls(), 50);
        EXPECT_EQ(handler.decodedPictures(), 50);
        EXPECT_EQ(handler.decoderDataType(), DataType::video(c.code));
        EXPECT_FALSE(handler.isHardwareDecoder());
    }
}

TEST_F(FrameHandlerDecoding, SwitchingFromJpegToH264ReplacesTheDecoder)
{
    const auto jpegFrames = jpegs();
    const auto h264Frames = h264s();
    FrameHandler handler("QStreamViewController");
    TvTest::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        QSharedPointer<FrameDecoded> picture;
        ASSERT_TRUE(handler.decode(jpegFrames[size_t(i)].get(), picture));
    }
    // One lookup for three buffers: the decoder made for the first is reused by the other two.
    EXPECT_EQ(log.count("[Modules] Looking for codec module"), 1);
    EXPECT_EQ(handler.decoderDataType(), DataType::video(DataType::VideoJPEG));

    QSharedPointer<FrameDecoded> picture;
    ASSERT_TRUE(handler.decode(h264Frames[0].get(), picture));
    ASSERT_TRUE(picture);
    // The new data type forces a second lookup, and the very buffer that caused the switch must
    // already give its picture.
    EXPECT_EQ(log.count("[Modules] Looking for codec module"), 2);
    EXPECT_EQ(handler.decoderDataType(), DataType::video(DataType::VideoH264));
    EXPECT_EQ(picture->dataType(), DataType::video(DataType::VideoH264));
}

TEST_F(FrameHandlerDecoding, DecoderServingAnotherKindThanPreferredIsKept)
{
    // Only software (kind 0) decoders are registered: a wish for another kind
    // is served by one, which must be kept for the inter frames to decode.
    const auto frames = h264s();
    for (const int32_t kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        FrameHandler handler("QStreamViewController");
        TvTest::LogCapture log;
        int pictures = 0;
        for (int i = 0; i < 10; ++i) {
            QSharedPointer<FrameDecoded> picture;
            EXPECT_TRUE(handler.decode(frames[size_t(i)].get(), picture, CodecLookupOptions(kind, 0),
                                       ICodecModuleDecodeParams()));
            pictures += picture ? 1 : 0;
        }
        // The lookup count is what shows that the decoder was kept. Comparing the wished kind with
        // the decoder's own at each buffer would look up again and again for kinds 1 and 2, and a
        // new decoder lacks the reference pictures of the old one.
        EXPECT_EQ(log.count("[Modules] Looking for codec module"), 1);
        EXPECT_EQ(pictures, 10);
        EXPECT_FALSE(handler.isHardwareDecoder());
    }
}

TEST_F(FrameHandlerDecoding, SwitchToAStreamWithDelayedPicturesKeepsTheNewDecoder)
{
    // libx264's default B-frames: the decoder holds back its first pictures.
    const Bytes withBFrames = FhTest::makeMedia(
        "-f lavfi -i testsrc=size=320x240:rate=25 -frames:v 20 -c:v libx264 -g 25 -pix_fmt yuv420p -f h264", "h264");
    const auto h264Frames = FhTest::h264Buffers(withBFrames);
    ASSERT_EQ(h264Frames.size(), 20u);
    const auto jpegFrames = jpegs();
    FrameHandler handler("QStreamViewController");
    TvTest::LogCapture log;
    QSharedPointer<FrameDecoded> picture;
    ASSERT_TRUE(handler.decode(jpegFrames[0].get(), picture));
    ASSERT_TRUE(picture);
    for (const auto &buffer : h264Frames) {
        QSharedPointer<FrameDecoded> out;
        // True without a picture is a normal answer here. Taking it for a failure would throw the
        // new decoder away together with the pictures it holds back.
        EXPECT_TRUE(handler.decode(buffer.get(), out));
    }
    // One lookup for the JPEG and one for the H.264 stream, none for the buffers that gave no
    // picture.
    EXPECT_EQ(log.count("[Modules] Looking for codec module"), 2);
    EXPECT_EQ(handler.decoderDataType(), DataType::video(DataType::VideoH264));
    // The end of the stream has to be signalled before the last pictures can be collected. They
    // come as raw pointers, which the test deletes.
    ASSERT_TRUE(handler.flushDecoder());
    FrameDecodedRawList rest;
    handler.collectDecoded(rest);
    for (FrameDecoded *p : rest)
        delete p;
    // One JPEG picture and 20 of H.264, whether they came out of decode() or were collected after
    // the flush.
    EXPECT_EQ(handler.decodedPictures(), 1 + 20);
}

TEST_F(FrameHandlerDecoding, CollectingAndFlushingByHand)
{
    const auto frames = h264s();
    FrameHandler handler("Acquisition");
    FrameDecodedRawList list;
    // Before any decoder exists there is nothing to collect, which is reported as false, while
    // flushing a missing decoder or encoder counts as done.
    EXPECT_FALSE(handler.collectDecoded(list));
    EXPECT_TRUE(handler.flushDecoder());
    EXPECT_TRUE(handler.flushEncoder());
    // decodeBuffer() just feeds the decoder. The pictures wait until collectDecoded(), which then
    // gives all five in one list.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(handler.decodeBuffer(frames[size_t(i)].get()));
    EXPECT_TRUE(handler.flushDecoder());
    ASSERT_TRUE(handler.collectDecoded(list));
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(handler.decodedPictures(), 5);
    for (FrameDecoded *picture : list)
        delete picture;
    // The data type is the decoder's, known from its creation.
    EXPECT_EQ(handler.decoderDataType(), DataType::video(DataType::VideoH264));
}

TEST_F(FrameHandlerDecoding, BufferWithoutPictureLeavesTheOutPointerAlone)
{
    // The parameter sets alone: the decoder takes them and gives no picture.
    const auto frames = h264s();
    const Bytes &stream = *s_h264;
    size_t idr = 0;
    // Looks for the start code 0, 0, 1 followed by a unit whose low five bits are 5, the H.264
    // type of an IDR slice; a header byte 0x65 gives 0x65 & 0x1F = 5. The loop bound keeps i + 3
    // inside the stream.
    for (size_t i = 0; i + 4 < stream.size(); ++i)
        if (stream[i] == 0 && stream[i + 1] == 0 && stream[i + 2] == 1 && (stream[i + 3] & 0x1F) == 5) {
            idr = i;
            break;
        }
    // At 0 there would be no bytes before the slice, either because none was found or because the
    // stream starts with it.
    ASSERT_GT(idr, 0u);
    // Ends just before the slice's start code, so the decoder gets the headers and no picture
    // data.
    FrameBuffer headers(FrameBuffer::wrap, DataType::video(DataType::VideoH264), int32_t(idr), stream.data());
    FrameHandler handler("stream-overview");
    // A marker object: comparing pointers afterwards shows that out was neither cleared nor
    // replaced.
    QSharedPointer<FrameDecoded> kept(new FrameDecoded(DataType::video(DataType::VideoJPEG)));
    QSharedPointer<FrameDecoded> out = kept;
    EXPECT_TRUE(handler.decode(&headers, out));
    EXPECT_EQ(out, kept);
    EXPECT_EQ(handler.decodedPictures(), 0);
    EXPECT_EQ(handler.decoderDataType(), DataType::video(DataType::VideoH264));
}

TEST_F(FrameHandlerDecoding, FailingDecoderIsRecreatedAndOnlyTheFirstFailureIsDumped)
{
    TvTest::TempDir dumps;
    FrameHandler handler("capture-image");
    // Scaled decoding asks for the JPEG decoder that refuses broken data.
    ICodecModuleDecodeParams scaled;
    scaled.scale = FrameHandler::JpegScaleHalf;
    handler.setDumpDirectory(QString::fromStdString(dumps.path()));
    // Starts like a JPEG, with the start-of-image and quantisation-table markers, and goes on with
    // filler. The two buffers differ in length, 204 and 304 bytes, and in content, so the dump
    // tells which one was written.
    const std::string first = std::string("\xFF\xD8\xFF\xDB", 4) + std::string(200, '\x11');
    const std::string second = std::string("\xFF\xD8\xFF\xDB", 4) + std::string(300, '\x22');
    TvTest::LogCapture log;
    for (const std::string &bytes : {first, second}) {
        FrameBuffer broken(FrameBuffer::wrap, DataType::video(DataType::VideoJPEG), int32_t(bytes.size()),
                           bytes.data());
        QSharedPointer<FrameDecoded> out;
        EXPECT_FALSE(handler.decode(&broken, out, scaled));
        // A failure drops the decoder at once, so the next buffer starts with a new one. That
        // gives the two lookups expected below.
        EXPECT_FALSE(handler.hasDecoder());
        EXPECT_FALSE(out);
    }
    EXPECT_EQ(handler.decodeCalls(), 2);
    EXPECT_EQ(log.count("[Modules] Looking for codec module"), 2);
    // The file is named after the handler. It still holds the first buffer after the second
    // failure, so the second neither replaced nor extended it.
    EXPECT_EQ(TvTest::readFile(dumps.file("capture-image.dat")), first);
}

TEST_F(FrameHandlerDecoding, VerboseModeLogsEveryBufferAndPicture)
{
    const auto frames = jpegs();
    FrameHandler handler("Acquisition");
    handler.setVerbose(true);
    TvTest::LogCapture log;
    for (int i = 0; i < 2; ++i) {
        QSharedPointer<FrameDecoded> picture;
        ASSERT_TRUE(handler.decode(frames[size_t(i)].get(), picture));
    }
    // The number is a running count of buffers, and the time is that of the second one: 40000
    // microseconds is one picture at 25 a second.
    EXPECT_TRUE(log.contains("[FrameHandler] Frame encoded 'decode' #2: 1000,40000 image/jpeg 1  "));
    EXPECT_TRUE(log.contains("[FrameHandler] Frame decoded 'decoded' #2: "));
    EXPECT_TRUE(log.contains(" 640x480"));
}

TEST_F(FrameHandlerDecoding, TransformFrameGivesAJpegThatFfprobeReads)
{
    const auto frames = h264s();
    FrameHandler handler("capture-image");
    FrameBuffer *jpeg = nullptr;
    // The frame carries a buffer and no picture, so the handler has to decode before it can
    // encode.
    ASSERT_TRUE(handler.transformFrame(frameOf(*frames[0]), &jpeg));
    ASSERT_NE(jpeg, nullptr);
    std::unique_ptr<FrameBuffer> owned(jpeg);
    EXPECT_EQ(jpeg->dataType(), DataType::video(DataType::VideoJPEG));
    EXPECT_EQ(probe(*jpeg), "mjpeg,640,480");
}

TEST_F(FrameHandlerDecoding, SnapshotOfADisplayedFrameDoesNotDecodeAgain)
{
    const auto frames = h264s();
    FrameHandler display("QStreamViewController");
    QSharedPointer<FrameObject> frame = frameOf(*frames[0]);
    QSharedPointer<FrameDecoded> picture;
    ASSERT_TRUE(display.decode(frame, picture));
    ASSERT_TRUE(picture);
    // Attaches the picture to the frame under the default identifier, where transformFrame() of
    // another handler finds it.
    frame->addDecoded(FrameDecodedIdentifier(), picture);

    FrameHandler snapshot("capture-image");
    FrameBuffer *jpeg = nullptr;
    ASSERT_TRUE(snapshot.transformFrame(frame, &jpeg));
    std::unique_ptr<FrameBuffer> owned(jpeg);
    // Zero calls and no decoder show that the attached picture was used, although the frame also
    // carries a buffer that could be decoded.
    EXPECT_EQ(snapshot.decodeCalls(), 0);
    EXPECT_FALSE(snapshot.hasDecoder());
    EXPECT_EQ(probe(*jpeg), "mjpeg,640,480");
}

TEST_F(FrameHandlerDecoding, TransformFrameConvertsNv12ToPlanarFirst)
{
    // An NV12 picture as a hardware decoder gives it: luma 0x80, chroma 0x80.
    QSharedPointer<FrameDecoded> nv12 = FhTest::solidPicture(TkImage::PixmapFormat::NV12, 320, 240, {0x80, 0x80});
    // Without a buffer, the attached picture is the one source the handler can work from.
    QSharedPointer<FrameObject> frame = FrameObject::create(new Frame(Frame::TypeMedia, nullptr, nullptr));
    frame->addDecoded(FrameDecodedIdentifier(), nv12);
    FrameHandler handler("capture-image");
    FrameBuffer *jpeg = nullptr;
    ASSERT_TRUE(handler.transformFrame(frame, &jpeg));
    std::unique_ptr<FrameBuffer> owned(jpeg);
    // A converter exists once a conversion was needed, so this shows that the picture did not go
    // to the encoder as it was.
    EXPECT_NE(handler.converter(), nullptr);
    EXPECT_EQ(probe(*jpeg), "mjpeg,320,240");
}

TEST_F(FrameHandlerDecoding, TransformFrameWithoutPictureFails)
{
    // A status frame with neither buffer nor picture. The failure must leave the caller's pointer
    // null and be logged as a warning.
    QSharedPointer<FrameObject> frame = FrameObject::create(new Frame(Frame::TypeMedia, Frame::StatusError));
    FrameHandler handler("capture-image");
    TvTest::LogCapture log;
    FrameBuffer *jpeg = nullptr;
    EXPECT_FALSE(handler.transformFrame(frame, &jpeg));
    EXPECT_EQ(jpeg, nullptr);
    EXPECT_TRUE(log.contains("[FrameHandler] Cannot decode image to transform", TkCore::LogLevelWarning));
}

TEST_F(FrameHandlerDecoding, ThumbnailKeepsTheAspectRatioAndTheBufferTime)
{
    const auto frames = jpegs();
    // The width follows from the 640x480 source and is rounded down: height 100 gives 640 * 100 /
    // 480 = 133.3, so 133. Height 480 keeps the full size.
    const struct {
        int32_t height;
        TkCore::Size expected;
    } cases[] = {{120, {160, 120}}, {100, {133, 100}}, {480, {640, 480}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.height);
        FrameHandler handler("stream-overview");
        FrameBuffer *jpeg = nullptr;
        // The fourth buffer and not the first, so that the time check below compares with a time
        // further into the clip.
        ASSERT_TRUE(handler.makeThumbnail(frames[3].get(), c.height, &jpeg));
        std::unique_ptr<FrameBuffer> owned(jpeg);
        TkCore::Size size;
        ASSERT_TRUE(JPEGUtils::size(*jpeg, size));
        EXPECT_EQ(size, c.expected);
        EXPECT_EQ(jpeg->timestamp(), frames[3]->timestamp());
    }
}

// A key frame alone to a decoder that puts its picture out only with later frames: frame threads (a 6 MP
// stream in one slice, on a machine of 8 CPUs) or B pictures to reorder.
class FrameHandlerLoneKeyFrame : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::string why;
        ASSERT_TRUE(AcqTest::registerRealModules(&why)) << why;
        // Comes after the real modules are registered, since it replaces one of them.
        ASSERT_TRUE(AcqTest::replaceModules(EightCpus));
    }
    static void TearDownTestSuite() { AcqTest::restoreModules(EightCpus); }

    // 8 CPUs where a picture of such a stream takes 35 ms on one thread: 2 frame threads at 30 fps.
    static IModule *createAVCodec(TkThreading::IModuleThreading *threading)
    {
        // Static because the module is given its address and goes on living after this function
        // returns.
        static const CodecMedia::FakeMachine machine(8, 35);
        return new AVCodecModule(threading, &machine);
    }
    // The same table serves replacing and restoring, so the teardown puts back exactly the modules
    // that the setup swapped.
    static constexpr AcqTest::ModuleReplacement EightCpus[] = {{"AVCodecModule", &createAVCodec}};
};

// Caught: the stream overview and a snapshot decoded a played stream's first key frame alone and never drained
// the decoder: "Cannot decode image to transform", and a camera of such a stream never got its overview.
TEST_F(FrameHandlerLoneKeyFrame, TheSnapshotAndTheThumbnailOfAKeyFrameTakeThePictureTheDecoderHoldsBack)
{
    // Each case holds one key frame and the log text that proves the decoder ran in the intended
    // mode. The two cases reach the same delay by different causes: frame threads and picture
    // reordering.
    struct Case {
        const char *name;
        std::vector<std::unique_ptr<FrameBuffer>> keyFrame; // the first buffer
        int width, height;
        const char *threadLine; // what the decoder says of its threads
    };
    std::vector<Case> cases;
    // As the RTSP peer's 6 MP camera: one slice, no rows that decode apart, its rate in its parameter sets (a 4K
    // stream without one starts on one thread, timed).
    for (const auto &[size, width, height, fps, timing] : {std::tuple{"3072x2048", 3072, 2048, 30, 1}}) {
        // With bframes=0 there is nothing to reorder, so the delay of this stream can come from
        // the frame threads alone.
        const CodecMedia::Bytes hevc = CodecMedia::make(
            std::string("-f lavfi -i testsrc2=size=") + size + ":rate=" + std::to_string(fps) +
                " -frames:v 2 -c:v libx265 -preset ultrafast -x265-params log-level=none:bframes=0:wpp=0:keyint=12:"
                "open-gop=0:vui-timing-info=" +
                std::to_string(timing) + " -pix_fmt yuv420p -f hevc",
            "hevc");
        ASSERT_FALSE(hevc.empty());
        CodecMedia::Packetized packetized;
        // The last argument is the time between frames in microseconds, 1000000 / 30 = 33333.
        CodecMedia::packetizeUnits(CodecMedia::splitAnnexB(hevc), packetized, true, PacketType::H265, 1000000 / fps);
        ASSERT_FALSE(packetized.frames.empty());
        Case c{size, {}, width, height, "2 frame threads for "};
        // The packetized frames end with this loop pass, so the case gets a buffer object of its
        // own.
        c.keyFrame.emplace_back(new FrameBuffer(*packetized.frames.front()));
        cases.push_back(std::move(c));
    }
    {
        // libx264's default B pictures.
        auto buffers = FhTest::h264Buffers(FhTest::makeMedia(
            "-f lavfi -i testsrc=size=320x240:rate=25 -frames:v 10 -c:v libx264 -g 25 -pix_fmt yuv420p -f h264",
            "h264"));
        ASSERT_FALSE(buffers.empty());
        Case c{"H.264 with B pictures", {}, 320, 240, "one thread"};
        c.keyFrame.push_back(std::move(buffers.front()));
        cases.push_back(std::move(c));
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FrameBuffer &key = *c.keyFrame.front();
        ASSERT_TRUE(key.isKeyFrame());
        {
            // The picture does come out later: a decode alone gives none.
            TvTest::LogCapture plainLog;
            FrameHandler plain("plain");
            QSharedPointer<FrameDecoded> none;
            FrameBuffer copy(key);
            ASSERT_TRUE(plain.decode(&copy, none));
            // Guards the premise of the test: if the decoder gave its picture at once, the checks
            // below would pass without any draining.
            ASSERT_FALSE(none) << "the decoder put the picture out at once: no delay to drain; "
                               << plainLog.linesWith("[Codec::avcodec]");
        }
        // Starts after the trial decode, so the thread line looked for below has to come from the
        // two handlers under test.
        TvTest::LogCapture log;
        // The JPEG's size; 0x0 when none was made.
        const auto jpegSize = [](bool made, FrameBuffer *jpeg) {
            // Takes the buffer over before any check, so it is released on the failing paths as
            // well.
            const std::unique_ptr<FrameBuffer> owned(jpeg);
            TkCore::Size size;
            if (!made || !jpeg || !JPEGUtils::size(*jpeg, size))
                return TkCore::Size();
            return size;
        };
        FrameHandler overview("stream-overview");
        FrameBuffer *jpeg = nullptr;
        bool made = overview.transformFrame(
            FrameObject::create(new Frame(Frame::TypeMedia, new FrameBuffer(key), nullptr)), &jpeg);
        EXPECT_EQ(jpegSize(made, jpeg), TkCore::Size(c.width, c.height)) << "the snapshot";
        // A handler of its own, so the thumbnail too starts from a decoder that has seen no other
        // buffer.
        FrameHandler thumbnails("stream-overview");
        FrameBuffer copy(key);
        jpeg = nullptr;
        made = thumbnails.makeThumbnail(&copy, 120, &jpeg);
        // The height is what was asked for. A failed thumbnail gives 0x0 and fails here too.
        EXPECT_EQ(jpegSize(made, jpeg).height, 120) << "the thumbnail";
        // Shows that the delay came about as planned: two frame threads for the large stream, one
        // thread for the stream with B pictures.
        EXPECT_TRUE(log.contains(c.threadLine)) << log.linesWith("[Codec::avcodec]");
        EXPECT_FALSE(log.contains("Cannot decode image to transform"));
        EXPECT_EQ(log.count("", TkCore::LogLevelError), 0) << log.linesWith("", TkCore::LogLevelError);
    }
}

TEST_F(FrameHandlerDecoding, EncodePictureToJpegConvertsWhatTheEncoderDoesNotTake)
{
    // The fill has one value a plane: one for the packed and grey formats, three for planar YUV.
    const struct {
        TkImage::PixmapFormat format;
        std::vector<uint8_t> fill;
    } cases[] = {{TkImage::PixmapFormat::BGRA, {0x40}},
                 {TkImage::PixmapFormat::YUV420P, {0x80, 0x80, 0x80}},
                 {TkImage::PixmapFormat::GRAY, {0x30}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format.name());
        FrameHandler handler("capture-image");
        FrameBuffer *jpeg = nullptr;
        ASSERT_TRUE(handler.encodePictureToJpeg(FhTest::solidPicture(c.format, 96, 64, c.fill), &jpeg));
        std::unique_ptr<FrameBuffer> owned(jpeg);
        EXPECT_EQ(probe(*jpeg), "mjpeg,96,64");
        // Converting the picture beforehand does not count as an encode call.
        EXPECT_EQ(handler.encodeCalls(), 1);
        EXPECT_EQ(handler.encodedBuffers(), 1);
    }
}

TEST_F(FrameHandlerDecoding, PixmapEncoderWritesAJpegFile)
{
    TvTest::TempDir dir;
    QSharedPointer<FrameDecoded> picture = FhTest::solidPicture(TkImage::PixmapFormat::BGRA, 64, 48, {0x90});
    FrameHandler handler("QStreamViewController");
    const std::string path = dir.file("report.jpg");
    // A file already there is truncated.
    dir.write("report.jpg", std::string(100000, 'x'));
    // Called through the interface, which reports nothing back, so the file itself has to be
    // examined.
    IPixmapEncoder &encoder = handler;
    encoder.encode(picture->pixmap(), TkCore::String(path.c_str()));
    const std::string bytes = TvTest::readFile(path);
    TkCore::Size size;
    ASSERT_TRUE(JPEGUtils::size(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size(), size));
    EXPECT_EQ(size, TkCore::Size(64, 48));
    EXPECT_LT(bytes.size(), 100000u);
    // The calling handler's own contexts are not used.
    EXPECT_FALSE(handler.hasEncoder());
    EXPECT_EQ(handler.encodeCalls(), 0);
}

TEST_F(FrameHandlerDecoding, ResetDropsContextsAndCountersButKeepsDataTypes)
{
    FrameHandler fresh("QStreamViewControllerPlateOverview");
    // Resetting a handler that has done nothing must be harmless, with no contexts there to drop.
    fresh.reset();
    EXPECT_EQ(fresh.decodeCalls(), 0);
    EXPECT_EQ(fresh.encodeCalls(), 0);
    EXPECT_FALSE(fresh.hasDecoder());

    const auto frames = jpegs();
    FrameHandler handler("QStreamViewController");
    QSharedPointer<FrameDecoded> picture;
    ASSERT_TRUE(handler.decode(frames[0].get(), picture));
    FrameBuffer *jpeg = nullptr;
    // Creates an encoder as well, so that reset() has both contexts and all four counters to
    // clear.
    ASSERT_TRUE(handler.encodeJpeg(picture, ICodecModuleEncodeParams(), &jpeg));
    delete jpeg;
    // Fills the capability flags before the reset, so the zero expected afterwards is a real
    // change.
    EXPECT_TRUE(handler.canDecodeHeaders(DataType::video(DataType::VideoJPEG)));
    handler.reset();
    EXPECT_FALSE(handler.hasDecoder());
    EXPECT_FALSE(handler.hasEncoder());
    // None of the counters can be negative, so a sum of 0 means that each one is 0.
    EXPECT_EQ(handler.decodeCalls() + handler.decodedPictures() + handler.encodeCalls() + handler.encodedBuffers(), 0);
    EXPECT_EQ(handler.capabilityFlags(), 0);
    EXPECT_EQ(handler.decoderDataType(), DataType::video(DataType::VideoJPEG));
    EXPECT_EQ(handler.resetCount(), 1);
    // Zeroed flags are not taken for the answer of the kept data type.
    EXPECT_TRUE(handler.canDecodeHeaders(DataType::video(DataType::VideoJPEG)));
}

TEST_F(FrameHandlerDecoding, CapabilityFlagsFollowTheRegistry)
{
    // JPEG expects 1 + 4 + 16 = 21. The value 1 appears in both rows with a registered decoder, 4
    // and 16 just where headers and scaling are supported, and the unknown code gives 0.
    const struct {
        DataType type;
        bool headers;
        bool scaled;
        int32_t flags;
    } cases[] = {
        {DataType::video(DataType::VideoJPEG), true, true, 1 | 4 | 16},
        {DataType::video(DataType::VideoH264), false, false, 1},
        {DataType::video(fourcc("ABCD")), false, false, 0},
    };
    FrameHandler handler("QStreamViewController");
    for (const auto &c : cases) {
        EXPECT_EQ(handler.canDecodeHeaders(c.type), c.headers);
        EXPECT_EQ(handler.canDecodeScaled(c.type), c.scaled);
        EXPECT_EQ(handler.capabilityFlags(), c.flags);
    }
    // Worked out once per data type.
    TvTest::LogCapture log;
    // The flags of this type are 0, yet it must not be looked up again: a value of 0 is a valid
    // answer and cannot double as a sign for "not worked out yet".
    handler.canDecodeHeaders(DataType::video(fourcc("ABCD")));
    EXPECT_EQ(log.count("[Modules] Looking for codec module"), 0);
}

TEST_F(FrameHandlerDecoding, DumpFrameWritesSourceBytesOnce)
{
    TvTest::TempDir dir;
    const std::string bytes = "source bytes";
    auto *frame = new Frame(
        Frame::TypeMedia,
        new FrameBuffer(FrameBuffer::wrap, DataType::video(DataType::VideoJPEG), int32_t(bytes.size()), bytes.data()),
        nullptr);
    QSharedPointer<FrameObject> object = FrameObject::create(frame);
    const QDir qdir(QString::fromStdString(dir.path()));
    EXPECT_TRUE(FrameHandler::dumpFrame(object, qdir, "frame.jpg"));
    EXPECT_EQ(TvTest::readFile(dir.file("frame.jpg")), bytes);
    // A file that is already there must make the dump fail and keep its content.
    dir.write("other.jpg", "kept");
    EXPECT_FALSE(FrameHandler::dumpFrame(object, qdir, "other.jpg"));
    EXPECT_EQ(TvTest::readFile(dir.file("other.jpg")), "kept");
    // Links are never followed, dangling or not.
    dir.write("target.jpg", "target");
    // One link leads to an existing file and one to nothing. Following the first would overwrite
    // target.jpg, following the second would create missing.jpg, so both outcomes are checked.
    ASSERT_EQ(::symlink(dir.file("target.jpg").c_str(), dir.file("link.jpg").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("missing.jpg").c_str(), dir.file("dangling.jpg").c_str()), 0);
    EXPECT_FALSE(FrameHandler::dumpFrame(object, qdir, "link.jpg"));
    EXPECT_FALSE(FrameHandler::dumpFrame(object, qdir, "dangling.jpg"));
    EXPECT_EQ(TvTest::readFile(dir.file("target.jpg")), "target");
    EXPECT_FALSE(QFile::exists(qdir.filePath("missing.jpg")));
    // A status frame has no source bytes. The dump must fail before it creates a file, or an empty
    // one would be left behind.
    QSharedPointer<FrameObject> status = FrameObject::create(new Frame(Frame::TypeMedia, Frame::StatusEnd));
    EXPECT_FALSE(FrameHandler::dumpFrame(status, qdir, "status.jpg"));
    EXPECT_FALSE(QFile::exists(qdir.filePath("status.jpg")));
}

TEST(FrameHandlerTables, JpegScaleFactor)
{
    // The larger of the width and height ratios decides, and a target side of 0 adds nothing. The
    // factors are 256 plus 1, 2, 4 or 8, and the rows pin the limits at ratios 0.75, 0.375 and
    // 0.1875. So 405 / 1080 = 0.375 still gives 258 while 404 gives 260, and 360 / 1920 = 0.1875
    // gives 260 while 359 gives 264.
    const struct {
        TkCore::Size target;
        TkCore::Size source;
        int16_t factor;
    } cases[] = {
        {{320, 240}, {1920, 1080}, 260}, // max(0.1667, 0.2222)
        {{0, 0}, {1920, 1080}, 264},     {{1920, 1080}, {1920, 1080}, 257}, {{1440, 0}, {1920, 1080}, 257},
        {{960, 0}, {1920, 1080}, 258},   {{0, 405}, {1920, 1080}, 258},     {{0, 404}, {1920, 1080}, 260},
        {{360, 0}, {1920, 1080}, 260},   {{359, 0}, {1920, 1080}, 264},     {{100, 1080}, {1920, 1080}, 257},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.target.width) + "x" + std::to_string(c.target.height));
        // Both overloads must agree, so each row is run through the two.
        EXPECT_EQ(FrameHandler::jpegScaleFor(c.target, c.source), c.factor);
        EXPECT_EQ(FrameHandler::jpegScaleFor(c.target, c.source.width, c.source.height), c.factor);
    }
}

TEST(FrameHandlerEncryption, StaticOperationsRoundTrip)
{
    // The same parameters serve both directions, as the round trip needs the same key and mode.
    EncryptionParams params(EncryptionParams::Encrypted, 1);
    params.fixedKey = 0x1122334455667788ull;
    const std::string clear = "a video frame of some bytes";
    FrameBuffer buffer(FrameBuffer::wrap, DataType::video(DataType::VideoH264), int32_t(clear.size()), clear.data());
    buffer.setKeyFrame(true);
    buffer.setTimestamp(TkCore::Timeval(12, 34));
    FrameBuffer *encrypted = nullptr;
    ASSERT_TRUE(FrameHandler::encryptBuffer(&buffer, params, &encrypted));
    std::unique_ptr<FrameBuffer> ownedEncrypted(encrypted);
    // The outer type hides the real one, while the key frame mark stays readable without
    // decrypting.
    EXPECT_EQ(encrypted->dataType(), DataType::video(DataType::VideoCustom));
    EXPECT_TRUE(encrypted->isKeyFrame());

    PacketBuffer packet(PacketBuffer::wrap, PacketType(1), encrypted->size(), encrypted->data());
    // The packet is told just the outer type. That H.264 comes back after decryption means the
    // original type travels inside the encrypted bytes.
    packet.setDataType(encrypted->dataType());
    PacketBuffer *decrypted = nullptr;
    ASSERT_TRUE(FrameHandler::decryptPacket(&packet, params, &decrypted));
    std::unique_ptr<PacketBuffer> ownedDecrypted(decrypted);
    EXPECT_EQ(decrypted->dataType(), DataType::video(DataType::VideoH264));
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(decrypted->data()), size_t(decrypted->size())), clear);

    // A missing input and a missing output pointer are both refused with false.
    EXPECT_FALSE(FrameHandler::decryptPacket(nullptr, params, &decrypted));
    EXPECT_FALSE(FrameHandler::encryptBuffer(&buffer, params, nullptr));
    // Shorter than its header.
    PacketBuffer shortPacket(PacketBuffer::wrap, PacketType(1), 6, encrypted->data());
    shortPacket.setDataType(DataType::video(DataType::VideoCustom));
    PacketBuffer *none = nullptr;
    // The refusal must also leave the output pointer null, so a caller has nothing to release.
    EXPECT_FALSE(FrameHandler::decryptPacket(&shortPacket, params, &none));
    EXPECT_EQ(none, nullptr);
}

} // namespace
