/*
 * Follows H.264 clips made by ffmpeg from their units to decoded pictures. The fixture tests feed
 * scripted chunks through a Feeder into a recording handler, then decode the delivered frames with
 * a codec context from the ModulesController. The other tests skip that chain: they packetize the
 * units directly and run decodeAll on an AVCodecModule of their own. Times, sizes and key flags
 * are checked against the values each clip was made or sent with.
 */
#include "support/media/ChainTestSupport.h"
#include "support/media/CodecMedia.h"

#include "media/modules/ModulesController.h"
#include "media/modules/codecs/AVCodecModule.h"
#include "media/types/FrameDecoded.h"
#include "media/types/H264Utils.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace CodecMedia;

namespace
{

// Pictures are 40 ms apart, so picture 3 is at 1000 s plus 120000 microseconds. Both the sent
// chunks and the expected results take their times from here, so the two cannot drift apart.
TkCore::Timeval pictureTime(int index)
{
    return TkCore::Timeval(1000, index * 40000);
}

// Each chunk carries two different times: the one in the constructor starts at 2000 s, while
// frameTime starts at 1000 s. The tests expect frameTime on the finished frame, so a mix-up of the
// two would show.
ChainTest::Chunk chunkOf(Bytes bytes, int picture)
{
    ChainTest::Chunk chunk;
    chunk.bytes = std::move(bytes);
    chunk.flags = 0x01;
    chunk.infos = IModuleDataInfos(-1, PacketType(PacketType::H264), TkCore::Timeval(2000, picture));
    chunk.infos.dataType = DataType::video(DataType::VideoH264);
    chunk.infos.frameTime = pictureTime(picture);
    return chunk;
}

class H264Chain : public RealCodecRegistry
{
protected:
    void SetUp() override
    {
        // Without B-frames the decode order is the display order, so the index of a picture also
        // gives its expected time.
        stream = makeH264("320x240", 50, "-bf 0");
        ASSERT_FALSE(stream.empty()) << "ffmpeg could not make the H.264 clip";
        units = splitAnnexB(stream);
        pictures = pictureIndexes(units);
    }

    // Feeder and handler are new for each call, so one run leaves no state for the next. The
    // explicit move is needed because frames is a member of a local, which a plain return would
    // copy.
    std::vector<ChainTest::Delivered> run(const ChainTest::Script &script)
    {
        ChainTest::Feeder feeder;
        ChainTest::RecordingHandler handler;
        feeder.run(handler, script);
        return std::move(handler.frames);
    }

    Bytes stream;
    std::vector<Bytes> units;
    std::vector<int> pictures;
};

TEST_F(H264Chain, RtspUnitsBecomeNumberedPicturesThatDecodeWithTheirTimes)
{
    ChainTest::Script rtsp;
    for (size_t i = 0; i < units.size(); ++i)
        rtsp.chunks.push_back(chunkOf(units[i], pictures[i]));
    const std::vector<ChainTest::Delivered> frames = run(rtsp);
    ASSERT_EQ(frames.size(), 50u);

    // The same stream as Annex B pieces cut at unit boundaries: identical frames.
    ChainTest::Script annexB;
    // An odd-numbered unit joins the chunk before it if both belong to the same picture; otherwise
    // it starts a new chunk. If units 0 to 3 are all of picture 0, the chunks are {0, 1} and {2,
    // 3}. The check for an empty list comes first, so pictures[i - 1] is not read at i = 0.
    for (size_t i = 0; i < units.size(); ++i) {
        Bytes piece = {0, 0, 0, 1};
        piece.insert(piece.end(), units[i].begin(), units[i].end());
        if (!annexB.chunks.empty() && pictures[i] == pictures[i - 1] && i % 2 == 1)
            annexB.chunks.back().bytes.insert(annexB.chunks.back().bytes.end(), piece.begin(), piece.end());
        else
            annexB.chunks.push_back(chunkOf(piece, pictures[i]));
    }
    const std::vector<ChainTest::Delivered> again = run(annexB);
    ASSERT_EQ(again.size(), 50u);

    // One context decodes all 50 frames in order, because pictures between key frames refer to
    // earlier ones.
    std::unique_ptr<ICodecModuleContext> codec(
        ModulesController::instance()->createCodecContext(DataType::video(DataType::VideoH264), CodecFlags::Decode));
    ASSERT_TRUE(codec);
    EXPECT_STREQ(codec->module()->name(), "avcodec");
    for (int n = 0; n < 50; ++n) {
        const FrameBuffer &frame = *frames[size_t(n)].frame;
        const FrameMeta &meta = *frames[size_t(n)].meta;
        EXPECT_EQ(frame.dataType().code(), DataType::VideoH264);
        // Numbering starts at 1 here, whereas the H.265 chain test expects it to start at 0.
        EXPECT_EQ(meta.sequence(), n + 1);
        EXPECT_EQ(meta.frameSize(), TkCore::Size(320, 240));
        const bool idr = n % 25 == 0;
        EXPECT_EQ(frame.isKeyFrame(), idr) << n;
        if (idr) {
            ASSERT_GT(frame.size(), 5);
            // Byte 4 is the unit header after the four-byte start code, and its low five bits are
            // the unit type. A key frame has to open with its SPS so that a decoder can start on
            // it.
            EXPECT_EQ(frame.data()[4] & 0x1F, H264Utils::NalSps);
        }
        EXPECT_EQ(frame.timestamp(), pictureTime(n)) << n;
        const FrameBuffer &other = *again[size_t(n)].frame;
        ASSERT_EQ(other.size(), frame.size()) << n;
        EXPECT_EQ(std::memcmp(other.data(), frame.data(), size_t(frame.size())), 0) << n;

        ICodecModuleDecodeParams params;
        FrameDecoded *decoded = nullptr;
        ASSERT_TRUE(codec->decode(frames[size_t(n)].frame.get(), &params, &decoded)) << n;
        ASSERT_NE(decoded, nullptr) << n;
        // Takes over the raw pointer that decode handed out, so the picture is freed at the end of
        // each round, even when a later ASSERT leaves the test.
        std::unique_ptr<FrameDecoded> owned(decoded);
        ASSERT_NE(decoded->pixmap(), nullptr);
        EXPECT_EQ(decoded->pixmap()->format().value(), TkImage::PixmapFormat::YUV420P);
        EXPECT_EQ(decoded->pixmap()->size(), TkCore::Size(320, 240));
        EXPECT_EQ(decoded->timestamp(), pictureTime(n)) << n;
    }
}

// The size string and extra options go to ffmpeg; width, height and format are what must come
// back.
struct SizeCase {
    const char *name;
    const char *size;
    const char *extra;
    int width, height;
    int32_t format;
};

class H264Sizes : public ::testing::TestWithParam<SizeCase>
{
};

// Decodes every frame to the queue, then flushes; returns what came out.
std::vector<std::unique_ptr<FrameDecoded>> decodeAll(const Packetized &p)
{
    std::vector<std::unique_ptr<FrameDecoded>> out;
    TkThreading::IModuleThreading *none = nullptr;
    AVCodecModule module(none);
    module.initialize();
    std::unique_ptr<ICodecModuleContext> c(
        module.createContext(DataType::video(DataType::VideoH264), CodecFlags::Decode));
    ICodecModuleDecodeParams params;
    // Empties the queue completely, since one call may yield no picture or several. Each pointer
    // taken out is owned by the result from then on.
    auto drain = [&] {
        while (c->hasDecodedFrame()) {
            FrameDecoded *f = nullptr;
            c->takeDecodedFrame(&f);
            out.emplace_back(f);
        }
    };
    // EXPECT is used because ASSERT cannot return from a function with a result; a refused frame
    // is reported and the rest are still decoded.
    for (FrameBuffer *frame : p.frames) {
        EXPECT_TRUE(c->decodeToQueue(frame, &params));
        drain();
    }
    // The flush, sent with no frame, brings out the pictures the decoder still holds for
    // reordering. Without it the end of a stream with B-frames would be missing.
    params.flush = true;
    EXPECT_TRUE(c->decodeToQueue(nullptr, &params));
    drain();
    module.dispose();
    return out;
}

TEST_P(H264Sizes, PictureSizeFromSpsAndDecoder)
{
    const SizeCase &c = GetParam();
    const Bytes stream = makeH264(c.size, 3, c.extra);
    ASSERT_FALSE(stream.empty()) << c.name;
    Packetized p;
    packetizeUnits(splitAnnexB(stream), p);
    ASSERT_EQ(p.frames.size(), 3u);
    // The size is checked twice: here as the packetizer reports it, and below as the decoder gives
    // it. H.264 codes whole 16x16 blocks, so 1080 lines are coded as 1088 and 641x481 as 656x496;
    // both sides must apply the cropping.
    EXPECT_EQ(p.metas[0]->frameSize(), TkCore::Size(c.width, c.height));
    const auto decoded = decodeAll(p);
    ASSERT_EQ(decoded.size(), 3u);
    EXPECT_EQ(decoded[0]->size(), TkCore::Size(c.width, c.height));
    EXPECT_EQ(decoded[0]->pixmap()->format().value(), c.format);
}

INSTANTIATE_TEST_SUITE_P(Streams, H264Sizes,
                         ::testing::Values(SizeCase{"progressive", "1920x1080", "-bf 0", 1920, 1080,
                                                    TkImage::PixmapFormat::YUV420P},
                                           SizeCase{"interlaced", "1920x1080", "-bf 0 -flags +ildct+ilme", 1920, 1080,
                                                    TkImage::PixmapFormat::YUV420P},
                                           SizeCase{"odd 4:4:4", "641x481", "-bf 0 -pix_fmt yuv444p", 641, 481,
                                                    TkImage::PixmapFormat::YUV444P}),
                         [](const auto &info) {
                             // Test names may hold only letters, digits and underscores, so "odd
                             // 4:4:4" becomes "odd_4_4_4".
                             std::string name = info.param.name;
                             for (char &ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(H264Decoding, BFramesAllComeOutWithTheirOwnTimesAfterTheFlush)
{
    const Bytes stream = makeH264("320x240", 50, "-bf 2");
    ASSERT_FALSE(stream.empty());
    Packetized p;
    packetizeUnits(splitAnnexB(stream), p);
    ASSERT_EQ(p.frames.size(), 50u);
    std::set<int64_t> sent;
    for (FrameBuffer *f : p.frames)
        sent.insert(f->timestamp().microseconds());
    // The count is checked apart from the times, because a set would hide a picture that came out
    // twice. Comparing sets leaves the output order open.
    const auto decoded = decodeAll(p);
    ASSERT_EQ(decoded.size(), 50u);
    std::set<int64_t> received;
    for (const auto &f : decoded)
        received.insert(f->timestamp().microseconds());
    EXPECT_EQ(received, sent);
}

TEST(H264Decoding, DamagedStreamsDecodeWhatTheyCan)
{
    // A dropEvery of 0 drops nothing and also keeps the modulo below from dividing by zero; keep
    // is the share of the stream's bytes that is left.
    struct Case {
        const char *name;
        std::string extra;
        int dropEvery;
        double keep;
    } cases[] = {
        {"noise", "-bf 0 -bsf:v noise=amount=200", 0, 1.0},
        {"dropped units", "-bf 0", 7, 1.0},
        {"truncated", "-bf 0", 0, 0.6},
    };
    for (const Case &c : cases) {
        const Bytes stream = makeH264("320x240", 50, c.extra);
        ASSERT_FALSE(stream.empty()) << c.name;
        // The cut is made by bytes, not units, so the last unit may end in its middle: 0.6 of
        // 10000 bytes leaves 6000.
        Bytes cut(stream.begin(), stream.begin() + long(double(stream.size()) * c.keep));
        std::vector<Bytes> units = splitAnnexB(cut);
        if (c.dropEvery) {
            std::vector<Bytes> kept;
            // With dropEvery 7, units 7, 14, 21 and so on are left out. Unit 0 is a multiple of 7
            // too and stays only because of the i < 3 test.
            for (size_t i = 0; i < units.size(); ++i)
                if (i < 3 || i % size_t(c.dropEvery) != 0)
                    kept.push_back(units[i]);
            units = kept;
        }
        TvTest::LogCapture log;
        Packetized p;
        packetizeUnits(units, p);
        ASSERT_FALSE(p.frames.empty()) << c.name;
        const auto decoded = decodeAll(p);
        // How many pictures survive depends on where the damage falls, so only a low bound is set,
        // but those that do come out must have the full size.
        EXPECT_GT(decoded.size(), 5u) << c.name;
        for (const auto &f : decoded)
            EXPECT_EQ(f->size(), TkCore::Size(320, 240)) << c.name;
    }
}

} // namespace
