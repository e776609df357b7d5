#pragma once
// Pictures and audio samples decoded by the avcodec module. A picture holds a
// reference to the decoder's frame, whose buffers libavcodec never writes again
// once it has handed the frame out, or copies of its planes where the frame's
// buffers do not give readers the slack they may read; a sample owns copies.

#include "media/types/AudioSample.h"
#include "media/types/PicturePixmap.h"

#include <cstddef>
#include <cstdint>

struct AVBufferPool;
struct AVBufferRef;
struct AVFrame;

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
    // Takes a reference to the frame (which stays the caller's) as the planes when each plane's buffer holds its
    // stride x lines bytes and PlanePadding behind them and lies in memory (no hardware frame); false, and
    // nothing changed, otherwise. The planes are then shared with the decoder: readers only.
    bool referenceFrame(AVFrame *frame);
    // The decoder's frame the planes belong to; null when they are copies.
    const AVFrame *frame() const { return m_frame; }
    // Threads of the decoder that made the picture: a large picture is scaled in as many slices.
    int decoderThreads() const { return m_decoderThreads; }
    void setDecoderThreads(int count) { m_decoderThreads = count > 0 ? count : 1; }

    const uint8_t *const *planes() const override { return m_planes; }
    uint8_t **planes() override { return m_planes; }
    const int32_t *strides() const override { return m_strides; }
    int32_t planeStride(int plane) const override;

private:
    void releasePlane(int plane);

    uint8_t *m_planes[MaxPlanes] = {};
    int32_t m_strides[MaxPlanes] = {};
    int m_decoderThreads = 1;
    // The pool block of each plane that has one; the others are malloc blocks.
    AVBufferRef *m_pooled[MaxPlanes] = {};
    // The referenced frame, when the planes are its own.
    AVFrame *m_frame = nullptr;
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
