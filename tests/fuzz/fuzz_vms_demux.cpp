// VMS record streams through their demultiplexer. Input: [chunk size byte]
// [cap byte], then the stream, fed in chunks of that size.
#include "fuzz_support.h"
#include "media/modules/demux/VmsFileDemux.h"
#include "media/types/PacketBuffer.h"
#include "support/QIModuleThreading.h"
#include "toolkit/core/Log.h"

#include <memory>

namespace
{

class Sink : public IDemuxModuleHandler
{
public:
    bool onDemuxedPacket(int32_t, PacketBuffer *packet) override
    {
        volatile uint8_t last = packet->size() > 0 ? packet->data()[packet->size() - 1] : 0;
        (void)last;
        return packet->size() != 7;
    }
    void onError(const ModuleError &) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    TkCore::setLogHandler(&FuzzSupport::silentLog);
    QIModuleThreading threading;
    VMSFileDemuxModule module(&threading);
    Sink sink;
    std::unique_ptr<VMSFileDemuxModuleContext> context(
        static_cast<VMSFileDemuxModuleContext *>(module.createContext(6, 0)));
    context->setHandler(&sink);
    // Small caps reach the dropping paths with small inputs.
    context->setMaxRecordSize(uint32_t(data[1]) * 16 + 1);
    const size_t chunk = size_t(data[0]) + 1;
    for (size_t at = 2; at < size; at += chunk) {
        const size_t n = size - at < chunk ? size - at : chunk;
        IModuleDataInfos infos(-1, PacketType(1), TkCore::Timeval(int64_t(at), 0));
        context->demux(data + at, uint32_t(n), nullptr, &infos);
    }
    return 0;
}
