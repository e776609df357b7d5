#pragma once
// Codec module for JPEG pictures on libjpeg-turbo's TurboJPEG interface:
// header-only, scaled, grey, packed BGRA or planar YUV decoding, and encoding.

#include "media/modules/ICodecModule.h"
#include "media/types/PicturePixmap.h"

#include <cstddef>
#include <cstdint>

class JPEGTurboModuleContext : public ICodecModuleContext
{
public:
    explicit JPEGTurboModuleContext(IModule *module) : ICodecModuleContext(module) {}
    ~JPEGTurboModuleContext() override;

    void *decompressor = nullptr;
    void *compressor = nullptr;
    // A damaged picture that still decodes is logged once per stream.
    bool warningLogged = false;
};

// The decoded picture: every plane in one TurboJPEG block.
class PicturePixmapJPEGTurbo : public TkImage::PicturePixmap
{
public:
    static constexpr int MaxPlanes = 4;

    PicturePixmapJPEGTurbo(const TkImage::PixmapFormat &format, int32_t width, int32_t height);
    ~PicturePixmapJPEGTurbo() override;

    // Takes the block (freed with tjFree) and lays the planes out in it.
    void adoptBuffer(uint8_t *block, int32_t size, bool yuv, int32_t sourceSubsampling);

    const uint8_t *const *planes() const override { return m_planes; }
    uint8_t **planes() override { return m_planes; }
    const int32_t *strides() const override { return m_strides; }
    int32_t planeStride(int plane) const override;

    int32_t subsampling = 0;
    uint8_t *buffer = nullptr;
    int32_t bufferSize = 0;
    bool yuvBuffer = false;

private:
    uint8_t *m_planes[MaxPlanes] = {};
    int32_t m_strides[MaxPlanes] = {};
};

class JPEGTurboModule : public ICodecModule
{
public:
    // Decoded pictures above this many pixels are refused.
    static constexpr uint64_t MaxPixels = 64ull * 1024 * 1024;
    static constexpr int32_t DefaultQuality = 70;

    explicit JPEGTurboModule(TkThreading::IModuleThreading *threading);
    ~JPEGTurboModule() override;

    int32_t capabilities() const override;
    ICodecModuleContext *createContext(const DataType &type, int32_t flags) override;
    bool supports(const DataType &type, int32_t flags) const override;
    bool supportsOption(int32_t family, int32_t flags) const override;
    bool decode(ICodecModuleContext *context, FrameBuffer *buffer, ICodecModuleDecodeParams *params,
                FrameDecoded **result) override;
    bool encode(ICodecModuleContext *context, FrameDecoded *frame, ICodecModuleEncodeParams *params) override;
    ReleaseFunction releaseFunction() const override;
};

TkImage::PixmapFormat pixmapFormatFromTJPixelFormat(int pixelFormat);
TkImage::PixmapFormat pixmapFormatFromTJSubsampling(int subsampling);
