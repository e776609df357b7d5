#include "media/modules/IVideoOutputModule.h"

IVideoOutputModule::~IVideoOutputModule() = default;

bool IVideoOutputModule::supports() const
{
    return firstQuery();
}

bool IVideoOutputModule::keepsPixmaps() const
{
    return secondQuery();
}

IVideoOutputModuleContext *IVideoOutputModule::createContext(Window, VideoOutputContextOptions *)
{
    return nullptr;
}

TkImage::PixmapFormat IVideoOutputModule::preferredPixmapFormat(IVideoOutputModuleContext *context)
{
    return preferredFormat(context);
}

const TkCore::Size &IVideoOutputModule::windowSize(IVideoOutputModuleContext *context)
{
    static const TkCore::Size none;
    if (!context)
        return none;
    context->windowSizeStore() = outputSize(context);
    return context->windowSizeStore();
}

bool IVideoOutputModule::updateGeometry(IVideoOutputModuleContext *)
{
    return false;
}

bool IVideoOutputModule::prepare(IVideoOutputModuleContext *context, const TkCore::Size &size)
{
    return createSurface(context, size);
}

TkImage::PicturePixmap *IVideoOutputModule::lockPixmap(IVideoOutputModuleContext *context)
{
    return lockSurface(context);
}

void IVideoOutputModule::unlockPixmap(IVideoOutputModuleContext *context)
{
    unlockSurface(context);
}

bool IVideoOutputModule::display(IVideoOutputModuleContext *context, int32_t flags)
{
    return display(context, (flags & VideoOutputDisplay::Centered) != 0);
}

bool IVideoOutputModule::showPixmap(IVideoOutputModuleContext *, TkImage::PicturePixmap *, int32_t)
{
    return false;
}

bool IVideoOutputModule::clear(IVideoOutputModuleContext *)
{
    return false;
}

bool IVideoOutputModule::firstQuery() const
{
    return false;
}

bool IVideoOutputModule::secondQuery() const
{
    return false;
}

IVideoOutputModuleContext *IVideoOutputModule::createContext(Window window, int32_t)
{
    VideoOutputContextOptions options;
    return createContext(window, &options);
}

TkImage::PixmapFormat IVideoOutputModule::preferredFormat(IVideoOutputModuleContext *)
{
    return {};
}

TkCore::Size IVideoOutputModule::outputSize(IVideoOutputModuleContext *)
{
    return {};
}

bool IVideoOutputModule::createSurface(IVideoOutputModuleContext *, const TkCore::Size &)
{
    return false;
}

TkImage::PicturePixmap *IVideoOutputModule::lockSurface(IVideoOutputModuleContext *)
{
    return nullptr;
}

bool IVideoOutputModule::unlockSurface(IVideoOutputModuleContext *)
{
    return false;
}

bool IVideoOutputModule::display(IVideoOutputModuleContext *, bool)
{
    return false;
}

int32_t IVideoOutputModule::unnamedOperation(IVideoOutputModuleContext *, int32_t, int32_t)
{
    return 0;
}

IVideoOutputModuleContext::~IVideoOutputModuleContext() = default;

bool IVideoOutputModuleContext::keepsPixmaps() const
{
    return videoOutputModule()->keepsPixmaps();
}

TkImage::PixmapFormat IVideoOutputModuleContext::preferredPixmapFormat()
{
    return videoOutputModule()->preferredPixmapFormat(this);
}

const TkCore::Size &IVideoOutputModuleContext::windowSize()
{
    return videoOutputModule()->windowSize(this);
}

bool IVideoOutputModuleContext::updateGeometry()
{
    return videoOutputModule()->updateGeometry(this);
}

bool IVideoOutputModuleContext::prepare(const TkCore::Size &size)
{
    return videoOutputModule()->prepare(this, size);
}

TkImage::PicturePixmap *IVideoOutputModuleContext::lockPixmap()
{
    return videoOutputModule()->lockPixmap(this);
}

void IVideoOutputModuleContext::unlockPixmap()
{
    videoOutputModule()->unlockPixmap(this);
}

bool IVideoOutputModuleContext::display(int32_t flags)
{
    return videoOutputModule()->display(this, flags);
}

bool IVideoOutputModuleContext::showPixmap(TkImage::PicturePixmap *pixmap, int32_t flags)
{
    return videoOutputModule()->showPixmap(this, pixmap, flags);
}

bool IVideoOutputModuleContext::clear()
{
    return videoOutputModule()->clear(this);
}

bool IVideoOutputModuleContext::secondQuery() const
{
    return videoOutputModule()->secondQuery();
}

TkImage::PixmapFormat IVideoOutputModuleContext::preferredFormat()
{
    return videoOutputModule()->preferredFormat(this);
}

TkCore::Size IVideoOutputModuleContext::outputSize()
{
    return videoOutputModule()->outputSize(this);
}

bool IVideoOutputModuleContext::createSurface(const TkCore::Size &size)
{
    return videoOutputModule()->createSurface(this, size);
}

TkImage::PicturePixmap *IVideoOutputModuleContext::lockSurface()
{
    return videoOutputModule()->lockSurface(this);
}

bool IVideoOutputModuleContext::unlockSurface()
{
    return videoOutputModule()->unlockSurface(this);
}

bool IVideoOutputModuleContext::display(bool flag)
{
    return videoOutputModule()->display(this, flag);
}

int32_t IVideoOutputModuleContext::unnamedOperation(int32_t first, int32_t second)
{
    return videoOutputModule()->unnamedOperation(this, first, second);
}
