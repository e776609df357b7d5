#pragma once
// Pictures and audio samples decoded by the avcodec module; each owns copies
// of FFmpeg's planes so the decoder's frame can be reused at once.

#include "media/types/AudioSample.h"
#include "media/types/PicturePixmap.h"

#include <cstddef>
#include <cstdint>

struct AVBufferPool;
struct AVBufferRef;

class PicturePixmapAVCodec : public TkImage::PicturePixmap
{
public:
    static constexpr int MaxPlanes = 8;
    // Slack behind every plane for readers that fetch whole words.
    static constexpr size_t PlanePadding = 64;

    PicturePixmapAVCodec(const TkImage::PixmapFormat &format, int32_t width, int32_t height);
    ~PicturePixmapAVCodec() override;

    // Copies stride x lines bytes of the plane; false when memory runs out.
    bool setPlane(int plane, const uint8_t *source, int32_t stride, int32_t lines);
    // The same into a block taken from pool, used when its blocks are large enough.
    bool setPlane(int plane, const uint8_t *source, int32_t stride, int32_t lines, AVBufferPool *pool);

    const uint8_t *const *planes() const override { return m_planes; }
    uint8_t **planes() override { return m_planes; }
    const int32_t *strides() const override { return m_strides; }
    int32_t planeStride(int plane) const override;

private:
    void releasePlane(int plane);

    uint8_t *m_planes[MaxPlanes] = {};
    int32_t m_strides[MaxPlanes] = {};
    // The pool block of each plane that has one; the others are malloc blocks.
    AVBufferRef *m_pooled[MaxPlanes] = {};
};

class AudioSampleAVCodec : public TkAudio::AudioSample
{
public:
    static constexpr int MaxPlanes = 8;

    AudioSampleAVCodec(int32_t sampleFormat, int32_t sampleCount);
    ~AudioSampleAVCodec() override;

    bool setPlane(int plane, const uint8_t *source, int32_t size);
    uint8_t *data() override { return planes[0]; }
    uint8_t *plane(int index) override { return index >= 0 && index < MaxPlanes ? planes[index] : nullptr; }

    uint8_t *planes[MaxPlanes] = {};
    int32_t planeSizes[MaxPlanes] = {};
};
