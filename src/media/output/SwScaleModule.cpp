/*
 * Converts and scales pictures with libswscale. filter writes into a picture of the caller, while
 * filterToNew first allocates one and then goes through filter. The libswscale context is kept in
 * the SwScaleModuleContext together with the input size, input format and request it was built
 * for, and filter rebuilds it when one of these differs. A picture whose allocation failed has
 * null planes, which filter checks before it scales.
 */
#include "media/output/SwScaleModule.h"

#include "media/modules/FFmpegGlue.h"
#include "toolkit/core/Log.h"

#include <cstdlib>

extern "C" {
#include <libswscale/swscale.h>
}

namespace
{
// Matches the length of the m_planes and m_strides arrays.
constexpr int MaxScalePlanes = 4;
// Pictures larger than this are refused rather than allocated.
constexpr size_t MaxPictureBytes = size_t(256) << 20;
} // namespace

PicturePixmapSwScale::PicturePixmapSwScale(const TkImage::PixmapFormat &format, int32_t width, int32_t height)
    : PicturePixmap(format, width, height)
{
    if (width <= 0 || height <= 0)
        return;
    // Rounds up to a multiple of 32: 100 gives 131 / 32 * 32 = 128, while 1920 stays 1920. Only
    // the line sizes use it; the picture keeps the width asked for.
    const int32_t rounded = (width + 31) / 32 * 32;
    const int count = std::min(format.planeCount(), MaxScalePlanes);
    size_t offsets[MaxScalePlanes] = {};
    size_t total = 0;
    for (int plane = 0; plane < count; ++plane) {
        m_strides[plane] = format.planeLineSize(plane, rounded);
        // Planes follow each other in one block, so a plane starts where the sizes before it add
        // up to. Pointers can be set only once the block exists, hence the offsets.
        offsets[plane] = total;
        total += size_t(std::max(0, m_strides[plane])) * size_t(std::max(0, format.planeLineCount(plane, height)));
    }
    // Leaving here or after a failed malloc keeps all planes null, though the strides may already
    // be set.
    if (total == 0 || total > MaxPictureBytes)
        return;
    m_block = static_cast<uint8_t *>(std::malloc(total));
    if (!m_block)
        return;
    for (int plane = 0; plane < count; ++plane)
        m_planes[plane] = m_block + offsets[plane];
}

PicturePixmapSwScale::~PicturePixmapSwScale()
{
    std::free(m_block);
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
    // sws_freeContext accepts null, so a context that never filtered needs no test.
    sws_freeContext(scalingContext);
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
    // The cast is unchecked: base must come from this module's createContext.
    auto *context = static_cast<SwScaleModuleContext *>(base);
    if (!context || !input || !output)
        return false;
    // Both formats are looked up before the input's failure returns, so one call logs both when
    // neither can be converted.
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

    // The scaling context is tied to the sizes and formats it was made with; reusing it for a
    // larger input or another format would read or write the wrong bytes.
    if (context->scalingContext && (input->size() != context->inputSize || input->format() != context->inputFormat ||
                                    params != context->request)) {
        TkCore::logDebug("[VideoFilter::swscale] Deleting previous context that is no more usable");
        sws_freeContext(context->scalingContext);
        context->scalingContext = nullptr;
    }
    if (!context->scalingContext) {
        context->scalingContext =
            sws_getContext(input->width(), input->height(), AVPixelFormat(inputAv), params.size.width,
                           params.size.height, AVPixelFormat(outputAv), SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!context->scalingContext) {
            TkCore::logError("[VideoFilter::swscale] Cannot create SwScale context");
            return false;
        }
        // Recorded only after creation succeeded. After a failure scalingContext stays null, so
        // the next call tries again whatever these fields hold.
        context->inputSize = input->size();
        context->inputFormat = input->format();
        context->request = params;
        TkCore::logDebug("[VideoFilter::swscale] Creating swscale filter (%dx%d:%s) => (%dx%d:%s)", input->width(),
                         input->height(), input->format().name(), params.size.width, params.size.height,
                         params.format.name());
    }
    // Catches a picture from filterToNew whose block was refused or could not be allocated.
    if (!output->planes()[0])
        return false;
    sws_scale(context->scalingContext, input->planes(), input->strides(), 0, input->height(), output->planes(),
              output->strides());
    return true;
}

bool SwScaleModule::filterToNew(IVideoFilterModuleContext *context, TkImage::PicturePixmap *input,
                                const IVideoFilterParams &params, TkImage::PicturePixmap **output)
{
    auto *picture = new PicturePixmapSwScale(params.format, params.size.width, params.size.height);
    const bool result = filter(context, input, params, picture);
    // The caller gets the picture, and has to delete it, even when the result is false. Without an
    // output pointer it is freed here.
    if (output)
        *output = picture;
    else
        delete picture;
    return result;
}
