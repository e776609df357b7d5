#pragma once
// Depacketizer of packet type 1: every packet already is one whole frame.

#include "media/modules/IPacketizerModule.h"

#include <cstdint>

class DummyPacketizerModuleContext : public IPacketizerModuleContext
{
public:
    DummyPacketizerModuleContext(IModule *module, const PacketType &type) : IPacketizerModuleContext(module, type) {}
    ~DummyPacketizerModuleContext() override;

    int32_t frameCount() const { return m_frameCount; }

private:
    friend class DummyPacketizerModule;
    int32_t m_frameCount = 0;
};

class DummyPacketizerModule : public IPacketizerModule
{
public:
    explicit DummyPacketizerModule(TkThreading::IModuleThreading *threading);
    ~DummyPacketizerModule() override;

    IPacketizerModuleContext *createContext(const PacketType &type) override;
    bool supports(const PacketType &type) const override;
    bool packetize(IPacketizerModuleContext *context, PacketBuffer *packet) override;
};

// Copies what a demultiplexer noted on a packet into new frame metadata.
class FrameMeta;
FrameMeta *frameMetaFromPacket(const PacketBuffer &packet, int32_t sequence, bool withPoints);
