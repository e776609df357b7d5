// RTP and RTCP packets from a peer: headers, compound RTCP, and a source that
// reorders, counts and frames them. The first byte chooses the path.
#include "media/access/rtsp/Sources.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace TvRtsp;
    if (size < 2)
        return 0;
    uint8_t mode = data[0];
    data += 1;
    size -= 1;
    (void)parseRtpHeader(data, size);
    RtcpContent content;
    (void)parseRtcp(data, size, content);

    // A run of packets, each preceded by a 16-bit length, through a source and its RTCP.
    // Time moves 10 ms per packet, so that runs repeat and gaps are released by the reorder timer.
    int64_t nowUs = 1000000;
    TaskScheduler scheduler;
    scheduler.setClock([&nowUs] { return nowUs; });
    UsageEnvironment env(scheduler);
    std::unique_ptr<PayloadFramer> framer;
    if (mode & 1)
        framer = std::make_unique<MarkerFramer>();
    else
        framer = std::make_unique<PacketFramer>();
    RTPSource source(env, 96, 90000, std::move(framer));
    source.setPacketReorderingThresholdTime(mode & 2 ? 25000 : 0);
    RTCPInstance rtcp(env, &source, "fuzz");
    rtcp.setByeHandler([] {});
    uint8_t buffer[512];
    std::function<void(const FrameInfo &)> again;
    again = [&](const FrameInfo &) { source.getNextFrame(buffer, sizeof buffer, again, [] {}); };
    source.getNextFrame(buffer, sizeof buffer, again, [] {});
    size_t pos = 0;
    while (pos + 2 <= size) {
        size_t len = (size_t(data[pos]) << 8 | data[pos + 1]) & 0x7FF;
        bool isRtcp = data[pos] & 0x80;
        pos += 2;
        len = std::min(len, size - pos);
        if (isRtcp)
            rtcp.receivePacket(data + pos, len);
        else
            source.receivePacket(data + pos, len);
        pos += len;
        nowUs += 10000;
        scheduler.singleStep(0);
    }
    scheduler.singleStep(0);
    RTPReceptionStatsDB::Iterator it(source.receptionStatsDB());
    while (RTPReceptionStats *s = it.next(true))
        (void)s->makeReportBlock(wallClockNow());
    return 0;
}
