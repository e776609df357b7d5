// The analysis server's text stream through its demultiplexer, paced by a
// clock that never sleeps. Input: [chunk size byte], then the stream.
#include "fuzz_support.h"
#include "media/modules/demux/FoxstreamDemux.h"
#include "media/types/PacketBuffer.h"
#include "support/QIModuleThreading.h"
#include "toolkit/core/Log.h"

#include <memory>

namespace
{

// Receives the packets that the demultiplexer cuts from the chunked stream. It touches each
// packet's size and point count, and returns false for odd sizes, so both results of the handler
// are fed back.
class Sink : public IDemuxModuleHandler
{
public:
    bool onDemuxedPacket(int32_t, PacketBuffer *packet) override
    {
        volatile int sum = packet->size() + packet->points().count();
        (void)sum;
        return packet->size() % 2 == 0;
    }
    void onError(const ModuleError &) override {}
};

class StepClock : public IFoxstreamPacingClock
{
public:
    // Each reading moves time on by 7 ms and a sleep adds its full length at once, so waiting
    // costs no real time.
    int64_t nowMsecs() override { return m_now += 7; }
    void sleepMsecs(int64_t ms) override { m_now += ms; }

private:
    int64_t m_now = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    TkCore::setLogHandler(&FuzzSupport::silentLog);
    QIModuleThreading threading;
    FoxstreamDemuxModule module(&threading);
    Sink sink;
    StepClock clock;
    std::unique_ptr<FoxstreamDemuxModuleContext> context(
        static_cast<FoxstreamDemuxModuleContext *>(module.createContext(7, 0)));
    context->setHandler(&sink);
    context->setClock(&clock);
    // The step ranges from 1 for a zero byte to 256 for 255, so the loop always advances.
    const size_t chunk = size_t(data[0]) + 1;
    for (size_t at = 1; at < size; at += chunk) {
        const size_t n = size - at < chunk ? size - at : chunk;
        int32_t flags = 0;
        context->demux(data + at, uint32_t(n), &flags);
    }
    return 0;
}
