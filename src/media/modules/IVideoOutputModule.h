#pragma once
// Video output family: modules that draw decoded pictures straight into a
// native window of a stream cell, outside the toolkit's own painting.
//
// Per frame a caller holds the context's IModuleContext lock and calls, in
// order: prepare (size of the picture to come), lockPixmap, writes the picture
// through a video filter, unlockPixmap (also after a failed filter), and only
// when the filter succeeded, display. A picture the caller made itself goes to
// showPixmap; the caller deletes it afterwards unless keepsPixmaps is true.

#include "media/modules/IModule.h"
#include "media/modules/IModuleContext.h"
#include "media/types/PixmapFormat.h"
#include "toolkit/core/Geometry.h"

#include <cstdint>

class IVideoOutputModuleContext;

namespace TkImage
{
class PicturePixmap;
}

// Options given at creation; no module reads any yet.
class VideoOutputContextOptions
{
public:
    VideoOutputContextOptions() {}
    virtual ~VideoOutputContextOptions() = default;
};

namespace VideoOutputDisplay
{
// Centre the picture in the output area and paint the rest black.
constexpr int32_t Centered = 1;
} // namespace VideoOutputDisplay

class IVideoOutputModule : public IModule
{
public:
    // Native handle of the parent window.
    using Window = uintptr_t;

    IVideoOutputModule(const char *name, TkThreading::IModuleThreading *threading) : IModule(name, threading) {}
    ~IVideoOutputModule() override;

    virtual bool supports() const = 0;
    // True when the module takes ownership of a picture given to showPixmap.
    virtual bool keepsPixmaps() const;
    // Owned by the caller; options is not read.
    virtual IVideoOutputModuleContext *createContext(Window window, VideoOutputContextOptions *options) = 0;
    // The format a caller must write into a locked picture.
    virtual TkImage::PixmapFormat preferredPixmapFormat(IVideoOutputModuleContext *context) = 0;
    virtual const TkCore::Size &windowSize(IVideoOutputModuleContext *context) = 0;
    // Follows the parent window's rectangle.
    virtual void updateGeometry(IVideoOutputModuleContext *context) = 0;
    // True when a picture of that size can be locked.
    virtual bool prepare(IVideoOutputModuleContext *context, const TkCore::Size &size) = 0;
    // The output memory, owned by the context and valid until unlockPixmap; null on failure.
    virtual TkImage::PicturePixmap *lockPixmap(IVideoOutputModuleContext *context) = 0;
    virtual void unlockPixmap(IVideoOutputModuleContext *context) = 0;
    // flags: VideoOutputDisplay bits; callers ignore the result.
    virtual bool display(IVideoOutputModuleContext *context, int32_t flags) = 0;
    virtual bool showPixmap(IVideoOutputModuleContext *context, TkImage::PicturePixmap *pixmap, int32_t flags) = 0;
    // Callers ignore the result.
    virtual bool clear(IVideoOutputModuleContext *context) = 0;
};

class IVideoOutputModuleContext : public IModuleContext
{
public:
    IVideoOutputModuleContext(IModule *module, IVideoOutputModule::Window window)
        : IModuleContext(module, 0), m_window(window)
    {
    }
    ~IVideoOutputModuleContext() override;

    IVideoOutputModule *videoOutputModule() const { return static_cast<IVideoOutputModule *>(module()); }
    IVideoOutputModule::Window &window() { return m_window; }
    const IVideoOutputModule::Window &window() const { return m_window; }

    // Forwarders; callers hold the context's lock around them (the render
    // thread and the GUI thread both reach a context).
    bool keepsPixmaps() const;
    TkImage::PixmapFormat preferredPixmapFormat();
    const TkCore::Size &windowSize();
    void updateGeometry();
    bool prepare(const TkCore::Size &size);
    TkImage::PicturePixmap *lockPixmap();
    void unlockPixmap();
    bool display(int32_t flags);
    bool showPixmap(TkImage::PicturePixmap *pixmap, int32_t flags);
    bool clear();

private:
    IVideoOutputModule::Window m_window;
};
