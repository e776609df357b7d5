#pragma once
// Pixel-format conversion and scaling with libswscale; one scaling context per
// filter context, rebuilt only when the input or the request changes.

#include "media/filters/IVideoFilterParams.h"
#include "media/modules/IVideoFilterModule.h"
#include "media/types/PicturePixmap.h"

#include <cstddef>

struct SwsContext;
struct AVBufferPool;
struct AVBufferRef;

// Output picture of filterToNew: strides for the width rounded up to 32 pixels.
class PicturePixmapSwScale : public TkImage::PicturePixmap
{
public:
    PicturePixmapSwScale(const TkImage::PixmapFormat &format, int32_t width, int32_t height);
    // With a pool of blocks of blockSize(format, width, height) bytes, the planes are one of its blocks.
    PicturePixmapSwScale(const TkImage::PixmapFormat &format, int32_t width, int32_t height, AVBufferPool *pool);
    ~PicturePixmapSwScale() override;

    const uint8_t *const *planes() const override { return m_planes; }
    uint8_t **planes() override { return m_planes; }
    const int32_t *strides() const override { return m_strides; }
    int32_t planeStride(int plane) const override;
    int32_t stride(int plane) const override;

    // Bytes of the block holding every plane; 0 for a picture that cannot be made.
    static size_t blockSize(const TkImage::PixmapFormat &format, int32_t width, int32_t height);

private:
    uint8_t *m_block = nullptr;
    AVBufferRef *m_pooled = nullptr;
    uint8_t *m_planes[4] = {};
    int32_t m_strides[4] = {};
};

class SwScaleModuleContext : public IVideoFilterModuleContext
{
public:
    explicit SwScaleModuleContext(IModule *module) : IVideoFilterModuleContext(module) {}
    ~SwScaleModuleContext() override;

    SwsContext *scalingContext = nullptr;
    TkCore::Size inputSize;
    TkImage::PixmapFormat inputFormat;
    IVideoFilterParams request;
    // Slices the scaling context runs in: a picture larger than 1920x1080 is scaled in as many slices as
    // its decoder has threads, one slice otherwise.
    int slices = 1;
    // Blocks of the pictures filterToNew hands out, recycled when a picture is deleted: a fresh
    // block per frame costs page faults whenever the C library hands it back to the system in between.
    AVBufferPool *outputPool = nullptr;
    size_t outputBlockSize = 0;
};

class SwScaleModule : public IVideoFilterModule
{
public:
    explicit SwScaleModule(TkThreading::IModuleThreading *threading = nullptr);
    ~SwScaleModule() override;

    int32_t capabilities() const override { return 3; }
    bool supports(const TkImage::PixmapFormat &, const TkImage::PixmapFormat &) const override { return true; }
    IVideoFilterModuleContext *createContext() override;
    bool filter(IVideoFilterModuleContext *context, TkImage::PicturePixmap *input, const IVideoFilterParams &params,
                TkImage::PicturePixmap *output) override;
    bool filterToNew(IVideoFilterModuleContext *context, TkImage::PicturePixmap *input,
                     const IVideoFilterParams &params, TkImage::PicturePixmap **output) override;
};
