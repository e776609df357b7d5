#pragma once
// Depacketizer of packet type 3: H.264 NAL units (one per packet without a
// start code, or Annex B pieces) become whole Annex B pictures of type
// "H264". A picture is delivered at the end of a packet that ends its
// access unit (the RTP marker bit), else when the next one begins, or at a flush.

#include "media/modules/IPacketizerModule.h"
#include "media/types/H264Utils.h"
#include "toolkit/core/Geometry.h"

#include <cstdint>

class H264PacketizerModuleContext : public IPacketizerModuleContext
{
public:
    H264PacketizerModuleContext(IModule *module, const PacketType &type) : IPacketizerModuleContext(module, type) {}
    ~H264PacketizerModuleContext() override;

    bool packetize(PacketBuffer *packet);
    // Delivers the picture still being assembled.
    bool flushPending();

    int32_t frameCount() const { return m_frameCount; }
    const TkCore::Size &lastFrameSize() const { return m_lastFrameSize; }
    H264RepackFrame &repackFrame() { return m_repack; }

private:
    bool push(const uint8_t *unit, size_t length, const H264NalUnitMetaInfos &infos, const PacketBuffer *packet);
    bool deliver(const PacketBuffer *packet);

    int32_t m_frameCount = 0;
    H264RepackFrame m_repack;
    TkCore::Size m_lastFrameSize;
};

class H264PacketizerModule : public IPacketizerModule
{
public:
    explicit H264PacketizerModule(TkThreading::IModuleThreading *threading);
    ~H264PacketizerModule() override;

    IPacketizerModuleContext *createContext(const PacketType &type) override;
    bool supports(const PacketType &type) const override;
    bool packetize(IPacketizerModuleContext *context, PacketBuffer *packet) override;
    bool flush(IPacketizerModuleContext *context) override;
};
