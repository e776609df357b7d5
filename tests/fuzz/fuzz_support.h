#pragma once
// What the fuzz targets share: a log handler that drops every line, and a
// depacketizer handler that frees what it is given.
#include "media/modules/IPacketizerModule.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "media/types/PacketBuffer.h"

#include <cstring>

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

// Cuts the input into packets of the given type at every "PKT" or "PKM" mark,
// feeds them to the context in order, then flushes it. A packet that "PKM"
// ends also ends its access unit (as the RTP marker bit tells).
inline void feedMarkedPackets(IPacketizerModuleContext &context, int32_t packetType, const uint8_t *data, size_t size)
{
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
        const bool mark =
            i + 3 <= size && (std::memcmp(data + i, "PKT", 3) == 0 || std::memcmp(data + i, "PKM", 3) == 0);
        if (i < size && !mark)
            continue;
        PacketBuffer packet(PacketType(packetType), int32_t(i - start));
        packet.append(i - start, data + start);
        packet.setTimestamp(TkCore::Timeval(1, int64_t(i)));
        packet.setAccessUnitEnd(mark && data[i + 2] == 'M');
        context.packetize(&packet);
        start = mark ? i + 3 : i;
        if (mark)
            i += 2;
    }
    context.flush();
}

} // namespace FuzzSupport
