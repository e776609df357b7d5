#pragma once
// Demultiplexer family: cuts the bytes an access module delivers into packets
// and hands each, with its elementary stream index, to the handler.

#include "media/modules/IModule.h"
#include "media/modules/IModuleContext.h"
#include "media/modules/IModuleDataInfos.h"
#include "media/modules/ModuleError.h"

#include <cstdint>

class IDemuxModuleContext;
class PacketBuffer;

// Container types announced by the access modules.
namespace ContainerType
{
constexpr int32_t WholeFrames = 1;
constexpr int32_t HttpMultipart = 3;
constexpr int32_t VMSFile = 6;
constexpr int32_t Foxstream = 7;
} // namespace ContainerType

// Bits of the word passed with each chunk.
namespace DemuxFlags
{
constexpr int32_t FrameEnd = 0x1;
constexpr int32_t StreamClosed = 0x2;
// The chunk's block was allocated with malloc and may be adopted.
constexpr int32_t Adoptable = 0x10;
// Answer: the block was adopted; the caller must no longer free it.
constexpr int32_t Adopted = 0x20;
constexpr int32_t IgnoreFrameHeaders = 0x40;
} // namespace DemuxFlags

class IDemuxModule : public IModule
{
public:
    IDemuxModule(const char *name, TkThreading::IModuleThreading *threading) : IModule(name, threading) {}
    ~IDemuxModule() override;

    virtual IDemuxModuleContext *createContext(int32_t containerType, int32_t flags) = 0;
    virtual bool supports(int32_t containerType) const = 0;
    virtual bool demux(IDemuxModuleContext *context, const uint8_t *data, uint32_t length, int32_t *flags,
                       IModuleDataInfos *infos) = 0;
};

class IDemuxModuleHandler
{
public:
    IDemuxModuleHandler() = default;
    virtual ~IDemuxModuleHandler();
    // The packet is lent for the call; the demultiplexer deletes it afterwards.
    virtual bool onDemuxedPacket(int32_t streamIndex, PacketBuffer *packet) = 0;
    virtual void onError(const ModuleError &error) = 0;
};

class IDemuxModuleContext : public IModuleContext
{
public:
    // Packet types given to the context's JPEG packets.
    enum JpegPacketType : int32_t { JpegUndecided = 0, JpegPlain = 1, JpegMxPEG = 2 };

    IDemuxModuleContext(IModule *module, int32_t containerType, int32_t flags);
    ~IDemuxModuleContext() override;

    int32_t containerType() const { return m_containerType; }
    int32_t flags() const { return m_flags; }
    int32_t jpegPacketType() const { return m_jpegPacketType; }
    void setHandler(IDemuxModuleHandler *handler) { m_handler = handler; }
    IDemuxModuleHandler *handler() const { return m_handler; }

    bool demux(const uint8_t *data, uint32_t length, int32_t *flags, IModuleDataInfos *infos);
    // Types JPEG packets once per context (MxPEG or plain), fills a missing
    // presentation time, then hands the packet to the handler.
    bool notifyPacket(int32_t streamIndex, PacketBuffer *packet);
    void notifyError(const ModuleError &error);

private:
    int32_t m_containerType;
    int32_t m_flags;
    IDemuxModuleHandler *m_handler = nullptr;
    int32_t m_jpegPacketType = JpegUndecided;
};
