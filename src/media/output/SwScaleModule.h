/*
 * The module itself holds no conversion state: what is reused from picture to picture sits in the
 * context passed to each call. filter changes that context without a lock, so two calls must not
 * share one at the same time.
 */
#pragma once
// Pixel-format conversion and scaling with libswscale; one scaling context per
// filter context, rebuilt only when the input or the request changes.

#include "media/modules/IVideoFilterModule.h"
#include "media/output/IVideoFilterParams.h"
#include "media/types/PicturePixmap.h"

// Declared here so that users of this header need no libswscale headers.
struct SwsContext;

// Output picture of filterToNew: strides for the width rounded up to 32 pixels.
class PicturePixmapSwScale : public TkImage::PicturePixmap
{
public:
    PicturePixmapSwScale(const TkImage::PixmapFormat &format, int32_t width, int32_t height);
    ~PicturePixmapSwScale() override;

    const uint8_t *const *planes() const override { return m_planes; }
    uint8_t **planes() override { return m_planes; }
    const int32_t *strides() const override { return m_strides; }
    int32_t planeStride(int plane) const override;
    int32_t stride(int plane) const override;

private:
    // The single allocation behind all planes, owned by this object; m_planes only point into it
    // and stay null when there is none.
    uint8_t *m_block = nullptr;
    uint8_t *m_planes[4] = {};
    int32_t m_strides[4] = {};
};

class SwScaleModuleContext : public IVideoFilterModuleContext
{
public:
    explicit SwScaleModuleContext(IModule *module) : IVideoFilterModuleContext(module) {}
    ~SwScaleModuleContext() override;

    // Owned, and freed by the destructor. The three fields below describe it and mean something
    // only while it is not null.
    SwsContext *scalingContext = nullptr;
    TkCore::Size inputSize;
    TkImage::PixmapFormat inputFormat;
    IVideoFilterParams request;
};

class SwScaleModule : public IVideoFilterModule
{
public:
    explicit SwScaleModule(TkThreading::IModuleThreading *threading = nullptr);
    ~SwScaleModule() override;

    int32_t capabilities() const override { return 3; }
    // Accepts every pair; a format that libswscale has no match for is turned down later, when
    // filter returns false.
    bool supports(const TkImage::PixmapFormat &, const TkImage::PixmapFormat &) const override { return true; }
    IVideoFilterModuleContext *createContext() override;
    bool filter(IVideoFilterModuleContext *context, TkImage::PicturePixmap *input, const IVideoFilterParams &params,
                TkImage::PicturePixmap *output) override;
    bool filterToNew(IVideoFilterModuleContext *context, TkImage::PicturePixmap *input,
                     const IVideoFilterParams &params, TkImage::PicturePixmap **output) override;
};
