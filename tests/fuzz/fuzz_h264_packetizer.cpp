// Packets of H.264 data through the H.264 depacketizer: the input is cut into
// packets at every "PKT" or "PKM" mark (a packet ending its access unit), then
// the stream is flushed.
#include "fuzz_support.h"
#include "media/modules/packetizers/H264Packetizer.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "support/QIModuleThreading.h"
#include "toolkit/core/Log.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TkCore::setLogHandler(&FuzzSupport::silentLog);
    if (size > 1024 * 1024)
        return 0;
    QIModuleThreading threading;
    H264PacketizerModule module(&threading);
    FuzzSupport::DiscardingPacketizerSink sink;
    std::unique_ptr<IPacketizerModuleContext> context(module.createContext(PacketType(PacketType::H264)));
    context->setHandler(&sink);
    FuzzSupport::feedMarkedPackets(*context, PacketType::H264, data, size);
    return 0;
}
