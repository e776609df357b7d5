// Chunks of a whole-frame stream through the dummy demultiplexer and the
// depacketizer it selects. Input: records of [flags byte][length byte][bytes].
#include "fuzz_support.h"
#include "media/modules/demux/DummyDemux.h"
#include "media/modules/packetizers/DummyPacketizer.h"
#include "media/modules/packetizers/MxPEGPacketizer.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "media/types/PacketBuffer.h"
#include "support/QIModuleThreading.h"
#include "toolkit/core/Log.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{

// Closes the loop between the demultiplexer and the two depacketizers. A demultiplexed packet goes
// to the MxPEG context when its packet type is 2 and to the dummy context otherwise; finished
// frames come back to the same object, which owns and deletes them. The modules must outlive the
// sink, and the sink must outlive the demultiplexer context that points to it, which the order of
// the locals in the entry function ensures.
class Sink : public IDemuxModuleHandler, public IPacketizerModuleHandler
{
public:
    Sink(IPacketizerModule &dummy, IPacketizerModule &mxpeg)
        : m_dummy(dummy.createContext(PacketType(1))), m_mxpeg(mxpeg.createContext(PacketType(2)))
    {
        m_dummy->setHandler(this);
        m_mxpeg->setHandler(this);
        m_mxpeg->setTimeCheckDisabled(false);
    }
    bool onDemuxedPacket(int32_t, PacketBuffer *packet) override
    {
        return packet->packetType().value() == 2 ? m_mxpeg->packetize(packet) : m_dummy->packetize(packet);
    }
    void onError(const ModuleError &) override {}
    bool onPacketized(FrameBuffer *frame, FrameMeta *meta) override
    {
        delete frame;
        delete meta;
        return true;
    }

private:
    std::unique_ptr<IPacketizerModuleContext> m_dummy;
    std::unique_ptr<IPacketizerModuleContext> m_mxpeg;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TkCore::setLogHandler(&FuzzSupport::silentLog);
    QIModuleThreading threading;
    DummyDemuxModule demux(&threading);
    DummyPacketizerModule dummy(&threading);
    MxPEGPacketizerModule mxpeg(&threading);
    Sink sink(dummy, mxpeg);
    std::unique_ptr<DummyDemuxModuleContext> context(static_cast<DummyDemuxModuleContext *>(demux.createContext(1, 0)));
    context->setHandler(&sink);
    context->setMaxFrameSize(4096);
    context->setJpegHeightQuirk(size > 0 && (data[0] & 0x80));

    size_t pos = 0;
    int64_t second = 0;
    while (pos + 2 <= size) {
        const uint8_t control = data[pos];
        size_t length = data[pos + 1];
        pos += 2;
        // A length byte beyond the end is cut to what is left: 200 with 3 bytes remaining becomes
        // 3.
        if (length > size - pos)
            length = size - pos;
        // The top two bits give a first argument from -1 to 2. Time advances by one second per
        // record, so timestamps strictly increase.
        IModuleDataInfos infos(int32_t(control >> 6) - 1, PacketType(1), TkCore::Timeval(++second, 0));
        infos.dataType = (control & 0x04) ? DataType::video(DataType::VideoMXPG) : DataType::video(DataType::VideoJPEG);
        if (control & 0x08)
            infos.size = TkCore::Size(control, length);
        int32_t flags = control & 0x11;
        if (flags & 0x10) {
            // At least one byte is requested, because malloc(0) may return null.
            auto *block = static_cast<uint8_t *>(std::malloc(length ? length : 1));
            std::memcpy(block, data + pos, length);
            context->demux(block, uint32_t(length), &flags, &infos);
            // The mask above never lets 0x20 in from the input, so when it is set here the call
            // has set it, and the block is no longer ours to free.
            if (!(flags & 0x20))
                std::free(block);
        } else {
            context->demux(data + pos, uint32_t(length), &flags, &infos);
        }
        pos += length;
    }
    return 0;
}
