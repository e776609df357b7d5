#include "media/modules/IVideoOutputModule.h"

IVideoOutputModule::~IVideoOutputModule() = default;

bool IVideoOutputModule::secondQuery() const
{
    return false;
}

IVideoOutputModuleContext::~IVideoOutputModuleContext() = default;

bool IVideoOutputModuleContext::secondQuery() const
{
    return outputModule()->secondQuery();
}

TkImage::PixmapFormat IVideoOutputModuleContext::preferredFormat()
{
    return outputModule()->preferredFormat(this);
}

TkCore::Size IVideoOutputModuleContext::outputSize()
{
    return outputModule()->outputSize(this);
}

bool IVideoOutputModuleContext::updateGeometry()
{
    return outputModule()->updateGeometry(this);
}

bool IVideoOutputModuleContext::createSurface(const TkCore::Size &size)
{
    return outputModule()->createSurface(this, size);
}

TkImage::PicturePixmap *IVideoOutputModuleContext::lockSurface()
{
    return outputModule()->lockSurface(this);
}

bool IVideoOutputModuleContext::unlockSurface()
{
    return outputModule()->unlockSurface(this);
}

bool IVideoOutputModuleContext::display(bool flag)
{
    return outputModule()->display(this, flag);
}

int32_t IVideoOutputModuleContext::unnamedOperation(int32_t first, int32_t second)
{
    return outputModule()->unnamedOperation(this, first, second);
}

bool IVideoOutputModuleContext::clear()
{
    return outputModule()->clear(this);
}
