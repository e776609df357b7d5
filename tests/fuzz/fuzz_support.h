#pragma once
// What the fuzz targets share: a log handler that drops every line, and a
// depacketizer handler that frees what it is given.
#include "media/modules/IPacketizerModule.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"

namespace FuzzSupport
{

inline void silentLog(int, const char *) {}

class DiscardingPacketizerSink : public IPacketizerModuleHandler
{
public:
    bool onPacketized(FrameBuffer *frame, FrameMeta *meta) override
    {
        delete frame;
        delete meta;
        return true;
    }
};

} // namespace FuzzSupport
