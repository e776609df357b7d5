/*
 * Decodes JPEG pictures into pixmaps and encodes pixmaps into JPEG through the TurboJPEG API.
 * Decoding reads the header, picks a planar or packed output, lets the library fill a block from
 * tjAlloc and hands that block to a PicturePixmapJPEGTurbo, which frees it. Encoding passes planes
 * or packed pixels to the library and wraps the block it returns in a FrameBuffer that goes to the
 * context's handler or its queue. The TurboJPEG handles live in the context, are made at first use
 * and are reused from picture to picture.
 */
#include "media/modules/codecs/TurboJPEGModule.h"

#include "media/types/FrameBuffer.h"
#include "media/types/FrameDecoded.h"
#include "toolkit/core/Log.h"

#include <turbojpeg.h>

#include <cstring>
#include <vector>

namespace
{

// Row alignment of the planar output. adoptBuffer works out the same layout with roundUp4, so the
// two must change together.
constexpr int YUVPad = 4;

// Blocks that TurboJPEG allocates must go back through tjFree, not free or delete; this gives it
// the signature a FrameBuffer takes.
void releaseJPEG(void *block)
{
    tjFree(static_cast<unsigned char *>(block));
}

// 5 becomes 8, while 8 and 0 stay as they are.
size_t roundUp4(size_t v)
{
    return (v + 3) / 4 * 4;
}

int32_t subsamplingCode(int tjSubsampling)
{
    switch (tjSubsampling) {
    case TJSAMP_444:
        return FrameDecoded::Subsampling444;
    case TJSAMP_422:
        return FrameDecoded::Subsampling422;
    case TJSAMP_420:
        return FrameDecoded::Subsampling420;
    case TJSAMP_440:
        return FrameDecoded::Subsampling440;
    // Grey lands here too, as does 4:1:1: neither has a code of its own.
    default:
        return FrameDecoded::SubsamplingNone;
    }
}

int tjSubsamplingFromCode(int32_t code)
{
    switch (code) {
    case FrameDecoded::Subsampling444:
        return TJSAMP_444;
    case FrameDecoded::Subsampling422:
        return TJSAMP_422;
    case FrameDecoded::Subsampling420:
        return TJSAMP_420;
    case FrameDecoded::Subsampling440:
        return TJSAMP_440;
    // SubsamplingNone turns into grey, which would drop the colour, so encode tests for that code
    // before it calls this for packed pixels.
    default:
        return TJSAMP_GRAY;
    }
}

int tjPixelFormatFromPixmap(int32_t format)
{
    switch (format) {
    case TkImage::PixmapFormat::GRAY:
        return TJPF_GRAY;
    case TkImage::PixmapFormat::BGRA:
        return TJPF_BGRA;
    case TkImage::PixmapFormat::ARGB:
        return TJPF_ARGB;
    case TkImage::PixmapFormat::RGBA:
        return TJPF_RGBA;
    case TkImage::PixmapFormat::ABGR:
        return TJPF_ABGR;
    case TkImage::PixmapFormat::RGB24:
        return TJPF_RGB;
    case TkImage::PixmapFormat::BGR24:
        return TJPF_BGR;
    // Planar formats end here; encode sends those down its own branch before asking.
    default:
        return TJPF_UNKNOWN;
    }
}

// TurboJPEG reports a damaged but decoded picture as a warning.
bool decodedDespiteError(JPEGTurboModuleContext *c, int result)
{
    if (result == 0)
        return true;
    // The error code tells a warning, after which the block holds a usable picture, from a fatal
    // error, after which the caller must free the block.
    if (tjGetErrorCode(c->decompressor) != TJERR_WARNING)
        return false;
    // One line per context: a camera with steadily damaged pictures would otherwise fill the log.
    if (!c->warningLogged)
        TkCore::logWarning("[Codec::libjpeg-turbo] Picture decoded with errors: %s", tjGetErrorStr2(c->decompressor));
    c->warningLogged = true;
    return true;
}

} // namespace

TkImage::PixmapFormat pixmapFormatFromTJPixelFormat(int pixelFormat)
{
    switch (pixelFormat) {
    case TJPF_RGB:
        return TkImage::PixmapFormat::RGB24;
    case TJPF_GRAY:
        return TkImage::PixmapFormat::GRAY;
    case TJPF_RGBA:
        return TkImage::PixmapFormat::RGBA;
    case TJPF_BGRA:
        return TkImage::PixmapFormat::BGRA;
    case TJPF_ABGR:
        return TkImage::PixmapFormat::ABGR;
    case TJPF_ARGB:
        return TkImage::PixmapFormat::ARGB;
    default:
        return TkImage::PixmapFormat::None;
    }
}

// A null format (4:4:0, 4:1:1) makes decode fall back to packed pixels. Grey does have a format,
// so a grey JPEG can take the planar path with its single plane.
TkImage::PixmapFormat pixmapFormatFromTJSubsampling(int subsampling)
{
    switch (subsampling) {
    case TJSAMP_444:
        return TkImage::PixmapFormat::YUVJ444;
    case TJSAMP_422:
        return TkImage::PixmapFormat::YUVJ422;
    case TJSAMP_420:
        return TkImage::PixmapFormat::YUVJ420;
    case TJSAMP_GRAY:
        return TkImage::PixmapFormat::GRAY;
    default:
        return TkImage::PixmapFormat::None;
    }
}

JPEGTurboModuleContext::~JPEGTurboModuleContext()
{
    // Either handle may be missing, since a context that only decodes never gets a compressor, and
    // the reverse.
    if (decompressor)
        tjDestroy(decompressor);
    if (compressor)
        tjDestroy(compressor);
}

PicturePixmapJPEGTurbo::PicturePixmapJPEGTurbo(const TkImage::PixmapFormat &format, int32_t width, int32_t height)
    : PicturePixmap(format, width, height)
{
}

PicturePixmapJPEGTurbo::~PicturePixmapJPEGTurbo()
{
    // The block came from tjAlloc in decode and belongs to the picture since adoptBuffer.
    if (buffer)
        tjFree(buffer);
}

int32_t PicturePixmapJPEGTurbo::planeStride(int plane) const
{
    return (plane >= 0 && plane < MaxPlanes) ? m_strides[plane] : 0;
}

// Takes over the block and maps the planes onto it without copying. A block held before is not
// released, so call it once per picture. For planar data the layout must match what
// tjDecompressToYUV2 wrote: a 101x50 picture in 4:2:0 has strides 104, 52 and 52, with planes at
// offsets 0, 5200 and 6500.
void PicturePixmapJPEGTurbo::adoptBuffer(uint8_t *block, int32_t size, bool yuv, int32_t sourceSubsampling)
{
    buffer = block;
    bufferSize = size;
    yuvBuffer = yuv;
    subsampling = sourceSubsampling;
    const int count = planeCount();
    size_t offset = 0;
    for (int i = 0; i < MaxPlanes; ++i) {
        if (i >= count) {
            m_strides[i] = 0;
            m_planes[i] = nullptr;
            continue;
        }
        const int32_t line = planeLineSize(i);
        // Packed grey was decoded with a pitch of exactly the width, so it stays unrounded: 101
        // pixels give 101, but 104 from the planar path. BGRA rows are multiples of 4 already.
        m_strides[i] = (m_format.isGrey() && !yuv) ? line : int32_t(roundUp4(size_t(line)));
        m_planes[i] = block + offset;
        // tjPlaneSizeYUV leaves out the padding of the last row (5198 bytes for the 101x50 luma
        // plane); rounding up restores the 5200 at which the next plane starts.
        if (yuv)
            offset += roundUp4(tjPlaneSizeYUV(i, width(), m_strides[i], height(), sourceSubsampling));
        else
            offset += size_t(m_strides[i]) * size_t(planeLineCount(i));
    }
}

JPEGTurboModule::JPEGTurboModule(TkThreading::IModuleThreading *threading) : ICodecModule("libjpeg-turbo", threading) {}

JPEGTurboModule::~JPEGTurboModule() = default;

int32_t JPEGTurboModule::capabilities() const
{
    // The same five low bits that supports accepts in its flags.
    return 31;
}

ICodecModuleContext *JPEGTurboModule::createContext(const DataType &, int32_t)
{
    // The TurboJPEG handles are not made here but by the first decode or encode that needs them.
    return new JPEGTurboModuleContext(this);
}

bool JPEGTurboModule::supports(const DataType &type, int32_t flags) const
{
    return type.isVideo() && (type.code() == DataType::VideoJPEG || type.code() == DataType::VideoMJPG) &&
           (flags & ~31) == 0;
}

// The colour family alone decides; the second argument is ignored.
bool JPEGTurboModule::supportsOption(int32_t family, int32_t) const
{
    return family == TkImage::PixmapFormat::FamilyGrey || family == TkImage::PixmapFormat::FamilyRGB ||
           family == TkImage::PixmapFormat::FamilyYUV;
}

ICodecModule::ReleaseFunction JPEGTurboModule::releaseFunction() const
{
    return &releaseJPEG;
}

// Returns false without touching result when the input, the header or the pixels fail. With
// headerOnly the frame carries size and subsampling but no pixmap.
bool JPEGTurboModule::decode(ICodecModuleContext *context, FrameBuffer *buffer, ICodecModuleDecodeParams *params,
                             FrameDecoded **result)
{
    // The cast also yields null for the context of another module.
    auto *c = dynamic_cast<JPEGTurboModuleContext *>(context);
    if (!c || !buffer || !buffer->data() || buffer->size() <= 0)
        return false;
    ICodecModuleDecodeParams defaults;
    if (!params)
        params = &defaults;
    if (!c->decompressor) {
        c->decompressor = tjInitDecompress();
        if (!c->decompressor) {
            TkCore::logError("[Codec::libjpeg-turbo] Cannot init decompress : tjInitDecompress=%s",
                             tjGetErrorStr2(nullptr));
            return false;
        }
    }
    const unsigned char *bytes = buffer->data();
    const unsigned long length = (unsigned long)buffer->size();
    int width = 0, height = 0, subsamp = -1, colorspace = 0;
    // Reads the header without decompressing, so the output size can be checked before memory is
    // taken.
    if (tjDecompressHeader3(c->decompressor, bytes, length, &width, &height, &subsamp, &colorspace) != 0) {
        TkCore::logError("[Codec::libjpeg-turbo] Cannot decode: tjDecompressHeader2(%lu)=%s", length,
                         tjGetErrorStr2(c->decompressor));
        return false;
    }

    PicturePixmapJPEGTurbo *picture = nullptr;
    if (!params->headerOnly) {
        int outWidth = width;
        int outHeight = height;
        // The ratio is packed as numerator above the low byte and denominator in it: 258 is 1/2.
        // Zero means full size.
        if (params->scale != 0) {
            const int num = params->scale >> 8;
            const int denom = params->scale & 0xFF;
            int count = 0;
            const tjscalingfactor *factors = tjGetScalingFactors(&count);
            if (factors && count > 0) {
                // A ratio missing from the library's list leaves its first entry chosen.
                tjscalingfactor chosen = factors[0];
                for (int i = 0; i < count; ++i) {
                    if (factors[i].num == num && factors[i].denom == denom)
                        chosen = factors[i];
                }
                // TJSCALED rounds up, as the library does: 1921 at 1/2 gives 961.
                outWidth = TJSCALED(width, chosen);
                outHeight = TJSCALED(height, chosen);
            }
        }
        // The limit applies to the scaled size, so a larger source can pass when it is reduced.
        // The product is taken in 64 bits because two ints could overflow.
        if (outWidth <= 0 || outHeight <= 0 || uint64_t(outWidth) * uint64_t(outHeight) > MaxPixels) {
            TkCore::logError("[Codec::libjpeg-turbo] Cannot decode: picture too large (%dx%d)", outWidth, outHeight);
            return false;
        }
        // Makes a progressive JPEG with an excessive number of scans fail instead of taking up the
        // thread.
        const int flags = TJFLAG_LIMITSCANS;
        // A 4:4:0 source has no planar format of ours: it goes out as BGRA.
        const TkImage::PixmapFormat yuvFormat = pixmapFormatFromTJSubsampling(subsamp);
        // A request for grey wins over preferYUV. The planar path skips the conversion to RGB.
        if (!params->grey && params->preferYUV && !yuvFormat.isNull()) {
            const unsigned long size = tjBufSizeYUV2(outWidth, YUVPad, outHeight, subsamp);
            // tjBufSizeYUV2 reports failure as -1 in an unsigned type. The upper limit is there
            // because tjAlloc and adoptBuffer take the size as a signed 32-bit value.
            if (size == (unsigned long)-1 || size > INT32_MAX) {
                TkCore::logError("[Codec::libjpeg-turbo] Cannot decode: tjDecompressToYUV2(%lu)=%s", length,
                                 tjGetErrorStr2(c->decompressor));
                return false;
            }
            unsigned char *block = tjAlloc(int(size));
            if (!block) {
                TkCore::logError("[Codec::libjpeg-turbo] Cannot decode: tjAlloc() failed");
                return false;
            }
            const int r = tjDecompressToYUV2(c->decompressor, bytes, length, block, outWidth, YUVPad, outHeight, flags);
            if (!decodedDespiteError(c, r)) {
                TkCore::logError("[Codec::libjpeg-turbo] Cannot decode: tjDecompressToYUV2(%lu)=%s", length,
                                 tjGetErrorStr2(c->decompressor));
                // No picture owns the block yet, so it is freed by hand.
                tjFree(block);
                return false;
            }
            picture = new PicturePixmapJPEGTurbo(yuvFormat, outWidth, outHeight);
            picture->adoptBuffer(block, int32_t(size), true, subsamp);
        } else {
            const int pixelFormat = params->grey ? TJPF_GRAY : TJPF_BGRA;
            // Rows are packed without padding, which is the layout adoptBuffer assumes for packed
            // pixels: 3840 BGRA pixels give 15360 bytes.
            const size_t pitch = size_t(outWidth) * size_t(tjPixelSize[pixelFormat]);
            const size_t size = pitch * size_t(outHeight);
            // A size beyond int skips the allocation and fails below like an allocation that
            // returned null.
            unsigned char *block = size <= INT32_MAX ? tjAlloc(int(size)) : nullptr;
            if (!block) {
                TkCore::logError("[Codec::libjpeg-turbo] Cannot decode: tjAlloc() failed");
                return false;
            }
            // The fast DCT and upsampling give up a little accuracy for speed; the planar path
            // does not ask for them.
            const int r = tjDecompress2(c->decompressor, bytes, length, block, outWidth, int(pitch), outHeight,
                                        pixelFormat, TJFLAG_FASTDCT | TJFLAG_FASTUPSAMPLE | flags);
            if (!decodedDespiteError(c, r)) {
                TkCore::logError("[Codec::libjpeg-turbo] Cannot decode: %s", tjGetErrorStr2(c->decompressor));
                TkCore::logError("[Codec::libjpeg-turbo] Cannot decode: tjDecompress2(%p, %lu, %p, %d, %d, %d, %d)",
                                 static_cast<const void *>(bytes), length, static_cast<void *>(block), outWidth,
                                 int(pitch), outHeight, pixelFormat);
                tjFree(block);
                return false;
            }
            picture = new PicturePixmapJPEGTurbo(pixmapFormatFromTJPixelFormat(pixelFormat), outWidth, outHeight);
            picture->adoptBuffer(block, int32_t(size), false, subsamp);
        }
    }

    auto *frame = new FrameDecoded(DataType::video(DataType::VideoJPEG));
    frame->setTimestamp(buffer->timestamp());
    // This is the size in the JPEG header even when the pixels were scaled: 1920x1080 at 1/2 gives
    // a frame of 1920x1080 with a 960x540 pixmap.
    frame->setSize(width, height);
    frame->setSubsampling(subsamplingCode(subsamp));
    if (picture)
        frame->setPixmap(picture);
    // A caller that passes no result still learns from the return value whether the picture
    // decodes.
    if (result)
        *result = frame;
    else
        delete frame;
    return true;
}

// Once the context is accepted, failures return the flush flag: a flushing encoder reports success
// even if its last picture could not be encoded, otherwise the caller sees false.
bool JPEGTurboModule::encode(ICodecModuleContext *context, FrameDecoded *frame, ICodecModuleEncodeParams *params)
{
    auto *c = dynamic_cast<JPEGTurboModuleContext *>(context);
    if (!c)
        return false;
    ICodecModuleEncodeParams defaults;
    if (!params)
        params = &defaults;
    const bool flush = params->flush;
    // Every picture is compressed at once: an encoder ending holds nothing to drain.
    if (flush && !frame)
        return true;
    if (!c->compressor) {
        c->compressor = tjInitCompress();
        if (!c->compressor) {
            TkCore::logError("[Codec::libjpeg-turbo] Cannot init decompress : tjInitCompress=%s",
                             tjGetErrorStr2(nullptr));
            return flush;
        }
    }
    // Without pixels there is nothing to encode: an empty JPEG would pass for a picture.
    TkImage::PicturePixmap *picture = frame ? frame->pixmap() : nullptr;
    if (!picture || !picture->planeData(0) || picture->width() <= 0 || picture->height() <= 0) {
        TkCore::logError("[Codec::libjpeg-turbo] Cannot encode: no picture");
        return flush;
    }
    // Zero stands for unset, so a quality of 0 cannot be asked for.
    const int quality = params->quality != 0 ? params->quality : DefaultQuality;
    // Starting from null lets TurboJPEG allocate the output itself, so the block is released with
    // tjFree on each failure below.
    unsigned char *jpeg = nullptr;
    unsigned long jpegSize = 0;
    const TkImage::PixmapFormat &format = picture->format();
    const int width = picture->width();
    const int height = picture->height();
    int r = 0;
    if (format.isYUV()) {
        int subsamp = tjSubsamplingFromCode(format.subsampling());
        const unsigned char *planes[3] = {picture->planeData(0), picture->planeData(1), picture->planeData(2)};
        int strides[3] = {picture->stride(0), picture->stride(1), picture->stride(2)};
        // Declared outside the NV12 branch because planes points into it until the compression is
        // done.
        std::vector<uint8_t> chroma;
        if (format.value() == TkImage::PixmapFormat::NV12) {
            // Interleaved chroma is split into the two planes TurboJPEG reads.
            subsamp = TJSAMP_420;
            // Odd sizes round up so that the last column and row keep their chroma: 5x3 gives 3x2,
            // hence 6 bytes of U followed by 6 of V.
            const int cw = (width + 1) / 2;
            const int ch = (height + 1) / 2;
            chroma.resize(size_t(cw) * ch * 2);
            const uint8_t *uv = picture->planeData(1);
            for (int y = 0; uv && y < ch; ++y) {
                for (int x = 0; x < cw; ++x) {
                    // U is the even byte of a pair and V the odd one. For 5x3, the sample at x=2,
                    // y=1 goes to index 5 for U and 11 for V.
                    chroma[size_t(y) * cw + x] = uv[size_t(y) * picture->stride(1) + 2 * x];
                    chroma[size_t(cw) * ch + size_t(y) * cw + x] = uv[size_t(y) * picture->stride(1) + 2 * x + 1];
                }
            }
            planes[1] = chroma.data();
            planes[2] = chroma.data() + size_t(cw) * ch;
            strides[1] = strides[2] = cw;
        }
        if (!planes[1] || !planes[2]) {
            TkCore::logError("[Codec::libjpeg-turbo] Cannot encode: no picture");
            return flush;
        }
        // Planes go in with their own strides, so padded rows need no copy.
        r = tjCompressFromYUVPlanes(c->compressor, planes, width, strides, height, subsamp, &jpeg, &jpegSize, quality,
                                    0);
        if (r != 0) {
            TkCore::logError("[Codec::libjpeg-turbo] Cannot encode: tjCompressFromYUV=%s",
                             tjGetErrorStr2(c->compressor));
            tjFree(jpeg);
            return flush;
        }
    } else {
        const int pixelFormat = tjPixelFormatFromPixmap(format.value());
        if (pixelFormat == TJPF_UNKNOWN) {
            TkCore::logError("[Codec::libjpeg-turbo] Cannot encode: tjCompress2=%s", "unsupported pixel format");
            return flush;
        }
        // Colour stays colour: a frame without a subsampling code gets 4:2:0.
        int subsamp = TJSAMP_GRAY;
        // Grey pixels give a grey JPEG whatever the frame says. For colour the source's code is
        // reused, so a 4:2:2 JPEG decoded to BGRA is encoded as 4:2:2 again. The frame is not null
        // here, since the picture came from it.
        if (!format.isGrey()) {
            subsamp = frame->subsampling() == FrameDecoded::SubsamplingNone
                          ? TJSAMP_420
                          : tjSubsamplingFromCode(frame->subsampling());
        }
        r = tjCompress2(c->compressor, picture->planeData(0), width, picture->firstPlaneStride(), height, pixelFormat,
                        &jpeg, &jpegSize, subsamp, quality, 0);
        if (r != 0) {
            TkCore::logError("[Codec::libjpeg-turbo] Cannot encode: tjCompress2=%s", tjGetErrorStr2(c->compressor));
            tjFree(jpeg);
            return flush;
        }
    }
    // FrameBuffer takes its size as a signed 32-bit value.
    if (jpegSize > INT32_MAX) {
        tjFree(jpeg);
        return flush;
    }
    // From here the buffer holds the JPEG block and releases it through releaseJPEG, so no tjFree
    // follows.
    auto *buffer = new FrameBuffer(FrameBuffer::adopt, DataType::video(DataType::VideoJPEG), int32_t(jpegSize), jpeg,
                                   &releaseJPEG);
    buffer->setTimestamp(frame->timestamp());
    // A JPEG depends on no other picture, so decoding can start at each one.
    buffer->setKeyFrame(true);
    int32_t flags = CodecHandlerFlags::HandlerDefault;
    // The handler sees the buffer first. If it sets HandlerTook the buffer is its own; otherwise
    // it goes to the context's queue. It must not be used here after that.
    const bool answer = c->notifyFrameEncoded(buffer, &flags);
    if (!(flags & CodecHandlerFlags::HandlerTook))
        c->pushEncodedFrame(buffer);
    return flush ? true : answer;
}
