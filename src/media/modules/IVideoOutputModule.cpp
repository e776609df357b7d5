/*
 * Forwards window output calls from a context to its module, which receives the context as the
 * state of that window. No forwarder takes the lock or checks the call order itself; both remain
 * with the caller.
 */
#include "media/modules/IVideoOutputModule.h"

IVideoOutputModule::~IVideoOutputModule() = default;

bool IVideoOutputModule::keepsPixmaps() const
{
    return false;
}

IVideoOutputModuleContext::~IVideoOutputModuleContext() = default;

bool IVideoOutputModuleContext::keepsPixmaps() const
{
    // Asked without a context, so the answer holds for the module as a whole and not for one
    // window.
    return videoOutputModule()->keepsPixmaps();
}

TkImage::PixmapFormat IVideoOutputModuleContext::preferredPixmapFormat()
{
    return videoOutputModule()->preferredPixmapFormat(this);
}

const TkCore::Size &IVideoOutputModuleContext::windowSize()
{
    // The module's reference is passed on without a copy, so it must refer to storage that
    // outlives this call.
    return videoOutputModule()->windowSize(this);
}

void IVideoOutputModuleContext::updateGeometry()
{
    videoOutputModule()->updateGeometry(this);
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
