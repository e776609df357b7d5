// One packet of MxPEG data through the MxPEG depacketizer; the handler frees
// the video frame at once, so the audio must already be copied.
#include "fuzz_support.h"
#include "media/modules/packetizers/MxPEGPacketizer.h"
#include "media/types/FrameBuffer.h"
#include "media/types/FrameMeta.h"
#include "media/types/PacketBuffer.h"
#include "support/QIModuleThreading.h"
#include "toolkit/core/Log.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TkCore::setLogHandler(&FuzzSupport::silentLog);
    if (size > 1024 * 1024)
        return 0;
    QIModuleThreading threading;
    // No logs folder: bad samples are not written anywhere.
    MxPEGPacketizerModule module(&threading);
    FuzzSupport::DiscardingPacketizerSink sink;
    std::unique_ptr<IPacketizerModuleContext> context(module.createContext(PacketType(2)));
    context->setHandler(&sink);
    for (int round = 0; round < 2; ++round) {
        PacketBuffer packet(PacketType(2), int32_t(size));
        packet.append(size, data);
        packet.setTimestamp(TkCore::Timeval(1, 0));
        packet.setGhostFrame(round == 1);
        context->packetize(&packet);
    }
    return 0;
}
