// A multipart server stream through its demultiplexer. Input: [flags byte]
// [chunk size byte], then the stream, fed in chunks of that size.
#include "fuzz_support.h"
#include "media/modules/demux/HttpMultipartDemux.h"
#include "media/types/PacketBuffer.h"
#include "support/QIModuleThreading.h"
#include "toolkit/core/Log.h"

#include <memory>

namespace
{

// Cuts the stream into equal chunks for the demultiplexer and receives its packets in a sink that
// reads their attached data.
class Sink : public IDemuxModuleHandler
{
public:
    bool onDemuxedPacket(int32_t, PacketBuffer *packet) override
    {
        // Touch what the demultiplexer attached.
        volatile int sum = packet->size() + packet->blocks().countSetBits() + packet->text().length() +
                           int(packet->licensePlates().size()) + int(packet->recognizedObjects().size());
        (void)sum;
        // Packets of exactly three bytes are refused, so that the false answer is exercised too.
        return packet->size() != 3;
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
    HttpMultipartDemuxModule module(&threading);
    Sink sink;
    // Declared after the module and the sink, the context is destroyed before both.
    std::unique_ptr<IDemuxModuleContext> context(module.createContext(3, data[0] & 7));
    context->setHandler(&sink);
    // Adding one gives 1 to 256 bytes, so the loop always advances. With 12 input bytes and a
    // chunk of 4, the calls start at 2, 6 and 10, and the last carries 2 bytes.
    const size_t chunk = size_t(data[1]) + 1;
    int32_t callFlags = data[0] & 0x40;
    for (size_t at = 2; at < size; at += chunk) {
        const size_t n = size - at < chunk ? size - at : chunk;
        IModuleDataInfos infos(-1, PacketType(1), TkCore::Timeval(int64_t(at), 0));
        // The call gets a pointer to the flags, so a fresh copy makes every chunk start from the
        // same value.
        int32_t flags = callFlags;
        context->demux(data + at, uint32_t(n), &flags, &infos);
    }
    return 0;
}
