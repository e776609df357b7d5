#include "media/modules/demux/DummyDemux.h"

#include "media/types/PacketBuffer.h"
#include "toolkit/core/Log.h"

namespace
{

// Where a baseline JPEG of the quirky devices keeps its SOF0 marker and height.
constexpr uint32_t QuirkSofOffset = 158;
constexpr uint32_t QuirkHeightOffset = 163;

bool hasQuirkHeight(const IModuleDataInfos &infos, const uint8_t *data, uint32_t length)
{
    return infos.dataType.isVideo() && infos.dataType.code() == DataType::VideoJPEG && length > 164 &&
           data[QuirkSofOffset] == 0xFF && data[QuirkSofOffset + 1] == 0xC0 && data[QuirkHeightOffset] == 0x08 &&
           data[QuirkHeightOffset + 1] == 0x00;
}

} // namespace

DummyDemuxModuleContext::DummyDemuxModuleContext(IModule *module, int32_t containerType, int32_t flags)
    : IDemuxModuleContext(module, containerType, flags)
{
}

DummyDemuxModuleContext::~DummyDemuxModuleContext()
{
    delete m_pending;
}

void DummyDemuxModuleContext::dropPending()
{
    delete m_pending;
    m_pending = nullptr;
    m_streamIndex = -1;
    m_pendingPacketTime.clear();
    m_pendingFrameTime.clear();
    m_pendingMetadataTime.clear();
}

DummyDemuxModule::DummyDemuxModule(TkThreading::IModuleThreading *threading) : IDemuxModule("dummy-demux", threading) {}

DummyDemuxModule::~DummyDemuxModule() = default;

IDemuxModuleContext *DummyDemuxModule::createContext(int32_t containerType, int32_t flags)
{
    return new DummyDemuxModuleContext(this, containerType, flags);
}

bool DummyDemuxModule::supports(int32_t containerType) const
{
    return containerType == ContainerType::WholeFrames;
}

bool DummyDemuxModule::demux(IDemuxModuleContext *context, const uint8_t *data, uint32_t length, int32_t *flags,
                             IModuleDataInfos *infos)
{
    auto *c = dynamic_cast<DummyDemuxModuleContext *>(context);
    if (!c) {
        TkCore::logError("[DummyDemux] Context is not dummy demux context");
        return false;
    }
    if (!infos || (!data && length > 0)) {
        TkCore::logError("[DummyDemux] Chunk without data information or bytes");
        return false;
    }
    const int32_t callFlags = flags ? *flags : 0;
    const uint32_t cap = c->m_maxFrameSize > 0 ? uint32_t(c->m_maxFrameSize) : 0;

    bool appendChunk = true;
    if (!c->m_pending) {
        if (length > cap) {
            TkCore::logError("[DummyDemux] Frame of %u bytes is above the limit of %u bytes, dropped", length, cap);
            return false;
        }
        const int32_t size = int32_t(length);
        if (flags && hasFlags(callFlags, DemuxFlags::FrameEnd | DemuxFlags::Adoptable)) {
            // The caller handed over a malloc'd block.
            *flags |= DemuxFlags::Adopted;
            c->m_pending = new PacketBuffer(PacketBuffer::adopt, infos->packetType, size, const_cast<uint8_t *>(data));
            appendChunk = false;
        } else if (callFlags & DemuxFlags::FrameEnd) {
            c->m_pending = new PacketBuffer(PacketBuffer::wrap, infos->packetType, size, data);
            appendChunk = false;
        } else {
            c->m_pending = new PacketBuffer(infos->packetType, size);
        }
        c->m_pending->setDataType(infos->dataType);
        c->m_pending->setBlocks(infos->motionBlocks);
        c->m_pending->setText(infos->transformationMode);
        c->m_pending->setGhostFrame(infos->ghostFrame);
        c->m_streamIndex = infos->streamIndex;
    }

    if (c->m_pendingPacketTime.isNull())
        c->m_pendingPacketTime = infos->packetTime;
    if (c->m_pendingFrameTime.isNull())
        c->m_pendingFrameTime = infos->frameTime;
    if (c->m_pendingMetadataTime.isNull())
        c->m_pendingMetadataTime = infos->metadataTime;
    // A stated size wins, so a resolution change takes effect; sources that
    // state it once keep it.
    if (!infos->size.isNull())
        c->m_pendingSize = infos->size;

    if (appendChunk && length > 0) {
        if (uint64_t(c->m_pending->size()) + length > cap) {
            TkCore::logError("[DummyDemux] Frame grew above %u bytes without an end, dropped", cap);
            c->dropPending();
            return false;
        }
        bool ok;
        if (c->m_jpegHeightQuirk && hasQuirkHeight(*infos, data, length)) {
            const uint8_t height = 0x06;
            ok = c->m_pending->append(QuirkHeightOffset, data) && c->m_pending->append(1, &height) &&
                 c->m_pending->append(length - QuirkHeightOffset - 1, data + QuirkHeightOffset + 1);
        } else {
            ok = c->m_pending->append(length, data);
        }
        if (!ok) {
            c->dropPending();
            return false;
        }
    }

    if (!(callFlags & DemuxFlags::FrameEnd))
        return true;

    PacketBuffer *packet = c->m_pending;
    c->m_pending = nullptr;
    packet->setTimestamp(c->m_pendingPacketTime);
    packet->setPresentationTime(c->m_pendingFrameTime);
    packet->setMetadataTime(c->m_pendingMetadataTime);
    packet->setFrameSize(c->m_pendingSize);
    packet->setAccessUnitEnd(infos->accessUnitEnd);
    const int32_t streamIndex = c->m_streamIndex;
    c->dropPending();
    const bool result = c->notifyPacket(streamIndex, packet);
    delete packet;
    return result;
}
