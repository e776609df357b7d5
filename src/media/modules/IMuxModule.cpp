/*
 * Passes each output operation of a context to its writer module, handing over the context as the
 * state to work on.
 */
#include "media/modules/IMuxModule.h"

IMuxModule::~IMuxModule() = default;

bool IMuxModule::supports(int32_t) const
{
    return false;
}

IMuxModuleContext::~IMuxModuleContext() = default;

TkCore::String IMuxModuleContext::metadataValue(const TkCore::String &key) const
{
    // A lookup through find adds no entry, so hasMetadata still answers false for a key that was
    // only asked about.
    const auto found = m_metadata.find(key);
    return found == m_metadata.end() ? TkCore::String() : found->second;
}

bool IMuxModuleContext::begin()
{
    return module()->begin(this);
}

bool IMuxModuleContext::end()
{
    return module()->end(this);
}

void IMuxModuleContext::close()
{
    module()->close(this);
}

int64_t IMuxModuleContext::currentSize()
{
    return module()->currentSize(this);
}

bool IMuxModuleContext::write(FrameBuffer *frame, FrameMeta *meta)
{
    return module()->write(this, frame, meta);
}
