#pragma once
// Video output family: renderers drawing frames into a window.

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

class IVideoOutputModule : public IModule
{
public:
    // Native handle of the parent window.
    using Window = uintptr_t;

    IVideoOutputModule(const char *name, TkThreading::IModuleThreading *threading) : IModule(name, threading) {}
    ~IVideoOutputModule() override;

    // Two queries whose use no caller shows.
    virtual bool firstQuery() const = 0;
    virtual bool secondQuery() const;
    virtual IVideoOutputModuleContext *createContext(Window window, int32_t flags) = 0;
    // No format without a context.
    virtual TkImage::PixmapFormat preferredFormat(IVideoOutputModuleContext *context) = 0;
    virtual TkCore::Size outputSize(IVideoOutputModuleContext *context) = 0;
    virtual bool updateGeometry(IVideoOutputModuleContext *context) = 0;
    virtual bool createSurface(IVideoOutputModuleContext *context, const TkCore::Size &size) = 0;
    virtual TkImage::PicturePixmap *lockSurface(IVideoOutputModuleContext *context) = 0;
    virtual bool unlockSurface(IVideoOutputModuleContext *context) = 0;
    virtual bool display(IVideoOutputModuleContext *context, bool flag) = 0;
    // An operation on two integers whose use no caller shows.
    virtual int32_t unnamedOperation(IVideoOutputModuleContext *context, int32_t first, int32_t second) = 0;
    virtual bool clear(IVideoOutputModuleContext *context) = 0;
};

class IVideoOutputModuleContext : public IModuleContext
{
public:
    IVideoOutputModuleContext(IModule *module, int32_t flags) : IModuleContext(module, 0), m_flags(flags) {}
    ~IVideoOutputModuleContext() override;

    int32_t flags() const { return m_flags; }

    // Forwarders; users hold the context's lock around them (two threads use it).
    bool secondQuery() const;
    TkImage::PixmapFormat preferredFormat();
    TkCore::Size outputSize();
    bool updateGeometry();
    bool createSurface(const TkCore::Size &size);
    TkImage::PicturePixmap *lockSurface();
    bool unlockSurface();
    bool display(bool flag);
    int32_t unnamedOperation(int32_t first, int32_t second);
    bool clear();

private:
    IVideoOutputModule *outputModule() const { return static_cast<IVideoOutputModule *>(module()); }

    int32_t m_flags;
};
