/*
 * Sends H.265 clips made by ffmpeg through the chain one unit per chunk, and checks that the units
 * are gathered into one frame per picture. rtspScript builds the input, run collects the delivered
 * frames, and expectEachDecodes then puts those frames through a registered codec. The clips have
 * no B-frames, so the position of a frame in the list also gives its time.
 */
#include "support/media/ChainTestSupport.h"
#include "support/media/CodecMedia.h"

#include "media/modules/ModulesController.h"
#include "media/types/FrameDecoded.h"
#include "media/types/H265Utils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace CodecMedia;

namespace
{

// Pictures are 40 ms apart; rtspScript stamps the chunks with these times and the tests expect
// them back on frames and decoded pictures.
TkCore::Timeval h265PictureTime(int index)
{
    return TkCore::Timeval(1000, index * 40000);
}

int typeOf(const uint8_t *unitHeader)
{
    return (unitHeader[0] >> 1) & 0x3F;
}

// What the RTSP access module hands on: one unit per packet, without a start code.
ChainTest::Script rtspScript(const std::vector<Bytes> &units, const std::vector<int> &pictures, bool end = true)
{
    ChainTest::Script script;
    // With end false the script stops after the last unit without signalling the end, which shows
    // what the chain still holds back.
    script.sendEnd = end;
    for (size_t i = 0; i < units.size(); ++i) {
        ChainTest::Chunk chunk;
        chunk.bytes = units[i];
        chunk.flags = 0x01;
        // This time starts at 2000 s and differs on purpose from frameTime below, which is the one
        // expected on the frames.
        chunk.infos = IModuleDataInfos(-1, PacketType(PacketType::H265), TkCore::Timeval(2000, pictures[i]));
        chunk.infos.dataType = DataType::video(DataType::VideoHEVC);
        chunk.infos.frameTime = h265PictureTime(pictures[i]);
        script.chunks.push_back(std::move(chunk));
    }
    return script;
}

class H265Chain : public RealCodecRegistry
{
protected:
    std::vector<ChainTest::Delivered> run(const ChainTest::Script &script)
    {
        ChainTest::Feeder feeder;
        ChainTest::RecordingHandler handler;
        feeder.run(handler, script);
        return std::move(handler.frames);
    }

    // Decodes each frame on its own: one picture of the size, with the frame's time.
    void expectEachDecodes(const std::vector<ChainTest::Delivered> &frames, const TkCore::Size &size)
    {
        // The context is kept across the whole list, as later pictures refer to earlier ones. The
        // list must start at picture 0 and have no gaps, because the index n is turned into the
        // expected time.
        std::unique_ptr<ICodecModuleContext> codec(ModulesController::instance()->createCodecContext(
            DataType::video(DataType::VideoHEVC), CodecFlags::Decode));
        ASSERT_TRUE(codec);
        EXPECT_STREQ(codec->module()->name(), "avcodec");
        for (size_t n = 0; n < frames.size(); ++n) {
            ICodecModuleDecodeParams params;
            FrameDecoded *decoded = nullptr;
            // Each call has to return its picture at once; nothing is flushed afterwards, so a
            // delayed picture fails the null check.
            ASSERT_TRUE(codec->decode(frames[n].frame.get(), &params, &decoded)) << n;
            ASSERT_NE(decoded, nullptr) << n;
            std::unique_ptr<FrameDecoded> owned(decoded);
            ASSERT_NE(decoded->pixmap(), nullptr);
            EXPECT_EQ(decoded->pixmap()->size(), size) << n;
            EXPECT_EQ(decoded->timestamp(), h265PictureTime(int(n))) << n;
        }
    }
};

TEST_F(H265Chain, UnitsBecomeFiftyPicturesThatEachDecode)
{
    // Equal keyint and min-keyint with scene cuts off fix the key pictures at 0 and 25, which the
    // n % 25 check relies on.
    const Bytes stream = makeH265("320x240", 50, "bframes=0:keyint=25:min-keyint=25:open-gop=0:scenecut=0");
    ASSERT_FALSE(stream.empty()) << "ffmpeg could not make the H.265 clip";
    const std::vector<Bytes> units = splitAnnexB(stream);
    const std::vector<int> pictures = pictureIndexes(units, PacketType::H265);

    // Without the end of access the last picture is still held.
    EXPECT_EQ(run(rtspScript(units, pictures, false)).size(), 49u);

    // The end signal releases picture 49, which has no following picture to show that it is
    // complete.
    const std::vector<ChainTest::Delivered> frames = run(rtspScript(units, pictures));
    ASSERT_EQ(frames.size(), 50u);
    for (int n = 0; n < 50; ++n) {
        const FrameBuffer &frame = *frames[size_t(n)].frame;
        const FrameMeta &meta = *frames[size_t(n)].meta;
        EXPECT_EQ(frame.dataType().code(), DataType::VideoHEVC);
        EXPECT_EQ(meta.sequence(), n);
        EXPECT_EQ(meta.frameSize(), TkCore::Size(320, 240));
        EXPECT_EQ(frame.timestamp(), h265PictureTime(n)) << n;
        EXPECT_EQ(frame.isKeyFrame(), n % 25 == 0) << n;
    }
    const FrameBuffer &first = *frames[0].frame;
    ASSERT_GT(first.size(), 20);
    const uint8_t *d = first.data();
    ASSERT_EQ(std::memcmp(d, "\0\0\0\1", 4), 0);
    EXPECT_EQ(typeOf(d + 4), H265Utils::NalVps);
    std::vector<int> leading;
    // Collects the types of the first three units by their start codes. The bound i + 4 < size
    // keeps the header byte readable: with 21 bytes the last i is 16, and d[20] is the last byte.
    // Fewer than three units give a shorter list, which fails the comparison.
    for (size_t i = 0; i + 4 < size_t(first.size()) && leading.size() < 3; ++i)
        if (d[i] == 0 && d[i + 1] == 0 && d[i + 2] == 0 && d[i + 3] == 1)
            leading.push_back(typeOf(d + i + 4));
    EXPECT_EQ(leading, (std::vector<int>{H265Utils::NalVps, H265Utils::NalSps, H265Utils::NalPps}));
    expectEachDecodes(frames, TkCore::Size(320, 240));
}

TEST_F(H265Chain, DelimitersAndRepeatedHeadersGiveOnePicturePerFrame)
{
    const Bytes stream = makeH265("322x242", 50,
                                  "bframes=0:aud=1:repeat-headers=1:keyint=25:min-keyint=25:"
                                  "open-gop=0:scenecut=0");
    ASSERT_FALSE(stream.empty());
    const std::vector<Bytes> units = splitAnnexB(stream);
    const std::vector<ChainTest::Delivered> frames = run(rtspScript(units, pictureIndexes(units, PacketType::H265)));
    ASSERT_EQ(frames.size(), 50u);
    for (int n = 0; n < 50; ++n) {
        const FrameBuffer &frame = *frames[size_t(n)].frame;
        ASSERT_GT(frame.size(), 6);
        // A delimiter belongs to the picture it precedes. If it were added to the end of the
        // previous frame, this first unit would have another type.
        EXPECT_EQ(typeOf(frame.data() + 4), H265Utils::NalAccessUnitDelimiter) << n;
        EXPECT_EQ(frame.isKeyFrame(), n % 25 == 0) << n;
        // The conformance window crops the coded 328x248 to the picture.
        EXPECT_EQ(frames[size_t(n)].meta->frameSize(), TkCore::Size(322, 242)) << n;
    }
    // The decoder must crop to the same size as the one reported in the frame's metadata.
    expectEachDecodes(frames, TkCore::Size(322, 242));
}

} // namespace
