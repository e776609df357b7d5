#pragma once
// What the packetizer tests share: units framed as an Annex B stream, and a
// handler that keeps every picture it is given.
#include "media/modules/IPacketizerModule.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "media/types/PacketBuffer.h"
#include "toolkit/core/Timeval.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace PacketizerTest
{

using Bytes = std::vector<uint8_t>;

// The units behind start codes of four bytes, or of three with shortCodes.
inline Bytes annexB(std::initializer_list<Bytes> units, bool shortCodes = false)
{
    Bytes out;
    for (const Bytes &u : units) {
        if (shortCodes)
            out.insert(out.end(), {0, 0, 1});
        else
            out.insert(out.end(), {0, 0, 0, 1});
        out.insert(out.end(), u.begin(), u.end());
    }
    return out;
}

class Handler : public IPacketizerModuleHandler
{
public:
    bool onPacketized(FrameBuffer *frame, FrameMeta *meta) override
    {
        frames.emplace_back(frame);
        metas.emplace_back(meta);
        return answer;
    }
    Bytes bytes(size_t i) const { return Bytes(frames[i]->data(), frames[i]->data() + frames[i]->size()); }
    std::vector<std::unique_ptr<FrameBuffer>> frames;
    std::vector<std::unique_ptr<FrameMeta>> metas;
    // What the packetizer is told back for each picture.
    bool answer = true;
};

// A packet, whether it ends its access unit (the RTP marker bit), and how many pictures are delivered once it
// was handled.
struct MarkedPacket {
    Bytes bytes;
    bool end;
    size_t framesAfter;
};

// The presentation time feedMarked gives the packet of that index (from 0): each packet its own.
inline TkCore::Timeval markedPacketTime(int index)
{
    return TkCore::Timeval(1, index);
}

// Feeds the packets in order to a new context of the module that delivers to h, each with its own time, checking
// the pictures delivered after each, then flushes the context.
inline void feedMarked(IPacketizerModule &module, int32_t type, Handler &h, const std::vector<MarkedPacket> &packets)
{
    std::unique_ptr<IPacketizerModuleContext> context(module.createContext(PacketType(type)));
    context->setHandler(&h);
    int index = 0;
    for (const MarkedPacket &p : packets) {
        PacketBuffer packet(PacketBuffer::wrap, PacketType(type), int32_t(p.bytes.size()), p.bytes.data());
        packet.setPresentationTime(markedPacketTime(index++));
        packet.setAccessUnitEnd(p.end);
        ASSERT_TRUE(context->packetize(&packet));
        EXPECT_EQ(h.frames.size(), p.framesAfter);
    }
    ASSERT_TRUE(context->flush());
}

} // namespace PacketizerTest
