#include "media/modules/packetizers/H264Packetizer.h"

#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "media/types/PacketBuffer.h"
#include "toolkit/core/ByteBuffer.h"
#include "toolkit/core/Log.h"

#include <cstdlib>

H264PacketizerModuleContext::~H264PacketizerModuleContext() = default;

bool H264PacketizerModuleContext::deliver(const PacketBuffer *packet)
{
    if (!m_repack.hasFrame())
        return true;
    const TkCore::Timeval presentationTime = m_repack.presentationTime();
    const TkCore::Timeval metadataTime = m_repack.metadataTime();
    TkCore::ByteBuffer *bytes = m_repack.takeFrame();
    if (!bytes)
        return true;
    const uint32_t size = bytes->size();
    void *block = bytes->detach();
    delete bytes;
    auto *frame = new FrameBuffer(FrameBuffer::adopt, DataType::video(DataType::VideoH264), int32_t(size), block);
    frame->setTimestamp(presentationTime);
    frame->setKeyFrame(H264Utils::isKeyFrame(*frame));
    if (!m_repack.size().isNull())
        m_lastFrameSize = m_repack.size();

    ++m_frameCount;
    auto *meta = new FrameMeta();
    meta->setSequence(m_frameCount);
    meta->setTimestamp(metadataTime);
    meta->setFrameSize(m_lastFrameSize);
    if (packet) {
        meta->setBlocks(packet->blocks(), 1);
        meta->setText(packet->text());
        meta->setLicensePlates(packet->licensePlates());
        meta->setRecognizedObjects(packet->recognizedObjects());
        meta->setGhostFrame(packet->isGhostFrame());
    }
    return notifyPacketized(frame, meta);
}

bool H264PacketizerModuleContext::push(const uint8_t *unit, size_t length, const H264NalUnitMetaInfos &infos,
                                       const PacketBuffer *packet)
{
    m_repack.pushNalUnit(unit, uint32_t(length), infos);
    return deliver(packet);
}

bool H264PacketizerModuleContext::packetize(PacketBuffer *packet)
{
    H264NalUnitMetaInfos infos;
    infos.setPresentationTime(packet->presentationTime());
    infos.setMetadataTime(packet->metadataTime().isNull() ? packet->timestamp() : packet->metadataTime());

    const uint8_t *data = packet->data();
    size_t remaining = (data && packet->size() > 0) ? size_t(packet->size()) : 0;
    while (remaining > 3) {
        // A start code counts only when at least one byte follows it.
        size_t i = 0;
        bool found = false;
        for (; i + 4 <= remaining; ++i) {
            if (data[i + 2] > 1) {
                i += 2;
                continue;
            }
            if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1) {
                found = true;
                break;
            }
        }
        if (!found)
            break;
        size_t codeLength = 3;
        if (i > 0 && data[i - 1] == 0) {
            --i;
            codeLength = 4;
        }
        if (i > 0 && !push(data, i, infos, packet))
            return false;
        data += i + codeLength;
        remaining -= i + codeLength;
    }
    if (remaining > 0 && !push(data, remaining, infos, packet))
        return false;
    if (packet->isAccessUnitEnd()) {
        // The sender marked the picture's end: it need not wait for the next picture to begin.
        m_repack.endPicture();
        return deliver(packet);
    }
    return true;
}

bool H264PacketizerModuleContext::flushPending()
{
    m_repack.closeFrame(true);
    return deliver(nullptr);
}

H264PacketizerModule::H264PacketizerModule(TkThreading::IModuleThreading *threading)
    : IPacketizerModule("h264-packetizer", threading)
{
}

H264PacketizerModule::~H264PacketizerModule() = default;

IPacketizerModuleContext *H264PacketizerModule::createContext(const PacketType &type)
{
    return new H264PacketizerModuleContext(this, type);
}

bool H264PacketizerModule::supports(const PacketType &type) const
{
    return type.value() == PacketType::H264;
}

bool H264PacketizerModule::packetize(IPacketizerModuleContext *context, PacketBuffer *packet)
{
    if (!packet || !supports(packet->packetType()))
        return false;
    auto *c = dynamic_cast<H264PacketizerModuleContext *>(context);
    if (!c)
        return false;
    return c->packetize(packet);
}

bool H264PacketizerModule::flush(IPacketizerModuleContext *context)
{
    auto *c = dynamic_cast<H264PacketizerModuleContext *>(context);
    return c ? c->flushPending() : false;
}
