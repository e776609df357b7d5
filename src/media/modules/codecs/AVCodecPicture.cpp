/*
 * Holds decoded planes in one of two ways: as blocks of its own, filled by copying, or as pointers
 * into a cloned AVFrame that keeps the decoder's buffers alive. While m_frame is set, the frame
 * owns every video plane; otherwise each plane is a pool block or a malloc block, and releasePlane
 * picks the matching way to free it. Audio samples only copy.
 */
#include "media/modules/codecs/AVCodecPicture.h"

#include "media/modules/FFmpegGlue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
}

PicturePixmapAVCodec::PicturePixmapAVCodec(const TkImage::PixmapFormat &format, int32_t width, int32_t height)
    : PicturePixmap(format, width, height)
{
}

PicturePixmapAVCodec::~PicturePixmapAVCodec()
{
    // The planes go before the frame: with m_frame already null, releasePlane would pass the
    // frame's own memory to free.
    for (int plane = 0; plane < MaxPlanes; ++plane)
        releasePlane(plane);
    av_frame_free(&m_frame);
}

void PicturePixmapAVCodec::releasePlane(int plane)
{
    // A referenced frame's planes go with the frame.
    if (!m_frame) {
        if (m_pooled[plane])
            av_buffer_unref(&m_pooled[plane]);
        else
            std::free(m_planes[plane]);
    }
    m_planes[plane] = nullptr;
}

bool PicturePixmapAVCodec::setPlane(int plane, const uint8_t *source, int32_t stride, int32_t lines)
{
    return setPlane(plane, source, stride, lines, nullptr);
}

bool PicturePixmapAVCodec::setPlane(int plane, const uint8_t *source, int32_t stride, int32_t lines, AVBufferPool *pool)
{
    if (plane < 0 || plane >= MaxPlanes || m_frame)
        return false;
    releasePlane(plane);
    m_strides[plane] = stride;
    // An empty plane counts as success: its pointer stays null, though its stride is recorded.
    if (!source || stride <= 0 || lines <= 0)
        return true;
    const size_t size = size_t(stride) * size_t(lines);
    if (pool) {
        m_pooled[plane] = av_buffer_pool_get(pool);
        // A block must hold the padding too: stride 1920 with 1080 lines needs 2073600 + 64 =
        // 2073664 bytes. A smaller one goes back, which also nulls m_pooled, so that the malloc
        // block below is later freed as such.
        if (m_pooled[plane] && m_pooled[plane]->size >= size + PlanePadding)
            m_planes[plane] = m_pooled[plane]->data;
        else
            av_buffer_unref(&m_pooled[plane]);
    }
    if (!m_planes[plane])
        m_planes[plane] = static_cast<uint8_t *>(std::malloc(size + PlanePadding));
    if (!m_planes[plane])
        return false;
    std::memcpy(m_planes[plane], source, size);
    std::memset(m_planes[plane] + size, 0, PlanePadding);
    return true;
}

bool PicturePixmapAVCodec::referenceFrame(AVFrame *frame)
{
    // A hardware frame's planes are no memory of ours to read; the slack that
    // readers fetching whole words may touch must be the buffer's too.
    if (!frame || frame->hw_frames_ctx || m_frame || !avFramePlanesFit(frame, *this, PlanePadding))
        return false;
    const int count = std::min(planeCount(), MaxPlanes);
    // Cloned before anything is released, so a failure leaves the present planes intact.
    AVFrame *own = av_frame_clone(frame);
    if (!own)
        return false;
    // Must run while m_frame is still null, or the earlier copies would be dropped without being
    // freed.
    for (int plane = 0; plane < MaxPlanes; ++plane)
        releasePlane(plane);
    m_frame = own;
    for (int plane = 0; plane < MaxPlanes; ++plane) {
        m_strides[plane] = own->linesize[plane];
        m_planes[plane] = plane < count ? own->data[plane] : nullptr;
    }
    return true;
}

int32_t PicturePixmapAVCodec::planeStride(int plane) const
{
    return (plane >= 0 && plane < MaxPlanes) ? m_strides[plane] : 0;
}

AudioSampleAVCodec::AudioSampleAVCodec(int32_t sampleFormat, int32_t sampleCount)
    : AudioSample(sampleFormat, sampleCount)
{
}

AudioSampleAVCodec::~AudioSampleAVCodec()
{
    for (int i = 0; i < MaxPlanes; ++i) {
        // A nonzero size marks a block as owned here; a pointer stored with size 0 is not freed.
        if (planeSizes[i] != 0 && planes[i])
            std::free(planes[i]);
    }
}

bool AudioSampleAVCodec::setPlane(int plane, const uint8_t *source, int32_t size)
{
    if (plane < 0 || plane >= MaxPlanes || !source || size <= 0)
        return false;
    planes[plane] = static_cast<uint8_t *>(std::malloc(size_t(size)));
    if (!planes[plane])
        return false;
    std::memcpy(planes[plane], source, size_t(size));
    planeSizes[plane] = size;
    return true;
}
