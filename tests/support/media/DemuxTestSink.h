/*
 * Stands in for both receivers in the demultiplexer chain. Each packet is copied into a plain
 * record first; whole-frame packets can then go through a real dummy packetizer, which reports its
 * frames back to the same object. Tests set the two public switches and read the two lists.
 */
#pragma once
// Keeps copies of everything the demultiplexers under test hand on, and can
// pass the packets on through the dummy depacketizer.

#include "media/modules/IDemuxModule.h"
#include "media/modules/packetizers/DummyPacketizer.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "media/types/PacketBuffer.h"
#include "support/QIModuleThreading.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace DemuxTest
{

using Bytes = std::vector<uint8_t>;

// Holds values rather than the packet pointer, so a test can look at it after the demultiplexer
// has moved on.
struct PacketCopy {
    int32_t streamIndex = -1;
    int32_t packetType = 0;
    Bytes bytes;
    DataType dataType;
    TkCore::Timeval timestamp;
    TkCore::Timeval presentationTime;
    TkCore::Timeval metadataTime;
    TkCore::Block8 blocks;
    TkCore::String text;
    TkCore::Vector<TkCore::LicensePlate> plates;
    TkCore::Vector<TkCore::RecognizedObject> objects;
    TkCore::StaticPointList points;
    bool ghost = false;
};

struct FrameCopy {
    int32_t size = 0;
    TkCore::Size frameSize;
};

// The threading object is declared before the packetizer that takes its address, and the context
// last, so destruction runs from the context back to the threading. Keep that order.
class Sink : public IDemuxModuleHandler, public IPacketizerModuleHandler
{
public:
    Sink() : m_packetizer(&m_threading)
    {
        m_packetizer.initialize();
        m_context.reset(m_packetizer.createContext(PacketType(PacketType::WholeFrame)));
        m_context->setHandler(this);
    }

    bool onDemuxedPacket(int32_t streamIndex, PacketBuffer *packet) override
    {
        PacketCopy c;
        c.streamIndex = streamIndex;
        c.packetType = packet->packetType().value();
        // An empty packet is still recorded, with no bytes.
        if (packet->size() > 0)
            c.bytes.assign(packet->data(), packet->data() + packet->size());
        c.dataType = packet->dataType();
        c.timestamp = packet->timestamp();
        c.presentationTime = packet->presentationTime();
        c.metadataTime = packet->metadataTime();
        c.blocks = packet->blocks();
        c.text = packet->text();
        c.plates = packet->licensePlates();
        c.objects = packet->recognizedObjects();
        c.points = packet->points();
        c.ghost = packet->isGhostFrame();
        packets.push_back(c);
        // Other packet types are recorded but not passed on, as the context was created for whole
        // frames.
        if (depacketize && packet->packetType().value() == PacketType::WholeFrame)
            m_context->packetize(packet);
        // The answer is given after recording, so a packet refused with false is in the list too.
        return answer;
    }
    void onError(const ModuleError &) override {}
    bool onPacketized(FrameBuffer *frame, FrameMeta *meta) override
    {
        // Both sizes are read before the deletes; this handler owns the frame and its meta.
        frames.push_back(FrameCopy{frame->size(), meta->frameSize()});
        delete frame;
        delete meta;
        return true;
    }

    std::vector<PacketCopy> packets;
    std::vector<FrameCopy> frames;
    bool answer = true;
    bool depacketize = false;

private:
    QIModuleThreading m_threading;
    DummyPacketizerModule m_packetizer;
    std::unique_ptr<IPacketizerModuleContext> m_context;
};

// Goes by the string's length, so zero bytes inside the text are kept.
inline Bytes bytesOf(const std::string &text)
{
    return Bytes(text.begin(), text.end());
}

} // namespace DemuxTest
