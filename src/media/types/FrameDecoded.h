#pragma once
// The result of decoding one frame: a picture or an audio sample.

#include "media/types/AudioSample.h"
#include "media/types/DataType.h"
#include "media/types/PicturePixmap.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/Timeval.h"

#include <cstdint>

class FrameDecoded
{
public:
    // Chroma subsampling codes.
    enum Subsampling : int32_t {
        SubsamplingNone = 0,
        Subsampling444 = 1,
        Subsampling422 = 2,
        Subsampling420 = 3,
        Subsampling440 = 4,
    };

    explicit FrameDecoded(const DataType &type);
    FrameDecoded(const FrameDecoded &) = delete;
    FrameDecoded &operator=(const FrameDecoded &) = delete;
    virtual ~FrameDecoded();

    TkImage::PicturePixmap *pixmap() const { return m_pixmap; }
    // Deletes the previous picture and owns the new one (or none).
    void setPixmap(TkImage::PicturePixmap *pixmap);
    TkAudio::AudioSample *audioSample() const { return m_audioSample; }
    // Deletes the previous sample and owns the new one (or none).
    void setAudioSample(TkAudio::AudioSample *sample);

    const DataType &dataType() const { return m_dataType; }
    const TkCore::Timeval &timestamp() const { return m_timestamp; }
    void setTimestamp(const TkCore::Timeval &time) { m_timestamp = time; }
    void setTimestamp(int64_t seconds, int64_t microseconds) { m_timestamp.set(seconds, microseconds); }

    const TkCore::Size &size() const { return m_size; }
    void setSize(const TkCore::Size &size) { m_size = size; }
    void setSize(int32_t width, int32_t height) { m_size.setSize(width, height); }
    int32_t width() const { return m_size.width; }
    int32_t height() const { return m_size.height; }

    int32_t subsampling() const { return m_subsampling; }
    void setSubsampling(int32_t subsampling) { m_subsampling = subsampling; }

    // Both need a picture.
    int64_t pixelCount() const { return int64_t(m_pixmap->width()) * m_pixmap->height(); }
    TkCore::Size pixmapSize() const { return m_pixmap->size(); }

private:
    DataType m_dataType;
    TkCore::Timeval m_timestamp;
    TkCore::Size m_size;
    int32_t m_subsampling = SubsamplingNone;
    TkImage::PicturePixmap *m_pixmap = nullptr;
    TkAudio::AudioSample *m_audioSample = nullptr;
};
