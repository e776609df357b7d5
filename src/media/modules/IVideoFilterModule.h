#pragma once
// Video filter family: conversion, scaling, dewarping and drawing on pictures.

#include "media/modules/IModule.h"
#include "media/modules/IModuleContext.h"
#include "media/types/PixmapFormat.h"

#include <cstdint>

class IVideoFilterModuleContext;
// The filter request, defined with the filter modules.
class IVideoFilterParams;

namespace TkImage
{
class PicturePixmap;
}

// Capability bits of the video filters.
namespace VideoFilterCaps
{
// Pixel-format conversion: a lookup asking for it also needs supports(in, out).
constexpr int32_t Conversion = 1;
} // namespace VideoFilterCaps

class IVideoFilterModule : public IModule
{
public:
    IVideoFilterModule(const char *name, TkThreading::IModuleThreading *threading) : IModule(name, threading) {}
    ~IVideoFilterModule() override;

    virtual bool supports(const TkImage::PixmapFormat &input, const TkImage::PixmapFormat &output) const = 0;
    virtual IVideoFilterModuleContext *createContext() = 0;
    // Draws into the picture in place.
    virtual bool draw(IVideoFilterModuleContext *context, TkImage::PicturePixmap *picture,
                      const IVideoFilterParams &params);
    // Writes into a picture the caller provides.
    virtual bool filter(IVideoFilterModuleContext *context, TkImage::PicturePixmap *input,
                        const IVideoFilterParams &params, TkImage::PicturePixmap *output);
    // Allocates the output picture and hands it back (deleted without an output pointer).
    virtual bool filterToNew(IVideoFilterModuleContext *context, TkImage::PicturePixmap *input,
                             const IVideoFilterParams &params, TkImage::PicturePixmap **output);
};

class IVideoFilterModuleContext : public IModuleContext
{
public:
    explicit IVideoFilterModuleContext(IModule *module) : IModuleContext(module, 0) {}
    ~IVideoFilterModuleContext() override;

    // Only the low byte is kept; while set, the filter graph logs its rebuilds.
    void setOption(int32_t option) { m_option = static_cast<uint8_t>(option & 0xFF); }
    uint8_t option() const { return m_option; }

    virtual bool draw(TkImage::PicturePixmap *picture, const IVideoFilterParams &params);
    virtual bool filter(TkImage::PicturePixmap *input, const IVideoFilterParams &params,
                        TkImage::PicturePixmap *output);
    virtual bool filterToNew(TkImage::PicturePixmap *input, const IVideoFilterParams &params,
                             TkImage::PicturePixmap **output);

    IVideoFilterModule *videoFilterModule() const { return static_cast<IVideoFilterModule *>(module()); }

private:
    uint8_t m_option = 1;
};
