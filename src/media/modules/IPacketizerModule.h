#pragma once
// Depacketizer family: turns the packets of one elementary stream into whole
// compressed frames with their metadata. Every frame leaves through
// IPacketizerModuleContext::notifyPacketized.

#include "media/modules/IModule.h"
#include "media/modules/IModuleContext.h"
#include "media/types/PacketType.h"
#include "toolkit/core/Timeval.h"

#include <cstdint>

class FrameBuffer;
class FrameMeta;
class IPacketizerModuleContext;
class PacketBuffer;

class IPacketizerModule : public IModule
{
public:
    IPacketizerModule(const char *name, TkThreading::IModuleThreading *threading) : IModule(name, threading) {}
    ~IPacketizerModule() override;

    virtual IPacketizerModuleContext *createContext(const PacketType &type) = 0;
    virtual bool supports(const PacketType &type) const = 0;
    // False for a null packet or one of another type, without touching the context.
    virtual bool packetize(IPacketizerModuleContext *context, PacketBuffer *packet) = 0;
    // No more packets will come (end of a file or replay): deliver what is
    // complete but still held. Nothing to do for packets that are whole frames.
    virtual bool flush(IPacketizerModuleContext *context);
};

class IPacketizerModuleHandler
{
public:
    IPacketizerModuleHandler() = default;
    virtual ~IPacketizerModuleHandler();
    // Both objects belong to the handler from the call on, whatever it answers.
    virtual bool onPacketized(FrameBuffer *frame, FrameMeta *meta) = 0;
};

class IPacketizerModuleContext : public IModuleContext
{
public:
    IPacketizerModuleContext(IModule *module, const PacketType &type);
    ~IPacketizerModuleContext() override;

    void setHandler(IPacketizerModuleHandler *handler) { m_handler = handler; }
    IPacketizerModuleHandler *handler() const { return m_handler; }
    void setTimeCheckDisabled(bool disabled) { m_timeCheckDisabled = disabled; }
    bool timeCheckDisabled() const { return m_timeCheckDisabled; }
    const PacketType &packetType() const { return m_packetType; }
    const TkCore::Timeval &previousFrameTime() const { return m_previousFrameTime; }

    bool packetize(PacketBuffer *packet);
    bool flush();
    // Sets key flag and picture size from the frame's bytes, repairs missing or
    // non-increasing times, and hands both objects to the handler (deleting
    // them when there is none).
    bool notifyPacketized(FrameBuffer *frame, FrameMeta *meta);

private:
    PacketType m_packetType;
    bool m_timeCheckDisabled = true;
    TkCore::Timeval m_previousFrameTime;
    IPacketizerModuleHandler *m_handler = nullptr;
};
