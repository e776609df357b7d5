/*
 * Pushes JPEG pictures through one codec context and checks what comes out: format, plane strides,
 * size, chroma subsampling, timestamps and log lines. Sources come from ffmpeg or, for layouts it
 * does not write, from the context's own encoder. Encoding takes two steps: encode leaves its
 * result in the context, and takeEncodedFrame must fetch it before the bytes can be decoded again.
 * The last suite asks the module registry which codec it picks for given flags.
 */
#include "support/media/CodecMedia.h"

#include "media/modules/ModulesController.h"
#include "media/modules/codecs/TurboJPEGModule.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameDecoded.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace CodecMedia;

namespace
{

Bytes jpeg(const std::string &size, const std::string &pixelFormat)
{
    // The test source never ends by itself, so the frame limit is what lets ffmpeg finish.
    return make("-f lavfi -i testsrc=size=" + size + ":rate=1 -frames:v 1 -pix_fmt " + pixelFormat +
                    " -c:v mjpeg -f mjpeg",
                "jpg");
}

class TurboJPEG : public ::testing::Test
{
protected:
    // The MJPEG encoder of ffmpeg writes neither grey nor 4:4:0 pictures: ours does.
    Bytes ownJpeg(int32_t format, int width, int height, int32_t subsampling)
    {
        // The result is empty when encoding fails, so a caller must check it before decoding.
        FrameDecoded frame(DataType::video(DataType::VideoJPEG));
        auto *pixmap = new TkImage::PicturePixmapDefault(format, width, height);
        // The line size bounds what is written and the stride steps between lines, so padding is
        // left alone. x counts bytes, not pixels, and the cast keeps the low eight bits: x = 300,
        // y = 1 gives 301, stored as 45.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < pixmap->planeLineSize(0); ++x)
                pixmap->planeData(0)[size_t(y) * pixmap->stride(0) + x] = uint8_t(x ^ y);
        frame.setPixmap(pixmap);
        frame.setSubsampling(subsampling);
        ICodecModuleEncodeParams encode;
        if (!context->encode(&frame, &encode) || !context->hasEncodedFrame())
            return {};
        FrameBuffer *raw = nullptr;
        context->takeEncodedFrame(&raw);
        // The raw pointer is now ours to free; the bytes are copied out before the frame goes.
        std::unique_ptr<FrameBuffer> out(raw);
        return Bytes(out->data(), out->data() + out->size());
    }

    // Decodes with a marked timestamp, so that a test can see it arrive on the decoded frame. A
    // null result means no frame came out; ok reports the return value of the call separately.
    std::unique_ptr<FrameDecoded> decode(const Bytes &bytes, const ICodecModuleDecodeParams &params,
                                         uint32_t code = DataType::VideoJPEG, bool *ok = nullptr)
    {
        FrameBuffer buffer(FrameBuffer::wrap, DataType::video(code), int32_t(bytes.size()), bytes.data());
        buffer.setTimestamp(TkCore::Timeval(5, 6));
        // The codec takes its parameters through a non-const pointer, so it gets a copy and the
        // caller's table stays unchanged.
        ICodecModuleDecodeParams copy = params;
        FrameDecoded *out = nullptr;
        const bool result = context->decode(&buffer, &copy, &out);
        if (ok)
            *ok = result;
        // Wrapped whatever the result was, so a frame handed out by a failing call would still be
        // freed.
        return std::unique_ptr<FrameDecoded>(out);
    }

    // Must stay above context, whose initializer calls it. Members are destroyed in reverse order,
    // so the context goes before its module.
    JPEGTurboModule module{nullptr};
    std::unique_ptr<ICodecModuleContext> context{module.createContext(DataType::video(DataType::VideoJPEG), 1)};
};

// scale holds the numerator in the high byte and the denominator in the low one: 0x0102 is 1/2 and
// turns 640 into 320. Zero leaves the size alone.
ICodecModuleDecodeParams params(bool preferYUV, bool grey, int16_t scale, bool headerOnly = false)
{
    ICodecModuleDecodeParams p;
    p.preferYUV = preferYUV;
    p.grey = grey;
    p.scale = scale;
    p.headerOnly = headerOnly;
    return p;
}

// Each case fixes the pixel format, size and stride of every plane. Packed BGRA takes four bytes a
// pixel, so 640 gives 2560. Halving rounds up: 641x481 becomes 321x241, with a stride of 321 * 4 =
// 1284. The factor 3/5 is not offered, and the expected picture is then twice the size, 1280x960.
TEST_F(TurboJPEG, OutputFormsStridesAndScaling)
{
    const Bytes j420 = jpeg("640x480", "yuvj420p");
    const Bytes j641 = jpeg("641x481", "yuvj420p");
    // A width of 638 is not a multiple of four, so the expected stride of 640 shows the padding at
    // the end of a line.
    const Bytes grey = ownJpeg(TkImage::PixmapFormat::GRAY, 638, 480, 0);
    const Bytes j440 = ownJpeg(TkImage::PixmapFormat::BGRA, 640, 480, FrameDecoded::Subsampling440);
    ASSERT_FALSE(j420.empty() || j641.empty() || grey.empty() || j440.empty());
    struct Case {
        const char *name;
        // A reference, so the pictures above must outlive the table.
        const Bytes &bytes;
        ICodecModuleDecodeParams params;
        int32_t format;
        TkCore::Size picture;
        // One stride per plane; the length of the list is also the expected number of planes.
        std::vector<int32_t> strides;
        int32_t subsampling;
    } cases[] = {
        {"yuv", j420, params(true, false, 0), TkImage::PixmapFormat::YUVJ420, {640, 480}, {640, 320, 320}, 3},
        {"bgra", j420, params(false, false, 0), TkImage::PixmapFormat::BGRA, {640, 480}, {2560}, 3},
        {"grey output", j420, params(true, true, 0), TkImage::PixmapFormat::GRAY, {640, 480}, {640}, 3},
        {"half", j420, params(true, false, 0x0102), TkImage::PixmapFormat::YUVJ420, {320, 240}, {320, 160, 160}, 3},
        {"odd half", j641, params(false, false, 0x0102), TkImage::PixmapFormat::BGRA, {321, 241}, {1284}, 3},
        {"unknown factor takes the first",
         j420,
         params(false, false, 0x0305),
         TkImage::PixmapFormat::BGRA,
         {1280, 960},
         {5120},
         3},
        {"grey source", grey, params(true, false, 0), TkImage::PixmapFormat::GRAY, {638, 480}, {640}, 0},
        {"4:4:0 falls back to packed",
         j440,
         params(true, false, 0),
         TkImage::PixmapFormat::BGRA,
         {640, 480},
         {2560},
         4},
    };
    for (const Case &c : cases) {
        // A new frame for each case, from the same context, so no case may depend on what the one
        // before left behind.
        const auto frame = decode(c.bytes, c.params);
        ASSERT_TRUE(frame) << c.name;
        EXPECT_EQ(frame->dataType().code(), DataType::VideoJPEG);
        EXPECT_EQ(frame->timestamp(), TkCore::Timeval(5, 6));
        EXPECT_EQ(frame->subsampling(), c.subsampling) << c.name;
        TkImage::PicturePixmap *pic = frame->pixmap();
        ASSERT_NE(pic, nullptr) << c.name;
        EXPECT_EQ(pic->format().value(), c.format) << c.name;
        EXPECT_EQ(pic->size(), c.picture) << c.name;
        // Fatal on a mismatch, because the loop below indexes the planes by the expected count.
        ASSERT_EQ(pic->planeCount(), int(c.strides.size())) << c.name;
        // The cast below relies on the decoder handing out its own pixmap type, which exposes the
        // block that holds all planes. A plane ends at its start plus lines times stride.
        for (size_t i = 0; i < c.strides.size(); ++i) {
            EXPECT_EQ(pic->stride(int(i)), c.strides[i]) << c.name << " plane " << i;
            // The last line of every plane lies inside the block.
            auto *tj = static_cast<PicturePixmapJPEGTurbo *>(pic);
            EXPECT_LE(pic->planeData(int(i)) + size_t(pic->planeLineCount(int(i))) * pic->stride(int(i)),
                      tj->buffer + tj->bufferSize)
                << c.name;
        }
    }
    // Header only: size and subsampling, no picture; an MJPG frame is a JPEG frame.
    const auto header = decode(j641, params(true, false, 0, true), DataType::VideoMJPG);
    ASSERT_TRUE(header);
    // The size is known from the header alone, though no pixels were decoded.
    EXPECT_EQ(header->size(), TkCore::Size(641, 481));
    EXPECT_EQ(header->pixmap(), nullptr);
    EXPECT_EQ(header->dataType().code(), DataType::VideoJPEG);
}

// Cutting the tail leaves the header whole, so the full size is still known and a picture comes
// out in both output forms. Bytes without a JPEG header fail instead.
TEST_F(TurboJPEG, TruncatedPictureDecodesWithOneWarning)
{
    Bytes cut = jpeg("640x480", "yuvj420p");
    cut.resize(cut.size() * 2 / 3);
    TvTest::LogCapture log;
    for (bool yuv : {true, false}) {
        const auto frame = decode(cut, params(yuv, false, 0));
        ASSERT_TRUE(frame && frame->pixmap()) << yuv;
        EXPECT_EQ(frame->pixmap()->size(), TkCore::Size(640, 480));
    }
    // Two damaged pictures went through the same context, yet the warning appears once.
    EXPECT_EQ(log.count("[Codec::libjpeg-turbo] Picture decoded with errors", TkCore::LogLevelWarning), 1);
    // Starts as true, so the check below proves that the call reported failure.
    bool ok = true;
    const Bytes garbage(100, 0x42);
    EXPECT_FALSE(decode(garbage, params(true, false, 0), DataType::VideoJPEG, &ok));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(log.contains("[Codec::libjpeg-turbo] Cannot decode: tjDecompressHeader2(100)=", TkCore::LogLevelError));
}

// The subsampling code on the frame steers the encoder. Code 1 is kept for BGRA input, while code
// 0, which a grey picture carries, must not turn a BGRA picture grey: it comes back as 3.
TEST_F(TurboJPEG, EncodingRoundTripsKeepColour)
{
    const Bytes source = jpeg("320x240", "yuvj420p");
    ASSERT_FALSE(source.empty());
    struct Case {
        const char *name;
        bool preferYUV;
        int32_t subsamplingCode;
        int32_t expectedSubsampling;
    } cases[] = {
        {"yuv planes", true, 3, 3},
        {"bgra with its code", false, 1, 1},
        {"bgra without a code stays colour", false, 0, 3},
    };
    for (const Case &c : cases) {
        auto frame = decode(source, params(c.preferYUV, false, 0));
        ASSERT_TRUE(frame && frame->pixmap());
        // Replaces the code that decoding stored, which is 3 for this source.
        frame->setSubsampling(c.subsamplingCode);
        ICodecModuleEncodeParams encode;
        ASSERT_TRUE(context->encode(frame.get(), &encode)) << c.name;
        ASSERT_TRUE(context->hasEncodedFrame());
        FrameBuffer *raw = nullptr;
        context->takeEncodedFrame(&raw);
        std::unique_ptr<FrameBuffer> out(raw);
        EXPECT_EQ(out->dataType().code(), DataType::VideoJPEG);
        const Bytes bytes(out->data(), out->data() + out->size());
        const auto back = decode(bytes, params(true, false, 0));
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(back->size(), TkCore::Size(320, 240));
        EXPECT_EQ(back->subsampling(), c.expectedSubsampling) << c.name;
    }
    // A frame without a pixmap is refused, and the earlier results have been taken, so nothing may
    // be waiting afterwards.
    FrameDecoded empty(DataType::video(DataType::VideoJPEG));
    ICodecModuleEncodeParams encode;
    EXPECT_FALSE(context->encode(&empty, &encode));
    EXPECT_FALSE(context->hasEncodedFrame());
}

// Ending the encoder after a snapshot sends a flush with no picture: there is
// nothing held to hand on, and nothing is wrong.
TEST_F(TurboJPEG, AFlushWithoutPictureSucceedsQuietly)
{
    const Bytes source = jpeg("160x120", "yuvj420p");
    auto frame = decode(source, params(true, false, 0));
    ASSERT_TRUE(frame && frame->pixmap());
    ICodecModuleEncodeParams encode;
    ASSERT_TRUE(context->encode(frame.get(), &encode));
    FrameBuffer *raw = nullptr;
    // Taking the snapshot empties the context, so the check after the flush speaks of the flush
    // alone.
    context->takeEncodedFrame(&raw);
    std::unique_ptr<FrameBuffer> snapshot(raw);
    ASSERT_TRUE(snapshot);

    // Capturing starts after the snapshot, so only what the flush logs is counted.
    TvTest::LogCapture log;
    ICodecModuleEncodeParams flush;
    flush.flush = true;
    EXPECT_TRUE(context->encode(nullptr, &flush));
    EXPECT_FALSE(context->hasEncodedFrame());
    EXPECT_FALSE(log.contains("Cannot encode"));
    EXPECT_EQ(log.count("", TkCore::LogLevelError), 0);
    // A picture asked for without the flush is still an error.
    ICodecModuleEncodeParams plain;
    // The same null picture as above: the flush flag alone decides between success and error.
    EXPECT_FALSE(context->encode(nullptr, &plain));
    EXPECT_TRUE(log.contains("[Codec::libjpeg-turbo] Cannot encode: no picture", TkCore::LogLevelError));
}

class CodecLookup : public RealCodecRegistry
{
};

// The data type is the same throughout, so the flags alone choose the module. Plain decoding goes
// to avcodec; adding Scaled moves it to libjpeg-turbo, which also takes header-only requests and
// encoding.
TEST_F(CodecLookup, ScaledAndHeaderOnlyJPEGGoToTurboJPEG)
{
    const struct {
        int32_t flags;
        const char *module;
    } cases[] = {{CodecFlags::Decode, "avcodec"},
                 {CodecFlags::Decode | CodecFlags::Scaled, "libjpeg-turbo"},
                 {CodecFlags::HeaderOnly, "libjpeg-turbo"},
                 {CodecFlags::Encode, "libjpeg-turbo"}};
    for (const auto &c : cases) {
        std::unique_ptr<ICodecModuleContext> context(
            ModulesController::instance()->createCodecContext(DataType::video(DataType::VideoJPEG), c.flags));
        ASSERT_TRUE(context) << c.flags;
        EXPECT_STREQ(context->module()->name(), c.module) << c.flags;
    }
}

} // namespace
