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

    virtual bool supports() const;
    // True when the module takes ownership of a picture given to showPixmap.
    virtual bool keepsPixmaps() const;
    // Owned by the caller; options is not read.
    virtual IVideoOutputModuleContext *createContext(Window window, VideoOutputContextOptions *options);
    // The format a caller must write into a locked picture.
    virtual TkImage::PixmapFormat preferredPixmapFormat(IVideoOutputModuleContext *context);
    virtual const TkCore::Size &windowSize(IVideoOutputModuleContext *context);
    // Follows the parent window's rectangle; callers ignore the result.
    virtual bool updateGeometry(IVideoOutputModuleContext *context);
    // True when a picture of that size can be locked.
    virtual bool prepare(IVideoOutputModuleContext *context, const TkCore::Size &size);
    // The output memory, owned by the context and valid until unlockPixmap; null on failure.
    virtual TkImage::PicturePixmap *lockPixmap(IVideoOutputModuleContext *context);
    virtual void unlockPixmap(IVideoOutputModuleContext *context);
    // flags: VideoOutputDisplay bits; callers ignore the result.
    virtual bool display(IVideoOutputModuleContext *context, int32_t flags);
    virtual bool showPixmap(IVideoOutputModuleContext *context, TkImage::PicturePixmap *pixmap, int32_t flags);
    // Callers ignore the result.
    virtual bool clear(IVideoOutputModuleContext *context);

    // Earlier names of the same operations, kept for modules still written
    // against them (the registry's stand-ins). Each operation above falls
    // back to its earlier name; createContext goes the other way, because the
    // registry creates contexts through the earlier form.
    virtual bool firstQuery() const;
    virtual bool secondQuery() const;
    virtual IVideoOutputModuleContext *createContext(Window window, int32_t flags);
    virtual TkImage::PixmapFormat preferredFormat(IVideoOutputModuleContext *context);
    virtual TkCore::Size outputSize(IVideoOutputModuleContext *context);
    virtual bool createSurface(IVideoOutputModuleContext *context, const TkCore::Size &size);
    virtual TkImage::PicturePixmap *lockSurface(IVideoOutputModuleContext *context);
    virtual bool unlockSurface(IVideoOutputModuleContext *context);
    virtual bool display(IVideoOutputModuleContext *context, bool flag);
    virtual int32_t unnamedOperation(IVideoOutputModuleContext *context, int32_t first, int32_t second);
};

class IVideoOutputModuleContext : public IModuleContext
{
public:
    IVideoOutputModuleContext(IModule *module, IVideoOutputModule::Window window, int32_t flags = 0)
        : IModuleContext(module, 0), m_window(window), m_flags(flags)
    {
    }
    ~IVideoOutputModuleContext() override;

    IVideoOutputModule *videoOutputModule() const { return static_cast<IVideoOutputModule *>(module()); }
    IVideoOutputModule::Window &window() { return m_window; }
    const IVideoOutputModule::Window &window() const { return m_window; }
    int32_t flags() const { return m_flags; }

    // Forwarders; callers hold the context's lock around them (the render
    // thread and the GUI thread both reach a context).
    bool keepsPixmaps() const;
    TkImage::PixmapFormat preferredPixmapFormat();
    const TkCore::Size &windowSize();
    bool updateGeometry();
    bool prepare(const TkCore::Size &size);
    TkImage::PicturePixmap *lockPixmap();
    void unlockPixmap();
    bool display(int32_t flags);
    bool showPixmap(TkImage::PicturePixmap *pixmap, int32_t flags);
    bool clear();

    // Forwarders of the earlier names.
    bool secondQuery() const;
    TkImage::PixmapFormat preferredFormat();
    TkCore::Size outputSize();
    bool createSurface(const TkCore::Size &size);
    TkImage::PicturePixmap *lockSurface();
    bool unlockSurface();
    bool display(bool flag);
    int32_t unnamedOperation(int32_t first, int32_t second);

    // Where windowSize keeps a size that a module only gives by value.
    TkCore::Size &windowSizeStore() { return m_windowSize; }

private:
    IVideoOutputModule::Window m_window;
    int32_t m_flags;
    TkCore::Size m_windowSize;
};
