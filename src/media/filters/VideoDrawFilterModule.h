/*
 * Offers polygon drawing as a video filter that edits the picture passed in. Neither the module
 * nor its context adds a field to its base, so what to draw comes with each call in params.
 */
#pragma once
// Draws the request's polygon (the outline of an analysis area, for example)
// straight into a decoded picture.

#include "media/modules/IVideoFilterModule.h"
#include "media/filters/IVideoFilterParams.h"

class VideoDrawFilterModuleContext : public IVideoFilterModuleContext
{
public:
    explicit VideoDrawFilterModuleContext(IModule *module) : IVideoFilterModuleContext(module) {}
    ~VideoDrawFilterModuleContext() override = default;
};

class VideoDrawFilterModule : public IVideoFilterModule
{
public:
    explicit VideoDrawFilterModule(TkThreading::IModuleThreading *threading = nullptr);
    ~VideoDrawFilterModule() override;

    int32_t capabilities() const override { return 128; }
    // Nothing is converted, as draw works in place, so only equal formats are accepted.
    bool supports(const TkImage::PixmapFormat &input, const TkImage::PixmapFormat &output) const override
    {
        return input == output;
    }
    IVideoFilterModuleContext *createContext() override;
    bool draw(IVideoFilterModuleContext *context, TkImage::PicturePixmap *picture,
              const IVideoFilterParams &params) override;
};
