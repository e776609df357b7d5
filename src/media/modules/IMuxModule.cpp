#include "media/modules/IMuxModule.h"

IMuxModule::~IMuxModule() = default;

bool IMuxModule::supports(int32_t) const
{
    return false;
}

IMuxModuleContext::~IMuxModuleContext() = default;

bool IMuxModuleContext::begin()
{
    return muxModule()->begin(this);
}

bool IMuxModuleContext::end()
{
    return muxModule()->end(this);
}

void IMuxModuleContext::close()
{
    muxModule()->close(this);
}

int64_t IMuxModuleContext::currentSize()
{
    return muxModule()->currentSize(this);
}

bool IMuxModuleContext::write(FrameBuffer *frame, FrameMeta *meta)
{
    return muxModule()->write(this, frame, meta);
}
