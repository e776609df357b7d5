#pragma once
// Demultiplexer of container type 1: every access chunk, or every run of
// chunks up to one marked as the frame's end, is one packet.

#include "media/modules/IDemuxModule.h"
#include "toolkit/core/Geometry.h"
#include "toolkit/core/Timeval.h"

#include <cstdint>

class DummyDemuxModuleContext : public IDemuxModuleContext
{
public:
    // A frame that grows past this is dropped: a stream whose frames never end
    // must not take all memory.
    static constexpr int32_t DefaultMaxFrameSize = 64 * 1024 * 1024;

    DummyDemuxModuleContext(IModule *module, int32_t containerType, int32_t flags);
    ~DummyDemuxModuleContext() override;

    void setMaxFrameSize(int32_t bytes) { m_maxFrameSize = bytes; }
    int32_t maxFrameSize() const { return m_maxFrameSize; }
    // Device quirk, off by default: a JPEG whose SOF0 states a height of 2048
    // is filed as 1536 high (rewritten in the packet's own copy only).
    void setJpegHeightQuirk(bool enabled) { m_jpegHeightQuirk = enabled; }
    bool jpegHeightQuirk() const { return m_jpegHeightQuirk; }

private:
    friend class DummyDemuxModule;

    void dropPending();

    int32_t m_streamIndex = -1;
    PacketBuffer *m_pending = nullptr;
    TkCore::Timeval m_pendingPacketTime;
    TkCore::Timeval m_pendingFrameTime;
    TkCore::Timeval m_pendingMetadataTime;
    TkCore::Size m_pendingSize;
    int32_t m_maxFrameSize = DefaultMaxFrameSize;
    bool m_jpegHeightQuirk = false;
};

class DummyDemuxModule : public IDemuxModule
{
public:
    explicit DummyDemuxModule(TkThreading::IModuleThreading *threading);
    ~DummyDemuxModule() override;

    IDemuxModuleContext *createContext(int32_t containerType, int32_t flags) override;
    bool supports(int32_t containerType) const override;
    // Flags 0x11 on a chunk that starts a frame: the block is adopted and 0x20
    // is set in the caller's flags; bit 0 alone: the bytes are lent for the call.
    bool demux(IDemuxModuleContext *context, const uint8_t *data, uint32_t length, int32_t *flags,
               IModuleDataInfos *infos) override;
};
