#include "media/filters/SwScaleModule.h"

#include "media/filters/ScaleFilterChoice.h"
#include "media/modules/FFmpegGlue.h"
#include "toolkit/core/Log.h"

#include <algorithm>
#include <cstdlib>

extern "C" {
#include <libavutil/buffer.h>
#include <libswscale/swscale.h>
}

namespace
{
constexpr int MaxScalePlanes = 4;
// Pictures larger than this are refused rather than allocated.
constexpr size_t MaxPictureBytes = size_t(256) << 20;

// Strides for the width rounded up to 32 pixels, planes one after another; returns the bytes
// they take, 0 when there is no picture or it is too large.
size_t layOut(const TkImage::PixmapFormat &format, int32_t width, int32_t height, int32_t *strides, size_t *offsets)
{
    if (width <= 0 || height <= 0)
        return 0;
    const int32_t rounded = (width + 31) / 32 * 32;
    const int count = std::min(format.planeCount(), MaxScalePlanes);
    size_t total = 0;
    for (int plane = 0; plane < count; ++plane) {
        strides[plane] = format.planeLineSize(plane, rounded);
        offsets[plane] = total;
        total += size_t(std::max(0, strides[plane])) * size_t(std::max(0, format.planeLineCount(plane, height)));
    }
    return total > MaxPictureBytes ? 0 : total;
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
    if (!block)
        block = m_block = static_cast<uint8_t *>(std::malloc(total));
    if (!block)
        return;
    for (int plane = 0; plane < std::min(format.planeCount(), MaxScalePlanes); ++plane)
        m_planes[plane] = block + offsets[plane];
}

PicturePixmapSwScale::~PicturePixmapSwScale()
{
    av_buffer_unref(&m_pooled);
    std::free(m_block);
}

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

    if (context->scalingContext && (input->size() != context->inputSize || input->format() != context->inputFormat ||
                                    params != context->request)) {
        TkCore::logDebug("[VideoFilter::swscale] Deleting previous context that is no more usable");
        sws_freeContext(context->scalingContext);
        context->scalingContext = nullptr;
    }
    if (!context->scalingContext) {
        const int flags = scaleFilterFor(input->size(), params.size).flags;
        preferScalersWithoutGathers();
        context->scalingContext =
            sws_getContext(input->width(), input->height(), AVPixelFormat(inputAv), params.size.width,
                           params.size.height, AVPixelFormat(outputAv), flags, nullptr, nullptr, nullptr);
        if (!context->scalingContext) {
            TkCore::logError("[VideoFilter::swscale] Cannot create SwScale context");
            return false;
        }
        context->inputSize = input->size();
        context->inputFormat = input->format();
        context->request = params;
        TkCore::logDebug("[VideoFilter::swscale] Creating swscale filter (%dx%d:%s) => (%dx%d:%s)", input->width(),
                         input->height(), input->format().name(), params.size.width, params.size.height,
                         params.format.name());
    }
    if (!output->planes()[0])
        return false;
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
    if (output)
        *output = picture;
    else
        delete picture;
    return result;
}
