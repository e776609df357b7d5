#include "media/modules/packetizers/DummyPacketizer.h"

#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "media/types/PacketBuffer.h"
#include "toolkit/core/Log.h"

FrameMeta *frameMetaFromPacket(const PacketBuffer &packet, int32_t sequence, bool withPoints)
{
    auto *meta = new FrameMeta();
    meta->setSequence(sequence);
    meta->setTimestamp(packet.metadataTime().isNull() ? packet.timestamp() : packet.metadataTime());
    meta->setFrameSize(packet.frameSize());
    meta->setBlocks(packet.blocks(), 1);
    meta->setText(packet.text());
    if (withPoints)
        meta->setPoints(packet.points());
    meta->setLicensePlates(packet.licensePlates());
    meta->setRecognizedObjects(packet.recognizedObjects());
    meta->setGhostFrame(packet.isGhostFrame());
    return meta;
}

DummyPacketizerModuleContext::~DummyPacketizerModuleContext() = default;

DummyPacketizerModule::DummyPacketizerModule(TkThreading::IModuleThreading *threading)
    : IPacketizerModule("dummy-packetizer", threading)
{
}

DummyPacketizerModule::~DummyPacketizerModule() = default;

IPacketizerModuleContext *DummyPacketizerModule::createContext(const PacketType &type)
{
    return new DummyPacketizerModuleContext(this, type);
}

bool DummyPacketizerModule::supports(const PacketType &type) const
{
    return type.value() == PacketType::WholeFrame;
}

bool DummyPacketizerModule::packetize(IPacketizerModuleContext *context, PacketBuffer *packet)
{
    if (!packet || !supports(packet->packetType()))
        return false;
    auto *c = dynamic_cast<DummyPacketizerModuleContext *>(context);
    if (!c) {
        TkCore::logError("[Packetizer] Context is not dummy packetizer context");
        return false;
    }
    ++c->m_frameCount;
    const int32_t size = packet->size();
    auto *frame = new FrameBuffer(FrameBuffer::adopt, packet->dataType(), size, packet->takeData());
    frame->setTimestamp(packet->presentationTime());
    FrameMeta *meta = frameMetaFromPacket(*packet, c->m_frameCount, true);
    return c->notifyPacketized(frame, meta);
}
