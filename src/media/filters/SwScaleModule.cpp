/*
 * Converts and scales pictures with libswscale, keeping the scaling context and a pool of output
 * blocks in the filter context between frames. filterToNew takes a block from the pool, wraps it
 * in a PicturePixmapSwScale and calls filter, which rebuilds the scaling context if its inputs
 * changed and then scales. Small pictures go through sws_scale; large ones from a multithreaded
 * decoder are wrapped in frames and scaled in slices. Picture memory that could not be laid out or
 * allocated shows up as a null first plane, which filter turns into a false result.
 */
#include "media/filters/SwScaleModule.h"

#include "media/filters/ScaleFilterChoice.h"
#include "media/modules/FFmpegGlue.h"
#include "media/modules/codecs/AVCodecPicture.h"
#include "media/modules/codecs/DecoderThreads.h"
#include "toolkit/core/Log.h"

#include <algorithm>
#include <cstdlib>

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace
{
// Must not exceed the four entries of m_planes and m_strides in PicturePixmapSwScale, because
// layOut writes strides up to this count.
constexpr int MaxScalePlanes = 4;
// Pictures larger than this are refused rather than allocated.
constexpr size_t MaxPictureBytes = size_t(256) << 20;

// Strides for the width rounded up to 32 pixels, planes one after another; returns the bytes
// they take, 0 when there is no picture or it is too large.
size_t layOut(const TkImage::PixmapFormat &format, int32_t width, int32_t height, int32_t *strides, size_t *offsets)
{
    if (width <= 0 || height <= 0)
        return 0;
    // A width of 1920 stays 1920, while 1921 becomes 1952.
    const int32_t rounded = (width + 31) / 32 * 32;
    const int count = std::min(format.planeCount(), MaxScalePlanes);
    size_t total = 0;
    for (int plane = 0; plane < count; ++plane) {
        // Planes with line sizes of 128, 64 and 64 bytes and 50, 25 and 25 lines get the offsets
        // 0, 6400 and 8000, with a total of 9600.
        strides[plane] = format.planeLineSize(plane, rounded);
        offsets[plane] = total;
        total += size_t(std::max(0, strides[plane])) * size_t(std::max(0, format.planeLineCount(plane, height)));
    }
    // The strides and offsets are already filled in when an oversized picture is refused, so
    // callers must go by the returned size.
    return total > MaxPictureBytes ? 0 : total;
}

int slicesFor(const TkImage::PicturePixmap *input)
{
    if (!DecoderThreads::isLarge(input->width(), input->height()))
        return 1;
    // Only pictures from the codec wrapper know a thread count; large pictures of another type are
    // scaled in one slice. A reported count below 1 also gives one slice.
    const auto *decoded = dynamic_cast<const PicturePixmapAVCodec *>(input);
    return decoded ? std::clamp(decoded->decoderThreads(), 1, DecoderThreads::MaxThreads) : 1;
}

// The same scaling context as sws_getContext makes, run by libswscale in slices threads.
SwsContext *slicedContext(int srcW, int srcH, AVPixelFormat srcFormat, int dstW, int dstH, AVPixelFormat dstFormat,
                          int flags, int slices)
{
    SwsContext *sws = sws_alloc_context();
    if (!sws)
        return nullptr;
    // sws_getContext has no parameter for threads, so the context is set up through options. They
    // have to be set before sws_init_context, which builds the scaler from them.
    if (av_opt_set_int(sws, "srcw", srcW, 0) < 0 || av_opt_set_int(sws, "srch", srcH, 0) < 0 ||
        av_opt_set_int(sws, "src_format", srcFormat, 0) < 0 || av_opt_set_int(sws, "dstw", dstW, 0) < 0 ||
        av_opt_set_int(sws, "dsth", dstH, 0) < 0 || av_opt_set_int(sws, "dst_format", dstFormat, 0) < 0 ||
        av_opt_set_int(sws, "sws_flags", flags, 0) < 0 || av_opt_set_int(sws, "threads", slices, 0) < 0 ||
        sws_init_context(sws, nullptr, nullptr) < 0) {
        sws_freeContext(sws);
        return nullptr;
    }
    return sws;
}

// Release callback for buffers over memory that a picture owns: dropping the last reference must
// not free the planes.
void keepPlane(void *, uint8_t *) {}

// A frame over the picture's planes, without a copy: its buffers only point at them.
AVFrame *frameOver(TkImage::PicturePixmap *picture, AVPixelFormat format, bool readOnly)
{
    AVFrame *frame = av_frame_alloc();
    if (!frame)
        return nullptr;
    frame->format = format;
    frame->width = picture->width();
    frame->height = picture->height();
    for (int p = 0; p < std::min(picture->format().planeCount(), MaxScalePlanes); ++p) {
        uint8_t *data = picture->planes()[p];
        const size_t bytes = picture->planeSize(p);
        // Stops at the first plane that is missing, empty or too large, so the planes attached are
        // always a gapless run from 0.
        if (!data || bytes == 0 || bytes > size_t(INT32_MAX))
            break;
        frame->data[p] = data;
        frame->linesize[p] = picture->strides()[p];
        // Setting buf makes the frame reference counted, so libav can take a reference to it where
        // it would otherwise copy the data. The input's buffers are marked read-only so that they
        // do not count as writable.
        frame->buf[p] = av_buffer_create(data, bytes, &keepPlane, nullptr, readOnly ? AV_BUFFER_FLAG_READONLY : 0);
        if (!frame->buf[p]) {
            av_frame_free(&frame);
            return nullptr;
        }
    }
    // Without a first plane there is nothing to scale. av_frame_free also sets frame to null, so
    // the return below reports the failure.
    if (!frame->buf[0])
        av_frame_free(&frame);
    return frame;
}

bool scaleInSlices(SwsContext *sws, TkImage::PicturePixmap *input, AVPixelFormat inputFormat,
                   TkImage::PicturePixmap *output, AVPixelFormat outputFormat, const TkCore::Size &size)
{
    AVFrame *source = frameOver(input, inputFormat, true);
    AVFrame *target = frameOver(output, outputFormat, false);
    bool done = false;
    if (source && target) {
        // The output may be larger than the request, but the scaling context was made for the
        // request's size, so the frame is narrowed to that.
        target->width = size.width;
        target->height = size.height;
        done = sws_scale_frame(sws, target, source) >= 0;
    }
    // Frees only the frames and their buffer references; the picture memory stays with input and
    // output. Either pointer may be null here.
    av_frame_free(&source);
    av_frame_free(&target);
    return done;
}
} // namespace

PicturePixmapSwScale::PicturePixmapSwScale(const TkImage::PixmapFormat &format, int32_t width, int32_t height)
    : PicturePixmapSwScale(format, width, height, nullptr)
{
}

PicturePixmapSwScale::PicturePixmapSwScale(const TkImage::PixmapFormat &format, int32_t width, int32_t height,
                                           AVBufferPool *pool)
    : PicturePixmap(format, width, height)
{
    size_t offsets[MaxScalePlanes] = {};
    const size_t total = layOut(format, width, height, m_strides, offsets);
    // The planes stay null, which is how filter recognises a picture without memory.
    if (total == 0)
        return;
    uint8_t *block = nullptr;
    if (pool) {
        m_pooled = av_buffer_pool_get(pool);
        // A pool made for another size is not used.
        if (m_pooled && m_pooled->size >= total)
            block = m_pooled->data;
        else
            av_buffer_unref(&m_pooled);
    }
    // Reached without a pool, or when the pool gave no block or one too small. Only m_block is
    // freed by the destructor; a pooled block is released through m_pooled.
    if (!block)
        block = m_block = static_cast<uint8_t *>(std::malloc(total));
    if (!block)
        return;
    for (int plane = 0; plane < std::min(format.planeCount(), MaxScalePlanes); ++plane)
        m_planes[plane] = block + offsets[plane];
}

PicturePixmapSwScale::~PicturePixmapSwScale()
{
    // Hands a pooled block back for reuse. At most one of the two members is set, and both calls
    // accept null.
    av_buffer_unref(&m_pooled);
    std::free(m_block);
}

// Uses the same layout as the constructor, so a pool made with this size has blocks that fit.
size_t PicturePixmapSwScale::blockSize(const TkImage::PixmapFormat &format, int32_t width, int32_t height)
{
    int32_t strides[MaxScalePlanes] = {};
    size_t offsets[MaxScalePlanes] = {};
    return layOut(format, width, height, strides, offsets);
}

int32_t PicturePixmapSwScale::planeStride(int plane) const
{
    return isPlane(plane) ? m_strides[plane] : 0;
}

int32_t PicturePixmapSwScale::stride(int plane) const
{
    return isPlane(plane) ? m_strides[plane] : 0;
}

SwScaleModuleContext::~SwScaleModuleContext()
{
    sws_freeContext(scalingContext);
    // Pictures still out keep their blocks; the pool goes with the last of them.
    av_buffer_pool_uninit(&outputPool);
}

SwScaleModule::SwScaleModule(TkThreading::IModuleThreading *threading) : IVideoFilterModule("swscale", threading) {}

SwScaleModule::~SwScaleModule() = default;

IVideoFilterModuleContext *SwScaleModule::createContext()
{
    return new SwScaleModuleContext(this);
}

bool SwScaleModule::filter(IVideoFilterModuleContext *base, TkImage::PicturePixmap *input,
                           const IVideoFilterParams &params, TkImage::PicturePixmap *output)
{
    auto *context = static_cast<SwScaleModuleContext *>(base);
    if (!context || !input || !output)
        return false;
    const int inputAv = avPixelFormatFromPixmapFormat(input->format());
    if (inputAv < 0)
        TkCore::logError("[VideoFilter::swscale] Cannot convert from input format: %s", input->format().name());
    // The output format is looked up before a bad input format ends the call, so both problems get
    // logged.
    const int outputAv = avPixelFormatFromPixmapFormat(params.format);
    if (outputAv < 0) {
        TkCore::logError("[VideoFilter::swscale] Cannot convert to output format");
        return false;
    }
    if (inputAv < 0)
        return false;
    // Writing past a picture that is smaller than the request would corrupt memory.
    if (output->width() < params.size.width || output->height() < params.size.height ||
        output->format() != params.format)
        return false;

    // Part of the context's key: a decoder whose thread count changes leads to a new scaling
    // context even if sizes and formats stay the same.
    const int slices = slicesFor(input);
    if (context->scalingContext && (input->size() != context->inputSize || input->format() != context->inputFormat ||
                                    params != context->request || slices != context->slices)) {
        TkCore::logDebug("[VideoFilter::swscale] Deleting previous context that is no more usable");
        sws_freeContext(context->scalingContext);
        // Cleared because creating the replacement can fail, and the destructor or the next call
        // would otherwise use the freed context.
        context->scalingContext = nullptr;
    }
    if (!context->scalingContext) {
        const int flags = scaleFilterFor(input->size(), params.size).flags;
        // Has to run before either creation call below, since the CPU flags are read while a
        // scaler is being made.
        preferScalersWithoutGathers();
        context->scalingContext =
            slices > 1 ? slicedContext(input->width(), input->height(), AVPixelFormat(inputAv), params.size.width,
                                       params.size.height, AVPixelFormat(outputAv), flags, slices)
                       : sws_getContext(input->width(), input->height(), AVPixelFormat(inputAv), params.size.width,
                                        params.size.height, AVPixelFormat(outputAv), flags, nullptr, nullptr, nullptr);
        if (!context->scalingContext) {
            TkCore::logError("[VideoFilter::swscale] Cannot create SwScale context");
            return false;
        }
        // The key is recorded only after success. After a failure the context stays null, so the
        // next call tries again whatever the key holds.
        context->inputSize = input->size();
        context->inputFormat = input->format();
        context->request = params;
        context->slices = slices;
        if (slices > 1)
            TkCore::logDebug("[VideoFilter::swscale] Scaling in %d slices", slices);
        TkCore::logDebug("[VideoFilter::swscale] Creating swscale filter (%dx%d:%s) => (%dx%d:%s)", input->width(),
                         input->height(), input->format().name(), params.size.width, params.size.height,
                         params.format.name());
    }
    if (!output->planes()[0])
        return false;
    // The slice threads are used through the frame interface, so a sliced context does not go
    // through sws_scale.
    if (context->slices > 1)
        return scaleInSlices(context->scalingContext, input, AVPixelFormat(inputAv), output, AVPixelFormat(outputAv),
                             params.size);
    sws_scale(context->scalingContext, input->planes(), input->strides(), 0, input->height(), output->planes(),
              output->strides());
    return true;
}

bool SwScaleModule::filterToNew(IVideoFilterModuleContext *base, TkImage::PicturePixmap *input,
                                const IVideoFilterParams &params, TkImage::PicturePixmap **output)
{
    auto *context = static_cast<SwScaleModuleContext *>(base);
    AVBufferPool *pool = nullptr;
    if (context) {
        const size_t size = PicturePixmapSwScale::blockSize(params.format, params.size.width, params.size.height);
        // The pool depends on the byte count alone, so requests with different dimensions but
        // equal totals share blocks. On a change, pictures still in use keep the old pool's memory
        // alive. A size of 0 leaves no pool, and the picture made below then has null planes.
        if (size != context->outputBlockSize) {
            av_buffer_pool_uninit(&context->outputPool);
            context->outputBlockSize = size;
            if (size > 0)
                context->outputPool = av_buffer_pool_init(size, nullptr);
        }
        pool = context->outputPool;
    }
    auto *picture = new PicturePixmapSwScale(params.format, params.size.width, params.size.height, pool);
    const bool result = filter(context, input, params, picture);
    // The picture passes to the caller even when the result is false, so it must be deleted in
    // that case too.
    if (output)
        *output = picture;
    else
        delete picture;
    return result;
}
