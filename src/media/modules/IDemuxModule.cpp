/*
 * Chunks go from the context to its module through demux, and the packets cut from them come back
 * through notifyPacket, which settles their type and presentation time before the handler sees
 * them. The JPEG verdict is kept in the context, so one packet can decide the type of later ones.
 */
#include "media/modules/IDemuxModule.h"

#include "media/types/MxPEGUtils.h"
#include "media/types/PacketBuffer.h"

IDemuxModule::~IDemuxModule() = default;

IDemuxModuleHandler::~IDemuxModuleHandler() = default;

IDemuxModuleContext::IDemuxModuleContext(IModule *module, int32_t containerType, int32_t flags)
    : IModuleContext(module, 0), m_containerType(containerType), m_flags(flags)
{
}

IDemuxModuleContext::~IDemuxModuleContext() = default;

bool IDemuxModuleContext::demux(const uint8_t *data, uint32_t length, int32_t *flags, IModuleDataInfos *infos)
{
    return static_cast<IDemuxModule *>(module())->demux(this, data, length, flags, infos);
}

bool IDemuxModuleContext::notifyPacket(int32_t streamIndex, PacketBuffer *packet)
{
    if (!packet)
        return false;
    if (packet->packetType().value() == PacketType::WholeFrame) {
        // Data that is not video gets code 0, so that its own code is not compared with the JPEG
        // and MxPEG ones.
        const uint32_t code = packet->dataType().isVideo() ? packet->dataType().code() : 0;
        if (code == DataType::VideoJPEG || code == DataType::VideoMJPG) {
            // A JPEG stream is judged once, on its first JPEG packet.
            if (m_jpegPacketType == JpegUndecided) {
                MxPEGFrameInfos infos;
                m_jpegPacketType = MxPEGUtils::parseFrame(*packet, infos) ? JpegMxPEG : JpegPlain;
            }
            // The stored number is used directly as a packet type, so the JpegPacketType values
            // must stay in step with PacketType. The verdict ignores streamIndex: once it is 2,
            // later whole JPEG frames of other streams get 2 as well.
            packet->setPacketType(PacketType(m_jpegPacketType));
        } else if (code == DataType::VideoMXPG) {
            packet->setPacketType(PacketType(PacketType::MxPEG));
        }
    }
    if (packet->presentationTime().isNull())
        packet->setPresentationTime(packet->timestamp());
    return m_handler ? m_handler->onDemuxedPacket(streamIndex, packet) : false;
}

void IDemuxModuleContext::notifyError(const ModuleError &error)
{
    if (m_handler)
        m_handler->onError(error);
}
